/*
 * Holds the two records, the resolver chain and the option sets shared by the serialization tests.
 * Fields() lists the members in the order they take on the wire; TestResolver knows the two
 * records, and StandardResolver behind it answers for the types inside them.
 */
#pragma once
// Small records that exercise every kind of field the formatters know, and a chain that knows them.
#include "serialization/Serializer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mox::serialization::test {

enum class Mood : std::int32_t {
    Calm = 0,
    Angry = 1
};

struct Inner {
    std::int32_t A = 0;
    std::string B;
    bool operator==(const Inner&) const = default;
    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("A", &Inner::A), Field("B", &Inner::B)};
    }
};

// The ten entries of Fields() fix both the count byte and the element positions that the byte
// literals in the tests spell out, so changing their order or number means rewriting those
// literals.
struct Sample {
    std::int32_t Id = 0;
    double Speed = 0;
    float Volume = 0;
    bool On = false;
    std::string Name;
    Mood Feeling = Mood::Calm;
    Inner Nested;
    std::vector<Inner> List;
    std::optional<Inner> Maybe;
    std::int64_t Big = 0;
    bool operator==(const Sample&) const = default;
    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("Id", &Sample::Id),         Field("Speed", &Sample::Speed),
                          Field("Volume", &Sample::Volume), Field("On", &Sample::On),
                          Field("Name", &Sample::Name),     Field("Feeling", &Sample::Feeling),
                          Field("Nested", &Sample::Nested), Field("List", &Sample::List),
                          Field("Maybe", &Sample::Maybe),   Field("Big", &Sample::Big)};
    }
};

using TestResolver = TypeListResolver<TypeList<Inner, Sample>>;

// Statics built at the first call and kept to the end of the program; chain comes first because
// options holds its address.
inline const SerializerOptions& TestOptions() {
    static const CompositeResolver chain{&TestResolver::Instance(), &StandardResolver::Instance()};
    static const SerializerOptions options{.Resolver = &chain};
    return options;
}

// Built from a copy, so TestOptions itself stays as it is while both use the same chain.
inline const SerializerOptions& TestLz4Options() {
    static const SerializerOptions options = [] {
        SerializerOptions o = TestOptions();
        o.BlockCompression = Compression::Lz4Block;
        return o;
    }();
    return options;
}

inline std::vector<std::uint8_t> Hex(std::initializer_list<int> bytes) {
    std::vector<std::uint8_t> out;
    for (const int b : bytes)
        out.push_back(static_cast<std::uint8_t>(b));
    return out;
}

} // namespace mox::serialization::test

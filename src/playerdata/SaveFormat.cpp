/*
 * Turns a player record into save bytes and back. The save options put PlayerDataResolver ahead of
 * the standard resolver; it supplies special formatters for the record, for moments and for
 * prices, and default ones for the listed record types. The record is written as an array without
 * field names, so an element's position alone says which field it is, and reordering
 * PlayerData::Fields() would misread existing saves. DecodeSave does not call MendLoadedRecord, so
 * a decoded record may still lack members until that step has accepted it.
 */
#include "playerdata/SaveFormat.h"

#include "serialization/Serializer.h"

#include <limits>

namespace Shared::Entities::PlayerData {
namespace {

using mox::core::DateTime;
using mox::core::Decimal;
using namespace mox::serialization;

// A tick is 100 ns, hence the factor 100 between ticks and nanoseconds below.
constexpr std::int64_t TicksPerSecond = 10'000'000;
// The tick count at the start of 1970 UTC, where Unix seconds begin.
constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

/// Moments travel as the timestamp extension in UTC; a local moment is converted first, an
/// unmarked one is taken as UTC. Read back, a moment is UTC with the same ticks.
class MomentFormatter final : public IFormatter<DateTime> {
public:
    void Serialize(MessagePackWriter& writer, const DateTime& value,
                   const SerializerOptions&) const override {
        const DateTime utc = value.Kind() == mox::core::DateTimeKind::Local ? value.ToUniversalTime() : value;
        const std::int64_t sinceEpoch = utc.Ticks() - UnixEpochTicks;
        std::int64_t seconds = sinceEpoch / TicksPerSecond;
        std::int64_t rest = sinceEpoch % TicksPerSecond;
        // Division truncates toward zero, so a moment before 1970 can leave a negative remainder,
        // which the unsigned nanosecond field cannot hold. One tick before the epoch gives seconds
        // 0 and rest -1, corrected to -1 and 9,999,999, written as 999,999,900 ns.
        if (rest < 0) {
            --seconds;
            rest += TicksPerSecond;
        }
        writer.WriteTimestamp(seconds, static_cast<std::uint32_t>(rest * 100));
    }

    void Deserialize(MessagePackReader& reader, DateTime& value, const SerializerOptions&) const override {
        const auto stamp = reader.ReadTimestamp();
        constexpr std::int64_t MinSeconds = -UnixEpochTicks / TicksPerSecond;
        constexpr std::int64_t MaxSeconds = (DateTime::MaxTicks - UnixEpochTicks) / TicksPerSecond;
        // The seconds are bounded before they are multiplied, so the tick sum below cannot
        // overflow 64 bits.
        if (stamp.Seconds < MinSeconds || stamp.Seconds > MaxSeconds || stamp.Nanoseconds >= 1'000'000'000)
            reader.Fail(ErrorKind::OutOfRange, "timestamp outside the calendar");
        // Nanoseconds finer than a tick are dropped: 250 ns becomes 2 ticks.
        const std::int64_t ticks = UnixEpochTicks + stamp.Seconds * TicksPerSecond + stamp.Nanoseconds / 100;
        if (ticks < 0 || ticks > DateTime::MaxTicks)
            reader.Fail(ErrorKind::OutOfRange, "timestamp outside the calendar");
        value = DateTime(ticks, mox::core::DateTimeKind::Utc);
    }
};

/// Store prices travel as their invariant text ("4.99"), which keeps the scale.
class DecimalTextFormatter final : public IFormatter<Decimal> {
public:
    void Serialize(MessagePackWriter& writer, const Decimal& value, const SerializerOptions&) const override {
        writer.WriteString(value.ToString());
    }
    void Deserialize(MessagePackReader& reader, Decimal& value, const SerializerOptions&) const override {
        const auto parsed = Decimal::TryParse(reader.ReadString());
        // Fail must not return here, because the next line dereferences parsed.
        if (!parsed) reader.Fail(ErrorKind::BadFormat, "a price that is not a decimal number");
        value = *parsed;
    }
};

/// The record formatter with the record's two callbacks; the fix-up runs while the record's
/// nesting level is still counted, as for any element read.
class PlayerDataFormatter final : public IFormatter<PlayerData> {
public:
    void Serialize(MessagePackWriter& writer, const PlayerData& value,
                   const SerializerOptions& options) const override {
        value.OnBeforeSerialize();
        writer.WriteArrayHeader(mox::core::FieldCount<PlayerData>);
        mox::core::ForEachField(
            value, [&](std::string_view, const auto& field) { WriteValue(writer, field, options); });
    }

    void Deserialize(MessagePackReader& reader, PlayerData& value,
                     const SerializerOptions& options) const override {
        // A PlayerData value has no absent state, so nil is an error and not a default record.
        if (reader.IsNil())
            throw SerializationError(ErrorKind::NullStruct, "typecode is null, struct not supported");
        const auto depth = reader.Nest();
        const std::uint32_t count = reader.ReadArrayHeader();
        // Fields past the end of a shorter array keep what value already held. With 17 elements,
        // indices 0 to 16 are read, up to ResearchLevel, while TotalLevel and
        // AdjustTelemetryHistory stay as they were.
        mox::core::ForEachFieldIndexed(value, [&](auto index, std::string_view, auto& field) {
            if (index < count) ReadValue(reader, field, options);
        });
        // Surplus elements of a longer array are passed over, so that the reader ends just behind
        // the record.
        for (std::uint32_t i = mox::core::FieldCount<PlayerData>; i < count; ++i)
            reader.Skip();
        value.OnAfterDeserialize();
    }
};

// Compares the type's id with each listed type in turn and keeps the first match; null means that
// none matched.
template <class... Ts>
const void* FindRecord(const TypeEntry& type, TypeList<Ts...>) {
    const void* found = nullptr;
    ((found =
          found ? found
                : (TypeOf<Ts>().Id == type.Id ? static_cast<const void*>(&DefaultFormatter<Ts>()) : nullptr)),
     ...);
    return found;
}

} // namespace

const PlayerDataResolver& PlayerDataResolver::Instance() {
    static const PlayerDataResolver instance;
    return instance;
}

const void* PlayerDataResolver::Find(const TypeEntry& type) const {
    // Static, because callers receive bare pointers to these formatters and may use them after the
    // call.
    static const PlayerDataFormatter playerData;
    static const MomentFormatter moment;
    static const DecimalTextFormatter decimal;
    // The special formatters are tested before the list, so they win even for a type that the list
    // also names.
    if (type.Id == TypeOf<PlayerData>().Id) return &playerData;
    if (type.Id == TypeOf<DateTime>().Id) return &moment;
    if (type.Id == TypeOf<Decimal>().Id) return &decimal;
    return FindRecord(type, PlayerDataTypes{});
}

// The options hold only a pointer to the resolver, which must therefore outlive them; SaveOptions
// keeps its chain static for this.
SerializerOptions SaveOptionsOver(const IFormatterResolver& resolver) {
    return SerializerOptions{.Resolver = &resolver, .BlockCompression = Compression::Lz4Block};
}

const SerializerOptions& SaveOptions() {
    static const CompositeResolver chain{&PlayerDataResolver::Instance(), &StandardResolver::Instance()};
    static const SerializerOptions options = SaveOptionsOver(chain);
    return options;
}

std::vector<std::uint8_t> EncodeSave(const PlayerData& data, const SerializerOptions& options) {
    return Serialize(data, options);
}

std::shared_ptr<PlayerData> DecodeSave(std::span<const std::uint8_t> bytes,
                                       const SerializerOptions& options) {
    return Deserialize<std::shared_ptr<PlayerData>>(bytes, options);
}

// Returns the reason why a record is unusable, or nullopt once it is complete. All refusals come
// before the first change, so a refused record is left untouched. What is refused is progress that
// an empty default would silently wipe; the remaining members are filled in.
std::optional<std::string> MendLoadedRecord(PlayerData& data) {
    if (!data.Stats) return "it has no statistics";
    if (!data.Currencies) return "it has no balances";
    if (!data.Units) return "it has no owned units";
    if (!data.DeckData || !data.DeckData->Decks) return "it has no decks";
    // An empty Decks list passes; only a deck whose slot list is absent is refused.
    for (const auto& deck : *data.DeckData->Decks)
        if (!deck.Units) return "a deck has no slots";

    if (!data.TutorialData) data.TutorialData.emplace();
    if (!data.TutorialData->Completed) data.TutorialData->Completed.emplace();
    if (!data.AchievementData) data.AchievementData.emplace();
    if (!data.AchievementData->ClaimedTiers) data.AchievementData->ClaimedTiers.emplace();
    if (!data.IdleData) data.IdleData.emplace();
    // This makes a bare IAPData whose three lists are absent, so the checks that follow must come
    // after it.
    if (!data.IapData) data.IapData.emplace();
    if (!data.IapData->Purchases) data.IapData->Purchases.emplace();
    if (!data.IapData->Products) data.IapData->Products.emplace();
    if (!data.IapData->Details) data.IapData->Details.emplace();
    for (auto& purchase : *data.IapData->Purchases)
        if (!purchase.Items) purchase.Items.emplace();
    if (!data.Identity) data.Identity.emplace();
    if (!data.AdjustTelemetryHistory) data.AdjustTelemetryHistory.emplace();
    // Repeating this after a decode is harmless, as it fills only absent members.
    data.OnAfterDeserialize();
    return std::nullopt;
}

} // namespace Shared::Entities::PlayerData

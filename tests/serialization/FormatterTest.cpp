/*
 * Checks the byte layout that records, containers and shared pointers get on the wire, and how a
 * formatter is found for a type. The tests serialize the records from TestRecords.h or spell out
 * MessagePack bytes by hand, then compare bytes, values or the kind of error thrown. Records
 * travel as arrays in the order of their field lists, so position alone ties bytes to a field.
 * Formatters come from a resolver chain carried in the options, which the resolver tests rebuild
 * in other orders.
 */
#include "TestRecords.h"

#include <gtest/gtest.h>

using namespace mox::serialization;
using namespace mox::serialization::test;

namespace {

TEST(RecordFormatterTest, WritesFieldsInOrderInTheirExactForms) {
    // The integers pick out different encodings: -1 fits a single byte, 200 needs the unsigned
    // 8-bit form cc c8, and -200 the signed 16-bit form d1 ff 38, since 65536 - 200 is 0xff38.
    const Sample sample{.Id = 1,
                        .Speed = 2.0,
                        .Volume = 0.5f,
                        .On = true,
                        .Name = "ab",
                        .Feeling = Mood::Angry,
                        .Nested = {-1, ""},
                        .List = {{200, "x"}},
                        .Maybe = std::nullopt,
                        .Big = -200};
    const auto expected =
        Hex({0x9a,                                                 // ten fields
             0x01,                                                 // Id
             0xcb, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // Speed: float 64 even when whole
             0xca, 0x3f, 0x00, 0x00, 0x00,                         // Volume: float 32
             0xc3,                                                 // On
             0xa2, 0x61, 0x62,                                     // Name
             0x01,                                                 // Feeling, as its integer
             0x92, 0xff, 0xa0,                                     // Nested, a value record
             0x91, 0x92, 0xcc, 0xc8, 0xa1, 0x78,                   // List of one
             0xc0,                                                 // Maybe: absent is nil
             0xd1, 0xff, 0x38});                                   // Big
    const auto bytes = Serialize(sample, TestOptions());
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(Deserialize<Sample>(bytes, TestOptions()), sample);

    const Sample present{.Maybe = Inner{7, "q"}};
    EXPECT_EQ(Deserialize<Sample>(Serialize(present, TestOptions()), TestOptions()), present);
}

TEST(RecordFormatterTest, SkipsExtraElementsAndKeepsDefaultsForMissingOnes) {
    // Twelve elements: the ten fields, the nested record with a third element of its own, two more.
    auto longer = Hex({0x9c, 0x05, 0xcb, 0x3f, 0xf8, 0,    0,    0,    0,    0,    0,    0xca, 0,
                       0,    0,    0,    0xc2, 0xa0, 0x00, 0x93, 0x01, 0xa1, 0x62, 0x81, 0x01, 0x92,
                       0x90, 0xc0, 0x90, 0xc0, 0x00, 0x92, 0x01, 0x02, 0xa3, 0x61, 0x62, 0x63});
    // The nested record's extra element is 81 01 92 90 c0, a map from 1 to an array of an empty
    // array and nil. Skipping must walk the whole of it, or the 90 that follows would not be taken
    // as List and the later fields would shift.
    const auto read = Deserialize<Sample>(longer, TestOptions());
    EXPECT_EQ(read.Id, 5);
    EXPECT_EQ(read.Speed, 1.5);
    EXPECT_EQ(read.Nested, (Inner{1, "b"})); // its own third element, a map, is skipped
    EXPECT_TRUE(read.List.empty());
    EXPECT_EQ(read.Big, 0);

    // Two elements, 42 and the integer 2: Speed takes the integer as 2.0 and the eight fields
    // after it keep their initial values.
    const auto shorter = Deserialize<Sample>(Hex({0x92, 0x2a, 0x02}), TestOptions());
    EXPECT_EQ(shorter, (Sample{.Id = 42, .Speed = 2.0}));
}

TEST(RecordFormatterTest, NilIsAnErrorForValueRecordsAndAbsenceElsewhere) {
    // Nested (a value record) as nil.
    try {
        Deserialize<Sample>(Hex({0x97, 0x01, 0x00, 0x00, 0xc2, 0xa0, 0x00, 0xc0}), TestOptions());
        FAIL() << "no error";
    } catch (const SerializationError& error) {
        EXPECT_EQ(error.Kind(), ErrorKind::NullStruct);
        EXPECT_STREQ(error.what(), "typecode is null, struct not supported");
    }
    // Name, List and Maybe as nil: empty, empty and absent.
    const auto read = Deserialize<Sample>(
        Hex({0x99, 0x01, 0x00, 0x00, 0xc2, 0xc0, 0x63, 0x92, 0x01, 0xc0, 0xc0, 0xc0}), TestOptions());
    EXPECT_EQ(read.Name, "");
    EXPECT_EQ(read.Feeling, static_cast<Mood>(99)); // an enumeration keeps a number without a member
    // The nil here stood for B inside Nested, not for Nested itself, so the record is valid and B
    // is empty.
    EXPECT_EQ(read.Nested, (Inner{1, ""}));
    EXPECT_TRUE(read.List.empty());
    EXPECT_FALSE(read.Maybe.has_value());
}

// A resolver that writes Inner its own way, to see which link of a chain answers.
class ShoutingInnerFormatter final : public IFormatter<Inner> {
public:
    void Serialize(MessagePackWriter& writer, const Inner&, const SerializerOptions&) const override {
        writer.WriteString("LOUD");
    }
    void Deserialize(MessagePackReader& reader, Inner& value, const SerializerOptions&) const override {
        value.B = reader.ReadString();
    }
};

// Null means the type is unknown here, which lets a CompositeResolver go on to its next link.
class ShoutingResolver final : public IFormatterResolver {
public:
    [[nodiscard]] const void* Find(const TypeEntry& type) const override {
        // Static, so the returned pointer stays valid after the call and is the same at each one.
        static const ShoutingInnerFormatter formatter;
        // The cast to the interface comes before the conversion to void*, because a void* may only
        // be turned back into the pointer type it came from.
        return type.Id == TypeOf<Inner>().Id ? static_cast<const IFormatter<Inner>*>(&formatter) : nullptr;
    }
};

TEST(ResolverTest, TheFirstResolverThatKnowsATypeAnswersIt) {
    const ShoutingResolver shouting;
    const CompositeResolver shoutingFirst{&shouting, &TestResolver::Instance(),
                                          &StandardResolver::Instance()};
    const CompositeResolver shoutingLast{&TestResolver::Instance(), &shouting, &StandardResolver::Instance()};
    const Sample sample{.Nested = {1, "x"}};
    const auto loud = Serialize(sample, SerializerOptions{.Resolver = &shoutingFirst});
    const auto plain = Serialize(sample, SerializerOptions{.Resolver = &shoutingLast});
    // String characters go out unencoded, so the word can be searched for in the raw bytes. List
    // is empty, which leaves Nested as the one place it can come from.
    const std::string loudText(loud.begin(), loud.end());
    EXPECT_NE(loudText.find("LOUD"), std::string::npos);
    EXPECT_EQ(plain, Serialize(sample, TestOptions()));
    // The answer is kept: asking again gives the same object.
    EXPECT_EQ(shoutingFirst.GetFormatter<Inner>(), shoutingFirst.GetFormatter<Inner>());
    EXPECT_EQ(shoutingLast.GetFormatter<Inner>(), &DefaultFormatter<Inner>());
}

// The standard resolver answers for a vector of Sample although it does not know Sample, so a
// non-null answer for a container does not promise that its elements can be written.
TEST(ResolverTest, EachResolverAnswersOnlyItsOwnTypes) {
    EXPECT_NE(TestResolver::Instance().GetFormatter<Sample>(), nullptr);
    EXPECT_EQ(TestResolver::Instance().GetFormatter<std::vector<Sample>>(), nullptr);
    EXPECT_EQ(TestResolver::Instance().GetFormatter<std::int32_t>(), nullptr);
    EXPECT_EQ(StandardResolver::Instance().GetFormatter<Sample>(), nullptr);
    EXPECT_NE(StandardResolver::Instance().GetFormatter<std::vector<Sample>>(), nullptr);
    EXPECT_NE(StandardResolver::Instance().GetFormatter<std::optional<std::string>>(), nullptr);

    // Without a resolver for Inner, a Sample cannot be written, and the error names what is missing.
    const CompositeResolver partial{&TypeListResolver<TypeList<Sample>>::Instance(),
                                    &StandardResolver::Instance()};
    // Even a default Sample needs Inner, because Nested is a plain member and is written whatever
    // it holds.
    try {
        Serialize(Sample{}, SerializerOptions{.Resolver = &partial});
        FAIL() << "no error";
    } catch (const SerializationError& error) {
        EXPECT_EQ(error.Kind(), ErrorKind::NoFormatter);
        EXPECT_NE(std::string(error.what()).find("Inner"), std::string::npos) << error.what();
    }
}

TEST(StandardFormatterTest, ContainersAndSharedRecordsRoundTrip) {
    const std::vector<std::optional<std::string>> texts{"a", std::nullopt, ""};
    // An absent text is nil (c0) while an empty one is a string of length zero (a0), so the two
    // stay distinct.
    EXPECT_EQ(Serialize(texts), Hex({0x93, 0xa1, 0x61, 0xc0, 0xa0}));
    EXPECT_EQ(Deserialize<std::vector<std::optional<std::string>>>(Serialize(texts)), texts);

    const auto shared = std::make_shared<const Inner>(Inner{9, "s"});
    const auto bytes = Serialize(shared, TestOptions());
    // A shared record adds no wrapper of its own: the bytes are those of the bare Inner, and a
    // null pointer is nil.
    EXPECT_EQ(bytes, Hex({0x92, 0x09, 0xa1, 0x73}));
    EXPECT_EQ(*Deserialize<std::shared_ptr<const Inner>>(bytes, TestOptions()), *shared);
    EXPECT_EQ(Deserialize<std::shared_ptr<const Inner>>(Hex({0xc0}), TestOptions()), nullptr);
}

TEST(StandardFormatterTest, AnArrayLongerThanTheOptionsAllowIsRefusedBeforeItIsBuilt) {
    // Empty records cost one byte each on the wire and far more in memory.
    auto options = TestOptions();
    options.MaxArrayLength = 1000;
    std::vector<std::uint8_t> bytes{0xdc, 0x03, 0xe9}; // array 16 of 1001
    // All 1001 elements are really there, so the input is not truncated and the length limit is
    // the one reason left to refuse it.
    bytes.insert(bytes.end(), 1001, 0x90);
    try {
        (void)Deserialize<std::vector<Inner>>(bytes, options);
        FAIL() << "no error";
    } catch (const SerializationError& error) {
        EXPECT_EQ(error.Kind(), ErrorKind::TooLarge);
    }
    bytes[2] = 0xe8; // 1000 elements: allowed
    bytes.pop_back();
    EXPECT_EQ(Deserialize<std::vector<Inner>>(bytes, options).size(), 1000u);
}

} // namespace

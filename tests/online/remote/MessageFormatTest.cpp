/*
 * Checks the MessagePack form of the client's records byte by byte, since both ends of a
 * connection must agree on it. Records travel as arrays whose positions stand for the fields, so
 * the tests fix the order, the nil for absent values and the number form chosen for each size.
 * Encoding tests compare literal bytes through the Encode helper; decoding tests feed literal
 * bytes to DecodeMessage and cover short, long, nil and malformed input. One test changes the
 * process time zone and restores it through a guard object.
 */
#include "online/remote/MessageFormat.h"
#include "serialization/SerializationError.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using namespace Game::Services::Connection;
using namespace Shared::Communication;
using Bytes8 = std::vector<std::uint8_t>;

template <class T>
Bytes8 Encode(const T& record) {
    return EncodeMessage(std::optional<T>(record));
}

TEST(MessageFormat, RecordsEncodeByteForByte) {
    // An absent record encodes as nil, while a record without fields is an empty array; the reader
    // tells the two apart the same way.
    const struct {
        const char* name;
        Bytes8 bytes;
        Bytes8 expected;
    } cases[] = {
        {"no parameter is nil",
         EncodeMessage<DataStorage::Models::SetPlayerSaveRequest>(std::nullopt),
         {0xc0}},
        {"empty response", Encode(DataStorage::Models::SetPlayerSaveResponse{}), {0x90}},
        {"empty request", Encode(Development::Models::DeletePlayerRequest{}), {0x90}},
        {"profile request",
         Encode(Identity::Models::CreateProfileRequest{.MpId = "abc"}),
         {0x91, 0xa3, 'a', 'b', 'c'}},
        {"authorize request sends nil tokens",
         Encode(Identity::Models::AuthorizeRequest{.MpId = "abc"}),
         {0x94, 0xa3, 'a', 'b', 'c', 0xc0, 0xc0, 0xc0}},
        {"config status",
         Encode(
             Config::Models::GetDynamicConfigResponse{.Status = Config::Models::ConfigDeltaStatus::Changed}),
         {0x93, 0x02, 0xc0, 0xc0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.bytes, c.expected) << c.name;

    // The zero moment lies before 1970: the 96-bit timestamp form, then nil, then uint 8.
    const auto status = Encode(Status::Models::GetServerStatusResponse{.DataVersion = 200});
    const Bytes8 zeroMoment{0x93, 0xc7, 0x0c, 0xff, 0,    0,    0,    0,
                            0xff, 0xff, 0xff, 0xf1, 0x88, 0x6e, 0x09, 0x00};
    // The first 16 bytes are 1 for the array, 3 for the extension head, 4 for nanoseconds and 8
    // for signed seconds, here -62135596800, which is 0001-01-01 counted from 1970.
    EXPECT_EQ(Bytes8(status.begin(), status.begin() + 16), zeroMoment);
    EXPECT_EQ(Bytes8(status.begin() + 16, status.end()), (Bytes8{0xc0, 0xcc, 0xc8}));
}

TEST(MessageFormat, NegativeIntegersAndMomentsTakeTheirShortForms) {
    // -33 is the first value below the one-byte negative range, which ends at -32, so it needs the
    // 0xd0 prefix; its byte 0xdf is 256 - 33 = 223.
    const auto negative = Encode(Status::Models::GetServerStatusResponse{
        .Timestamp = mox::core::DateTime(2024, 1, 2, 3, 4, 5, mox::core::DateTimeKind::Utc),
        .DataVersion = -33});
    // fixext 4 with the unix seconds of 2024-01-02 03:04:05, then nil build, then int 8.
    EXPECT_EQ(negative, (Bytes8{0x93, 0xd6, 0xff, 0x65, 0x93, 0x7d, 0x25, 0xc0, 0xd0, 0xdf}));

    const auto back = DecodeMessage<Status::Models::GetServerStatusResponse>(negative);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Timestamp, mox::core::DateTime(2024, 1, 2, 3, 4, 5));
    EXPECT_EQ(back->Timestamp.Kind(), mox::core::DateTimeKind::Utc);
    EXPECT_EQ(back->DataVersion, -33);
}

/// Puts the process in a fixed time zone for one test and back afterwards.
class ZoneForTest {
public:
    explicit ZoneForTest(const char* zone) {
        // The old value is copied into a string because setenv may invalidate the pointer from
        // getenv; tzset makes the C library take up the change.
        if (const char* old = std::getenv("TZ")) _old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ZoneForTest() {
        if (_old)
            ::setenv("TZ", _old->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    ZoneForTest(const ZoneForTest&) = delete;
    ZoneForTest& operator=(const ZoneForTest&) = delete;

private:
    std::optional<std::string> _old;
};

TEST(MessageFormat, ALocalMomentTravelsAsItsUtcInstant) {
    // POSIX zone strings count hours west of Greenwich, so -3 means three hours east. Spelling the
    // offset out avoids the need for a time zone database.
    const ZoneForTest zone("<+03>-3");
    // 06:04:05 three hours east of Greenwich is 2024-01-02 03:04:05 UTC.
    const auto local = Encode(Status::Models::GetServerStatusResponse{
        .Timestamp = mox::core::DateTime(2024, 1, 2, 6, 4, 5, mox::core::DateTimeKind::Local)});
    EXPECT_EQ(local, (Bytes8{0x93, 0xd6, 0xff, 0x65, 0x93, 0x7d, 0x25, 0xc0, 0x00}));
}

TEST(MessageFormat, LargeSaveContentsTravelAsBin32) {
    // 64 * 1024 is 65536, one byte more than a 16-bit length can state, so the 32-bit form is the
    // shortest that fits.
    DataStorage::Models::SetPlayerSaveRequest request{.Contents = Bytes8(64 * 1024, 0x5a)};
    const auto bytes = Encode(request);
    ASSERT_GE(bytes.size(), 6u);
    EXPECT_EQ(bytes[0], 0x91);
    EXPECT_EQ(bytes[1], 0xc6);
    const auto back = DecodeMessage<DataStorage::Models::SetPlayerSaveRequest>(bytes);
    ASSERT_TRUE(back && back->Contents);
    EXPECT_EQ(*back->Contents, *request.Contents);
}

TEST(MessageFormat, ReadersSkipExtraElementsAndDefaultMissingOnes) {
    // [timestamp 0 s, "b", 7, "extra"]
    const Bytes8 four{0x94, 0xd6, 0xff, 0, 0, 0, 0, 0xa1, 'b', 0x07, 0xa5, 'e', 'x', 't', 'r', 'a'};
    const auto status = DecodeMessage<Status::Models::GetServerStatusResponse>(four);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->Build, "b");
    EXPECT_EQ(status->DataVersion, 7);

    const Bytes8 one{0x91, 0xd6, 0xff, 0, 0, 0, 0};
    const auto shortStatus = DecodeMessage<Status::Models::GetServerStatusResponse>(one);
    ASSERT_TRUE(shortStatus);
    EXPECT_FALSE(shortStatus->Build);
    EXPECT_EQ(shortStatus->DataVersion, 0);

    const auto nilToken = DecodeMessage<Identity::Models::AuthorizeResponse>(
        Bytes8{0x93, 0xc0, 0xd6, 0xff, 0, 0, 0, 0, 0xa1, 'p'});
    ASSERT_TRUE(nilToken);
    EXPECT_FALSE(nilToken->JwtToken);
    EXPECT_EQ(nilToken->PlayerId, "p");

    EXPECT_FALSE(DecodeMessage<Identity::Models::AuthorizeResponse>(Bytes8{0xc0}));

    // The number 7 comes through the enum unchanged rather than being rejected, so code that
    // switches on Status must cope with values outside its names.
    const auto unknownStatus = DecodeMessage<Config::Models::GetDynamicConfigResponse>(Bytes8{0x91, 0x07});
    ASSERT_TRUE(unknownStatus);
    EXPECT_EQ(static_cast<int>(unknownStatus->Status), 7);
}

TEST(MessageFormat, EmptyRecordsAcceptAnyValueButNil) {
    // The bytes are an empty array, an array of two, a map and the integer 42; the kind does not
    // matter because there is no field to fill.
    for (const Bytes8& any :
         {Bytes8{0x90}, Bytes8{0x92, 0x01, 0xa1, 'x'}, Bytes8{0x81, 0x01, 0x02}, Bytes8{0x2a}})
        EXPECT_TRUE(DecodeMessage<DataStorage::Models::SetPlayerSaveResponse>(any));
    EXPECT_FALSE(DecodeMessage<DataStorage::Models::SetPlayerSaveResponse>(Bytes8{0xc0}));
}

TEST(MessageFormat, WrongKindsAndBrokenBytesRaise) {
    // The oversized version is 4294967295, above the signed 32-bit limit of 2147483647. The last
    // row claims as many elements with no bytes behind them.
    const Bytes8 broken[] = {
        {0x93, 0x01},                                                       // a moment that is an integer
        {0x91, 0xd6, 0xff, 0, 0},                                           // truncated timestamp
        {0x93, 0xd6, 0xff, 0, 0, 0, 0, 0x05},                               // a build that is an integer
        {0xa3, 'a', 'b', 'c'},                                              // not an array
        {0x93, 0xd6, 0xff, 0, 0, 0, 0, 0xc0, 0xce, 0xff, 0xff, 0xff, 0xff}, // version beyond 32 bits
        {0xdd, 0xff, 0xff, 0xff, 0xff}, // an array claiming more than the bytes hold
    };
    for (const auto& bytes : broken)
        EXPECT_THROW(DecodeMessage<Status::Models::GetServerStatusResponse>(bytes),
                     mox::serialization::SerializationError);
}

} // namespace

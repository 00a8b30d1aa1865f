/*
 * Defines the wire form of the basic values and tells the serializer which formatter serves each
 * remote message type. The Wire overloads come in Write and Read pairs, with nil standing for an
 * absent text or byte string. RemoteCallOptions lists RemoteCallResolver ahead of the standard
 * resolver, and FindIn answers for the types in RemoteMessageTypes only.
 */
#include "online/remote/MessageFormat.h"

#include "serialization/SerializationError.h"

#include <array>

namespace Game::Services::Connection {

namespace {

using mox::serialization::ErrorKind;
using mox::serialization::SerializationError;

// The unix epoch in ticks from 0001-01-01, and the calendar's range in unix seconds.
constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
constexpr std::int64_t MinUnixSeconds = -UnixEpochTicks / mox::core::TimeSpan::TicksPerSecond;
constexpr std::int64_t MaxUnixSeconds =
    (mox::core::DateTime::MaxTicks - UnixEpochTicks) / mox::core::TimeSpan::TicksPerSecond;

} // namespace

namespace Wire {

// An empty but present string is written as a string, not as nil, so the two stay distinct on the
// wire.
void Write(mox::serialization::MessagePackWriter& writer, const Text& value) {
    if (!value)
        writer.WriteNil();
    else
        writer.WriteString(*value);
}

void Write(mox::serialization::MessagePackWriter& writer, const Bytes& value) {
    if (!value)
        writer.WriteNil();
    else
        writer.WriteBin(*value);
}

void Write(mox::serialization::MessagePackWriter& writer, const Moment& value) {
    // The wire carries UTC: a local reading is converted first, an unmarked one taken as UTC.
    const Moment utc = value.Kind() == mox::core::DateTimeKind::Local ? value.ToUniversalTime() : value;
    // Floor division, so a moment before 1970 keeps its nanoseconds positive.
    const std::int64_t fromEpoch = utc.Ticks() - UnixEpochTicks;
    // Division truncates towards zero, so a negative remainder needs correcting. One tick before
    // 1970 gives 0 seconds and rest -1, which becomes second -1 and rest 9,999,999, that is
    // 999,999,900 nanoseconds.
    std::int64_t seconds = fromEpoch / mox::core::TimeSpan::TicksPerSecond;
    std::int64_t rest = fromEpoch % mox::core::TimeSpan::TicksPerSecond;
    if (rest < 0) {
        rest += mox::core::TimeSpan::TicksPerSecond;
        --seconds;
    }
    // A tick is 100 nanoseconds and rest is under one second, so the product fits 32 bits.
    writer.WriteTimestamp(seconds, static_cast<std::uint32_t>(rest * 100));
}

void Write(mox::serialization::MessagePackWriter& writer, std::int32_t value) { writer.WriteInt(value); }

void Read(mox::serialization::MessagePackReader& reader, Text& value) {
    if (reader.TryReadNil())
        value.reset();
    else
        value.emplace(reader.ReadString());
}

void Read(mox::serialization::MessagePackReader& reader, Bytes& value) {
    if (reader.TryReadNil()) {
        value.reset();
        return;
    }
    const auto bytes = reader.ReadBinary();
    value.emplace(bytes.begin(), bytes.end());
}

void Read(mox::serialization::MessagePackReader& reader, Moment& value) {
    const auto stamp = reader.ReadTimestamp();
    // The seconds are checked before they are multiplied, as a huge count would overflow the
    // 64-bit product.
    if (stamp.Seconds < MinUnixSeconds || stamp.Seconds > MaxUnixSeconds)
        reader.Fail(ErrorKind::OutOfRange, "timestamp outside the calendar");
    // Anything finer than a tick is cut off: 150 nanoseconds count as one tick.
    const std::int64_t ticks =
        UnixEpochTicks + stamp.Seconds * mox::core::TimeSpan::TicksPerSecond + stamp.Nanoseconds / 100;
    // The nanoseconds came in after the first check, so the sum is checked too.
    if (ticks < 0 || ticks > mox::core::DateTime::MaxTicks)
        reader.Fail(ErrorKind::OutOfRange, "timestamp outside the calendar");
    // The result is marked UTC whatever kind was written, so a local moment does not come back as
    // local.
    value = Moment{ticks, mox::core::DateTimeKind::Utc};
}

void Read(mox::serialization::MessagePackReader& reader, std::int32_t& value) {
    value = reader.ReadInteger<std::int32_t>();
}

} // namespace Wire

namespace {

template <class... Ts>
const void* FindIn(mox::serialization::TypeList<Ts...>, const mox::serialization::TypeEntry& type) {
    // Built once, on the first lookup. Each formatter is a function-local static, so its address
    // stays valid after the lookup returns. The cast to IFormatter comes before the one to void
    // because the type is lost there, and a base pointer may differ from the address of the whole
    // object.
    static const std::array<std::pair<std::size_t, const void*>, sizeof...(Ts)> known{
        {{mox::serialization::TypeOf<Ts>().Id,
          static_cast<const void*>(static_cast<const mox::serialization::IFormatter<Ts>*>(
              &[]() -> const RemoteRecordFormatter<Ts>& {
                  static const RemoteRecordFormatter<Ts> formatter;
                  return formatter;
              }()))}...}};
    for (const auto& [id, formatter] : known)
        if (id == type.Id) return formatter;
    // Null tells the caller that the type is not a remote message.
    return nullptr;
}

} // namespace

const RemoteCallResolver& RemoteCallResolver::Instance() {
    static const RemoteCallResolver instance;
    return instance;
}

const void* RemoteCallResolver::Find(const mox::serialization::TypeEntry& type) const {
    return FindIn(RemoteMessageTypes{}, type);
}

// Both objects are static because clients keep only a pointer to the options, and the options only
// a pointer to the chain.
const mox::serialization::SerializerOptions& RemoteCallOptions() {
    static const mox::serialization::CompositeResolver chain{
        {&RemoteCallResolver::Instance(), &mox::serialization::StandardResolver::Instance()}};
    static const mox::serialization::SerializerOptions options{.Resolver = &chain};
    return options;
}

} // namespace Game::Services::Connection

// Feeds arbitrary bytes to every remote-call record reader. A reader may refuse the bytes with
// SerializationError and nothing else; what it accepts must write back to bytes that read again
// to the same bytes.
#include "online/remote/MessageFormat.h"
#include "serialization/SerializationError.h"

#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

using namespace Game::Services::Connection;

template <class T>
void ReadAs(std::span<const std::uint8_t> bytes) {
    std::optional<T> record;
    try {
        record = DecodeMessage<T>(bytes);
    } catch (const mox::serialization::SerializationError&) {
        return;
    }
    const auto once = EncodeMessage(record);
    const auto twice = EncodeMessage(DecodeMessage<T>(once));
    if (once != twice) std::abort();
}

template <class... Ts>
void ReadAsAll(mox::serialization::TypeList<Ts...>, std::span<const std::uint8_t> bytes) {
    (ReadAs<Ts>(bytes), ...);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReadAsAll(RemoteMessageTypes{}, std::span(data, size));
    return 0;
}

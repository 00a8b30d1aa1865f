#pragma once
/// What the game tells its telemetry about the machine it runs on.
#include <string>

namespace mox::platform::device {

struct DeviceFacts {
    /// The machine's product name, or "Linux PC".
    std::string Model;
    /// "Linux <kernel release>", with the distribution's name when it has one.
    std::string OperatingSystem;
    /// The English name of the user's language ("English", "German", ...), "Unknown" otherwise.
    std::string Language;
};

DeviceFacts ReadDeviceFacts();
/// The local zone's current offset from UTC, in milliseconds.
double CurrentUtcOffsetMilliseconds();

} // namespace mox::platform::device

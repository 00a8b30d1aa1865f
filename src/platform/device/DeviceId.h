#pragma once
/// The device id: a stable text per device that the game server knows the player by. The game
/// asks it through IDeviceId; on the desktop it is a random value made on first use and kept in
/// the data folder, in a file only the user can read (mode 0600).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>

namespace mox::platform::device {

class IDeviceId {
public:
    virtual ~IDeviceId() = default;
    /// Raises on failure.
    virtual std::string GetDeviceId() = 0;
};

class DeviceIdError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Fills a span with unpredictable bytes; the default reads the system's CSPRNG (getrandom).
using RandomBytes = std::function<void(std::span<std::uint8_t>)>;
void SystemRandomBytes(std::span<std::uint8_t> out);

/// The desktop's device id, kept in "<data folder>/device_id" as 32 lowercase hex digits.
class FileDeviceId final : public IDeviceId {
public:
    static constexpr const char* FileName = "device_id";

    explicit FileDeviceId(std::filesystem::path dataFolder, RandomBytes random = SystemRandomBytes)
        : _dataFolder(std::move(dataFolder)), _random(std::move(random)) {}

    /// Reads the file, or makes it the first time. A file that exists but cannot be read or does
    /// not hold an id raises DeviceIdError: replacing it would make the player someone else.
    std::string GetDeviceId() override;

private:
    std::filesystem::path _dataFolder;
    RandomBytes _random;
    std::string _cached;
};

} // namespace mox::platform::device

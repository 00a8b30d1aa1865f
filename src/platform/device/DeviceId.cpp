/*
 * Gives the device id from memory, else from its file, else from new random bytes. A new id is
 * flushed to a temporary file and then linked to its final name, and it is cached only once that
 * link has succeeded. A failed read, write or link raises DeviceIdError, so a caller is not handed
 * an id that was not stored.
 */
#include "platform/device/DeviceId.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace mox::platform::device {

namespace {

constexpr std::size_t IdBytes = 16;

// Upper-case digits are refused, as ids are written in lower case below.
bool IsId(std::string_view text) {
    if (text.size() != IdBytes * 2) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

[[noreturn]] void Fail(const std::filesystem::path& path, std::string_view what) {
    throw DeviceIdError("device id " + path.string() + ": " + std::string(what));
}

std::string Errno() { return std::strerror(errno); }

} // namespace

void SystemRandomBytes(std::span<std::uint8_t> out) {
    std::size_t filled = 0;
    // getrandom may return fewer bytes than asked or be interrupted by a signal, so the loop goes
    // on from what is already filled.
    while (filled < out.size()) {
        const ssize_t got = getrandom(out.data() + filled, out.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw DeviceIdError("the system's random source failed: " + Errno());
        }
        filled += static_cast<std::size_t>(got);
    }
}

std::string FileDeviceId::GetDeviceId() {
    if (!_cached.empty()) return _cached;
    const auto path = _dataFolder / FileName;

    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        std::ifstream file(path);
        if (!file) Fail(path, "exists but cannot be read");
        std::string text;
        std::getline(file, text);
        if (!IsId(text)) Fail(path, "does not hold a device id");
        _cached = text;
        return _cached;
    }

    std::array<std::uint8_t, IdBytes> random{};
    _random(random);
    static constexpr char Hex[] = "0123456789abcdef";
    std::string id;
    for (const auto byte : random) {
        // High half first, with zeros kept: 0x0f becomes "0f", so 16 bytes give exactly 32 digits.
        id.push_back(Hex[byte >> 4]);
        id.push_back(Hex[byte & 0x0f]);
    }

    // Written whole under a temporary name, then linked into place: a crash leaves no half id, and
    // of two processes racing, the first link wins and the other reads it.
    std::filesystem::create_directories(_dataFolder, error);
    auto temporary = path;
    temporary += ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) Fail(temporary, "cannot be created: " + Errno());
    const std::string line = id + "\n";
    // The mode passed to open counts only when the file is created; fchmod also covers a temporary
    // file left by an earlier run. The chain stops at the first failure, which leaves errno to
    // that step.
    const bool written = ::fchmod(fd, 0600) == 0 &&
                         ::write(fd, line.data(), line.size()) == ssize_t(line.size()) && ::fsync(fd) == 0;
    // Taken before close and unlink, which may change errno.
    const std::string why = Errno();
    ::close(fd);
    if (!written) {
        ::unlink(temporary.c_str());
        Fail(temporary, "cannot be written: " + why);
    }
    const int linked = ::link(temporary.c_str(), path.c_str());
    const int linkError = errno;
    ::unlink(temporary.c_str());
    if (linked != 0) {
        // Another process stored its id after the check above. This one is dropped and the stored
        // one is read, so both use the same id.
        if (linkError == EEXIST) return GetDeviceId();
        errno = linkError;
        Fail(path, "cannot be made: " + Errno());
    }
    _cached = id;
    return _cached;
}

} // namespace mox::platform::device

#pragma once
/// The one error of the file helpers: what went wrong, in terms a caller can act on, and the
/// operating system's own words for the log.
#include <stdexcept>
#include <string>

namespace mox::platform {

enum class FileErrorKind {
    /// The file or a folder on its path does not exist.
    NotFound,
    /// Permissions, a read-only file system, or an operation the file system refuses.
    AccessDenied,
    /// The disk or the user's quota is full.
    NoSpace,
    /// Any other failure of the operating system: a bad sector, a vanished device, too many files.
    Io,
};

class FileError : public std::runtime_error {
public:
    FileError(FileErrorKind kind, int systemError, const std::string& message)
        : std::runtime_error(message), _kind(kind), _systemError(systemError) {}

    /// Builds the error of a failed call from errno: "<what> <path>: <strerror>".
    static FileError FromErrno(int systemError, const std::string& what, const std::string& path);

    [[nodiscard]] FileErrorKind Kind() const noexcept { return _kind; }
    /// The errno value, 0 when the failure did not come from a system call.
    [[nodiscard]] int SystemError() const noexcept { return _systemError; }

private:
    FileErrorKind _kind;
    int _systemError;
};

} // namespace mox::platform

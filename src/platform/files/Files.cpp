/*
 * Reads, replaces and sets aside whole files with POSIX calls, and holds the lock on a data
 * folder. Failed system calls are turned into a FileError by FromErrno, which callers can tell
 * apart by kind. Changes of a file's name are followed by a flush of its folder through
 * SyncFolder. Descriptor closes the files used within one function, while DataFolderLock keeps its
 * own descriptor open for as long as the lock is to be held.
 */
#include "platform/files/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace mox::platform {

// An errno that is not listed stays Io: EISDIR, raised below for a folder read as a file, is one
// of these.
FileError FileError::FromErrno(int systemError, const std::string& what, const std::string& path) {
    FileErrorKind kind = FileErrorKind::Io;
    switch (systemError) {
    case ENOENT:
    case ENOTDIR:
        kind = FileErrorKind::NotFound;
        break;
    case EACCES:
    case EPERM:
    case EROFS:
        kind = FileErrorKind::AccessDenied;
        break;
    case ENOSPC:
    case EDQUOT:
        kind = FileErrorKind::NoSpace;
        break;
    default:
        break;
    }
    return FileError(kind, systemError, what + " " + path + ": " + std::strerror(systemError));
}

namespace {

/// Closes a descriptor on every path out of a function; Close() reports the close's own error,
/// which on some file systems is where a failed write-back shows.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    [[nodiscard]] int Get() const { return _fd; }
    /// 0 or the errno of close.
    int Close() {
        // The number is given up before the close, so the destructor will not close it again even
        // if this close reports an error. By then the same number may belong to another file.
        const int fd = std::exchange(_fd, -1);
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int _fd;
};

// Returns -1 with errno still set, which the caller must read before its next system call.
// O_CLOEXEC keeps the descriptor from passing to a program started with exec.
int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

/// 0 or the errno of the failed write.
int WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    // write may take only part of the data: if 6 of 10 bytes go out, the next call starts at
    // offset 6.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(written);
    }
    return 0;
}

// A file's name is part of its folder's data, so flushing the file alone does not make a rename or
// link last through a power cut.
void SyncFolder(const std::filesystem::path& folder) {
    Descriptor dir(OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY));
    if (dir.Get() < 0) throw FileError::FromErrno(errno, "opening the folder", folder.string());
    // EINVAL means the file system cannot flush a folder, and is let pass.
    if (::fsync(dir.Get()) != 0 && errno != EINVAL)
        throw FileError::FromErrno(errno, "flushing the folder", folder.string());
}

// A bare file name has an empty parent, which open would refuse; "." names the current folder
// instead.
std::filesystem::path FolderOf(const std::filesystem::path& path) {
    const auto parent = path.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

} // namespace

// The order matters: the bytes are flushed before the rename, so the final name is not given to a
// file whose content is still only in memory. Until the rename the old file is untouched, and a
// failure up to there removes the temporary one. If only the folder flush fails, the error is
// raised although the new file is already in place. The temporary name is fixed, so a path must
// have one writer at a time.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    Descriptor file(OpenRetrying(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
    if (file.Get() < 0) throw FileError::FromErrno(errno, "creating", temporary.string());

    // The error comes in as an argument, read before unlink can change errno.
    const auto fail = [&](int error, const char* what) {
        ::unlink(temporary.c_str());
        return FileError::FromErrno(error, what, temporary.string());
    };
    if (const int error = WriteAll(file.Get(), bytes)) throw fail(error, "writing");
    if (::fsync(file.Get()) != 0) throw fail(errno, "flushing");
    if (const int error = file.Close()) throw fail(error, "closing");
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw FileError::FromErrno(error, "renaming the new file over", path.string());
    }
    SyncFolder(FolderOf(path));
}

std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path) {
    Descriptor file(OpenRetrying(path.c_str(), O_RDONLY));
    if (file.Get() < 0) throw FileError::FromErrno(errno, "opening", path.string());
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) throw FileError::FromErrno(errno, "reading", path.string());
    // Opening a folder for reading succeeds on Linux, so it is turned away here.
    if (S_ISDIR(info.st_mode)) throw FileError::FromErrno(EISDIR, "reading", path.string());

    std::vector<std::uint8_t> bytes;
    // The size is a hint only: the file may change while it is read, so read to the end.
    bytes.reserve(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0);
    std::uint8_t chunk[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(file.Get(), chunk, sizeof chunk);
        if (count < 0) {
            if (errno == EINTR) continue;
            throw FileError::FromErrno(errno, "reading", path.string());
        }
        if (count == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + count);
    }
    return bytes;
}

// Only a missing file gives nullopt. An empty file gives an empty vector, and a file that cannot
// be read still raises, so a caller cannot mistake it for one that was never there.
std::optional<std::vector<std::uint8_t>> TryReadWholeFile(const std::filesystem::path& path) {
    try {
        return ReadWholeFile(path);
    } catch (const FileError& error) {
        if (error.Kind() == FileErrorKind::NotFound) return std::nullopt;
        throw;
    }
}

std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view tag) {
    constexpr int MaxCopies = 10'000;
    // With the tag ".bad", a file "save" becomes "save.bad", then "save.bad.1", and so on up to
    // "save.bad.9999".
    for (int copy = 0; copy < MaxCopies; ++copy) {
        std::filesystem::path target = path;
        target += std::string(tag);
        if (copy > 0) target += "." + std::to_string(copy);
        // renameat2 with RENAME_NOREPLACE fails instead of replacing, even against a rival
        // process; file systems that lack it get a hard link, which cannot replace either.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
            SyncFolder(FolderOf(path));
            return target;
        }
        int error = errno;
        if (error == EINVAL || error == ENOSYS) {
            // Both names exist for a moment between link and unlink, so an interruption there
            // leaves the content under two names instead of none.
            if (::link(path.c_str(), target.c_str()) == 0) {
                ::unlink(path.c_str());
                SyncFolder(FolderOf(path));
                return target;
            }
            error = errno;
        }
        // EEXIST means this name is taken, so the next number is tried; any other error ends the
        // search.
        if (error != EEXIST) throw FileError::FromErrno(error, "moving aside", path.string());
    }
    throw FileError(FileErrorKind::Io, 0, "moving aside " + path.string() + ": too many earlier copies");
}

// Returns nullopt when the lock is held elsewhere, and raises on any other failure. The lock
// belongs to the open file, not to the existence of ".lock", so a file left by an ended process
// does not block the next one. A folder that could not be created shows up as the failed open.
std::optional<DataFolderLock> DataFolderLock::TryAcquire(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const auto lockPath = folder / ".lock";
    const int fd = OpenRetrying(lockPath.c_str(), O_RDWR | O_CREAT, 0644);
    if (fd < 0) throw FileError::FromErrno(errno, "opening the lock", lockPath.string());
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return std::nullopt;
        throw FileError::FromErrno(error, "locking", lockPath.string());
    }
    return DataFolderLock(folder, fd);
}

// The source is left with -1, so its destructor does not release the lock that has just moved.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : _folder(std::move(other._folder)), _fd(std::exchange(other._fd, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        // A lock already held is released before the other is taken over, as nothing else would
        // close its descriptor.
        if (_fd >= 0) ::close(_fd);
        _folder = std::move(other._folder);
        _fd = std::exchange(other._fd, -1);
    }
    return *this;
}

// Closing the descriptor releases the lock; the ".lock" file stays in the folder for the next
// holder.
DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) ::close(_fd);
}

} // namespace mox::platform

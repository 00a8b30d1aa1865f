#pragma once
/// Whole-file reads and writes that survive a crash or a full disk, for files the game cannot
/// afford to lose (the save). Every function blocks on the disk: call them off the main thread.
#include "platform/files/FileError.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace mox::platform {

/// Replaces the file's content with `bytes` so that the file always holds either its old content
/// or the whole new one, whatever happens: the bytes go to "<path>.tmp", which is flushed to the
/// disk and renamed over `path`, and then the folder itself is flushed so that the rename lasts.
/// On failure the temporary file is removed, `path` is untouched, and a FileError says why
/// (FileErrorKind::NoSpace for a full disk).
///
/// Two writers of the same path must not overlap: they share the temporary file.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

/// The whole content of the file. FileErrorKind::NotFound when it does not exist; any other
/// failure to open or read it is a FileError of its own kind.
std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path);

/// As ReadWholeFile, but a file that does not exist gives nullopt; other failures still throw.
std::optional<std::vector<std::uint8_t>> TryReadWholeFile(const std::filesystem::path& path);

/// Renames `path` to the first free name among "<path><tag>", "<path><tag>.1", "<path><tag>.2", ...
/// in the same folder and answers that name. An existing file is never replaced, even by another
/// process moving a file aside at the same moment. Throws FileError when `path` cannot be moved.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view tag);

/// Keeps a second process from using the same data folder: the lock is an exclusive flock on
/// "<folder>/.lock", held for the lock's life and released by the system when the process ends,
/// however it ends. Move-only.
class DataFolderLock {
public:
    /// The folder's lock, or nullopt when another process (or another lock of this process) holds
    /// it. Creates the folder when missing; throws FileError when the lock file cannot be opened.
    static std::optional<DataFolderLock> TryAcquire(const std::filesystem::path& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    [[nodiscard]] const std::filesystem::path& Folder() const { return _folder; }

private:
    DataFolderLock(std::filesystem::path folder, int fd) : _folder(std::move(folder)), _fd(fd) {}

    std::filesystem::path _folder;
    int _fd = -1;
};

} // namespace mox::platform

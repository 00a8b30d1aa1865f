#pragma once
/// The device side of the save: the file operations the player-data service needs, and the writer
/// that puts overlapping saves in order.
#include "runtime/FrameLoop.h"
#include "runtime/Task.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Game::Services::PlayerData {

/// What the service does with files. Every operation blocks on the disk and is called on a worker
/// thread, never on the main thread; implementations must allow that. Failures are
/// mox::platform::FileError.
class ISaveFiles {
public:
    virtual ~ISaveFiles() = default;
    /// The whole file, or nullopt when it does not exist.
    virtual std::optional<std::vector<std::uint8_t>> Read(const std::filesystem::path& path) = 0;
    /// Replaces the file so that it holds either the old bytes or all of the new ones.
    virtual void Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) = 0;
    /// Renames the file to a free name beginning with path + tag, never replacing a file; answers it.
    virtual std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view tag) = 0;
};

/// The real disk (platform/files): temporary file, flush, rename, flush the folder.
class DiskSaveFiles final : public ISaveFiles {
public:
    std::optional<std::vector<std::uint8_t>> Read(const std::filesystem::path& path) override;
    void Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) override;
    std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view tag) override;
};

/// Writes one file off the main thread, one write at a time. A write asked for while another runs
/// waits for it; several that wait together are merged into the newest, so the last save asked
/// for is the one that stays. Each caller's task ends when a write holding its bytes or newer ones
/// has ended, with that write's failure if it failed.
class SerialSaveWriter {
public:
    SerialSaveWriter(Runtime::FrameLoop& loop, std::shared_ptr<ISaveFiles> files, std::filesystem::path path);

    Runtime::Task<> Write(std::shared_ptr<const std::vector<std::uint8_t>> bytes);

    /// True while a write runs or waits.
    [[nodiscard]] bool IsBusy() const { return _draining; }
    [[nodiscard]] const std::filesystem::path& Path() const { return _path; }

private:
    struct Batch {
        std::shared_ptr<const std::vector<std::uint8_t>> Bytes;
        bool Done = false;
        std::exception_ptr Failure;
    };

    Runtime::Task<> Drain();

    Runtime::FrameLoop& _loop;
    std::shared_ptr<ISaveFiles> _files;
    std::filesystem::path _path;
    std::shared_ptr<Batch> _next;
    bool _draining = false;
};

} // namespace Game::Services::PlayerData

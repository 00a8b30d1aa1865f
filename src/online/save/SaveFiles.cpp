/*
 * Hands the disk operations to the platform layer and keeps overlapping saves in order. A caller
 * puts its bytes in the waiting batch and starts Drain if it is idle; Drain writes batch after
 * batch on a worker thread and marks each done, which releases its callers.
 */
#include "online/save/SaveFiles.h"

#include "platform/files/Files.h"

namespace Game::Services::PlayerData {

std::optional<std::vector<std::uint8_t>> DiskSaveFiles::Read(const std::filesystem::path& path) {
    return mox::platform::TryReadWholeFile(path);
}

void DiskSaveFiles::Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    mox::platform::WriteFileAtomically(path, bytes);
}

std::filesystem::path DiskSaveFiles::MoveAside(const std::filesystem::path& path, std::string_view tag) {
    return mox::platform::MoveAside(path, tag);
}

SerialSaveWriter::SerialSaveWriter(Runtime::FrameLoop& loop, std::shared_ptr<ISaveFiles> files,
                                   std::filesystem::path path)
    : _loop(loop), _files(std::move(files)), _path(std::move(path)) {}

Runtime::Task<> SerialSaveWriter::Write(std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
    if (!_next) _next = std::make_shared<Batch>();
    // While A is being written, B and then C arrive: C replaces B's bytes, so the file gets A,
    // then C, and both waiting callers share C's result.
    _next->Bytes = std::move(bytes);
    // Drain empties _next when it starts, so the caller keeps its own hold on the batch.
    const std::shared_ptr<Batch> batch = _next;
    if (!_draining) Runtime::Forget(Drain());
    if (!batch->Done) co_await _loop.WaitUntil([batch] { return batch->Done; });
    if (batch->Failure) std::rethrow_exception(batch->Failure);
}

Runtime::Task<> SerialSaveWriter::Drain() {
    _draining = true;
    struct Idle {
        bool& Draining;
        ~Idle() { Draining = false; }
    } idle{_draining};
    while (_next) {
        const std::shared_ptr<Batch> batch = std::exchange(_next, nullptr);
        try {
            co_await _loop.RunOnThreadPool(
                [files = _files, path = _path, bytes = batch->Bytes] { files->Write(path, *bytes); });
        } catch (...) {
            // Kept for the callers; thrown here, it would end the loop and strand the batch
            // behind.
            batch->Failure = std::current_exception();
        }
        batch->Done = true;
    }
}

} // namespace Game::Services::PlayerData

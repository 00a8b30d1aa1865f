#pragma once
/// Work in flight off the main thread: file operations and network calls. The play driver's
/// virtual time waits for it (so the same commands give the same game however slow the disk), and
/// the game's close waits for its files before it exits. Whoever starts such work holds an
/// Operation until the background part has finished (not until its task resumes: that needs the
/// next frame).
///
/// The layers that do the work report to the registry being watched (Watch); with none watched,
/// Begin answers an Operation that counts nothing. Thread-safe.
#include <chrono>
#include <cstdint>
#include <memory>

namespace Runtime {

class PendingOperations {
public:
    enum class Kind : std::uint8_t {
        File = 0,
        Network = 1,
    };
    /// A network call holds time no longer than this; then frames run on with it pending.
    static constexpr std::chrono::milliseconds NetworkHold{2000};
    /// A file operation that takes longer than this is logged and let go, so that a stuck disk
    /// cannot hang the caller.
    static constexpr std::chrono::seconds FileHold{30};

    struct State;

    /// Marks one operation in flight until it is finished or destroyed; it may end on any thread.
    class Operation {
    public:
        Operation() = default;
        Operation(Operation&& other) noexcept = default;
        Operation& operator=(Operation&& other) noexcept;
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;
        ~Operation() { Finish(); }
        void Finish();

    private:
        friend class PendingOperations;
        Operation(std::shared_ptr<State> state, std::uint64_t id) : _state(std::move(state)), _id(id) {}
        std::shared_ptr<State> _state;
        std::uint64_t _id = 0;
    };

    PendingOperations();
    ~PendingOperations();
    PendingOperations(const PendingOperations&) = delete;
    PendingOperations& operator=(const PendingOperations&) = delete;

    [[nodiscard]] Operation Begin(Kind kind);
    /// Blocks in real time until no file operation is in flight (or every one has taken FileHold)
    /// and every network call has either finished or been in flight for NetworkHold.
    void WaitUntilSettled();
    [[nodiscard]] std::size_t InFlight() const;
    [[nodiscard]] std::size_t InFlight(Kind kind) const;

    /// Makes `registry` the one the file and network layers report to (null: none). A watched
    /// registry stops being watched when it is destroyed.
    static void Watch(PendingOperations* registry);
    /// An operation of the watched registry, or one that counts nothing when none is watched.
    [[nodiscard]] static Operation BeginWatched(Kind kind);

private:
    static Operation BeginOn(const std::shared_ptr<State>& state, Kind kind);

    // Shared with the operations, which may outlive the registry on a worker thread.
    std::shared_ptr<State> _state;
};

} // namespace Runtime

/*
 * Keeps a list of running operations with their start times, so that a caller can sleep until none
 * of them holds time any longer. Each Operation removes its own entry when it finishes, on
 * whichever thread that happens, and wakes the waiter. The list sits in a shared State, and a
 * global pointer names the State that BeginWatched adds to.
 */
#include "runtime/PendingOperations.h"

#include "runtime/Log.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

namespace Runtime {

struct PendingOperations::State {
    struct Entry {
        std::uint64_t Id;
        Kind Type;
        std::chrono::steady_clock::time_point Started;
    };
    std::mutex Mutex;
    std::condition_variable Changed;
    std::vector<Entry> Entries;
    // Ids are not reused within a State, so Finish removes just its own entry.
    std::uint64_t NextId = 1;
};

namespace {

std::mutex watchedMutex;
std::shared_ptr<PendingOperations::State> watched; // NOLINT(*-avoid-non-const-global-variables)

} // namespace

PendingOperations::PendingOperations() : _state(std::make_shared<State>()) {}

PendingOperations::~PendingOperations() {
    const std::scoped_lock lock(watchedMutex);
    // A different registry may be the watched one; it then stays watched.
    if (watched == _state) watched.reset();
}

PendingOperations::Operation& PendingOperations::Operation::operator=(Operation&& other) noexcept {
    if (this != &other) {
        // Ends the operation held so far; otherwise its entry would stay in the list with no
        // handle left to remove it.
        Finish();
        _state = std::move(other._state);
        _id = other._id;
    }
    return *this;
}

void PendingOperations::Operation::Finish() {
    if (!_state) return;
    {
        const std::scoped_lock lock(_state->Mutex);
        std::erase_if(_state->Entries, [this](const State::Entry& entry) { return entry.Id == _id; });
    }
    _state->Changed.notify_all();
    // An empty _state marks the operation as finished, so a second Finish or the destructor does
    // nothing. The reset comes after the notify, which still needs the State.
    _state.reset();
}

PendingOperations::Operation PendingOperations::BeginOn(const std::shared_ptr<State>& state, Kind kind) {
    const std::scoped_lock lock(state->Mutex);
    const std::uint64_t id = state->NextId++;
    state->Entries.push_back({id, kind, std::chrono::steady_clock::now()});
    return Operation(state, id);
}

PendingOperations::Operation PendingOperations::Begin(Kind kind) { return BeginOn(_state, kind); }

std::size_t PendingOperations::InFlight() const {
    const std::scoped_lock lock(_state->Mutex);
    return _state->Entries.size();
}

std::size_t PendingOperations::InFlight(Kind kind) const {
    const std::scoped_lock lock(_state->Mutex);
    return static_cast<std::size_t>(std::ranges::count_if(
        _state->Entries, [kind](const State::Entry& entry) { return entry.Type == kind; }));
}

void PendingOperations::WaitUntilSettled() {
    using Clock = std::chrono::steady_clock;
    std::unique_lock lock(_state->Mutex);
    for (;;) {
        // The earliest moment at which some operation stops holding time; none: nothing holds it.
        std::optional<Clock::time_point> until;
        const auto now = Clock::now();
        for (const State::Entry& entry : _state->Entries) {
            const auto release =
                entry.Started + (entry.Type == Kind::File
                                     ? std::chrono::duration_cast<Clock::duration>(FileHold)
                                     : std::chrono::duration_cast<Clock::duration>(NetworkHold));
            // Keeps the earliest release still ahead. With a file begun at 0 s and a network call
            // at 1 s, the first wait runs to 3 s and the next to 30 s.
            if (release > now) until = until ? std::min(*until, release) : release;
        }
        if (!until) break;
        // Gives up the lock while asleep, so operations can end or begin. After a wake-up, even a
        // spurious one, the deadline is worked out again from the list.
        _state->Changed.wait_until(lock, *until);
    }
    const auto now = Clock::now();
    for (const State::Entry& entry : _state->Entries)
        if (entry.Type == Kind::File && now - entry.Started >= FileHold)
            Log::Warning("a file operation is still in flight after 30 seconds; time goes on");
}

void PendingOperations::Watch(PendingOperations* registry) {
    const std::scoped_lock lock(watchedMutex);
    watched = registry ? registry->_state : nullptr;
}

PendingOperations::Operation PendingOperations::BeginWatched(Kind kind) {
    std::shared_ptr<State> state;
    {
        const std::scoped_lock lock(watchedMutex);
        // The copy keeps the State alive if the registry is destroyed before BeginOn locks it.
        state = watched;
    }
    if (!state) return {};
    return BeginOn(state, kind);
}

} // namespace Runtime

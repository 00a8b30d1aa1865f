/*
 * Advances one frame at a time through fixed phases, resuming coroutines whose waiting conditions
 * have come true. RunFrame updates the clocks and frame count first, then runs the phases; in
 * each, the pass counter rises before any callback or wait runs, which is how a wait knows whether
 * it was made in this pass. Waiting coroutines hold their own list nodes, so polling allocates
 * nothing per wait and a destroyed coroutine drops out by itself. Other threads reach the loop
 * through the mutex-guarded queue of posted work, emptied as the update phase begins. Shutdown
 * closes that queue, destroys the shared tasks, joins the workers and then empties the lists, in
 * that order.
 */
#include "runtime/FrameLoop.h"

#include "runtime/Log.h"
#include "runtime/PendingOperations.h"
#include "runtime/detail/CallbackList.h"

#include <array>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Runtime {

namespace {

// Sums of frame deltas drift by a few ulps; a wait of 0.3 s must not miss the frame at 0.3 s.
constexpr double TimeTolerance = 1e-9;

double ValidSeconds(double seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0; }

/// Links a waiting coroutine into one of the loop's per-phase lists. The list is circular around
/// a sentinel, so a node can leave it without knowing which list it is in.
struct WaitNode {
    // Null while the node is in no list. Linked nodes have non-null neighbours on both sides,
    // since the sentinel closes the circle.
    WaitNode* previous = nullptr;
    WaitNode* next = nullptr;

    [[nodiscard]] bool IsLinked() const { return previous != nullptr; }
    // Does nothing on an unlinked node, so a destructor may call it after the loop has already
    // taken the node out.
    void Unlink() {
        if (!previous) return;
        previous->next = next;
        next->previous = previous;
        previous = next = nullptr;
    }
};

class WaitList {
public:
    // An empty list is a sentinel pointing at itself, which spares insertion and removal a special
    // case. Neighbours hold the sentinel's address, so a copied list would be broken.
    WaitList() { _sentinel.previous = _sentinel.next = &_sentinel; }
    WaitList(const WaitList&) = delete;
    WaitList& operator=(const WaitList&) = delete;
    ~WaitList() { Clear(); }

    [[nodiscard]] bool IsEmpty() const { return _sentinel.next == &_sentinel; }
    WaitNode* First() { return IsEmpty() ? nullptr : _sentinel.next; }

    // The node must not be in a list already: its old neighbours would keep pointing at it.
    void PushBack(WaitNode* node) {
        node->previous = _sentinel.previous;
        node->next = &_sentinel;
        _sentinel.previous->next = node;
        _sentinel.previous = node;
    }

    /// Moves every node of `other` to the front of this list, keeping their order.
    void PrependAll(WaitList& other) {
        // Without this, an empty `other` would splice its own sentinel into this list.
        if (other.IsEmpty()) return;
        WaitNode* first = other._sentinel.next;
        WaitNode* last = other._sentinel.previous;
        other._sentinel.previous = other._sentinel.next = &other._sentinel;
        last->next = _sentinel.next;
        _sentinel.next->previous = last;
        _sentinel.next = first;
        first->previous = &_sentinel;
    }

    // Only detaches the nodes. The coroutines that own them are neither resumed nor destroyed.
    void Clear() {
        while (WaitNode* node = First())
            node->Unlink();
    }

private:
    WaitNode _sentinel;
};

class ThreadPool {
public:
    explicit ThreadPool(int size) : _size(size < 1 ? 1 : size) {}
    ~ThreadPool() { Stop(); }

    void Submit(std::function<void()> job) {
        std::lock_guard lock(_mutex);
        if (_stopping) return;
        // Threads start with the first job, so a loop without background work has none. New
        // workers block on the mutex held here until the job is queued.
        if (_threads.empty())
            for (int i = 0; i < _size; ++i)
                _threads.emplace_back([this] { Work(); });
        _jobs.push_back(std::move(job));
        _wake.notify_one();
    }

    /// Drops the jobs not yet begun and waits for the running ones.
    void Stop() {
        // Declared outside the lock so that the dropped jobs, and whatever they captured, are
        // destroyed with the mutex free.
        std::deque<std::function<void()>> dropped;
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
            dropped.swap(_jobs);
        }
        _wake.notify_all();
        // Read without the lock: once `_stopping` is set, Submit returns before it touches
        // `_threads`. A second Stop finds no threads and has nothing to join.
        for (std::thread& thread : _threads)
            thread.join();
        _threads.clear();
    }

private:
    void Work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
                // Tested before the queue is read, because the predicate also lets a worker
                // through when stopping has left the queue empty.
                if (_stopping) return;
                job = std::move(_jobs.front());
                _jobs.pop_front();
            }
            // Runs unlocked so that other workers can take jobs meanwhile. An exception leaving a
            // job would leave the thread function and terminate the process.
            job();
        }
    }

    int _size;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    std::vector<std::thread> _threads;
    bool _stopping = false;
};

} // namespace

struct FrameLoop::Impl {
    explicit Impl(int workerThreads) : pool(workerThreads) {}

    std::int64_t frameCount = 0;
    double time = 0;
    double deltaTime = 0;
    double realTime = 0;
    double realDeltaTime = 0;
    double timeScale = 1;
    std::optional<Phase> currentPhase;
    bool running = false;
    bool shutDown = false;
    bool shutdownRequested = false;
    std::thread::id mainThread = std::this_thread::get_id();

    std::array<WaitList, PhaseCount> waits;
    std::array<std::uint64_t, PhaseCount> passes{}; // counted as each phase begins
    std::array<detail::CallbackList<>, PhaseCount> before;
    std::array<detail::CallbackList<>, PhaseCount> after;

    // Guards `posted` and `postingClosed`, which other threads use. The clocks, lists and flags
    // above have no lock and belong to the main thread.
    std::mutex postedMutex;
    std::vector<std::function<void()>> posted;
    bool postingClosed = false;

    ThreadPool pool;

    void RunPhase(Phase phase);
    void RunWaits(Phase phase);
    void RunPosted();
};

namespace {

// Rejects values cast from outside the enum before they can index the per-phase arrays.
std::size_t IndexOf(Phase phase) {
    const auto index = static_cast<std::size_t>(phase);
    if (index >= PhaseCount) throw std::invalid_argument("not a phase of the frame loop");
    return index;
}

/// The one kind of wait: a condition checked in every pass of a phase.
class PollAwaiter : public WaitNode {
public:
    PollAwaiter(FrameLoop::Impl& loop, Phase phase, CancellationToken token, std::function<bool()> ready,
                bool checkAtOnce)
        : _loop(loop),
          _phase(IndexOf(phase)),
          _token(std::move(token)),
          _ready(std::move(ready)),
          _checkAtOnce(checkAtOnce) {}
    PollAwaiter(const PollAwaiter&) = delete;
    PollAwaiter& operator=(const PollAwaiter&) = delete;
    // Destroyed with its coroutine, whether resumed or not: a destroyed task leaves no wait behind.
    ~PollAwaiter() { Unlink(); }

    // Returning true skips the suspension and goes straight to await_resume, which throws if
    // `_canceled` was set here. The condition is tried now only when `_checkAtOnce` allows it.
    bool await_ready() {
        if (_loop.shutDown || _token.IsCancellationRequested()) {
            _canceled = true;
            return true;
        }
        return _checkAtOnce && _ready();
    }

    // Records the current pass so that the wait cannot come due within it. Made during update pass
    // 5, a wait stores 5 and is first polled in pass 6; made in the input phase before that pass,
    // it stores 4 and is polled in pass 5 of the same frame.
    void await_suspend(std::coroutine_handle<> handle) {
        _handle = handle;
        _madeInPass = _loop.passes[_phase];
        _loop.waits[_phase].PushBack(this);
    }

    /// A wait made during a pass of its phase is first checked in the next one.
    [[nodiscard]] bool IsDueIn(std::uint64_t pass) const { return pass > _madeInPass; }

    void await_resume() const {
        if (_error) std::rethrow_exception(_error);
        if (_canceled) throw OperationCanceled();
    }

    // True means "resume now", be it for success, cancellation or failure. A throwing condition is
    // stored and rethrown inside the waiting coroutine, so it does not break off the pass for the
    // other waits.
    bool Poll() noexcept {
        if (_token.IsCancellationRequested()) {
            _canceled = true;
            return true;
        }
        try {
            return _ready();
        } catch (...) {
            _error = std::current_exception();
            return true;
        }
    }

    // The coroutine may finish and destroy this awaiter before the call returns, so callers must
    // not touch it afterwards.
    void Resume() const { _handle.resume(); }

private:
    FrameLoop::Impl& _loop;
    std::size_t _phase;
    CancellationToken _token;
    std::function<bool()> _ready;
    bool _checkAtOnce;
    bool _canceled = false;
    std::exception_ptr _error;
    std::coroutine_handle<> _handle;
    std::uint64_t _madeInPass = 0;
};

} // namespace

void FrameLoop::Impl::RunWaits(Phase phase) {
    const auto index = static_cast<std::size_t>(phase);
    WaitList pending;
    WaitList kept;
    pending.PrependAll(waits[index]);
    // Resumed code may destroy other waiting tasks (their nodes leave `pending` by themselves)
    // or make new waits (they join the phase's list and wait for its next pass).
    while (WaitNode* node = pending.First()) {
        // Taken out before polling, so that the node is free to join `kept` and the loop always
        // moves on.
        node->Unlink();
        auto* wait = static_cast<PollAwaiter*>(node);
        // A wait may be here yet not due: posted work and the callbacks before the waits run after
        // the counter has risen, and what they wait for starts with the next pass.
        if (wait->IsDueIn(passes[index]) && wait->Poll())
            wait->Resume();
        else
            kept.PushBack(wait);
    }
    // Older waits go ahead of those made during this pass. If A, B and C wait, and only B resumes
    // and makes D, the list becomes A, C, D.
    waits[index].PrependAll(kept);
}

// Takes the whole batch under the lock and runs it without, so an item may call Post without
// deadlocking. What it posts runs in the next update phase.
void FrameLoop::Impl::RunPosted() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(postedMutex);
        work.swap(posted);
    }
    for (auto& item : work) {
        try {
            item();
        } catch (...) {
            Log::Exception(std::current_exception(), "Work posted to the main thread");
        }
    }
}

void FrameLoop::Impl::RunPhase(Phase phase) {
    currentPhase = phase;
    const auto index = static_cast<std::size_t>(phase);
    ++passes[index];
    if (phase == Phase::Update) RunPosted();
    before[index].Invoke("Frame callback");
    RunWaits(phase);
    after[index].Invoke("Frame callback");
}

FrameLoop::FrameLoop(int workerThreads) : _impl(std::make_unique<Impl>(workerThreads)) {
    TaskGroup::Default().Reopen();
}

FrameLoop::~FrameLoop() {
    // With `running` still set, Shutdown would only note the request and return.
    _impl->running = false;
    Shutdown();
}

void FrameLoop::RunFrame(double realDeltaSeconds) {
    Impl& loop = *_impl;
    if (loop.shutDown) return;
    if (loop.running) throw std::logic_error("FrameLoop::RunFrame called from inside a frame");
    loop.running = true;
    loop.realDeltaTime = ValidSeconds(realDeltaSeconds);
    // The scale is read once per frame: 0.1 real seconds at scale 0.5 give 0.05 game seconds,
    // whatever a callback sets later in the frame.
    loop.deltaTime = loop.realDeltaTime * loop.timeScale;
    loop.realTime += loop.realDeltaTime;
    loop.time += loop.deltaTime;
    ++loop.frameCount;
    for (int phase = 0; phase < PhaseCount; ++phase)
        loop.RunPhase(static_cast<Phase>(phase));
    loop.currentPhase.reset();
    loop.running = false;
    // Must follow the reset of `running`, or the shutdown would be put off again.
    if (loop.shutdownRequested) Shutdown();
}

void FrameLoop::Shutdown() {
    Impl& loop = *_impl;
    if (loop.shutDown) return;
    if (loop.running) {
        loop.shutdownRequested = true;
        return;
    }
    // Set before anything is torn down: a wait begun meanwhile is cancelled at once, and a nested
    // Shutdown call returns immediately.
    loop.shutDown = true;
    {
        std::lock_guard lock(loop.postedMutex);
        loop.postingClosed = true;
    }
    // Roots first: destroying a fire-and-forget task destroys the tasks it awaits, and their waits
    // leave the lists as they go.
    TaskGroup::Default().DestroyAll();
    // Then the background work: what has begun is waited for, what has not is dropped.
    loop.pool.Stop();
    // What still waits belongs to tasks held by someone else; they will never resume.
    for (WaitList& list : loop.waits)
        list.Clear();
    for (int phase = 0; phase < PhaseCount; ++phase) {
        loop.before[phase].Clear();
        loop.after[phase].Clear();
    }
    // Outlives the lock below, so destroying the leftover work cannot deadlock if a captured
    // object calls Post.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(loop.postedMutex);
        dropped.swap(loop.posted);
    }
}

bool FrameLoop::IsShutDown() const noexcept { return _impl->shutDown; }
std::int64_t FrameLoop::FrameCount() const noexcept { return _impl->frameCount; }
double FrameLoop::Time() const noexcept { return _impl->time; }
double FrameLoop::DeltaTime() const noexcept { return _impl->deltaTime; }
double FrameLoop::RealTime() const noexcept { return _impl->realTime; }
double FrameLoop::RealDeltaTime() const noexcept { return _impl->realDeltaTime; }
double FrameLoop::TimeScale() const noexcept { return _impl->timeScale; }
void FrameLoop::SetTimeScale(double scale) noexcept {
    // An infinite scale would also turn a frame of zero length into not-a-number and spoil the
    // game time for good.
    _impl->timeScale = std::isfinite(scale) && scale > 0 ? scale : 0.0;
}
std::optional<Phase> FrameLoop::CurrentPhase() const noexcept { return _impl->currentPhase; }
bool FrameLoop::IsMainThread() const noexcept { return std::this_thread::get_id() == _impl->mainThread; }

Subscription FrameLoop::Add(Phase phase, std::function<void()> callback, PhaseOrder order) {
    const std::size_t index = IndexOf(phase);
    if (_impl->shutDown) return {};
    auto& list = order == PhaseOrder::BeforeWaits ? _impl->before[index] : _impl->after[index];
    return list.Add(std::move(callback));
}

void FrameLoop::Post(std::function<void()> work) {
    std::lock_guard lock(_impl->postedMutex);
    if (!_impl->postingClosed) _impl->posted.push_back(std::move(work));
}

void FrameLoop::SubmitToThreadPool(std::function<void()> job) {
    // Background work here is file work (reading content, writing saves): it counts as in flight
    // until it has run, for whoever watches such work.
    auto operation = std::make_shared<PendingOperations::Operation>(
        PendingOperations::BeginWatched(PendingOperations::Kind::File));
    // std::function needs a closure that can be copied; through the shared pointer every copy
    // refers to the same operation.
    _impl->pool.Submit([job = std::move(job), operation = std::move(operation)] {
        job();
        operation->Finish();
    });
}

Task<> FrameLoop::Yield(Phase phase, CancellationToken token) {
    // The condition always holds, so the wait ends in the first pass that is due. Without the
    // false, it would not suspend at all.
    co_await PollAwaiter(
        *_impl, phase, std::move(token), [] { return true; }, false);
}

Task<> FrameLoop::NextFrame(Phase phase, CancellationToken token) {
    const std::int64_t start = _impl->frameCount;
    // Unlike Yield, this skips a phase still to come in the current frame: started in frame 7, it
    // needs a count above 7 and resumes in frame 8.
    co_await PollAwaiter(
        *_impl, phase, std::move(token), [this, start] { return _impl->frameCount > start; }, false);
}

Task<> FrameLoop::DelayFrames(int frames, Phase phase, CancellationToken token) {
    // Called in frame 10 with 2 frames, this is due in frame 12. For zero or fewer the condition
    // already holds, and the immediate check lets the task go on.
    const std::int64_t due = _impl->frameCount + frames;
    co_await PollAwaiter(
        *_impl, phase, std::move(token), [this, due] { return _impl->frameCount >= due; }, frames <= 0);
}

Task<> FrameLoop::Delay(double seconds, TimeKind kind, Phase phase, CancellationToken token) {
    // Not a number counts as no time; an infinite delay never ends (until cancelled or shut down).
    const double wanted = (std::isnan(seconds) || seconds <= 0 ? 0.0 : seconds) - TimeTolerance;
    const bool real = kind == TimeKind::Real;
    const double start = real ? _impl->realTime : _impl->time;
    co_await PollAwaiter(
        *_impl, phase, std::move(token),
        [this, wanted, real, start] { return (real ? _impl->realTime : _impl->time) - start >= wanted; },
        true);
}

Task<> FrameLoop::DelayMilliseconds(std::int64_t milliseconds, TimeKind kind, Phase phase,
                                    CancellationToken token) {
    return Delay(static_cast<double>(milliseconds) / 1000.0, kind, phase, std::move(token));
}

Task<> FrameLoop::WaitUntil(std::function<bool()> condition, Phase phase, CancellationToken token) {
    co_await PollAwaiter(*_impl, phase, std::move(token), std::move(condition), true);
}

Task<> FrameLoop::WaitWhile(std::function<bool()> condition, Phase phase, CancellationToken token) {
    co_await PollAwaiter(
        *_impl, phase, std::move(token), [condition = std::move(condition)] { return !condition(); }, true);
}

Task<> FrameLoop::EndOfFrame(CancellationToken token) { return Yield(Phase::EndOfFrame, std::move(token)); }

// Shared by the awaiter and the posted closure, since either may outlive the other. `alive` turns
// false with the awaiter, so the closure does not resume a destroyed coroutine.
struct MainThreadAwaiter::Ticket {
    std::coroutine_handle<> handle;
    std::atomic<bool> alive{true};
};

MainThreadAwaiter::~MainThreadAwaiter() {
    if (_ticket) _ticket->alive.store(false, std::memory_order_release);
}

bool MainThreadAwaiter::await_ready() const noexcept { return _loop->IsMainThread(); }

bool MainThreadAwaiter::await_suspend(std::coroutine_handle<> handle) {
    _ticket = std::make_shared<Ticket>();
    _ticket->handle = handle;
    // Held across both the check and the push, so shutdown cannot close the queue in between. Once
    // the lock is released, the main thread may resume the coroutine and destroy this awaiter, so
    // nothing after the push may use its members.
    std::lock_guard lock(_loop->_impl->postedMutex);
    if (_loop->_impl->postingClosed) return false; // await_resume reports the shutdown as a cancellation
    _loop->_impl->posted.push_back([ticket = _ticket] {
        if (ticket->alive.load(std::memory_order_acquire)) ticket->handle.resume();
    });
    return true;
}

void MainThreadAwaiter::await_resume() const {
    // The thread is compared first because the shutdown flag is a plain bool, read only on the
    // main thread. A coroutine refused by a closed queue is still on its old thread and ends here.
    if (!_loop->IsMainThread() || _token.IsCancellationRequested() || _loop->IsShutDown())
        throw OperationCanceled();
}

} // namespace Runtime

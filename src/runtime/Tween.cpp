/*
 * Moves tweens along their timelines, turning a frame's seconds into a time, a loop number, an
 * eased share and at last a shown state. Once per frame Update walks a copy of the playing list
 * and calls Advance, which adds to elapsed and hands it to Goto; Goto picks the loop and calls the
 * virtual Apply. A sequence is itself a tween whose Apply drives its items through the same Goto
 * and Finish, so Update leaves out items marked nested.
 */
#include "runtime/Tween.h"

#include "runtime/Log.h"

#include <algorithm>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace Runtime {

namespace {

// Four pieces of one parabola, each shifted to its own bottom. They meet at 1: n1 equals d1
// squared, so at x = 1 / d1 the first piece gives 1 and the second 0.25 + 0.75. The rising bottoms
// 0.75, 0.9375 and 0.984375 make each bounce smaller.
float OutBounce(float x) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (x < 1.0f / d1) return n1 * x * x;
    if (x < 2.0f / d1) {
        x -= 1.5f / d1;
        return n1 * x * x + 0.75f;
    }
    if (x < 2.5f / d1) {
        x -= 2.25f / d1;
        return n1 * x * x + 0.9375f;
    }
    x -= 2.625f / d1;
    return n1 * x * x + 0.984375f;
}

} // namespace

float ApplyEase(Ease ease, float progress) {
    // Both ends are returned exactly, since some formulas miss them: InElastic would give about
    // -0.0005 at 0. ValueTween compares the share with exactly 0 and 1 to pass on its end values
    // unchanged.
    if (!(progress > 0.0f)) // also NaN
        return 0.0f;
    if (progress >= 1.0f) return 1.0f;
    const float x = progress;
    constexpr float pi = std::numbers::pi_v<float>;
    constexpr float c1 = 1.70158f;
    constexpr float c2 = c1 * 1.525f;
    constexpr float c3 = c1 + 1.0f;
    constexpr float c4 = 2.0f * pi / 3.0f;
    constexpr float c5 = 2.0f * pi / 4.5f;
    switch (ease) {
    case Ease::Linear:
        return x;
    case Ease::InSine:
        return 1.0f - std::cos(x * pi / 2.0f);
    case Ease::OutSine:
        return std::sin(x * pi / 2.0f);
    case Ease::InOutSine:
        return -(std::cos(pi * x) - 1.0f) / 2.0f;
    case Ease::InQuad:
        return x * x;
    case Ease::OutQuad:
        return 1.0f - (1.0f - x) * (1.0f - x);
    case Ease::InOutQuad:
        return x < 0.5f ? 2.0f * x * x : 1.0f - std::pow(-2.0f * x + 2.0f, 2.0f) / 2.0f;
    case Ease::InCubic:
        return x * x * x;
    case Ease::OutCubic:
        return 1.0f - std::pow(1.0f - x, 3.0f);
    case Ease::InOutCubic:
        return x < 0.5f ? 4.0f * x * x * x : 1.0f - std::pow(-2.0f * x + 2.0f, 3.0f) / 2.0f;
    case Ease::InQuint:
        return std::pow(x, 5.0f);
    case Ease::OutQuint:
        return 1.0f - std::pow(1.0f - x, 5.0f);
    case Ease::InOutQuint:
        return x < 0.5f ? 16.0f * std::pow(x, 5.0f) : 1.0f - std::pow(-2.0f * x + 2.0f, 5.0f) / 2.0f;
    case Ease::InBack:
        return c3 * x * x * x - c1 * x * x;
    case Ease::OutBack:
        return 1.0f + c3 * std::pow(x - 1.0f, 3.0f) + c1 * std::pow(x - 1.0f, 2.0f);
    case Ease::InOutBack:
        return x < 0.5f
                   ? (std::pow(2.0f * x, 2.0f) * ((c2 + 1.0f) * 2.0f * x - c2)) / 2.0f
                   : (std::pow(2.0f * x - 2.0f, 2.0f) * ((c2 + 1.0f) * (x * 2.0f - 2.0f) + c2) + 2.0f) / 2.0f;
    case Ease::InElastic:
        return -std::pow(2.0f, 10.0f * x - 10.0f) * std::sin((x * 10.0f - 10.75f) * c4);
    case Ease::OutElastic:
        return std::pow(2.0f, -10.0f * x) * std::sin((x * 10.0f - 0.75f) * c4) + 1.0f;
    case Ease::InOutElastic:
        return x < 0.5f ? -(std::pow(2.0f, 20.0f * x - 10.0f) * std::sin((20.0f * x - 11.125f) * c5)) / 2.0f
                        : (std::pow(2.0f, -20.0f * x + 10.0f) * std::sin((20.0f * x - 11.125f) * c5)) / 2.0f +
                              1.0f;
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - x);
    case Ease::OutBounce:
        return OutBounce(x);
    case Ease::InOutBounce:
        return x < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * x)) / 2.0f
                        : (1.0f + OutBounce(2.0f * x - 1.0f)) / 2.0f;
    }
    return x;
}

namespace detail {

double TweenCore::TotalDuration() const {
    if (loops < 0 && !nested) return std::numeric_limits<double>::infinity();
    return delay + LoopDuration() * std::max(loops, 1);
}

// Turns a time into a loop number and a time within that loop. With delay 1 and 3 loops of 2
// seconds, time 4.5 is loop 1 at 1.5, and time 7 is loop 2 at 2, not loop 3 at 0, because the
// index stops at the last loop.
void TweenCore::Goto(double time) {
    if (time < delay) return;
    const double duration = LoopDuration();
    const int loopCount = loops < 0 && nested ? 1 : loops;
    int loopIndex = 0;
    double loopTime = duration;
    if (duration > 0) {
        const double sinceStart = time - delay;
        const double whole = std::floor(sinceStart / duration);
        const double lastLoop = loopCount < 0 ? std::numeric_limits<double>::max() : loopCount - 1;
        // The cap at 1e9 keeps the index within int; casting a double too large for int is
        // undefined.
        loopIndex = static_cast<int>(std::min(whole, std::min(lastLoop, 1e9)));
        loopTime = std::clamp(sinceStart - loopIndex * duration, 0.0, duration);
    } else if (loopCount > 0) {
        loopIndex = loopCount - 1;
    }
    // Rewind sets _lastLoop back to -1, so the new index has to be stored after it.
    if (_lastLoop >= 0 && loopIndex != _lastLoop && loopType == LoopType::Restart) Rewind();
    _lastLoop = loopIndex;
    // An odd loop runs backwards: 0.5 seconds into a 2-second loop shows the state at 1.5.
    if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) loopTime = duration - loopTime;
    Apply(loopTime, loopIndex);
    if (onUpdate) onUpdate();
}

void TweenCore::Advance(double seconds) {
    if (!IsActive() || paused) return;
    elapsed += seconds;
    const double total = TotalDuration();
    if (elapsed >= total) {
        // Overshoot is cut off so that the end itself is shown. If onUpdate kills the tween inside
        // Goto, Finish does nothing.
        elapsed = total;
        Goto(total);
        Finish();
    } else {
        Goto(elapsed);
    }
}

void TweenCore::Finish() {
    if (!IsActive()) return;
    // Set before the callback, so a Complete or Kill(true) made inside onComplete finds the tween
    // inactive and doesn't call it again.
    completed = true;
    if (onComplete) onComplete();
}

void TweenCore::Complete() {
    if (!IsActive()) return;
    double end = TotalDuration();
    if (!std::isfinite(end)) // endless: the end of the loop under way
        end = delay + LoopDuration() * (std::floor(std::max(elapsed - delay, 0.0) / LoopDuration()) + 1);
    elapsed = end;
    Goto(end);
    Finish();
}

void TweenCore::Kill(bool complete) {
    if (complete) Complete();
    if (killed) return;
    killed = true;
    OnKilled();
}

/// The timeline of a sequence: each item starts at a fixed time; callbacks fire as the
/// sequence's time passes theirs going forward.
class SequenceCore final : public TweenCore {
public:
    using TweenCore::TweenCore;

    struct Item {
        double start;
        std::shared_ptr<TweenCore> tween; // or
        std::function<void()> callback;
        bool reached = false; // the tween has been shown at least once in this loop
    };

    std::vector<Item> items;
    // Where Join places its tween: the start of the last tween placed by Append or Insert.
    // Callbacks and intervals leave it alone.
    double lastStart = 0;
    double intervalEnd = 0;

    // Worked out anew on each call, so a delay or loop count set on an item after it was placed
    // still changes the length. Starts already given to later items don't move.
    [[nodiscard]] double LoopDuration() const override {
        double end = intervalEnd;
        for (const Item& item : items)
            end = std::max(end, item.start + (item.tween ? item.tween->TotalDuration() : 0.0));
        return end;
    }

    void Add(double start, std::shared_ptr<TweenCore> tween, std::function<void()> callback) {
        if (tween) {
            if (tween->nested) throw std::logic_error("a tween can be placed in one sequence only");
            tween->nested = true;
        }
        // A new item goes after those with the same start, so equal starts run in the order they
        // were placed. Forward stops at the first item beyond its time and relies on this sorting.
        const auto at = std::upper_bound(items.begin(), items.end(), start,
                                         [](double time, const Item& item) { return time < item.start; });
        items.insert(at, Item{start, std::move(tween), std::move(callback)});
    }

    void Rewind() override {
        TweenCore::Rewind();
        if (_time >= 0) Forward(LoopDuration()); // what the last frame skipped of the loop that ended
        _time = -1;
        // From last to first, so when several items set the same value, the earliest one's start
        // is what remains.
        for (auto item = items.rbegin(); item != items.rend(); ++item)
            if (item->tween && item->reached) {
                item->reached = false;
                // Forward skips completed items and Finish ignores them, so the flag is cleared
                // for the new loop.
                item->tween->completed = false;
                item->tween->Goto(item->tween->delay);
            }
    }

protected:
    void OnKilled() override {
        for (Item& item : items)
            if (item.tween) item.tween->killed = true;
    }

    void Apply(double loopTime, int) override {
        const double duration = LoopDuration();
        // The ease bends the time of the whole sequence, on top of each item's own ease. Yoyo, and
        // curves that dip such as Back or Bounce, can make this time fall, which leads to
        // Backward.
        const double time =
            duration > 0 ? ApplyEase(ease, static_cast<float>(loopTime / duration)) * duration : 0;
        if (time >= _time)
            Forward(time);
        else
            Backward(time);
        _time = time;
    }

private:
    void Forward(double time) {
        for (Item& item : items) {
            if (item.start > time) break;
            if (item.callback) {
                if (item.start > _time || (_time < 0 && item.start <= time)) item.callback();
                continue;
            }
            TweenCore& tween = *item.tween;
            if (tween.killed) continue;
            const double total = tween.TotalDuration();
            // An item passed over in one step is still shown at its end: start 1, length 2 and
            // time 5 give min(4, 2) = 2, and Finish follows.
            const double local = std::min(time - item.start, total);
            if (item.reached && tween.completed) continue;
            item.reached = true;
            tween.elapsed = local;
            tween.Goto(local);
            if (local >= total) tween.Finish();
        }
    }

    // Callbacks have no tween and are passed over, so they don't fire on the way back. The clamp
    // gives an item its full length while time is past its end, and 0 once time is before its
    // start.
    void Backward(double time) {
        for (auto item = items.rbegin(); item != items.rend(); ++item) {
            if (!item->tween || !item->reached || item->tween->killed) continue;
            TweenCore& tween = *item->tween;
            const double local = std::clamp(time - item->start, 0.0, tween.TotalDuration());
            tween.elapsed = local;
            tween.Goto(local);
        }
    }

    // Lies below the start of each item, so a callback at 0 passes the item.start > _time test on
    // the first step.
    double _time = -1; // before the start
};

} // namespace detail

namespace {

// The coroutine holds core by value, so the wait goes on after the Tween handle is gone. A kill
// from elsewhere ends it without an exception.
Task<> AwaitTween(std::shared_ptr<detail::TweenCore> core, CancellationToken token) {
    bool canceled = false;
    try {
        co_await core->loop->WaitUntil([core] { return !core->IsActive(); }, core->phase, token);
    } catch (const OperationCanceled&) {
        canceled = true;
    }
    if (canceled) {
        core->killed = true;
        throw OperationCanceled();
    }
}

} // namespace

Tween& Tween::SetEase(Ease ease) {
    if (_core) _core->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(double seconds) {
    // NaN, infinity and negatives become 0, which keeps the total of a tween with counted loops
    // finite.
    if (_core) _core->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (_core) {
        _core->loops = count == 0 ? 1 : count;
        _core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetTimeKind(TimeKind kind) {
    if (_core) _core->timeKind = kind;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (_core) _core->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (_core) _core->onUpdate = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!_core) return;
    _core->Kill(complete);
}

void Tween::Complete() {
    if (_core) _core->Complete();
}

void Tween::Pause() {
    if (_core) _core->paused = true;
}

void Tween::Play() {
    if (_core) _core->paused = false;
}

bool Tween::IsActive() const { return _core && _core->IsActive(); }
bool Tween::IsComplete() const { return _core && _core->completed; }
double Tween::TotalDuration() const { return _core ? _core->TotalDuration() : 0; }

Task<> Tween::ToTask(CancellationToken token) const {
    if (!_core) return CompletedTask();
    return AwaitTween(_core, std::move(token));
}

detail::SequenceCore& Sequence::Core() const {
    if (!_core) throw std::logic_error("an empty sequence");
    return static_cast<detail::SequenceCore&>(*_core);
}

Sequence& Sequence::Append(Tween tween) {
    auto& core = Core();
    // The length before adding is the new start: after a 2-second tween and AppendInterval(1), the
    // next tween starts at 3.
    core.lastStart = core.LoopDuration();
    core.Add(core.lastStart, std::move(tween._core), nullptr);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    auto& core = Core();
    core.Add(core.lastStart, std::move(tween._core), nullptr);
    return *this;
}

Sequence& Sequence::Insert(double seconds, Tween tween) {
    auto& core = Core();
    core.lastStart = std::max(seconds, 0.0);
    core.Add(core.lastStart, std::move(tween._core), nullptr);
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    auto& core = Core();
    core.intervalEnd = core.LoopDuration() + std::max(seconds, 0.0);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    auto& core = Core();
    core.Add(core.LoopDuration(), nullptr, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(double seconds, std::function<void()> callback) {
    Core().Add(std::max(seconds, 0.0), nullptr, std::move(callback));
    return *this;
}

Tweens::Tweens(FrameLoop& loop, Phase phase) : _loop(loop), _phase(phase) {
    _update = _loop.Add(
        _phase, [this] { Update(); }, PhaseOrder::BeforeWaits);
}

Tweens::~Tweens() { KillAll(false); }

Sequence Tweens::CreateSequence() {
    auto core = std::make_shared<detail::SequenceCore>(_loop, _phase);
    _playing.push_back(core);
    return Sequence(std::move(core));
}

Tween Tweens::Play(std::shared_ptr<detail::TweenCore> core) {
    _playing.push_back(core);
    return Tween(std::move(core));
}

void Tweens::KillAll(bool complete) {
    // Taken out first, because onComplete may make new tweens: they land in a fresh list, neither
    // disturbing the loop nor being killed with the rest.
    auto playing = std::move(_playing);
    _playing.clear();
    for (auto& core : playing)
        Tween(core).Kill(complete);
}

std::size_t Tweens::ActiveCount() const {
    // A nested tween stays in the list until the next Update drops it, so it has to be left out
    // here.
    return static_cast<std::size_t>(std::count_if(_playing.begin(), _playing.end(), [](const auto& core) {
        return core->IsActive() && !core->nested;
    }));
}

void Tweens::Update() {
    // Tweens made by the callbacks below join the next pass.
    const auto playing = _playing;
    for (const auto& core : playing) {
        if (core->nested || !core->IsActive()) continue;
        double seconds = core->timeKind == TimeKind::Real ? _loop.RealDeltaTime() : _loop.DeltaTime();
        // A step of zero still shows the first state at once, without counting time from before
        // the tween was made.
        if (core->createdFrame == _loop.FrameCount()) seconds = 0;
        try {
            core->Advance(seconds);
        } catch (...) {
            Log::Exception(std::current_exception(), "Tween");
            // Killed so that it doesn't throw again next frame; the other tweens in the pass go
            // on.
            core->killed = true;
        }
    }
    std::erase_if(_playing, [](const auto& core) { return core->nested || !core->IsActive(); });
}

} // namespace Runtime

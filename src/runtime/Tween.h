#pragma once

#include "runtime/Cancellation.h"
#include "runtime/FrameLoop.h"
#include "runtime/Subscription.h"
#include "runtime/Task.h"

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Runtime {

/// Easing curves: how a tween's progress (0 to 1 in time) maps to the share of the way from its
/// start value to its end value. Back and Elastic overshoot on the way.
enum class Ease : std::uint8_t {
    Linear = 0,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuint,
    OutQuint,
    InOutQuint,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The eased share at `progress` (clamped to 0..1); 0 at 0 and 1 at 1 for every curve.
[[nodiscard]] float ApplyEase(Ease ease, float progress);

/// What a looping tween does at the end of each loop: start over, or run back to the start.
enum class LoopType : std::uint8_t {
    Restart = 0,
    Yoyo = 1,
};

namespace detail {

template <class T>
concept HasLerp = requires(const T& from, const T& to, float share) {
    { Lerp(from, to, share) } -> std::convertible_to<T>;
};

/// Arithmetic types directly; other types through a Lerp(from, to, share) found next to them
/// (colours), or through + - and * by a float (2D vectors).
template <class T>
T Interpolate(const T& from, const T& to, float share) {
    if constexpr (std::is_floating_point_v<T>)
        return std::lerp(from, to, static_cast<T>(share));
    else if constexpr (std::is_arithmetic_v<T>)
        return static_cast<T>(
            std::lround(std::lerp(static_cast<double>(from), static_cast<double>(to), share)));
    else if constexpr (HasLerp<T>)
        return Lerp(from, to, share);
    else
        return from + (to - from) * share;
}

/// The shared state of one tween or sequence; Tween is a handle to it.
class TweenCore {
public:
    explicit TweenCore(FrameLoop& loop, Phase phase)
        : loop(&loop), phase(phase), createdFrame(loop.FrameCount()) {}
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    FrameLoop* loop;
    Phase phase;
    std::int64_t createdFrame;
    double delay = 0;
    int loops = 1; // negative: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    TimeKind timeKind = TimeKind::Scaled;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    double elapsed = 0;
    bool completed = false;
    bool killed = false;
    bool paused = false;
    bool nested = false; // driven by a sequence, not by the Tweens that made it

    [[nodiscard]] bool IsActive() const { return !completed && !killed; }
    /// One loop, without the delay.
    [[nodiscard]] virtual double LoopDuration() const = 0;
    /// Delay and every loop; infinite for endless loops (inside a sequence they count as one).
    [[nodiscard]] double TotalDuration() const;

    /// Shows the state `time` seconds into the whole timeline (delay included).
    void Goto(double time);
    /// Moves on by `seconds` and completes at the end.
    void Advance(double seconds);
    void Complete();
    void Kill(bool complete);
    /// For sequences that start a loop over.
    virtual void Rewind() { _lastLoop = -1; }
    /// Completes without moving (the end has been shown).
    void Finish();

protected:
    /// Shows `loopTime` (0..LoopDuration) of loop number `loop`, yoyo already applied.
    virtual void Apply(double loopTime, int loop) = 0;
    virtual void OnKilled() {}

private:
    int _lastLoop = -1;
};

template <class T>
class ValueTween final : public TweenCore {
public:
    ValueTween(FrameLoop& loop, Phase phase, std::function<T()> get, std::function<void(const T&)> set,
               T from, T to, double duration)
        : TweenCore(loop, phase),
          _get(std::move(get)),
          _set(std::move(set)),
          _from(std::move(from)),
          _to(std::move(to)),
          _duration(std::isfinite(duration) && duration > 0 ? duration : 0) {}

    [[nodiscard]] double LoopDuration() const override { return _duration; }

protected:
    void Apply(double loopTime, int) override {
        if (_get) {
            _from = _get(); // the start value is read when the tween starts
            _get = nullptr;
        }
        const float progress = _duration > 0 ? static_cast<float>(loopTime / _duration) : 1.0f;
        const float share = ApplyEase(ease, progress);
        if (share == 1.0f)
            _set(_to);
        else if (share == 0.0f)
            _set(_from);
        else
            _set(Interpolate(_from, _to, share));
    }

private:
    std::function<T()> _get;
    std::function<void(const T&)> _set;
    T _from;
    T _to;
    double _duration;
};

class SequenceCore;

} // namespace detail

/// A handle to a timed animation of a value (a fade, a slide, a count-up) made by Tweens. The
/// animation runs whether or not a handle is kept. Settings are read from the first frame on,
/// so set them right after making the tween. A default-made handle does nothing.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(double seconds);
    /// `count` loops in all; negative loops forever.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// TimeKind::Real makes the tween ignore the time scale (menus during a paused battle).
    Tween& SetTimeKind(TimeKind kind);
    Tween& OnComplete(std::function<void()> callback);
    /// Called each time the tween has shown a new state.
    Tween& OnUpdate(std::function<void()> callback);

    /// Stops the tween where it is, or at its end (calling OnComplete) when `complete` is true.
    void Kill(bool complete = false);
    /// Jumps to the end and calls OnComplete.
    void Complete();
    void Pause();
    void Play();

    [[nodiscard]] bool IsValid() const { return static_cast<bool>(_core); }
    /// Neither completed nor killed.
    [[nodiscard]] bool IsActive() const;
    [[nodiscard]] bool IsComplete() const;
    [[nodiscard]] double TotalDuration() const;

    /// Finishes when the tween completes or is killed. Cancelling the token kills the tween and
    /// ends the task with OperationCanceled.
    Task<> ToTask(CancellationToken token = {}) const;

protected:
    friend class Tweens;
    friend class Sequence;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

    std::shared_ptr<detail::TweenCore> _core;
};

/// Tweens and callbacks placed on one timeline and played as one tween. A tween placed in a
/// sequence is driven by it alone (endless loops count as one loop there).
class Sequence final : public Tween {
public:
    Sequence() = default;

    /// At the current end of the sequence.
    Sequence& Append(Tween tween);
    /// At the start of the tween placed last.
    Sequence& Join(Tween tween);
    /// At `seconds` from the sequence's start.
    Sequence& Insert(double seconds, Tween tween);
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(double seconds, std::function<void()> callback);

private:
    friend class Tweens;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
    detail::SequenceCore& Core() const;
};

/// Makes and plays tweens, driven by the frame loop in one phase (update, before the waits, so a
/// task awaiting a tween goes on in the frame it ends). A tween made during frame N shows its
/// start in frame N and advances by each later frame's delta. Destroying this kills its tweens.
class Tweens {
public:
    explicit Tweens(FrameLoop& loop, Phase phase = Phase::Update);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    /// From `from` to `to` over `duration` seconds, passing each value to `apply`.
    template <class T>
    Tween FromTo(T from, std::type_identity_t<T> to, double duration,
                 std::type_identity_t<std::function<void(const T&)>> apply) {
        return Play(std::make_shared<detail::ValueTween<T>>(_loop, _phase, nullptr, std::move(apply), from,
                                                            std::move(to), duration));
    }

    /// From the value `get` reads when the tween starts (after its delay) to `to`.
    template <class T>
    Tween To(std::type_identity_t<std::function<T()>> get,
             std::type_identity_t<std::function<void(const T&)>> set, T to, double duration) {
        T placeholder = to;
        return Play(std::make_shared<detail::ValueTween<T>>(_loop, _phase, std::move(get), std::move(set),
                                                            std::move(placeholder), std::move(to), duration));
    }

    Sequence CreateSequence();

    void KillAll(bool complete = false);
    /// Tweens and sequences being played (not counting those inside sequences).
    [[nodiscard]] std::size_t ActiveCount() const;

private:
    Tween Play(std::shared_ptr<detail::TweenCore> core);
    void Update();

    FrameLoop& _loop;
    Phase _phase;
    std::vector<std::shared_ptr<detail::TweenCore>> _playing;
    Subscription _update;
};

} // namespace Runtime

/*
 * Checks tweens, which move a value towards its end by the time that each frame brings. The tests
 * step the loop in quarter seconds for the most part, and compare what the setters received with
 * values worked out by hand. They go from single tweens and ease curves through delays, loops and
 * sequences to the ways a tween can end early, and look at completion callbacks and awaiting tasks
 * along the way.
 */
#include "RuntimeTesting.h"

#include "runtime/Tween.h"

#include <cmath>
#include <cstdint>
#include <limits>

using namespace Runtime;

namespace TweenSamples {

// Has no Lerp of its own, unlike Color, so animating it rests on these operators.
struct Vec2 {
    float X;
    float Y;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.X + b.X, a.Y + b.Y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.X - b.X, a.Y - b.Y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.X * s, a.Y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
};

/// Bytes have no arithmetic of their own: the tween finds this Lerp beside the type.
struct Color {
    std::uint8_t R;
    std::uint8_t A;
    friend bool operator==(Color, Color) = default;
};
inline Color Lerp(Color from, Color to, float share) {
    auto mix = [share](std::uint8_t a, std::uint8_t b) {
        // The subtraction is done in int, so a falling channel gives a negative difference instead
        // of wrapping: from 255 to 0 at 0.25 it is 255 - 63.75 = 191.25, rounded to 191.
        return static_cast<std::uint8_t>(std::lround(a + (b - a) * share));
    };
    return {mix(from.R, to.R), mix(from.A, to.A)};
}

} // namespace TweenSamples

using namespace TweenSamples;

namespace {

class TweenTest : public RuntimeTesting::LoopTest {
protected:
    // Built on the base class's loop and, as a member of the derived class, destroyed before it.
    Tweens tweens{loop};
    // Lies outside the ranges animated here, so a value still at -1 shows that no setter has run.
    float value = -1;
    std::function<void(const float&)> setValue = [this](const float& v) { value = v; };
};

} // namespace

TEST_F(TweenTest, AnimatesAValueFrameByFrameAndCompletesInTheFrameItEnds) {
    int completed = 0;
    Tween tween = tweens.FromTo(0.0f, 10.0f, 1.0, setValue).OnComplete([&] { ++completed; });
    std::string awaitedUntil;
    Forget(Start([&]() -> Task<> {
        co_await tween.ToTask();
        awaitedUntil =
            std::to_string(loop.FrameCount()) + " " + RuntimeTesting::PhaseName(*loop.CurrentPhase());
    }));
    std::vector<float> values;
    for (int frame = 0; frame < 5; ++frame) {
        loop.RunFrame(0.25);
        values.push_back(value);
    }
    // A quarter of the second passes in each frame, so the value grows by 2.5 and ends in the
    // fourth. The fifth frame shows that it then stays put.
    EXPECT_EQ(values, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f, 10.0f}));
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(awaitedUntil, "4 Update");
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, EaseCurvesHitTheirKnownValuesAndStartAndEndInPlace) {
    struct Case {
        Ease ease;
        float progress;
        float expected;
    };
    // At 0.5 the In and Out values of a family add up to 1, as in 0.234375 + 0.765625 for bounce.
    // An InOut curve is the In curve at half size followed by the Out curve at half size:
    // InOutQuad at 0.25 is InQuad at 0.5 halved, 0.25 / 2 = 0.125.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.25f, 0.14644662f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::InBack, 0.5f, -0.0876975f}, // dips below the start
        {Ease::OutBack, 0.5f, 1.0876975f}, // overshoots the end
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(ApplyEase(c.ease, c.progress), c.expected, 1e-5);
        // Compared exactly, unlike the values in between, so that an eased tween starts and lands
        // on its given ends.
        EXPECT_EQ(ApplyEase(c.ease, 0), 0.0f);
        EXPECT_EQ(ApplyEase(c.ease, 1), 1.0f);
        EXPECT_EQ(ApplyEase(c.ease, 7), 1.0f); // progress is clamped
        EXPECT_EQ(ApplyEase(c.ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

TEST_F(TweenTest, DelaysAndLoopsShapeTheTimeline) {
    struct Case {
        const char* name;
        double delay;
        int loops;
        LoopType type;
        std::vector<float> values; // after each frame of 0.25 s; -1 is untouched
    };
    // With the delay of 0.5 the first frame ends inside it and leaves -1, and the second reaches
    // its end and sets the start value 0. In "restart" the fourth frame falls on the seam between
    // the loops and gives 0, the new loop's start, not 1. Three yoyo loops go up, down and up, so
    // that case ends at 1.
    const Case cases[] = {
        {"delay", 0.5, 1, LoopType::Restart, {-1, 0, 0.25f, 0.5f, 0.75f, 1, 1}},
        {"restart", 0, 2, LoopType::Restart, {0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 1, 1}},
        {"yoyo", 0.25, 3, LoopType::Yoyo, {0, 0.5f, 1, 0.5f, 0, 0.5f, 1, 1}}, // starts as the delay ends
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = -1;
        // Half a second makes each yoyo leg two frames long, which puts a frame on every turning
        // point.
        const double duration = c.type == LoopType::Yoyo ? 0.5 : 1.0;
        Tween tween =
            tweens.FromTo(0.0f, 1.0f, duration, setValue).SetDelay(c.delay).SetLoops(c.loops, c.type);
        std::vector<float> values;
        for (std::size_t frame = 0; frame < c.values.size(); ++frame) {
            loop.RunFrame(0.25);
            values.push_back(value);
        }
        // Exact comparison works because quarters and their sums have exact binary forms.
        EXPECT_EQ(values, c.values);
        EXPECT_TRUE(tween.IsComplete());
    }
}

TEST_F(TweenTest, ARealTimeTweenIgnoresTheTimeScale) {
    float scaled = -1;
    tweens.FromTo(0.0f, 1.0f, 1.0, setValue).SetTimeKind(TimeKind::Real);
    tweens.FromTo<float>(0.0f, 1.0f, 1.0, [&](const float& v) { scaled = v; });
    loop.SetTimeScale(0); // a paused battle
    RunFrames(2, 0.25);
    EXPECT_EQ(value, 0.5f);
    // The scaled tween gets no time but is still updated, so its setter receives the start value 0
    // in place of -1.
    EXPECT_EQ(scaled, 0.0f);
}

TEST_F(TweenTest, ASequencePlacesTweensAndCallbacksOnOneTimeline) {
    float a = -1, b = -1, c = -1, d = -1;
    std::vector<std::string> calls;
    auto at = [&](std::string what) {
        // Copies the text, since the callback runs long after this call, and adds the number of
        // the frame in which it fires.
        return [&calls, what, this] { calls.push_back(what + " " + std::to_string(loop.FrameCount())); };
    };
    Tween joined = tweens.FromTo<float>(0, 2, 0.5, [&](const float& v) { b = v; });
    Sequence sequence = tweens.CreateSequence();
    // Append places a tween at the current end and moves that end. Join and Insert leave it alone
    // here, because what they place finishes before it, at 0.5 seconds.
    sequence.Append(tweens.FromTo<float>(0, 1, 1.0, [&](const float& v) { a = v; }))
        .Join(joined)        // 0 .. 0.5 beside the first
        .AppendInterval(0.5) // the sequence's end moves to 1.5
        .AppendCallback(at("interval over"))
        .Insert(0.25, tweens.FromTo<float>(0, 4, 0.25, [&](const float& v) { c = v; }))
        .InsertCallback(0.5, at("half"))
        .Append(tweens.FromTo<float>(0, 1, 0.5, [&](const float& v) { d = v; })) // 1.5 .. 2.0
        .OnComplete(at("sequence complete"));
    EXPECT_DOUBLE_EQ(sequence.TotalDuration(), 2.0);
    EXPECT_EQ(tweens.ActiveCount(), 1u); // the placed tweens are driven by the sequence alone

    using Values = std::vector<float>;
    std::vector<Values> frames;
    for (int frame = 0; frame < 8; ++frame) {
        loop.RunFrame(0.25);
        frames.push_back({a, b, c, d});
    }
    // At 0.25 seconds a is a quarter of the way, b is halfway to 2, c is just starting at 0, and d
    // has not been touched.
    EXPECT_EQ(frames[0], (Values{0.25f, 1, 0, -1}));
    EXPECT_EQ(frames[1], (Values{0.5f, 2, 4, -1}));
    EXPECT_TRUE(joined.IsComplete());
    EXPECT_EQ(frames[3], (Values{1, 2, 4, -1}));
    // At 1.5 seconds the interval is over: d receives its start value in the same frame in which
    // "interval over" fires.
    EXPECT_EQ(frames[5], (Values{1, 2, 4, 0}));
    EXPECT_EQ(frames[7], (Values{1, 2, 4, 1}));
    EXPECT_EQ(calls, (std::vector<std::string>{"half 2", "interval over 6", "sequence complete 8"}));
}

TEST_F(TweenTest, ALoopingSequenceFiresItsCallbacksOnEveryLoop) {
    int calls = 0;
    Sequence sequence = tweens.CreateSequence();
    // The callback sits at time 0 of each loop. The first frame passes it once, the second loop
    // starts at 1.0 seconds and fires it again, and the end at 2.0 seconds brings no third call.
    sequence.AppendCallback([&] { ++calls; }).AppendInterval(1.0).SetLoops(2);
    RunFrames(1, 0.5);
    EXPECT_EQ(calls, 1);
    RunFrames(3, 0.5);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(sequence.IsComplete());
}

TEST_F(TweenTest, KillCompleteAndCancellation) {
    int completed = 0;
    auto make = [&] { return tweens.FromTo(0.0f, 1.0f, 1.0, setValue).OnComplete([&] { ++completed; }); };

    Tween killed = make();
    Task<> awaitingKilled = killed.ToTask();
    RunFrames(1, 0.25);
    // A plain Kill leaves the value where it was, at 0.25, and skips OnComplete.
    killed.Kill();
    RunFrames(1, 0.25);
    EXPECT_EQ(value, 0.25f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(awaitingKilled.Status(), TaskStatus::Succeeded); // the tween is over either way

    // With true the tween first jumps to its end value and reports completion, without needing a
    // frame.
    make().Kill(true);
    EXPECT_EQ(value, 1.0f);
    Tween completing = make();
    RunFrames(1, 0.25);
    completing.Complete();
    EXPECT_EQ(value, 1.0f);
    // One completion from Kill(true) and one from Complete.
    EXPECT_EQ(completed, 2);

    CancellationTokenSource source;
    Tween canceled = make();
    // The token cancels more than the wait: the tween itself is over after the next frame, without
    // completing.
    Task<> awaitingCanceled = canceled.ToTask(source.Token());
    source.Cancel();
    RunFrames(1, 0.25);
    EXPECT_EQ(awaitingCanceled.Status(), TaskStatus::Canceled);
    EXPECT_FALSE(canceled.IsActive());
    EXPECT_EQ(completed, 2);

    Tween child = make();
    Sequence sequence = tweens.CreateSequence();
    sequence.Append(child);
    sequence.Kill();
    EXPECT_FALSE(child.IsActive());
}

TEST_F(TweenTest, ToReadsItsStartWhenItStarts) {
    value = 5;
    tweens.To<float>([this] { return value; }, setValue, 10.0f, 1.0).SetDelay(0.5);
    value = 6; // changed during the delay
    RunFrames(2, 0.25);
    EXPECT_EQ(value, 6.0f);
    RunFrames(1, 0.25);
    // The start is read as the delay ends, giving 6 + (10 - 6) * 0.25 = 7. Had it been read at the
    // call, the result would be 5 + 5 * 0.25 = 6.25.
    EXPECT_EQ(value, 7.0f);
}

TEST_F(TweenTest, AnimatesVectorsAndTypesWithTheirOwnLerp) {
    Vec2 position{};
    Color color{};
    tweens.FromTo<Vec2>({0, 10}, {4, 20}, 1.0, [&](const Vec2& v) { position = v; });
    tweens.FromTo<Color>({0, 255}, {100, 0}, 1.0, [&](const Color& v) { color = v; });
    RunFrames(1, 0.25);
    EXPECT_EQ(position, (Vec2{1, 12.5f}));
    EXPECT_EQ(color, (Color{25, 191}));
}

TEST_F(TweenTest, DestroyingTheTweensKillsTheirTweens) {
    // Declared outside the block so that the handle and the awaiting task outlive the Tweens that
    // made them.
    Tween orphan;
    Task<> awaiting;
    {
        Tweens local(loop);
        orphan = local.FromTo(0.0f, 1.0f, 5.0, setValue);
        awaiting = orphan.ToTask();
    }
    EXPECT_FALSE(orphan.IsActive());
    RunFrames(1);
    EXPECT_EQ(awaiting.Status(), TaskStatus::Succeeded);
    // No frame ran while the tween was alive, and its destruction does not call the setter.
    EXPECT_EQ(value, -1.0f);
}

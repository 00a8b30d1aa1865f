/*
 * Steps a frame loop by hand and checks when callbacks run and when awaited waits resume. A frame
 * passes through its phases in order; in each one, the plain callbacks run first, then the
 * coroutines waiting for that phase, then the AfterWaits callbacks. Results are recorded as text
 * such as "3 Draw", frame number and phase, and compared with the expected moment. Time comes
 * solely from the seconds given to RunFrame, so delays can be worked out by hand.
 */
#include "RuntimeTesting.h"

#include "runtime/Cancellation.h"

#include <cmath>
#include <limits>

using namespace Runtime;
using RuntimeTesting::PhaseName;

namespace {

class FrameLoopTest : public RuntimeTesting::LoopTest {
protected:
    // Call it from inside a running frame: between frames CurrentPhase is empty and must not be
    // dereferenced.
    std::string Now() const {
        return std::to_string(loop.FrameCount()) + " " + PhaseName(*loop.CurrentPhase());
    }
};

} // namespace

TEST_F(FrameLoopTest, PhasesRunInOrderWithCallbacksAroundTheWaits) {
    std::vector<std::string> order;
    std::vector<Subscription> callbacks;
    for (int p = 0; p < PhaseCount; ++p) {
        const auto phase = static_cast<Phase>(p);
        // The phase is captured by value because the callbacks run in RunFrame, after this loop's
        // variable is gone.
        callbacks.push_back(loop.Add(phase, [&, phase] { order.push_back(PhaseName(phase) + " before"); }));
        callbacks.push_back(loop.Add(
            phase, [&, phase] { order.push_back(PhaseName(phase) + " after"); }, PhaseOrder::AfterWaits));
        Forget(Start([&, phase]() -> Task<> {
            // Awaited before any frame has started, so one RunFrame is enough to reach each of
            // these waits.
            co_await loop.Yield(phase);
            order.push_back(PhaseName(phase) + " wait");
        }));
    }
    loop.RunFrame(0.1);

    std::vector<std::string> expected;
    for (int p = 0; p < PhaseCount; ++p)
        for (const char* part : {" before", " wait", " after"})
            expected.push_back(PhaseName(static_cast<Phase>(p)) + part);
    EXPECT_EQ(order, expected);
}

TEST_F(FrameLoopTest, WaitsResumeInThePhaseAndFrameTheyAskFor) {
    // Every wait is made in frame 1's update pass; frames last 0.2 s of real time at time scale 0.5.
    struct Case {
        const char* name;
        // Makes the wait when called, so the table holds recipes and the clock starts in the frame
        // that calls them. The flag is passed by reference because the condition cases read it
        // again in later frames.
        std::function<Task<>(FrameLoop&, const bool& flag)> wait;
        std::string resumed;
    };
    // Counting starts at frame 1. With 0.2 s a frame, 0.5 real seconds are passed after three more
    // frames (0.6 s), hence frame 4, and 300 ms after two (0.4 s), hence frame 3.
    const Case cases[] = {
        {"a later phase of this frame", [](FrameLoop& l, const bool&) { return l.Yield(Phase::LateUpdate); },
         "1 LateUpdate"},
        {"the running phase waits for its next pass", [](FrameLoop& l, const bool&) { return l.Yield(); },
         "2 Update"},
        {"next frame", [](FrameLoop& l, const bool&) { return l.NextFrame(Phase::LateUpdate); },
         "2 LateUpdate"},
        {"three frames", [](FrameLoop& l, const bool&) { return l.DelayFrames(3, Phase::Draw); }, "4 Draw"},
        {"end of frame", [](FrameLoop& l, const bool&) { return l.EndOfFrame(); }, "1 EndOfFrame"},
        // 0.1 game seconds a frame: 0.5 s are five frames later, despite the rounding of the sums.
        {"game seconds", [](FrameLoop& l, const bool&) { return l.Delay(0.5); }, "6 Update"},
        {"real seconds", [](FrameLoop& l, const bool&) { return l.Delay(0.5, TimeKind::Real); }, "4 Update"},
        {"real milliseconds at end of frame",
         [](FrameLoop& l, const bool&) {
             return l.DelayMilliseconds(300, TimeKind::Real, Phase::EndOfFrame);
         },
         "3 EndOfFrame"},
        {"until a condition holds",
         [](FrameLoop& l, const bool& flag) { return l.WaitUntil([&flag] { return flag; }); }, "3 Update"},
        {"while a condition holds",
         [](FrameLoop& l, const bool& flag) { return l.WaitWhile([&flag] { return !flag; }, Phase::Draw); },
         "3 Draw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh loop for each case, so that frame numbers start from 1 and the time scale stays
        // out of the fixture's loop.
        FrameLoop stepped;
        stepped.SetTimeScale(0.5);
        bool flag = false;
        std::string resumed;
        Task<> waiting;
        // This callback runs before the waits of the same Update pass. A plain Yield made here
        // must still skip that pass, which is why its case expects frame 2.
        Subscription make = stepped.Add(Phase::Update, [&] {
            if (stepped.FrameCount() == 1)
                waiting = Start([&]() -> Task<> {
                    co_await c.wait(stepped, flag);
                    resumed = std::to_string(stepped.FrameCount()) + " " + PhaseName(*stepped.CurrentPhase());
                });
        });
        // True during frame 3 alone, and set in Input, ahead of Update and Draw. A condition not
        // checked in that frame would miss it for good.
        Subscription raise = stepped.Add(Phase::Input, [&] { flag = stepped.FrameCount() == 3; });
        // The latest expected frame is 6, so eight frames leave room, and a wait that does not
        // resume ends as an empty string instead of a hang.
        for (int frame = 0; frame < 8 && resumed.empty(); ++frame)
            stepped.RunFrame(0.2);
        EXPECT_EQ(resumed, c.resumed);
    }
}

TEST_F(FrameLoopTest, WaitsThatAreAlreadySatisfiedDoNotSuspend) {
    EXPECT_TRUE(loop.Delay(0).IsDone());
    EXPECT_TRUE(loop.Delay(-1, TimeKind::Real).IsDone());
    EXPECT_TRUE(loop.DelayFrames(0).IsDone());
    EXPECT_TRUE(loop.WaitUntil([] { return true; }).IsDone());
    EXPECT_TRUE(loop.WaitWhile([] { return false; }).IsDone());
    // The contrast to the waits above: a yield has no condition to satisfy beforehand, so it
    // suspends until a frame runs.
    EXPECT_FALSE(loop.Yield().IsDone());

    Task<> forever = loop.Delay(std::numeric_limits<double>::infinity());
    // Three such frames add up to 3e300 seconds, huge but finite, so the infinite delay must still
    // be pending.
    RunFrames(3, 1e300);
    EXPECT_FALSE(forever.IsDone());
}

TEST_F(FrameLoopTest, ACancelledWaitEndsInItsNextPassOrAtOnceWhenCancelledBefore) {
    struct Case {
        const char* name;
        std::function<Task<>(FrameLoop&, CancellationToken)> wait;
    };
    const Case cases[] = {
        {"seconds",
         [](FrameLoop& l, CancellationToken t) { return l.Delay(100, TimeKind::Scaled, Phase::Draw, t); }},
        {"frames", [](FrameLoop& l, CancellationToken t) { return l.DelayFrames(100, Phase::Draw, t); }},
        {"condition",
         [](FrameLoop& l, CancellationToken t) { return l.WaitUntil([] { return false; }, Phase::Draw, t); }},
        {"next frame", [](FrameLoop& l, CancellationToken t) { return l.NextFrame(Phase::Draw, t); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CancellationTokenSource before;
        before.Cancel();
        // No frame runs between making the wait and reading its status, so a token cancelled
        // beforehand ends the wait on the spot.
        EXPECT_EQ(c.wait(loop, before.Token()).Status(), TaskStatus::Canceled);

        CancellationTokenSource during;
        std::string endedAt;
        Task<> waiting = Start([&]() -> Task<> {
            try {
                co_await c.wait(loop, during.Token());
            } catch (const OperationCanceled&) {
                endedAt = Now();
            }
        });
        // LateUpdate comes before Draw, so the wait's next pass is still ahead in this same frame,
        // and one RunFrame is enough even for the 100-frame wait.
        Subscription cancel = loop.Add(Phase::LateUpdate, [&] { during.Cancel(); });
        loop.RunFrame(0.1);
        // The expected number is read from the loop because the cases share the fixture's loop and
        // its count keeps growing.
        EXPECT_EQ(endedAt, std::to_string(loop.FrameCount()) + " Draw");
    }
}

TEST_F(FrameLoopTest, HoldsTheFrameTimeAsValues) {
    EXPECT_EQ(loop.FrameCount(), 0);
    loop.RunFrame(0.25);
    loop.SetTimeScale(2);
    loop.RunFrame(0.5);
    EXPECT_EQ(loop.FrameCount(), 2);
    EXPECT_DOUBLE_EQ(loop.RealDeltaTime(), 0.5);
    // The scale applies to the frames after it is set: 0.25 s at scale 1 and 0.5 s at scale 2 give
    // 1.0 s for the last frame and 1.25 s in total, against 0.75 s of real time.
    EXPECT_DOUBLE_EQ(loop.DeltaTime(), 1.0);
    EXPECT_DOUBLE_EQ(loop.RealTime(), 0.75);
    EXPECT_DOUBLE_EQ(loop.Time(), 1.25);

    // Nonsense from a broken clock counts as no time at all.
    loop.SetTimeScale(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(loop.TimeScale(), 0);
    loop.RunFrame(-3);
    loop.RunFrame(std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(loop.RealTime(), 0.75);
    // The two frames with an unusable length are still counted and run, they just add no time.
    EXPECT_EQ(loop.FrameCount(), 4);
    EXPECT_FALSE(loop.CurrentPhase().has_value());
}

TEST_F(FrameLoopTest, CallbacksCanBeReleasedAndAFailingOneDoesNotStopTheFrame) {
    int first = 0;
    int second = 0;
    // Declared before it is assigned so that the callback can capture it by reference and release
    // its own subscription.
    Subscription self;
    self = loop.Add(Phase::Update, [&] {
        ++first;
        self.Release(); // from inside its own call
    });
    Subscription failing = loop.Add(Phase::Update, [] { throw std::runtime_error("bad tick"); });
    Subscription counting = loop.Add(Phase::Update, [&] { ++second; });
    RunFrames(2);
    counting.Release();
    RunFrames(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    // Three entries for three frames: a throwing callback stays registered and is called again in
    // the next frame.
    EXPECT_EQ(log.Texts(LogLevel::Exception), std::vector<std::string>(3, "Frame callback: bad tick"));
}

TEST_F(FrameLoopTest, ReRunningAFrameFromInsideOneIsRefused) {
    bool refused = false;
    Subscription nested = loop.Add(Phase::Draw, [&] {
        // Caught within the callback, because an exception that left it would be logged by the
        // loop and the test could not see its type.
        try {
            loop.RunFrame(0.1);
        } catch (const std::logic_error&) {
            refused = true;
        }
    });
    loop.RunFrame(0.1);
    EXPECT_TRUE(refused);
    // The refused call must not have advanced the count.
    EXPECT_EQ(loop.FrameCount(), 1);
}

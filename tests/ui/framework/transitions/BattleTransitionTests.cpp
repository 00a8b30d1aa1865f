/*
 * Drives the battle curtains frame by frame and checks how long each operation takes, which
 * animator state it leaves and what is on the screen meanwhile. Four tests put a curtain component
 * on an empty canvas with an animator made in code, so a state's length is a number the test picks
 * and the expected frames follow from it. The last test loads the built prefab and reads the scale
 * and activity its own animation produces. An operation does its first part at the call and the
 * rest as the host runs frames, so a test starts it, runs frames until it ends and then looks.
 */
#include "../windows/UiHost.h"
#include "engine/animation/Animation.h"
#include "ui/framework/transitions/ArenaBattleTransition.h"
#include "ui/framework/transitions/BattleTransition.h"

namespace Game::UI::Testing {
namespace {

using Transitions::ArenaBattleTransition;
using Transitions::BattleTransition;

/// A curtain whose states last what each test says, one state per trigger.
std::shared_ptr<const Engine::AnimatorController> Controller(float length) {
    auto controller = std::make_shared<Engine::AnimatorController>();
    // One clip serves all seven states, so whichever trigger fires, the curtain finds the same
    // length to wait.
    auto clip = std::make_shared<Engine::AnimationClip>();
    clip->Length = length;
    // Each trigger leads to a state of its own name, so `CurrentState()` tells which trigger the
    // curtain fired last.
    for (std::string_view trigger : {"Open", "Close", "OpenCountdown", "CloseText", "Countdown", "Reset"}) {
        controller->States.push_back({std::string(trigger), clip, 1, ""});
        controller->Triggers[std::string(trigger)] = std::string(trigger);
    }
    // No trigger leads here, so `Idle` cannot be mistaken for the result of an operation.
    controller->States.push_back({"Idle", clip, 1, ""});
    controller->DefaultState = "Idle";
    return controller;
}

class Curtains : public UiHostTest {
protected:
    // The loop and the animator are handed over by hand before the first frame is run, so the
    // curtain is complete when a test calls an operation on it.
    template <class T>
    T& Make(float stateLength) {
        Engine::SceneObject& object = MakeCanvas("Curtain", 50);
        auto& animator = object.AddComponent<Engine::Animator>();
        animator.Controller = Controller(stateLength);
        auto& curtain = object.AddComponent<T>();
        curtain.Construct(*loop);
        curtain.Animator = &animator;
        Step();
        return curtain;
    }

    /// Frames of 1/64 s (exact in binary, so sums of them are too) until `task` ends; how many.
    static constexpr float Frame = 1.0f / 64;
    // Returns 0 for a task that has already ended. The cap turns a task that never ends into a
    // count of 10000, about 156 s of game time, which fails the comparison instead of hanging the
    // run.
    int FramesUntilDone(Runtime::Task<>& task) {
        int frames = 0;
        while (!task.IsDone() && frames < 10000) {
            host->RunFrame(Frame, false);
            ++frames;
        }
        return frames;
    }
};

TEST_F(Curtains, EachOperationWaitsTheLengthOfTheStateItStarted) {
    struct Case {
        const char* name;
        float length;
        int frames; // of 1/64 s, until the operation ends
    };
    // The state is read a frame after the trigger (the same frame for CloseWithText), then its
    // length in whole milliseconds is waited in game time.
    const Case cases[] = {
        {"a state of no length waits only the frame", 0, 1},
        {"1.2345 s is waited as 1234 ms: 78.98 frames, where 1235 would take 80", 1.2345f, 1 + 79},
        {"half a second", 0.5f, 1 + 32},
    };
    // Half a second, for example, is 500 ms or exactly 32 frames of 1/64 s, and the frame before
    // the state is read makes 33.
    for (const Case& c : cases) {
        BattleTransition& curtain = Make<BattleTransition>(c.length);
        Runtime::Task<> open = curtain.Open();
        EXPECT_EQ(FramesUntilDone(open), c.frames) << c.name;
        EXPECT_EQ(curtain.Animator->CurrentState(), "Open") << c.name;
        // The next case needs a curtain with another length, so the old one is given a frame to go
        // first.
        curtain.Owner().Destroy();
        Step();
    }
}

TEST_F(Curtains, CloseWithTextReadsTheStateInItsOwnFrameAndCloseOneLater) {
    // With a state of no length there is nothing to wait out, so the counts below show only when
    // the state is read.
    BattleTransition& curtain = Make<BattleTransition>(0);
    // Both called from an update, as the flows call them.
    auto fromUpdate = [this](auto operation) {
        // The first frame's update resumes this task and calls the operation there, so the count
        // includes the frame of the call itself.
        return Runtime::Start([this, operation]() -> Runtime::Task<> {
            co_await loop->NextFrame(Runtime::Phase::Update);
            co_await operation();
        });
    };
    Runtime::Task<> withText = fromUpdate([&curtain] { return curtain.CloseWithText(); });
    EXPECT_EQ(FramesUntilDone(withText), 1) << "ends in the frame it was called in";
    EXPECT_EQ(curtain.Animator->CurrentState(), "CloseText");

    Runtime::Task<> close = fromUpdate([&curtain] { return curtain.Close(); });
    // One frame to reach the update and call `Close`, and one more before it reads the state.
    EXPECT_EQ(FramesUntilDone(close), 2);
    EXPECT_EQ(curtain.Animator->CurrentState(), "Close");
}

TEST_F(Curtains, ResetOpenTakesATenthOfASecondWhateverTheState) {
    // The state lasts 3 s, or 192 frames, so a reset that waited for it would land far beyond the
    // upper bound.
    BattleTransition& curtain = Make<BattleTransition>(3);
    const double started = loop->Time();
    Runtime::Task<> reset = curtain.ResetOpen();
    FramesUntilDone(reset);
    // A tenth of a second is 6.4 frames, so it can end at the seventh, at about 0.109 s. The upper
    // bound leaves room for one frame more, at 0.125 s, but not for two.
    EXPECT_GE(loop->Time() - started, 0.1 - 1e-9);
    EXPECT_LT(loop->Time() - started, 0.13);
    EXPECT_EQ(curtain.Animator->CurrentState(), "Reset");
}

TEST_F(Curtains, TheArenaCurtainShowsBothPanelsWhileAnOpponentIsFound) {
    ArenaBattleTransition& curtain = Make<ArenaBattleTransition>(0.2f);
    Engine::SceneObject& user = curtain.Owner().CreateChild("User");
    Engine::SceneObject& opponent = curtain.Owner().CreateChild("Opponent");
    user.SetActive(false);
    opponent.SetActive(false);
    auto& cups = user.CreateChild("Cups").AddComponent<Engine::Label>();
    curtain.UserPanel = &user;
    curtain.OpponentPanel = &opponent;
    curtain.UserTrophies = &cups;

    curtain.SetUserData("340");
    EXPECT_EQ(cups.Text(), "340");
    const double started = loop->Time();
    Runtime::Task<> waiting = curtain.WaitingForOpponent(3);
    // Checked before a frame is run: the panels appear in the call itself.
    EXPECT_TRUE(user.ActiveSelf() && opponent.ActiveSelf());
    FramesUntilDone(waiting);
    // The wait follows the 3 s of the argument, not the 0.2 s of the state.
    EXPECT_NEAR(loop->Time() - started, 3.0, Frame);

    Runtime::Task<> open = curtain.OpenWithCountdown();
    // Hidden in the call too, with no frame in between.
    EXPECT_FALSE(user.ActiveSelf() || opponent.ActiveSelf());
    EXPECT_EQ(FramesUntilDone(open), 1 + 13) << "0.2 s is 12.8 frames";
}

TEST_F(Curtains, TheBuiltCurtainsCountDownAndUncoverTheScreen) {
    Engine::SceneObject& canvas = MakeCanvas("Main", 50);
    auto load = loader->InstantiateAsync("Prefabs/Transitions/BattleTransition", scene, &canvas);
    RunUntilDone(load);
    auto* curtain = load.Result()->GetComponent<BattleTransition>();
    ASSERT_NE(curtain, nullptr);
    Step();
    Runtime::Task<> close = curtain->CloseWithText();
    RunUntilDone(close);
    Engine::SceneObject& left = *curtain->Owner().Find("Left");
    EXPECT_FLOAT_EQ(left.LocalScale().x, 1) << "closed over the screen";
    EXPECT_TRUE(curtain->Owner().Find("Text")->ActiveSelf());

    Runtime::Task<> open = curtain->OpenWithCountdown();
    // Indexed by the digit shown, so entry 0 stays unused. Sightings are added up over the frames,
    // because a digit that was up earlier may be gone again at the end.
    bool counted[4] = {};
    while (!open.IsDone()) {
        host->RunFrame(0.01f, false);
        for (int n = 1; n <= 3; ++n)
            counted[n] |= curtain->Owner().Find("Count" + std::to_string(n))->ActiveSelf();
    }
    EXPECT_TRUE(counted[1] && counted[2] && counted[3]) << "3, 2, 1";
    // One more frame after the task has ended, then the final pose is read.
    Step();
    EXPECT_FLOAT_EQ(left.LocalScale().x, 0) << "open";
    EXPECT_FALSE(curtain->Owner().Find("Count1")->ActiveSelf());
}

} // namespace
} // namespace Game::UI::Testing

/*
 * The tests step a frame loop by hand and compare the order in which queued flows of animation
 * steps start and end. A flow is a node that holds one action, often a sequence of steps, and may
 * have children that wait for it. Once initialized, the queue starts its ready nodes after the
 * late update, and a node that finishes hands its output to its children and lets them join the
 * queue. The steps write their name, frame and phase into one shared record, so a single
 * comparison covers both timing and order. Failures inside flows do not reach the test as
 * exceptions and are read from the list of unobserved failures.
 */
#include <coroutine>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/RuntimeTesting.h"
#include "ui/framework/queue/AnimationQueueService.h"

namespace {

using namespace Game::UI::Queue;
using Runtime::Phase;
using Runtime::Task;

class AnimationQueueTest : public RuntimeTesting::LoopTest {
protected:
    // Nodes can be added to a queue that is not initialized, but none of them starts, so the
    // fixture does this before any test body runs.
    AnimationQueueTest() { queue.Initialize(); }

    /// A step that notes "<name> <frame> <phase>" when it starts, waits `frames` frames, then
    /// notes "<name> done <frame>".
    AnimationActionPtr Step(std::string name, int frames = 0) {
        // The coroutine reads name and frames from the lambda object, not from a copy in its own
        // frame, so the action that stores the lambda must live until the step has finished.
        return std::make_shared<UnCancellableAnimationAction>([this, name, frames]() -> Task<> {
            record.push_back(name + " " + std::to_string(loop.FrameCount()) + " " +
                             RuntimeTesting::PhaseName(*loop.CurrentPhase()));
            // With zero frames nothing suspends, and the step is over before the call that started
            // it returns. The tests of flows that end at once depend on this.
            if (frames > 0) co_await loop.DelayFrames(frames);
            record.push_back(name + " done " + std::to_string(loop.FrameCount()));
        });
    }

    // The step notes its name, waits a frame and then throws, so the failure arises when the
    // coroutine is resumed and not inside the call that starts it.
    AnimationActionPtr Failing(std::string name) {
        return std::make_shared<UnCancellableAnimationAction>([this, name]() -> Task<> {
            record.push_back(name);
            co_await loop.NextFrame();
            throw std::runtime_error(name + " broke");
        });
    }

    static AnimationNodePtr Flow(std::vector<AnimationActionPtr> steps) {
        AnimationNodePtr node = AnimationNode::Make();
        node->Node = std::make_shared<SequentialAnimationAction>(MakeActionList(std::move(steps)));
        return node;
    }

    std::vector<std::string> record;
    // Declared after the record and therefore destroyed before it. Steps still suspended at the
    // end of a test are torn down while the record and the loop they refer to exist.
    AnimationQueueService queue{loop};
};

// Both flows start in frame 1, in the order they were submitted. Step a waits two frames and ends
// in frame 3, b waits one and ends in frame 2, so neither holds up the other.
TEST_F(AnimationQueueTest, FlowsSubmittedDuringAnUpdateStartTogetherAfterTheLateUpdate) {
    auto submit = loop.Add(Phase::Update, [&] {
        // The callback runs in every update; without this check the flows would be submitted again
        // in each frame.
        if (loop.FrameCount() != 1) return;
        queue.AddNodeToRoot(Flow({Step("a", 2)}));
        queue.AddNodeToRoot(Flow({Step("b", 1)}));
        record.push_back("submitted");
    });
    RunFrames(4);
    EXPECT_EQ(record, (std::vector<std::string>{"submitted", "a 1 PostLateUpdate", "b 1 PostLateUpdate",
                                                "b done 2", "a done 3"}));
    EXPECT_EQ(queue.QueuedCount(), 0u);
}

// The first flow is finished and gone from the queue while the pass is still under way. A pass
// that simply moved on to the next index would then jump over "slow". The count of 1 at the end is
// "slow" itself, since running flows stay in the queue until they end.
TEST_F(AnimationQueueTest, AFlowThatEndsAtOnceDoesNotMakeThePassSkipTheNextOne) {
    queue.AddNodeToRoot(Flow({Step("quick")}));
    queue.AddNodeToRoot(Flow({Step("slow", 1)}));
    queue.AddNodeToRoot(Flow({Step("third")}));
    RunFrames(1);
    EXPECT_EQ(record,
              (std::vector<std::string>{"quick 1 PostLateUpdate", "quick done 1", "slow 1 PostLateUpdate",
                                        "third 1 PostLateUpdate", "third done 1"}));
    EXPECT_EQ(queue.QueuedCount(), 1u);
}

// In frame 1 the first flow starts and stops at the gate. In frame 2 the start of the second flow
// opens the gate, which finishes the first one in the middle of the pass, so an entry before the
// current position disappears. "last" must still start in that same frame.
TEST_F(AnimationQueueTest, AStartThatEndsOtherFlowsAtOnceStillLeavesNoReadyFlowBehind) {
    // A gate that resumes its waiter inside Open(), as a button's event does.
    struct Gate {
        std::coroutine_handle<> waiting;
        bool open = false;
        struct Awaiter {
            Gate* gate;
            // Once the gate is open, a later wait does not suspend at all.
            bool await_ready() const noexcept { return gate->open; }
            void await_suspend(std::coroutine_handle<> handle) noexcept { gate->waiting = handle; }
            void await_resume() const noexcept {}
        };
        Awaiter Wait() { return {this}; }
        void Open() {
            open = true;
            // The handle is cleared before the coroutine resumes, so another Open() cannot resume
            // a coroutine that has already moved on or ended.
            if (auto handle = std::exchange(waiting, {})) handle.resume();
        }
    } gate;
    queue.AddNodeToRoot(Flow({std::make_shared<UnCancellableAnimationAction>([&]() -> Task<> {
        co_await gate.Wait();
        record.push_back("waiter done");
    })}));
    RunFrames(1);
    queue.AddNodeToRoot(Flow({std::make_shared<UnCancellableAnimationAction>([&]() -> Task<> {
        gate.Open();
        co_return;
    })}));
    queue.AddNodeToRoot(Flow({Step("last")}));
    RunFrames(1);
    EXPECT_EQ(record, (std::vector<std::string>{"waiter done", "last 2 PostLateUpdate", "last done 2"}));
    EXPECT_EQ(queue.QueuedCount(), 0u);
}

// The test and the sequence share one list, so steps pushed here are seen by the sequence even
// while it is playing. "first" ends in the update of frame 2, the null entry is skipped, and the
// appended step follows in that same update without waiting for another pass.
TEST_F(AnimationQueueTest, ASequencePlaysStepsAppendedBeforeAndWhileItRunsAndPlaysOnce) {
    AnimationActionList steps = MakeActionList();
    auto sequence = std::make_shared<SequentialAnimationAction>(steps);
    steps->push_back(Step("first", 1));
    steps->push_back(nullptr); // a hole in the list is passed over
    AnimationNodePtr node = AnimationNode::Make();
    node->Node = sequence;
    queue.AddNodeToRoot(node);
    RunFrames(1);
    steps->push_back(Step("appended while running"));
    RunFrames(2);
    EXPECT_EQ(record,
              (std::vector<std::string>{"first 1 PostLateUpdate", "first done 2",
                                        "appended while running 2 Update", "appended while running done 2"}));
    // The hole counts as a position: "first" is 0, the null entry 1 and the appended step 2, so a
    // sequence that has played out stands at 3.
    EXPECT_EQ(sequence->CurrentlyPlayingIndex(), 3u);

    Task<> again = sequence->Action(); // played out: nothing left to play
    EXPECT_EQ(again.Status(), Runtime::TaskStatus::Succeeded);
    EXPECT_EQ(record.size(), 4u);
}

// Both steps start in frame 1. The fast one ends in frame 2 and the slow one in frame 4, and only
// then does the child start, still within frame 4.
TEST_F(AnimationQueueTest, AParallelGroupStartsAllItsStepsAndEndsWithTheSlowest) {
    AnimationNodePtr node = AnimationNode::Make();
    node->Node =
        std::make_shared<ParallelAnimationAction>(MakeActionList({Step("slow", 3), Step("fast", 1)}));
    AnimationNodePtr after = node->AddChild(Flow({Step("after")}));
    queue.AddNodeToRoot(node);
    RunFrames(5);
    EXPECT_EQ(record,
              (std::vector<std::string>{"slow 1 PostLateUpdate", "fast 1 PostLateUpdate", "fast done 2",
                                        "slow done 4", "after 4 PostLateUpdate", "after done 4"}));
}

TEST_F(AnimationQueueTest, AChildWaitsForItsParentAndReceivesItsOutput) {
    // std::any hands a value back only as the exact type that was stored. A bare literal would be
    // kept as a character pointer, and the cast to std::string further down would throw.
    AnimationNodePtr parent = AnimationNode::Make(std::string("subject"));
    parent->Node = std::make_shared<SequentialAnimationAction>(MakeActionList({Step("parent", 2)}));
    parent->Parameters.Output = 42;
    AnimationNodePtr child = parent->AddChild(Flow({Step("child")}));
    // Submitting the child early has no effect; it is the end of its parent that queues it. That
    // is why the count after one frame is 1, although three submissions were made.
    queue.AddNodeToRoot(child); // waits for its parent: not queued yet
    queue.AddNodeToRoot(parent);
    queue.AddNodeToRoot(parent); // a second submission queues nothing
    RunFrames(1);
    EXPECT_EQ(queue.QueuedCount(), 1u);
    RunFrames(3);
    // The parent ends in the update of frame 3; its child joins the queue and starts after that
    // frame's late update.
    EXPECT_EQ(record, (std::vector<std::string>{"parent 1 PostLateUpdate", "parent done 3",
                                                "child 3 PostLateUpdate", "child done 3"}));
    // The parent's output arrives as the child's input without any step passing it on.
    EXPECT_EQ(std::any_cast<int>(child->Parameters.Input), 42);
    EXPECT_EQ(std::any_cast<std::string>(parent->Parameters.Argument), "subject");

    queue.AddNodeToRoot(parent); // a finished node is never played again
    RunFrames(1);
    EXPECT_EQ(record.size(), 4u);
}

// The middle node has no action and counts as finished as soon as its turn comes, so it passes the
// start on to its own child. Three generations are worked through in frame 1.
TEST_F(AnimationQueueTest, TheChildOfAFlowThatEndsAtOnceStartsInTheSamePass) {
    AnimationNodePtr parent = Flow({Step("parent")});
    AnimationNodePtr stepless = parent->AddChild(AnimationNode::Make());
    stepless->AddChild(Flow({Step("grandchild")}));
    queue.AddNodeToRoot(parent);
    RunFrames(1);
    EXPECT_EQ(record, (std::vector<std::string>{"parent 1 PostLateUpdate", "parent done 1",
                                                "grandchild 1 PostLateUpdate", "grandchild done 1"}));
    EXPECT_EQ(queue.QueuedCount(), 0u);
}

// The failure comes in frame 2, after "breaks" was noted in frame 1. It ends the sequence before
// "never" and keeps the child from being queued, while "other" runs on to frame 3.
TEST_F(AnimationQueueTest, AFailingStepStopsItsFlowAndItsChildrenButNoOtherFlow) {
    AnimationNodePtr broken = Flow({Step("before"), Failing("breaks"), Step("never")});
    broken->AddChild(Flow({Step("child never")}));
    queue.AddNodeToRoot(broken);
    queue.AddNodeToRoot(Flow({Step("other", 2)}));
    RunFrames(4);
    EXPECT_EQ(record, (std::vector<std::string>{"before 1 PostLateUpdate", "before done 1", "breaks",
                                                "other 1 PostLateUpdate", "other done 3"}));
    EXPECT_EQ(Runtime::UnobservedFailures::Texts(), std::vector<std::string>{"breaks broke"});
    EXPECT_EQ(queue.QueuedCount(), 1u); // the broken flow stays, marked as running

    queue.AddNodeToRoot(Flow({Step("later")})); // the queue goes on
    RunFrames(1);
    EXPECT_EQ(record.back(), "later done 5");
}

// The failing step throws in frame 2, but the group keeps the error until the slow step ends in
// frame 4. Nothing is reported after three frames, and the failure appears during the next two.
TEST_F(AnimationQueueTest, AParallelGroupWithAFailingStepLetsTheOthersFinishThenFails) {
    AnimationNodePtr node = AnimationNode::Make();
    node->Node =
        std::make_shared<ParallelAnimationAction>(MakeActionList({Failing("breaks"), Step("slow", 3)}));
    node->AddChild(Flow({Step("never")}));
    queue.AddNodeToRoot(node);
    RunFrames(3);
    EXPECT_TRUE(Runtime::UnobservedFailures::Texts().empty()) << "the group waits for its slow step";
    RunFrames(2);
    EXPECT_EQ(record, (std::vector<std::string>{"breaks", "slow 1 PostLateUpdate", "slow done 4"}));
    EXPECT_EQ(Runtime::UnobservedFailures::Texts(), std::vector<std::string>{"breaks broke"});
    EXPECT_EQ(queue.QueuedCount(), 1u);
}

TEST_F(AnimationQueueTest, NothingStartsBeforeInitializeAndRunningFlowsDieWithTheQueue) {
    // This lives outside the block because the witness writes to it while the queue is being
    // destroyed.
    std::vector<std::string> destroyed;
    {
        AnimationQueueService own{loop};
        own.AddNodeToRoot(Flow({Step("early")}));
        RunFrames(1);
        EXPECT_TRUE(record.empty());
        own.Initialize();
        own.AddNodeToRoot(Flow({std::make_shared<UnCancellableAnimationAction>([&]() -> Task<> {
            // The witness is a local of the suspended coroutine, so its note proves that the
            // coroutine's frame was destroyed and not leaked.
            RuntimeTesting::Witness witness(destroyed, "waiting step");
            co_await loop.NextFrame();
            record.push_back("resumed");
        })}));
        RunFrames(1);
        EXPECT_EQ(record, (std::vector<std::string>{"early 2 PostLateUpdate", "early done 2"}));
    }
    EXPECT_EQ(destroyed, std::vector<std::string>{"waiting step destroyed"});
    // The frame that would have resumed the step passes after the queue is gone, and nothing is
    // added to the record.
    RunFrames(2);
    EXPECT_EQ(record.size(), 2u);
}

// The same leaf hangs in the tree twice, once inside the parallel group and once directly in the
// outer sequence. One Cancel therefore reaches it 2 times and two Shortcuts reach it 4 times. The
// null entry is passed over, and the uncancellable step ignores both calls.
TEST_F(AnimationQueueTest, CancelAndShortcutReachEveryStepButTheUncancellableOnes) {
    struct Counting final : AnimationAction {
        Task<> Action() override { co_return; }
        void Cancel() override { ++cancels; }
        void Shortcut() override { ++shortcuts; }
        int cancels = 0;
        int shortcuts = 0;
    };
    auto leaf = std::make_shared<Counting>();
    auto inner = std::make_shared<ParallelAnimationAction>(MakeActionList({leaf, Step("plain")}));
    SequentialAnimationAction outer(MakeActionList({inner, nullptr, leaf}));
    outer.Cancel();
    outer.Shortcut();
    outer.Shortcut();
    EXPECT_EQ(leaf->cancels, 2);
    EXPECT_EQ(leaf->shortcuts, 4);
}

// Each line breaks one condition only: the first gives a valid child to a node that no shared
// pointer owns, the second gives a null child to a properly shared node.
TEST(AnimationNodeTest, AddChildNeedsASharedNodeAndARealChild) {
    AnimationNode loose;
    EXPECT_THROW(loose.AddChild(AnimationNode::Make()), std::logic_error);
    EXPECT_THROW(AnimationNode::Make()->AddChild(nullptr), std::logic_error);
}

} // namespace

/*
 * Pins down the rules of objects, components, references and events in a world without a renderer.
 * Components write their life-cycle calls into a journal, and tests compare it with the exact
 * expected order, so a missing, repeated or early call fails. Frames are run by hand in the fixed
 * sequence of phases. Destruction is deferred: an object marked for it keeps working until the end
 * of the frame, and after that references to it read null.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/World.h"

namespace Engine {
namespace {

/// Writes each life-cycle call as "name.Call" into a shared journal.
class Probe final : public Component {
public:
    // Keeps a reference to the journal, which must therefore outlive the component.
    Probe(std::vector<std::string>& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* call) { _journal.push_back(_name + "." + call); }
    std::vector<std::string>& _journal;
    std::string _name;
};

class RecordingInjector final : public IInjector {
public:
    explicit RecordingInjector(std::vector<std::string>& journal) : _journal(journal) {}
    void Inject(Component&) override { _journal.push_back("Inject"); }

private:
    std::vector<std::string>& _journal;
};

// The order is what the expected journals rest on: starts before updates, late updates last, and
// destroyed objects removed once all of them have run. The step of 0.01 is arbitrary here, as no
// test reads the time.
void Frame(World& world) {
    world.BeginFrame(0.01f);
    world.RunStarts();
    world.RunUpdate();
    world.RunAnimation();
    world.RunLateUpdate();
    world.EndOfFrame();
}

TEST(SceneLifeCycle, WakesAfterInjectionOnFirstActivationThenRunsInOrder) {
    std::vector<std::string> journal;
    World world;
    RecordingInjector injector(journal);
    world.SetInjector(&injector);
    SceneObject& root = world.CreateScene("Main").CreateRoot("Root");
    SceneObject& child = root.CreateChild("Child");
    child.SetActive(false);
    child.AddComponent<Probe>(journal, "a");
    EXPECT_TRUE(journal.empty()) << "an inactive object does not wake its components";

    child.SetActive(true);
    Frame(world);
    // Switched off and on between two frames, which adds one OnDisable and one OnEnable to the
    // journal. The frame after it goes straight to Update, because Start belongs to the first
    // frame only.
    child.SetActive(false);
    child.SetActive(true); // enabled again, but neither woken nor started twice
    Frame(world);
    child.Destroy();
    EXPECT_EQ(journal.back(), "a.LateUpdate") << "destruction waits for the end of the frame";
    // The object is still whole when this frame begins, so it gets one more Update and LateUpdate
    // before OnDisable and OnDestroy.
    Frame(world);

    const std::vector<std::string> expected{
        "Inject",     "a.Awake",  "a.OnEnable",   "a.Start",  "a.Update",     "a.LateUpdate", "a.OnDisable",
        "a.OnEnable", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate", "a.OnDisable",  "a.OnDestroy"};
    EXPECT_EQ(journal, expected);
}

TEST(SceneLifeCycle, ASubtreeWakesWholeBeforeAnyComponentIsEnabled) {
    std::vector<std::string> journal;
    World world;
    SceneObject& root = world.CreateScene("Main").CreateRoot("Root");
    SceneObject& parent = root.CreateChild("Parent");
    parent.SetActive(false);
    parent.AddComponent<Probe>(journal, "parent");
    parent.CreateChild("Child").AddComponent<Probe>(journal, "child");
    // Both objects wake in this one call, parent first, and only then is either enabled. A
    // component may therefore rely in OnEnable on the rest of its subtree having woken.
    parent.SetActive(true);
    const std::vector<std::string> expected{"parent.Awake", "child.Awake", "parent.OnEnable",
                                            "child.OnEnable"};
    EXPECT_EQ(journal, expected);
}

TEST(SceneLifeCycle, ADisabledComponentWakesButIsNeitherEnabledNorStarted) {
    std::vector<std::string> journal;
    World world;
    SceneObject& root = world.CreateScene("Main").CreateRoot("Root");
    root.SetActive(false);
    // The object is inactive when the component is added, so it can be disabled before it has had
    // a chance to wake.
    root.AddComponent<Probe>(journal, "a").SetEnabled(false);
    root.SetActive(true);
    Frame(world);
    EXPECT_EQ(journal, std::vector<std::string>{"a.Awake"});
}

TEST(SceneRefs, ReadNullOnlyOnceTheObjectIsDestroyedAtTheEndOfTheFrame) {
    World world;
    SceneObject& root = world.CreateScene("Main").CreateRoot("Root");
    SceneObject& child = root.CreateChild("Child");
    // Destroyed before the world, which works because the probe that refers to it is already freed
    // by the EndOfFrame call below.
    std::vector<std::string> journal;
    Ref<Probe> probe = &child.AddComponent<Probe>(journal, "p");
    Ref<SceneObject> childRef = &child;
    Ref<SceneObject> rootRef = &root;
    // Only the root is destroyed here, yet the child and its component must go with it.
    root.Destroy();
    EXPECT_TRUE(probe) << "still there until the end of the frame";
    world.EndOfFrame();
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probe);
    EXPECT_FALSE(rootRef);
    EXPECT_THROW((void)probe->Enabled(), MissingObjectError);

    // A new object in the freed slot is not mistaken for the old one.
    SceneObject& again = world.SceneAt(0).CreateRoot("Again");
    EXPECT_FALSE(rootRef);
    EXPECT_EQ(Ref<SceneObject>(&again).Get(), &again);
}

TEST(SceneRefs, OutliveTheirWorld) {
    Ref<SceneObject> kept;
    {
        World world;
        kept = &world.CreateScene("Main").CreateRoot("Root");
        EXPECT_TRUE(kept);
    }
    // The world and all its objects are gone, so the reference has to find that out without
    // touching either.
    EXPECT_FALSE(kept);
}

TEST(SceneEvents, AListenerMayDestroyTheObjectThatRaisedTheEventAndUnsubscribeOthers) {
    World world;
    Ref<SceneObject> button = &world.CreateScene("Main").CreateRoot("Button");
    auto clicked = std::make_unique<Event<>>();
    int laterCalls = 0;
    // Declared ahead of its own subscription because the first listener captures it by reference
    // and releases it.
    Runtime::Subscription later;
    Runtime::Subscription first = clicked->Subscribe([&] {
        if (button) button->Destroy();
        later.Release(); // released during the call: must not run
    });
    later = clicked->Subscribe([&] { ++laterCalls; });
    Runtime::Subscription added;
    // Subscribes on the first call only; on the second, the subscription is active and is left
    // alone. That is why one call, not two, is counted at the end.
    clicked->AddPermanent([&] {
        if (!added.IsActive()) added = clicked->Subscribe([&] { ++laterCalls; });
    });
    clicked->Invoke();
    EXPECT_EQ(laterCalls, 0) << "a listener added during the call waits for the next";
    world.EndOfFrame();
    EXPECT_EQ(world.SceneAt(0).RootCount(), 0u);
    // By now the button reference reads null, so the first listener skips Destroy. The released
    // listener stays silent, and the one added during the first call runs once.
    clicked->Invoke();
    EXPECT_EQ(laterCalls, 1);
}

TEST(SceneHierarchy, PathsParentsAndMirroredTransforms) {
    World world;
    SceneObject& root = world.CreateScene("Main").CreateRoot("Unit");
    SceneObject& holder = root.CreateChild("TroopHolder");
    SceneObject& arm = holder.CreateChild("Arm");
    root.SetLocalPosition({100, 50});
    holder.SetLocalScale({-1, 1}); // facing left
    arm.SetLocalPosition({10, 5});
    EXPECT_EQ(root.Find("TroopHolder/Arm"), &arm);
    EXPECT_EQ(arm.Find("../.."), &root);
    EXPECT_EQ(root.Find("TroopHolder/Leg"), nullptr);
    EXPECT_EQ(arm.Path(), "Unit/TroopHolder/Arm");
    // The holder's mirroring turns the arm's 10 into -10, so x is 100 - 10 = 90; y is not mirrored
    // and gives 50 + 5 = 55. Reading the position here also fills the cache that the next change
    // has to invalidate.
    EXPECT_FLOAT_EQ(arm.WorldPosition().x, 90);
    EXPECT_FLOAT_EQ(arm.WorldPosition().y, 55);
    holder.SetLocalScale({1, 1}); // a change above marks the cached matrix below stale
    EXPECT_FLOAT_EQ(arm.WorldPosition().x, 110);

    // Index 0 puts the arm ahead of the holder, which was the root's first child until now.
    arm.SetParent(&root, 0);
    EXPECT_EQ(root.Child(0).Name(), "Arm");
    // The arm is now a child of the root, so this would close a loop in the hierarchy and has to
    // be refused.
    EXPECT_THROW(root.SetParent(&arm), std::invalid_argument);
}

} // namespace
} // namespace Engine

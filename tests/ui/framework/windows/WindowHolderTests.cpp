/*
 * Checks how the two kinds of window holder answer a request for their window. A ResourcesUI is
 * given a template path, bound to a factory and a parent object, and then loads its window over
 * several frames, while a DirectReferenceUI only reads a reference that somebody else fills.
 * GetAsync returns a request, the test runs frames until it is done, and the result is either the
 * window or null. The parent's child count shows throughout whether something was created or left
 * behind. The fixture's ProbeWindow records the order of injection and waking.
 */
#include "UiHost.h"
#include "ui/framework/common/CommonTasks.h"
#include "ui/framework/transitions/BattleTransition.h"
#include "ui/framework/windows/DirectReferenceUI.h"
#include "ui/framework/windows/ResourcesUI.h"

namespace Game::UI::Testing {
namespace {

using Windows::DirectReferenceUI;
using Windows::ResourcesUI;
using Windows::WindowFactory;

/// A window that notes whether the container reached it before it woke.
class ProbeWindow final : public Engine::Component {
public:
    void Construct(IUiSounds& injected) { _injected = &injected; }
    bool InjectedAtWake = false;

protected:
    // The answer is taken once, at waking, so an injection that comes later cannot turn it true.
    void Awake() override { InjectedAtWake = _injected != nullptr; }

private:
    IUiSounds* _injected = nullptr;
};

// The component key here has to match the name the fixture registers, or the template cannot be
// built into a ProbeWindow.
constexpr std::string_view ProbeTemplate = R"(
name: Probe
rect: {size: [200, 100]}
components: [{ProbeWindow: {}}]
)";

class WindowHolders : public UiHostTest {
protected:
    void SetUp() override {
        // The base goes first because the lines below use its registry, loop and loader.
        UiHostTest::SetUp();
        registry.Register<ProbeWindow>("ProbeWindow", [](Engine::FieldList<ProbeWindow>&) {});
        windows = &MakeCanvas("Windows");
        factory = std::make_unique<WindowFactory>(WindowFactory{*loop, *loader});
    }

    // The holder comes back already bound, so a test can call GetAsync on it straight away.
    ResourcesUI<ProbeWindow> Holder(std::string path) {
        ResourcesUI<ProbeWindow> holder(std::move(path));
        holder.Bind(*factory, windows);
        return holder;
    }

    Engine::SceneObject* windows = nullptr;
    std::unique_ptr<WindowFactory> factory;
};

TEST_F(WindowHolders, RequestsInOneFrameShareOneLoadAndLaterOnesAnswerAtOnce) {
    // The curtain's template is read from disk, off the main thread: its load takes frames.
    ResourcesUI<Transitions::BattleTransition> curtains("Prefabs/Transitions/BattleTransition");
    curtains.Bind(*factory, windows);
    EXPECT_FALSE(curtains.IsOpen());
    EXPECT_EQ(windows->ChildCount(), 0U) << "asking whether it is open creates nothing";
    auto first = curtains.GetAsync();
    // No frame runs between the two calls, so this request arrives while the first load is still
    // under way and has to join it.
    auto second = curtains.GetAsync();
    EXPECT_TRUE(curtains.IsLoading());
    EXPECT_FALSE(first.IsDone());
    RunUntilDone(first);
    RunUntilDone(second);
    Engine::Ref<Transitions::BattleTransition> curtain = first.Result();
    ASSERT_TRUE(curtain);
    EXPECT_EQ(second.Result(), curtain);
    EXPECT_EQ(windows->ChildCount(), 1U) << "one window for both requests";
    EXPECT_NO_THROW((void)curtain->ResetOpen()) << "injected before it woke";
    EXPECT_TRUE(curtains.IsOpen());
    auto again = curtains.GetAsync();
    EXPECT_TRUE(again.IsDone()) << "an existing window is answered without a frame";
    EXPECT_EQ(again.Result(), curtain);
}

TEST_F(WindowHolders, AMissingTemplateGivesNullToEveryWaiterAndALaterRequestTriesAgain) {
    ResourcesUI<ProbeWindow> holder = Holder("Prefabs/Windows/Probe");
    auto first = holder.GetAsync();
    auto second = holder.GetAsync();
    EXPECT_TRUE(holder.IsLoading());
    RunUntilDone(first);
    RunUntilDone(second);
    // A template that is not there is no window: both requests yield null, and nothing stays.
    EXPECT_FALSE(first.Result());
    EXPECT_FALSE(second.Result());
    EXPECT_FALSE(holder.IsLoading());
    EXPECT_EQ(windows->ChildCount(), 0U);

    // Once the template exists, a later request loads again.
    templates->AddDocument("Prefabs/Windows/Probe", std::string(ProbeTemplate));
    // The failed load is not remembered as the answer: this request sees the document added just
    // above, although the same holder gave null for the same path before.
    auto third = holder.GetAsync();
    RunUntilDone(third);
    Engine::Ref<ProbeWindow> window = third.Result();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->InjectedAtWake);
    EXPECT_EQ(windows->ChildCount(), 1U);
}

TEST_F(WindowHolders, AWindowUnderAClosedParentIsNotOpen) {
    templates->AddDocument("Prefabs/Windows/Probe", std::string(ProbeTemplate));
    ResourcesUI<ProbeWindow> holder = Holder("Prefabs/Windows/Probe");
    auto request = holder.GetAsync();
    RunUntilDone(request);
    ASSERT_TRUE(request.Result());
    windows->SetActive(false);
    // Closing the parent leaves the window's own flag set, so IsOpen has to take the parents into
    // account and not just this flag.
    EXPECT_TRUE(request.Result()->Owner().ActiveSelf());
    EXPECT_FALSE(holder.IsOpen());
}

TEST_F(WindowHolders, ATemplateWithoutTheWindowComponentGivesNullAndLeavesNothing) {
    // The document itself is well formed and can be built; it only lacks the ProbeWindow the
    // holder is asked for.
    templates->AddDocument("Prefabs/Windows/Plain", "name: Plain\nrect: {size: [10, 10]}\n");
    ResourcesUI<ProbeWindow> holder = Holder("Prefabs/Windows/Plain");
    auto request = holder.GetAsync();
    RunUntilDone(request);
    EXPECT_FALSE(request.Result());
    // The count is read a frame later, so that a removal taking effect with the frame has happened
    // by then.
    Step();
    EXPECT_EQ(windows->ChildCount(), 0U);
}

TEST_F(WindowHolders, ABrokenTemplateGivesNullAndIsLogged) {
    templates->AddDocument("Prefabs/Windows/Broken", "name: Broken\ncomponents: [{NoSuchThing: {}}]\n");
    ResourcesUI<ProbeWindow> holder = Holder("Prefabs/Windows/Broken");
    auto request = holder.GetAsync();
    RunUntilDone(request);
    EXPECT_FALSE(request.Result());
    // The caller gets only a null, so the log is where the name of the unknown component can be
    // found.
    EXPECT_TRUE(log.Contains("NoSuchThing"));
}

TEST_F(WindowHolders, ASceneWindowIsReadFromItsFieldWhenAsked) {
    Engine::Ref<ProbeWindow> field;
    // The holder is made over a field that is still empty, and the assignment further down goes to
    // the field alone. The holder sees it because it looks at the field at the time of the
    // question.
    DirectReferenceUI<ProbeWindow> holder(field);
    auto unassigned = holder.GetAsync();
    ASSERT_TRUE(unassigned.IsDone());
    EXPECT_FALSE(unassigned.Result());
    EXPECT_FALSE(holder.IsOpen());

    Engine::SceneObject& object = windows->CreateChild("Probe");
    field = &object.AddComponent<ProbeWindow>();
    EXPECT_TRUE(holder.IsOpen());
    EXPECT_EQ(holder.GetAsync().Result(), field);
    object.Destroy();
    Step();
    // The field was never reset: destroying the object is enough for its reference to count as no
    // window.
    EXPECT_FALSE(holder.IsOpen());
    EXPECT_FALSE(holder.GetAsync().Result());
}

} // namespace
} // namespace Game::UI::Testing

/*
 * Opens the test popup through its holder and tries two covers that catch presses, the graphic
 * stub and the touch blocker. The popup test follows one window through its life: requested,
 * loaded hidden, shown with its entrance, closed by its button and closed again while hidden, with
 * the holder asked along the way whether it is open. The cover test keeps one button underneath
 * and counts its clicks, so a press that gets through raises the number and a caught one leaves it
 * alone.
 */
#include <filesystem>

#include "UiHost.h"
#include "engine/graphics/DrawList.h"
#include "engine/ui/Label.h"
#include "ui/framework/widgets/GraphicStub.h"
#include "ui/framework/windows/ResourcesUI.h"
#include "ui/framework/windows/TestWindow1.h"
#include "ui/framework/windows/TouchBlockerWindow.h"

namespace Game::UI::Testing {
namespace {

using Windows::ResourcesUI;
using Windows::TestWindow1;

/// The test popup as its holder makes it, at the window's two usual sizes; the pictures are left
/// in the test folder (ui-test-window-WxH.png) to be looked at.
class TypedPopup : public UiHostTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // Starts from the engine's own set-up, since the framework must be built after the window has
    // its test size. The factory comes last, as it takes the loop and the loader that `Build`
    // makes.
    void SetUp() override {
        EngineTest::SetUp();
        Open(GetParam().first, GetParam().second);
        Build();
        windows = &MakeCanvas("Windows");
        factory = std::make_unique<Windows::WindowFactory>(Windows::WindowFactory{*loop, *loader});
    }

    Engine::SceneObject* windows = nullptr;
    std::unique_ptr<Windows::WindowFactory> factory;
};

TEST_P(TypedPopup, TheTestWindowLoadsHiddenShowsTranslatedAndItsCloseButtonClosesIt) {
    ResourcesUI<TestWindow1> holder("Prefabs/Windows/TestWindow1");
    // Gives the holder the factory to load with and the canvas to put the window under, before it
    // is asked for one.
    holder.Bind(*factory, windows);
    auto request = holder.GetAsync();
    RunUntilDone(request);
    Engine::Ref<TestWindow1> window = request.Result();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Type(), Services::PopupType::TestWindow1);
    // Pins the number behind the enumerator, so a value inserted ahead of it in the enum fails
    // here.
    EXPECT_EQ(static_cast<int>(window->Type()), 1);
    EXPECT_FALSE(holder.IsOpen()) << "saved hidden: nothing opens it by itself";

    // Shown through its own object and not through the holder, which still reports it as open
    // further down.
    window->Owner().SetActive(true);
    ASSERT_TRUE(window->Animation);
    EXPECT_TRUE(window->Animation->IsPlaying()) << "the entrance plays when it first shows";
    // The 40 frames are 0.4 s. The labels are measured and the picture is taken only after that,
    // at full size.
    Step(40);
    EXPECT_FLOAT_EQ(window->Owner().Find("Panel")->LocalScale().x, 1) << "the entrance settles";
    EXPECT_EQ(window->Owner().Find("Panel/Title")->GetComponent<Engine::Label>()->Text(), "Test window");
    for (const char* label :
         {"Panel/Title", "Panel/Well/Buttons/OpenNext/Label", "Panel/Well/Buttons/QueueNext/Label"})
        EXPECT_TRUE(window->Owner().Find(label)->GetComponent<Engine::Label>()->Fits()) << label;

    const auto [width, height] = GetParam();
    EXPECT_TRUE(
        host->Screenshot((std::filesystem::path(::testing::TempDir()) /
                          ("ui-test-window-" + std::to_string(width) + "x" + std::to_string(height) + ".png"))
                             .string()));

    // The two other buttons lead nowhere; the close button hides the window.
    for (const char* button : {"Panel/Well/Buttons/OpenNext", "Panel/Well/Buttons/QueueNext"}) {
        // Leading nowhere means that the window is still open after the tap, so these two have to
        // be tried before the close button.
        Tap(ui().CenterOf(*window->Owner().Find(button)->Rect()));
        EXPECT_TRUE(holder.IsOpen()) << button;
    }
    Tap(ui().CenterOf(*window->Owner().Find("Panel/Close")->Rect()));
    EXPECT_FALSE(holder.IsOpen());
    EXPECT_TRUE(window) << "closing hides; the holder keeps the window";
    // The close button has already hidden the window, so this second close must change nothing.
    window->Close();
    EXPECT_FALSE(window->Owner().ActiveSelf()) << "closing a hidden window keeps it hidden";
    EXPECT_TRUE(host->GetAssets().TakeFaults().empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, TypedPopup, ::testing::Values(std::pair{1280, 640}, std::pair{2560, 1280}),
                         [](const auto& info) {
                             // Without this the two runs would be told apart only by the numbers 0
                             // and 1.
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

// Adds nothing to the host; it gives the test below a suite name of its own.
class Stub : public UiHostTest {};

TEST_F(Stub, AnInvisibleTargetCatchesPressesAndDrawsNothing) {
    Engine::SceneObject& canvas = MakeCanvas("Main");
    Engine::Button& button = MakeButton(canvas, "Buy", {400, 300}, {180, 64});
    button.Owner().GetComponent<Engine::Image>()->SetSprite(host->GetAssets().FindSprite("kit/white"));
    int clicks = 0;
    button.Clicked.AddPermanent([&] { ++clicks; });
    // Created after the button, so it lies above it, and stretched so that it covers the button
    // entirely.
    Engine::SceneObject& cover = canvas.CreateChild("Cover");
    Engine::RectTransform::On(cover).Stretch();
    cover.AddComponent<GraphicStub>();
    Step();

    const SDL_FPoint at = ui().CenterOf(*button.Owner().Rect());
    EXPECT_EQ(ui().Raycast(at), &cover);
    Tap(at);
    EXPECT_EQ(clicks, 0) << "the stub is above the button";

    // Only the button's image is drawn.
    const auto quads = [&] {
        // Emits the canvas into a list of its own and counts the quads, so the check needs no
        // screenshot.
        Engine::DrawList list;
        Engine::DrawContext context{.List = list, .Text = &host->Text(), .PixelsPerUnit = 1};
        canvas.GetComponent<Engine::Canvas>()->EmitOverlay(context, ui().Screen());
        return list.QuadCount();
    };
    // The one quad is the button's image; had the stub drawn anything, there would be more.
    EXPECT_EQ(quads(), 1U);

    // The stub stays active and in place. Only its flag changes, so the click that now arrives is
    // due to the flag alone.
    cover.GetComponent<GraphicStub>()->RaycastTarget = false;
    Tap(at);
    EXPECT_EQ(clicks, 1) << "not a target: presses go through";

    // The touch blocker is made hidden; while shown it takes every press.
    auto load = loader->InstantiateAsync("Prefabs/Common/TouchBlocker", scene, &canvas);
    RunUntilDone(load);
    Engine::Ref<Engine::SceneObject> blocker = load.Result();
    ASSERT_TRUE(blocker && blocker->GetComponent<Windows::TouchBlockerWindow>());
    EXPECT_FALSE(blocker->ActiveSelf());
    // A hidden blocker catches nothing, so the count goes from 1 to 2.
    Tap(at);
    EXPECT_EQ(clicks, 2);
    blocker->SetActive(true);
    // One tap on the button and one near the corner of the screen; the count has to stay at 2
    // after both.
    Tap(at);
    Tap(ui().ToPixels({2, 2}));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(ui().Raycast(ui().ToPixels({2, 2})), blocker.Get()) << "the whole screen";
}

} // namespace
} // namespace Game::UI::Testing

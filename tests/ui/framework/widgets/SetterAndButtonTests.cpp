/*
 * Checks the small setters that write to a component only when something changes, and the custom
 * button with its click gate and its sounds. The setter tests tell a skipped write from a real one
 * by the world's version counters or by the value left in the component. The button tests send
 * presses through the UI and compare what was clicked with what was heard: handlers on the buttons
 * record the clicks, and the injected sound service records the sounds. `Buttons` builds on
 * `Setters` for its canvas.
 */
#include "../windows/UiHost.h"
#include "engine/ui/Label.h"
#include "ui/framework/widgets/CustomButton.h"
#include "ui/framework/widgets/UiExtensions.h"

namespace Game::UI::Testing {
namespace {

using Engine::Color;
using Engine::Label;

class Setters : public UiHostTest {
protected:
    void SetUp() override {
        // The base comes first, as it makes the world the canvas is put in.
        UiHostTest::SetUp();
        canvas = &MakeCanvas("Canvas");
    }
    Engine::SceneObject* canvas = nullptr;
};

TEST_F(Setters, TextIsWrittenOnlyWhenItChangesAndOutsideTextIsNeverMarkup) {
    Label& label = canvas->CreateChild("Name").AddComponent<Label>();
    TrySetText(&label, "Tilly");
    Step();
    // Taken after a frame, so what the first write set off is already counted and only a second
    // write could move it.
    const std::uint64_t version = world().VisualVersion();
    TrySetText(&label, "Tilly");
    EXPECT_EQ(world().VisualVersion(), version) << "the same text is not written again";
    // `std::nullopt` means leave the label alone; the empty string further down is a text like any
    // other and does clear it.
    TrySetText(&label, std::nullopt);
    EXPECT_EQ(label.Text(), "Tilly") << "no text never clears a label";

    // A player who names themselves with a colour tag sees the tag, not a colour.
    TrySetText(&label, "<color=#FF0000>Boss");
    EXPECT_FALSE(label.Block().IsMarkup());
    EXPECT_EQ(label.Text(), "<color=#FF0000>Boss");
    // The characters are equal, so a setter that compared them alone would skip this write.
    // Whether the text is markup has to be part of the comparison, here and on the way back.
    TrySetMarkup(&label, "<color=#FF0000>Boss");
    EXPECT_TRUE(label.Block().IsMarkup()) << "the same characters as markup are a change";
    TrySetText(&label, "<color=#FF0000>Boss");
    EXPECT_FALSE(label.Block().IsMarkup());

    TrySetText(&label, "");
    EXPECT_EQ(label.Text(), "");
    label.Owner().Destroy();
    Step();
    TrySetText(Engine::Ref<Label>(nullptr), "x"); // a missing label is no failure
}

TEST_F(Setters, ColoursSpritesActivityAndInteractivityChangeOnlyWhenTheyDiffer) {
    Label& label = canvas->CreateChild("Label").AddComponent<Label>();
    // 0.5 is exact in a float, so the plain equality below would catch even a tiny write.
    label.SetColor(Color{0.5f, 0.5f, 0.5f, 1});
    TrySetColor(&label, Color{0.500001f, 0.5f, 0.5f, 1});
    EXPECT_EQ(label.GetColor().R, 0.5f) << "within a millionth is the same colour";
    // A hundredth is far outside the tolerance, so this one is written.
    TrySetColor(&label, Color{0.51f, 0.5f, 0.5f, 1});
    EXPECT_EQ(label.GetColor().R, 0.51f);

    Engine::Image& image = MakeImage(*canvas, "Icon", {100, 100}, {40, 40});
    // An empty sprite is enough, since only the pointer is compared.
    auto sprite = std::make_shared<Engine::Sprite>();
    TrySetSprite(&image, sprite);
    EXPECT_EQ(image.GetSprite(), sprite);
    TrySetSprite(&image, nullptr);
    EXPECT_EQ(image.GetSprite(), sprite) << "no sprite never clears an image";

    // Activity compares the object's own flag, so a child of a closed parent is left alone.
    Engine::SceneObject& parent = canvas->CreateChild("Parent");
    Engine::SceneObject& child = parent.CreateChild("Child");
    parent.SetActive(false);
    Step();
    const std::uint64_t hierarchy = world().HierarchyVersion();
    // The child's own flag is already true although its parent hides it, so there is nothing to
    // write. Comparing with the effective state would find false and write without need.
    TrySetActive(&child, true);
    EXPECT_EQ(world().HierarchyVersion(), hierarchy);
    // Switches the object that holds the component, where `TrySetEnabled` below switches the
    // component alone.
    TrySetComponentActive(&image, false);
    EXPECT_FALSE(image.Owner().ActiveSelf());

    Engine::Button& button = MakeButton(*canvas, "Button", {300, 100}, {100, 40});
    TrySetInteractable(&button, false);
    EXPECT_FALSE(button.Interactable());
    TrySetEnabled(&button, false);
    EXPECT_FALSE(button.Enabled());
}

class Buttons : public Setters {
protected:
    // The gate is static, so a name left in it would block clicks in the next test of the same
    // process. `TearDown` runs after a failed check as well, which a call at the end of a test
    // might not.
    void TearDown() override {
        CustomButton::RemoveCanClick();
        Setters::TearDown();
    }

    // The image needs `name` before it is moved into the button. The handler reads the name when
    // the click comes, so `clicks` holds what the button is called then.
    CustomButton& Make(std::string name, glm::vec2 at) {
        Engine::Image& image = MakeImage(*canvas, name, at, {120, 50});
        auto& button = image.Owner().AddComponent<CustomButton>();
        button.SetButtonName(std::move(name));
        button.OnClick().AddPermanent([this, &button] { clicks.push_back(button.ButtonName()); });
        return button;
    }
    std::vector<std::string> clicks;
};

TEST_F(Buttons, TheGateLetsOnlyItsButtonClickWhileEveryPressStillSounds) {
    Make("battleHud_troop_0", {200, 200});
    Make("battleHud_troop_1", {500, 200});
    Step();
    CustomButton::SetCanClickEquals("battleHud_troop_0");
    CustomButton::SetCanClickEquals(""); // no name leaves the gate as it was
    // The blocked button is tapped first and adds a sound but no click; the allowed one adds both.
    // That makes two sounds and one name.
    Tap(Pixel({500, 200}));
    Tap(Pixel({200, 200}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"battleHud_troop_0"}));
    EXPECT_EQ(sounds.Played, (std::vector<std::string>{"Click", "Click"}));

    CustomButton::RemoveCanClick();
    Tap(Pixel({500, 200}));
    EXPECT_EQ(clicks.back(), "battleHud_troop_1");
    EXPECT_TRUE(CustomButton::CanClick("")) << "with no gate an unnamed button clicks";
    CustomButton::SetCanClickEquals("battleHud_troop_0");
    // With a gate set, an empty name does not match it, so an unnamed button is blocked.
    EXPECT_FALSE(CustomButton::CanClick(""));
}

TEST_F(Buttons, AReleaseAnywhereClicksButADragTakenByAListDoesNot) {
    // A shop row inside a list that scrolls vertically.
    Engine::SceneObject& list = canvas->CreateChild("List");
    Place(list, {500, 300}, {400, 400});
    list.AddComponent<Engine::Image>().SetColor(Color::Clear());
    Engine::SceneObject& content = list.CreateChild("Content");
    // The content is 800 high in a list of 400, which leaves 400 to scroll.
    Place(content, {200, 200}, {400, 800});
    auto& scroll = list.AddComponent<Engine::ScrollView>();
    scroll.Viewport = list.Rect();
    scroll.Content = content.Rect();
    Engine::Image& price = MakeImage(content, "buy_coins", {200, 400}, {120, 50});
    auto& buy = price.Owner().AddComponent<CustomButton>();
    buy.SetButtonName("buy_coins");
    int bought = 0;
    buy.OnClick().AddPermanent([&] { ++bought; });
    Step(2);
    // Taken once, before the list scrolls, so the points below are offsets from where the button
    // first stood.
    const SDL_FPoint on = ui().CenterOf(*price.Owner().Rect());

    // Pressed, and released well away without moving first: a tap that slipped, it clicks.
    Press(0, on);
    Step();
    // No move is sent in between, so there is no drag for the list to take.
    Release(0, {on.x + 300, on.y});
    Step();
    EXPECT_EQ(bought, 1);

    // Pressed and dragged up the list: the list scrolls and nothing is bought.
    Press(0, on);
    Step();
    // Five moves of 20 add up to the 100 at which the press is released. Each gets a frame of its
    // own, so the list sees a drag that grows and not a single jump.
    for (int i = 1; i <= 5; ++i) {
        MoveTo(0, {on.x, on.y - static_cast<float>(i) * 20});
        Step();
    }
    EXPECT_FALSE(buy.IsPressed()) << "the list took the press over";
    Release(0, {on.x, on.y - 100});
    Step();
    EXPECT_EQ(bought, 1);
    // One sound for each of the two presses, the dragged one included: the sound belongs to
    // pressing, not to clicking.
    EXPECT_EQ(sounds.Played.size(), 2U);
}

TEST_F(Buttons, AClickThatDestroysItsButtonIsSafe) {
    CustomButton& button = Make("close", {200, 200});
    // Destroys the button's object while its click is still being handled, on the same event that
    // records the name.
    button.OnClick().AddPermanent([&button] { button.Owner().Destroy(); });
    Step();
    Tap(Pixel({200, 200}));
    // A further frame lets the destruction run its course before the single click is counted.
    Step();
    EXPECT_EQ(clicks.size(), 1U);
}

TEST_F(Buttons, ATemplateButtonGetsItsSoundAndNameFromTheFile) {
    // `gate` becomes the button's name, and `sound` takes the place of the `Click` that the
    // buttons made in code play.
    Engine::SceneObject& made =
        templates->InstantiateText("name: B\nrect: {size: [100, 40]}\ncomponents: [{Image: {}}, "
                                   "{CustomButton: {gate: shop_buy, sound: Coin}}]\n",
                                   "B.yaml", *scene, canvas);
    auto* button = made.GetComponent<CustomButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->ButtonName(), "shop_buy");
    Step();
    Tap(ui().CenterOf(*made.Rect()));
    EXPECT_EQ(sounds.Played, (std::vector<std::string>{"Coin"})) << "injected, with its own sound";
}

} // namespace
} // namespace Game::UI::Testing

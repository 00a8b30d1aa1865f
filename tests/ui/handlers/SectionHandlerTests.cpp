// The section switch on the real shell: what the section layer, the top bar and the tab bar show
// after it, and the follow-up messages for the base screen and the shop.
#include "ui/handlers/SectionHandler.h"
#include "ui/screens/menu/MenuTesting.h"

namespace Game::UI::Testing {
namespace {

using Handlers::SectionHandler;

// Puts a real SectionHandler on the menu shell. Tests publish a ToggleSection or tap a button, run
// frames, and then read the section layer, the tab bar, the top bar and the two recorded message
// lists.
class SectionHandlerTest : public MenuShellTest {
protected:
    void SetUp() override {
        // The shell comes first, since the handler is built over its root and its toggles.
        MenuShellTest::SetUp();
        handler = std::make_unique<SectionHandler>(*root, toggles, extras.Broker, focuses.Broker);
        handler->Initialize();
    }
    /// Publishes without waiting, as the tabs do, and lets both walks finish.
    void Toggle(ToggleSection toggle) {
        toggles.Publish(toggle);
        // The section layer changes one item per frame and has four items, so six frames are
        // enough for its walk.
        Step(6);
    }
    [[nodiscard]] bool MenuButtonShown() { return Window(root->Hud).MenuButton()->Owner().ActiveSelf(); }
    // Looks at every tab instead of stopping at the first selected one, so that two selected tabs
    // are noticed. With none selected the result is None.
    [[nodiscard]] SectionType SelectedTab() {
        SectionType selected = SectionType::None;
        int count = 0;
        for (const auto& tab : Window(root->Footer).Items())
            if (tab->IsSelected()) {
                selected = tab->SectionType;
                ++count;
            }
        EXPECT_LE(count, 1) << "one tab at a time";
        return selected;
    }

    ST::Recorded<SectionHandler::ExtraToggleOptionsMessage> extras;
    ST::Recorded<SectionHandler::ShopFocusOn> focuses;
    // Declared after the two recorders, so it is destroyed before them: members go in reverse
    // order, and the handler was built over their brokers.
    std::unique_ptr<SectionHandler> handler;
};

TEST_F(SectionHandlerTest, EachSwitchShowsItsSectionSelectsItsTabAndPublishesItsFollowUps) {
    // A list left out of a row is empty, which means that the switch must publish no message of
    // that kind.
    struct Case {
        const char* Name;
        ToggleSection Toggle;
        std::vector<std::pair<bool, bool>> Extras; // summon, achievement
        std::vector<ShopGroupItem> Focuses;
        bool MenuButton;
    };
    // The rows run one after another on the same shell, so each switch starts from the section the
    // row before it left. Asking for both base popups gives two messages, one per popup, not one
    // message with both flags set.
    const Case cases[] = {
        {.Name = "both base popups, summon first",
         .Toggle = {.Section = SectionType::Base, .OpenSummon = true, .OpenAchievement = true},
         .Extras = {{true, false}, {false, true}},
         .MenuButton = true},
        {.Name = "the shop without a group still gets its focus",
         .Toggle = {.Section = SectionType::Shop},
         .Focuses = {ShopGroupItem::None},
         .MenuButton = false},
        {.Name = "the shop at the gem packs",
         .Toggle = {.Section = SectionType::Shop, .ShopFocus = ShopGroupItem::Gems},
         .Focuses = {ShopGroupItem::Gems},
         .MenuButton = false},
        {.Name = "a group for another section is not published",
         .Toggle = {.Section = SectionType::Troops, .ShopFocus = ShopGroupItem::Coins},
         .MenuButton = true},
        {.Name = "home again", .Toggle = {.Section = SectionType::Home}, .MenuButton = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The recorders keep everything they hear, so they are emptied to leave only this row's
        // messages.
        extras.Messages.clear();
        focuses.Messages.clear();
        Toggle(c.Toggle);
        EXPECT_EQ(Window(root->Section).ShownSection(), c.Toggle.Section);
        EXPECT_EQ(SelectedTab(), c.Toggle.Section);
        EXPECT_EQ(MenuButtonShown(), c.MenuButton);
        std::vector<std::pair<bool, bool>> extrasSeen;
        for (const auto& message : extras.Messages)
            extrasSeen.emplace_back(message->OpenSummon, message->OpenAchievement);
        // Compared as whole lists, so a wrong order or an extra message fails as well as a missing
        // one.
        EXPECT_EQ(extrasSeen, c.Extras);
        std::vector<ShopGroupItem> focusesSeen;
        for (const auto& message : focuses.Messages)
            focusesSeen.push_back(message.ShopFocus);
        EXPECT_EQ(focusesSeen, c.Focuses);
    }
}

TEST_F(SectionHandlerTest, ASwitchToTheSectionShownRunsEveryStepAgain) {
    Toggle({.Section = SectionType::Troops});
    // The flag and the top bar are both put out of step with the shown section by hand. The second
    // switch to Troops can only set them right if it runs its steps again and does not stop
    // because the section is already shown.
    bubbles->SetNotificationBubble(SectionType::Troops, true);
    // The shop hides the menu button, so seeing the button later proves that the top bar was told
    // about Troops again.
    Window(root->Hud).OnSectionToggled(SectionType::Shop);
    Toggle({.Section = SectionType::Troops});
    EXPECT_FALSE(bubbles->GetNotificationBubble(SectionType::Troops)) << "the tab bar cleared the flag again";
    EXPECT_TRUE(MenuButtonShown()) << "the top bar heard the section again";
    EXPECT_EQ(Window(root->Section).ShownSection(), SectionType::Troops);
}

// The first item is handled at the publish itself and each Step brings the next one, so the item
// at index i changes after i steps: home, index 2, after two and troops, index 3, after three.
TEST_F(SectionHandlerTest, TheSectionItemsChangeOneFrameEachInSceneOrder) {
    toggles.Publish({.Section = SectionType::Troops});
    Windows::SectionWindow& section = Window(root->Section);
    const auto shown = [&](std::size_t i) { return section.Items()[i]->Section()->ActiveSelf(); };
    EXPECT_FALSE(shown(0));
    EXPECT_FALSE(shown(3)) << "troops is the last item: not yet";
    Step();
    Step();
    EXPECT_FALSE(shown(2)) << "home is hidden on the third frame";
    EXPECT_FALSE(shown(3));
    Step();
    EXPECT_TRUE(shown(3));
}

TEST_F(SectionHandlerTest, TheLaterOfTwoQuickSwitchesWins) {
    toggles.Publish({.Section = SectionType::Shop});
    // One frame leaves the shop's walk half done, so the second switch overlaps it. The old walk
    // must not carry on and put the shop back over Troops.
    Step();
    toggles.Publish({.Section = SectionType::Troops});
    Step(8);
    EXPECT_EQ(Window(root->Section).ShownSection(), SectionType::Troops);
    EXPECT_EQ(SelectedTab(), SectionType::Troops);
    EXPECT_TRUE(MenuButtonShown());
}

TEST_F(SectionHandlerTest, TheTopBarsCountersOpenWhereMoreOfTheirCurrencyComesFrom) {
    Windows::HudWindow& hud = Window(root->Hud);
    Engine::SceneObject& bar = hud.Owner();
    // Taps go through the button's own click event, so the wiring from the top bar to the section
    // switch is tested too.
    const auto tap = [&](std::string_view path) {
        Find(bar, path).GetComponent<CustomButton>()->OnClick().Invoke();
        Step(6);
    };
    tap("Bar/Cups");
    EXPECT_EQ(Window(root->Section).ShownSection(), SectionType::Base);
    ASSERT_EQ(extras.Messages.size(), 1U);
    // Cups lead to the achievement road, so only that flag is set although both popups belong to
    // the base section.
    EXPECT_TRUE(extras.Messages[0]->OpenAchievement);
    EXPECT_FALSE(extras.Messages[0]->OpenSummon);

    tap("Bar/Coins");
    EXPECT_EQ(Window(root->Section).ShownSection(), SectionType::Shop);
    tap("Bar/Gems");
    // The list is not cleared between the taps: Coins and Gems each add their own group, in the
    // order tapped, and Cups added none.
    EXPECT_EQ(focuses.Messages,
              (std::vector<SectionHandler::ShopFocusOn>{{ShopGroupItem::Coins}, {ShopGroupItem::Gems}}));

    Find(Window(root->Footer).Owner(), "Bar/Home").GetComponent<CustomButton>()->OnClick().Invoke();
    Step(6);
    EXPECT_EQ(Window(root->Section).ShownSection(), SectionType::Home);
    EXPECT_EQ(SelectedTab(), SectionType::Home);
}

} // namespace
} // namespace Game::UI::Testing

// The menu shell's views on the built templates: the tab bar's selection and bubbles, the top
// bar's numbers and labels, the toasts, and pictures of the whole shell at the usual window sizes.
#include <filesystem>

#include "engine/ui/Label.h"
#include "ui/framework/widgets/CustomButton.h"
#include "ui/screens/menu/MenuTesting.h"

namespace Game::UI::Testing {
namespace {

using Windows::FooterItem;
using Windows::FooterWindow;

// Short ways to reach a tab, a label's text or an object's visibility in the shell that
// MenuShellTest has loaded. The lookups go through the root's window holders on each call, so a
// test keeps no pointers of its own unless it wants to.
class MenuShell : public MenuShellTest {
protected:
    FooterItem& Tab(SectionType section) { return *Window(root->Footer).Item(section); }
    // An empty reference counts as not shown, which lets tabs without a given bubble be asked too.
    // ActiveSelf is the object's own flag; a hidden parent does not change the answer.
    [[nodiscard]] static bool Shown(const Engine::Ref<Engine::SceneObject>& object) {
        return object && object->ActiveSelf();
    }
    // The path must name an object that carries a Label, since the component is used without a
    // check.
    std::string Text(Engine::SceneObject& from, std::string_view path) {
        return Find(from, path).GetComponent<Engine::Label>()->Text();
    }
    void GiveTickets(std::int64_t regular) {
        ASSERT_TRUE(wallet.TryDeposit(Currency::PlayerCurrency::SummonRegular(regular),
                                      Currency::CurrencyOperationContext::IdleCoins()));
    }
};

// Follows two flags that are kept apart. Switching to troops hides both bubbles but clears just
// the saved notification flag, so after switching back home the upgrade bubble returns and the
// notification bubble does not.
TEST_F(MenuShell, HomeStartsSelectedAndTheTabSwitchedToLosesItsBubblesAndItsSavedFlag) {
    EXPECT_TRUE(Tab(SectionType::Home).IsSelected());
    EXPECT_FALSE(Tab(SectionType::Shop).IsSelected());
    bubbles->SetNotificationBubble(SectionType::Troops, true);
    bubbles->SetTroopUpgradeNotificationBubble(true);
    FooterWindow& footer = Window(root->Footer);
    // The flags were set on the service, and this call brings the tabs in line with them before
    // the bubbles are checked.
    footer.SetNotifications();
    EXPECT_TRUE(Shown(Tab(SectionType::Troops).NotificationBubble()));
    EXPECT_FALSE(Shown(Tab(SectionType::Troops).NotificationUpgradeBubble()))
        << "with both, only the notification bubble shows";

    auto toggle = footer.ToggleFooter({.Section = SectionType::Troops});
    RunUntilDone(toggle);
    EXPECT_TRUE(Tab(SectionType::Troops).IsSelected());
    EXPECT_FALSE(Tab(SectionType::Home).IsSelected());
    EXPECT_FALSE(Shown(Tab(SectionType::Troops).NotificationBubble()));
    EXPECT_FALSE(Shown(Tab(SectionType::Troops).NotificationUpgradeBubble()));
    EXPECT_FALSE(bubbles->GetNotificationBubble(SectionType::Troops));

    auto back = footer.ToggleFooter({.Section = SectionType::Home});
    RunUntilDone(back);
    EXPECT_FALSE(Shown(Tab(SectionType::Troops).NotificationBubble()));
    EXPECT_TRUE(Shown(Tab(SectionType::Troops).NotificationUpgradeBubble()))
        << "the upgrade bubble was not the section's saved flag";
    EXPECT_FALSE(Tab(SectionType::Base).NotificationUpgradeBubble()) << "only troops has an upgrade bubble";
}

TEST_F(MenuShell, TheBaseBubbleWaitsForTheFourthLevelAndHearsCupsAndTicketsButNotCoins) {
    struct Case {
        const char* Name;
        int Chapter, Level;
        bool Bubble;
    };
    // The last case shows that the level is not compared alone: level 1 is below 4, yet chapter 2
    // already has the bubble.
    const Case cases[] = {
        {"chapter 1 level 3", 1, 3, false},
        {"chapter 1 level 4", 1, 4, true},
        {"chapter 2 level 1", 2, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Player().Chapter = c.Chapter;
        Player().Level = c.Level;
        // Tickets and bubble are both put back before each case, so a bubble seen afterwards comes
        // from this case's deposit and is not left over from the previous one.
        Player().Currencies->SummonRegular = 0;
        bubbles->SetNotificationBubble(SectionType::Base, false);
        // Gives exactly the price of one regular summon, the smallest number of tickets that pays
        // for it.
        GiveTickets(S::SummonService::GetBaseRegularSummonCost().Count);
        EXPECT_EQ(bubbles->GetNotificationBubble(SectionType::Base), c.Bubble);
        EXPECT_EQ(Shown(Tab(SectionType::Base).NotificationBubble()), c.Bubble);
    }

    // Taking the tickets away in the record announces nothing, so the bubble is now out of date on
    // purpose. The coins deposit must leave it standing and the cups deposit must work it out
    // again from zero tickets. Coins have to come first, because after the cups there would be no
    // stale bubble left to observe.
    Player().Currencies->SummonRegular = 0;
    ASSERT_TRUE(wallet.TryDeposit(Currency::PlayerCurrency::Coins(10),
                                  Currency::CurrencyOperationContext::IdleCoins()));
    EXPECT_TRUE(bubbles->GetNotificationBubble(SectionType::Base)) << "a coins change leaves the bubble";
    ASSERT_TRUE(wallet.TryDeposit(Currency::PlayerCurrency::Cups(1),
                                  Currency::CurrencyOperationContext::IdleCoins()));
    EXPECT_FALSE(bubbles->GetNotificationBubble(SectionType::Base)) << "a cups change refreshes it";
    EXPECT_FALSE(Shown(Tab(SectionType::Base).NotificationBubble()));
}

TEST_F(MenuShell, TheTopBarShowsTheCountedNumbersAndThePlayersName) {
    Engine::SceneObject& hud = Window(root->Hud).Owner();
    EXPECT_EQ(Text(hud, "Bar/Name/Text"), "Captain Wren");
    EXPECT_EQ(Text(hud, "Bar/Coins/Amount"), "0");
    ASSERT_TRUE(wallet.TryDeposit(Currency::PlayerCurrency::Coins(12450),
                                  Currency::CurrencyOperationContext::IdleCoins()));
    // Frames and not Step, because it also ticks the tweens before each step, which is how the
    // main scene drives the shown numbers.
    Frames(100);
    const std::string halfway = Text(hud, "Bar/Coins/Amount");
    EXPECT_NE(halfway, "0");
    EXPECT_NE(halfway, "12450");
    Frames(110);
    EXPECT_EQ(Text(hud, "Bar/Coins/Amount"), "12450") << "plain digits, no grouping";
}

TEST_F(MenuShell, TheCoinChangeShowsItsSignAndHidesAfterTwoSeconds) {
    Windows::HudWindow& hud = Window(root->Hud);
    Engine::SceneObject& label = Find(hud.Owner(), "Bar/CoinChanged");
    EXPECT_FALSE(label.ActiveSelf());
    // Zero takes a plus sign, and a negative amount brings its own minus. Each round waits for its
    // animation to finish before the next begins, because all three use the same label.
    for (const auto& [amount, shown] : {std::pair{0, "+0"}, std::pair{120, "+120"}, std::pair{-5, "-5"}}) {
        auto change = hud.CoinChangeAnimation(amount);
        // No step has run yet, so the call must show the label and set its text before it first
        // waits.
        EXPECT_TRUE(label.ActiveSelf());
        EXPECT_EQ(label.GetComponent<Engine::Label>()->Text(), shown);
        Step(150);
        EXPECT_TRUE(label.ActiveSelf());
        RunUntilDone(change);
        EXPECT_FALSE(label.ActiveSelf());
    }
}

TEST_F(MenuShell, ToastsOfOneFrameAreSeparateAndEachGoesAfterItsOwnTime) {
    Windows::Alert::AlertWindow& alert = Window(root->Alert);
    auto first = alert.CreateAlert("Not enough coins", S::AlertType::Red, 1.0f);
    auto second = alert.CreateAlert("Deck needs Hero", S::AlertType::White, 2.0f);
    // The toasts do not have to exist when CreateAlert returns, so the test steps until both are
    // children of the alert window. Their order follows the calls: child 0 is the red one and
    // child 1 the white one.
    RunUntil([&] { return alert.Owner().ChildCount() >= 2; });
    ASSERT_EQ(alert.Owner().ChildCount(), 2U);
    Engine::Label* red = alert.Owner().Child(0).Find("Text")->GetComponent<Engine::Label>();
    Engine::Label* white = alert.Owner().Child(1).Find("Text")->GetComponent<Engine::Label>();
    EXPECT_EQ(red->Text(), "Not enough coins");
    EXPECT_EQ(white->Text(), "Deck needs Hero");
    EXPECT_FLOAT_EQ(white->GetColor().G, 1.0f);
    EXPECT_LT(red->GetColor().G, 0.9f);
    RunUntilDone(first);
    EXPECT_FALSE(second.IsDone());
    // The count is read one step after the toast's task has ended, which gives the removal of its
    // object a frame to take effect.
    Step();
    EXPECT_EQ(alert.Owner().ChildCount(), 1U);
    RunUntilDone(second);
    Step();
    EXPECT_EQ(alert.Owner().ChildCount(), 0U);
}

TEST_F(MenuShell, AToastColourByType) {
    Windows::Alert::AlertWindow& alert = Window(root->Alert);
    const Engine::Color white = Engine::Color::White();
    // The value 9 has no enumerator here and stands for an unknown type, which must fall back to
    // white just as None does.
    for (S::AlertType type : {S::AlertType::None, S::AlertType::White, static_cast<S::AlertType>(9)}) {
        const Engine::Color c = alert.GetAlertColor(type);
        EXPECT_EQ(std::tie(c.R, c.G, c.B, c.A), std::tie(white.R, white.G, white.B, white.A));
    }
    const Engine::Color green = alert.GetAlertColor(S::AlertType::Green),
                        red = alert.GetAlertColor(S::AlertType::Red),
                        yellow = alert.GetAlertColor(S::AlertType::Yellow);
    // The coloured types are checked by which channel outweighs another, so a shade can be
    // adjusted without breaking the test.
    EXPECT_GT(green.G, green.R);
    EXPECT_GT(red.R, red.G);
    EXPECT_GT(yellow.R, yellow.B);
}

/// The whole shell at the window sizes the game opens with; the pictures (menu-<section>-WxH.png)
/// stay in the test folder to be compared with the home picture of the style sheet.
class MenuShellPictures : public MenuShell, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // Calls EngineTest::SetUp by name and so passes over MenuShellTest::SetUp, because the window
    // has to be opened at the size of the parameter. Load comes last, as it needs the templates
    // and the scene to put the shell into.
    void SetUp() override {
        EngineTest::SetUp();
        Open(GetParam().first, GetParam().second);
        Build();
        Load();
    }
};

TEST_P(MenuShellPictures, EveryLabelFitsEveryButtonIsReachableAndNoArtIsMissing) {
    const auto [width, height] = GetParam();
    ASSERT_TRUE(wallet.TryDeposit(Currency::PlayerCurrency::Coins(12450),
                                  Currency::CurrencyOperationContext::IdleCoins()));
    ASSERT_TRUE(wallet.TryDeposit(Currency::PlayerCurrency::Cups(340),
                                  Currency::CurrencyOperationContext::IdleCoins()));
    ASSERT_TRUE(wallet.TryDeposit(Currency::PlayerCurrency::Gems(85),
                                  Currency::CurrencyOperationContext::IdleCoins()));
    // Ends the counts started by the three deposits, so the labels are measured and pictured with
    // their final numbers, such as 12450, and not with a value in passing.
    tweens->ResetAllValues();
    bubbles->SetNotificationBubble(SectionType::Troops, true);
    Window(root->Footer).SetNotifications();
    Window(root->Hud).SetAvatarData("Captain Wren");
    Frames(3);
    // Troops comes last because selecting it clears the bubble set above; the pictures of the
    // other three sections still show it.
    for (SectionType section :
         {SectionType::Home, SectionType::Shop, SectionType::Base, SectionType::Troops}) {
        // Section, tab bar and top bar are switched by hand, one after the other, and the two
        // tasks are run to their end before anything is checked.
        auto shown = Window(root->Section).ToggleSection({.Section = section});
        RunUntilDone(shown);
        auto selected = Window(root->Footer).ToggleFooter({.Section = section});
        RunUntilDone(selected);
        Window(root->Hud).OnSectionToggled(section);
        Frames(2);
        Engine::SceneObject& main = root->Owner();
        std::vector<Engine::Label*> labels;
        main.GetComponentsInChildren(labels);
        for (Engine::Label* label : labels)
            EXPECT_TRUE(label->Fits()) << label->Owner().Path() << ": " << label->Text();
        std::vector<CustomButton*> buttons;
        main.GetComponentsInChildren(buttons);
        for (CustomButton* button : buttons)
            EXPECT_TRUE(ui().IsReachable(*button)) << button->Owner().Path();
        const std::string name(*mox::core::EnumName(section));
        EXPECT_TRUE(host->Screenshot(
            (std::filesystem::path(::testing::TempDir()) /
             ("menu-" + name + "-" + std::to_string(width) + "x" + std::to_string(height) + ".png"))
                .string()));
    }
    // A reward in flight and a toast, over the home section.
    auto home = Window(root->Section).ToggleSection({.Section = SectionType::Home});
    RunUntilDone(home);
    Window(root->UIAnimation).SpawnParticles(CurrencyType::Coins);
    auto toast = Window(root->Alert).CreateAlert("Not enough coins", S::AlertType::Red, 3);
    // The effect may still have to load its template, so the picture is taken some frames after
    // the spawn and not at once.
    Frames(60);
    EXPECT_TRUE(
        host->Screenshot((std::filesystem::path(::testing::TempDir()) /
                          ("menu-flyin-" + std::to_string(width) + "x" + std::to_string(height) + ".png"))
                             .string()));
    // Asked once at the end, so it covers the art of the four sections, the fly-in and the toast
    // together.
    EXPECT_TRUE(host->GetAssets().TakeFaults().empty());
}

// The sizes cover the shapes 2:1, 16:9 and 4:3. The name function turns a pair into text such as
// 1280x640, since test names may hold letters, digits and underscores but no other signs.
INSTANTIATE_TEST_SUITE_P(Sizes, MenuShellPictures,
                         ::testing::Values(std::pair{1280, 640}, std::pair{1280, 720}, std::pair{1024, 768}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

} // namespace
} // namespace Game::UI::Testing

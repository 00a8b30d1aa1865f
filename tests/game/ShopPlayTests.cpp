// The shop played by taps alone, through the play driver, from prepared saves: scrolling its four
// groups and jumping to them by tab and from the top bar, buying with gems (and failing to with too
// few), the out-of-energy and out-of-coins offers, and the balances kept over a restart.
#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "GameSession.h"
#include "PlayFolder.h"
#include "PlayRecords.h"
#include "playerdata/NewPlayer.h"

namespace Game::Testing {
namespace {

namespace fs = std::filesystem;
namespace pd = Shared::Entities::PlayerData;

/// Whether the tab of that name (Coins, Gems, Ammo, Resources) is drawn chosen.
bool TabChosen(const Json& look, const std::string& tab) {
    // Matches the end of the label's path, so whatever comes before Tabs does not matter. For Gems
    // it looks for "Tabs/Gems/Selected/Label", and a look without such a label means not chosen.
    const std::string chosen = "Tabs/" + tab + "/Selected/Label";
    return std::ranges::any_of(look["labels"], [&](const Json& label) {
        return label["path"].get<std::string>().ends_with(chosen);
    });
}

/// The tabs drawn chosen, in bar order.
std::vector<std::string> ChosenTabs(const Json& look) {
    // Returning a list lets a test compare it with a single name, which proves that this tab is
    // lit and that no other one is.
    std::vector<std::string> chosen;
    // The fixed order makes the result independent of the order of the labels in the look.
    for (const char* tab : {"Coins", "Gems", "Ammo", "Resources"})
        if (TabChosen(look, tab)) chosen.emplace_back(tab);
    return chosen;
}

/// Whether the button is reachable and its point lies inside a window of that width.
bool OnScreen(const Json& look, const std::string& name, int width) {
    // Only x is checked, since the row scrolls sideways. Both ends are excluded: with a width of
    // 1280, x = 1 and x = 1279 pass while 0 and 1280 do not. A missing button gives false before
    // its point is read.
    const auto button = GameSession::Button(look, name);
    return button && (*button)["x"].get<int>() > 0 && (*button)["x"].get<int>() < width;
}

// Reads the amount as 64 bits, the width in which the prepared balances are given.
std::int64_t Balance(const Json& record, const char* currency) {
    return record["Currencies"][currency].get<std::int64_t>();
}

// Each test prepares its own save, because the starting balances are what decides whether a
// purchase succeeds.
class ShopPlay : public PlayFolder {
protected:
    ShopPlay() : PlayFolder("shop") {}

    /// A player past the first run: consent given, every tutorial seen, `gems` gems and `energy`.
    static pd::PlayerData Shopper(std::int64_t gems, std::int64_t energy = 200, std::int64_t coins = 0) {
        // Energy and coins have defaults, so Shopper(0) is a player with no gems, 200 energy and
        // no coins, and Shopper(60, 0) is one with gems but no energy.
        pd::PlayerData record = pd::NewPlayerRecord();
        record.IntroCompleted = true;
        record.Stats->PrivacyPolicyAccepted = true;
        record.TutorialData = pd::Tutorial{EveryTutorial()};
        record.Currencies->Gems = gems;
        record.Currencies->Energy = energy;
        record.Currencies->Coins = coins;
        return record;
    }

    /// The shopper with the base, the general and troops 1 to 3, all at level 1 and in the deck.
    static pd::PlayerData Commander(std::int64_t gems, std::int64_t coins) {
        // Energy stands between gems and coins in Shopper, so it has to be given here to reach the
        // coins.
        return WithArmy(Shopper(gems, 200, coins), 3, 1);
    }

    // Has to come first in a session, since the taps that follow need the home screen's buttons.
    static void ReachHome(GameSession& game) {
        ASSERT_TRUE(game.StepUntil(HomeReady, StartSeconds)) << game.Look().dump() << "\n" << game.Log();
    }
    static void OpenShop(GameSession& game) {
        game.TapWhenReachable("footer_shop");
        ASSERT_TRUE(game.StepUntil(
            [](const Json& look) { return GameSession::Button(look, "shop_coins_1").has_value(); }, 10, 0.1))
            << game.Look().dump();
        // The section switch ends by asking the shop to show its start; let it land first.
        game.Do("step 0.5");
    }
    // Faults are read after quitting, so one reported while the game closes counts too. Comparing
    // with an empty list makes a failure print all of them.
    static void Finish(GameSession& game) {
        EXPECT_EQ(game.Quit(), 0);
        EXPECT_EQ(game.Faults(), std::vector<std::string>{});
    }
};

TEST_F(ShopPlay, TabsJumpToEachGroupAndFollowTheScroll) {
    GameSession::PrepareSave(DataDir(), Shopper(0));
    GameSession game(DataDir());
    ReachHome(game);
    OpenShop(game);
    Json look = game.Look();
    EXPECT_EQ(ChosenTabs(look), std::vector<std::string>{"Coins"});
    EXPECT_TRUE(OnScreen(look, "shop_coins_1", 1280));
    // Together with the first pack being visible, this shows that the row starts at its left end
    // and is wider than the window.
    EXPECT_FALSE(OnScreen(look, "shop_summonSpecial_2", 1280)) << "the last group starts off screen";

    // One tab to tap, the name it must light, and a button of its group that must come into view.
    struct Jump {
        const char* tab;
        const char* chosen;
        const char* shown;
    };
    // In bar order the jumps go from Coins to Resources, back to Gems, on to Ammo and back to
    // Coins. Each one starts from another group, so none can pass without a scroll, and the last
    // leaves the row at its start for the drags below.
    const Jump jumps[] = {{"shop_tab_resources", "Resources", "shop_summonSpecial_2"},
                          {"shop_tab_gems", "Gems", "shop_gems_2"},
                          {"shop_tab_ammo", "Ammo", "shop_energy_1"},
                          {"shop_tab_coins", "Coins", "shop_coins_1"}};
    for (const Jump& jump : jumps) {
        game.Do(std::string("tap ") + jump.tab);
        // The jump has to be done within this short step, because the look that follows does not
        // wait.
        game.Do("step 0.2");
        look = game.Look();
        EXPECT_EQ(ChosenTabs(look), std::vector<std::string>{jump.chosen}) << jump.tab;
        EXPECT_TRUE(OnScreen(look, jump.shown, 1280)) << jump.tab << ": " << look["buttons"].dump();
        // The pictures go beside the data folder and not into it, named after the lit tab so that
        // they do not overwrite each other.
        game.Do("shot " + (DataDir().parent_path() / (std::string(jump.chosen) + ".png")).string());
    }

    // Dragging the row along lights the tab of the group that comes to the middle.
    for (int drag = 0; drag < 6 && !TabChosen(game.Look(), "Resources"); ++drag) {
        // Each drag pulls the row 700 to the left. The loop stops as soon as Resources is lit and
        // gives up after six drags, so a row that does not move fails the checks below and does
        // not hang the test.
        game.Do("drag 1000 330 300 330");
        // Lets the row settle before the loop looks at the tabs again.
        game.Do("step 1");
    }
    look = game.Look();
    EXPECT_EQ(ChosenTabs(look), std::vector<std::string>{"Resources"});
    EXPECT_TRUE(OnScreen(look, "shop_summonSpecial_2", 1280));
    Finish(game);
}

TEST_F(ShopPlay, TheTopBarOpensTheShopAtItsGems) {
    GameSession::PrepareSave(DataDir(), Shopper(0));
    GameSession game(DataDir());
    ReachHome(game);
    game.TapWhenReachable("hud_gems");
    // The shop has to open first, so the lit tab is waited for and not expected right after the
    // tap.
    ASSERT_TRUE(game.StepUntil([](const Json& look) { return TabChosen(look, "Gems"); }, 10, 0.1))
        << game.Look().dump();
    const Json look = game.Look();
    EXPECT_TRUE(OnScreen(look, "shop_gems_1", 1280));
    EXPECT_EQ(ChosenTabs(look), std::vector<std::string>{"Gems"});
    Finish(game);
}

TEST_F(ShopPlay, BuysCoinsWithGemsAndIsRefusedWithTooFewAndKeepsItAfterARestart) {
    // The 7 coins show that a pack is added to the balance and does not replace it: 7 + 1000 =
    // 1007, while the gems go from 30 to 30 - 20 = 10.
    GameSession::PrepareSave(DataDir(), Shopper(30, 200, 7));
    {
        GameSession game(DataDir());
        ReachHome(game);
        OpenShop(game);
        game.Do("tap shop_coins_1");
        // The success popup is closed so that the next purchase starts from the plain shop.
        game.TapWhenReachable("purchaseSuccess_close");
        Json record = game.Record();
        EXPECT_EQ(Balance(record, "Gems"), 10) << "the pouch costs 20 gems";
        EXPECT_EQ(Balance(record, "Coins"), 1007);

        game.Do("tap shop_coins_2");
        // Gives a success popup time to appear, so that its absence means something.
        game.Do("step 0.5");
        EXPECT_FALSE(GameSession::IsOpen(game.Look(), "PurchaseSuccess"));
        record = game.Record();
        EXPECT_EQ(Balance(record, "Gems"), 10) << "90 gems cannot be paid with 10";
        EXPECT_EQ(Balance(record, "Coins"), 1007);
        const Json labels = game.Look()["labels"];
        // A search within the text, so the notice may have more words around it.
        EXPECT_TRUE(std::ranges::any_of(labels, [](const Json& label) {
            return label["text"].get<std::string>().find("Not enough currency") != std::string::npos;
        })) << labels.dump();
        Finish(game);
    }
    GameSession again(DataDir());
    ReachHome(again);
    const Json kept = again.Record();
    EXPECT_EQ(Balance(kept, "Gems"), 10);
    EXPECT_EQ(Balance(kept, "Coins"), 1007);
    Finish(again);
}

TEST_F(ShopPlay, OutOfEnergyTheOfferSellsFiftyForFiftyGemsAndTheRecordKeepsIt) {
    // With no energy the play button brings the offer. The price leaves 60 - 50 = 10 gems, and the
    // energy goes from 0 to 50.
    GameSession::PrepareSave(DataDir(), Shopper(60, 0));
    {
        GameSession game(DataDir());
        ReachHome(game);
        game.Do("tap battle_play");
        ASSERT_TRUE(game.StepUntil([](const Json& look) { return GameSession::IsOpen(look, "OutOfBullets"); },
                                   5, 0.1))
            << game.Look().dump();
        game.Do("shot " + (DataDir().parent_path() / "out-of-energy.png").string());
        game.Do("tap outOfBullets_buy");
        game.Do("step 0.2");
        EXPECT_FALSE(GameSession::IsOpen(game.Look(), "OutOfBullets"));
        Json record = game.Record();
        EXPECT_EQ(Balance(record, "Gems"), 10);
        EXPECT_EQ(Balance(record, "Energy"), 50);
        Finish(game);
    }
    GameSession again(DataDir());
    ReachHome(again);
    const Json kept = again.Record();
    EXPECT_EQ(Balance(kept, "Gems"), 10);
    // Only a lower bound after the restart, so energy gained in the meantime does not fail the
    // test. Gems are still compared exactly.
    EXPECT_GE(Balance(kept, "Energy"), 50);
    Finish(again);
}

TEST_F(ShopPlay, OutOfEnergyWithTooFewGemsTheOfferStaysOpenAndChangesNothing) {
    // One gem short of the price of 50, the closest balance that must still be refused.
    GameSession::PrepareSave(DataDir(), Shopper(49, 0));
    GameSession game(DataDir());
    ReachHome(game);
    game.Do("tap battle_play");
    ASSERT_TRUE(
        game.StepUntil([](const Json& look) { return GameSession::IsOpen(look, "OutOfBullets"); }, 5, 0.1));
    game.Do("tap outOfBullets_buy");
    game.Do("step 0.2");
    EXPECT_TRUE(GameSession::IsOpen(game.Look(), "OutOfBullets"));
    const Json record = game.Record();
    EXPECT_EQ(Balance(record, "Gems"), 49);
    EXPECT_EQ(Balance(record, "Energy"), 0);
    // After the refusal the offer must still let the player out without buying.
    game.Do("tap outOfBullets_close");
    game.Do("step 0.2");
    EXPECT_FALSE(GameSession::IsOpen(game.Look(), "OutOfBullets"));
    Finish(game);
}

TEST_F(ShopPlay, OutOfCoinsForAnUpgradeLeadsToTheCoinPacksAndBuysThere) {
    // No coins, so the upgrade cannot be paid, but 100 gems, enough for the first coin pack at 20.
    GameSession::PrepareSave(DataDir(), Commander(100, 0));
    GameSession game(DataDir());
    ReachHome(game);
    game.TapWhenReachable("footer_troops");
    // The first deck troop's card, then its upgrade, which costs coins the player does not have.
    game.TapWhenReachable("troop_section_selected_deck_unit_1", 10);
    game.TapWhenReachable("troop_section_selected_deck_unit_top_1", 5);
    ASSERT_TRUE(
        game.StepUntil([](const Json& look) { return GameSession::IsOpen(look, "UnitInfo"); }, 5, 0.1));
    game.TapWhenReachable("unitInfo_upgrade", 10);
    ASSERT_TRUE(
        game.StepUntil([](const Json& look) { return GameSession::IsOpen(look, "OutOfCoins"); }, 5, 0.1))
        << game.Look().dump();
    game.Do("shot " + (DataDir().parent_path() / "out-of-coins.png").string());
    game.Do("tap outOfCoins_toShop");
    ASSERT_TRUE(game.StepUntil(
        [](const Json& look) { return GameSession::Button(look, "shop_coins_1").has_value(); }, 5, 0.1))
        << game.Look().dump();
    // One look serves all three checks, so they describe the same moment after the shop appeared.
    const Json look = game.Look();
    EXPECT_FALSE(GameSession::IsOpen(look, "OutOfCoins"));
    EXPECT_FALSE(GameSession::IsOpen(look, "UnitInfo")) << "the troop card under it closes too";
    EXPECT_EQ(ChosenTabs(look), std::vector<std::string>{"Coins"});
    game.Do("tap shop_coins_1");
    game.TapWhenReachable("purchaseSuccess_close");
    const Json record = game.Record();
    // Exactly the pack's 1000 coins: the upgrade that led here is not bought along the way. The
    // gems go from 100 to 80.
    EXPECT_EQ(Balance(record, "Coins"), 1000);
    EXPECT_EQ(Balance(record, "Gems"), 80);
    Finish(game);
}

} // namespace
} // namespace Game::Testing

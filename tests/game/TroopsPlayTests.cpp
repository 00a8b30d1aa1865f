// The army screen played by taps alone, through the play driver, from prepared saves: deck edits,
// filters, the unit card and upgrades, and that the record keeps them over a restart.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameSession.h"
#include "PlayFolder.h"
#include "PlayRecords.h"
#include "playerdata/NewPlayer.h"

namespace Game::Testing {
namespace {

namespace fs = std::filesystem;
namespace pd = Shared::Entities::PlayerData;

pd::UnitData Unit(pd::UnitType type, std::int32_t id, std::int32_t upgrade = 1) {
    return {.Id = id, .Type = type, .Upgrade = upgrade, .UnlockedState = pd::UnitUnlockedState::Seen};
}

/// A player past every tutorial who owns the base, general 1 and troops 1 to `owned`, with troops
/// 1 to `inDeck` in deck 1 and `coins` coins.
pd::PlayerData Army(std::int32_t owned, std::int32_t inDeck, std::int64_t coins) {
    pd::PlayerData record = pd::NewPlayerRecord();
    record.IntroCompleted = true;
    record.Stats->PrivacyPolicyAccepted = true;
    record.TutorialData->Completed = EveryTutorial();
    record.Chapter = 1;
    record.Level = 3;
    record.TotalLevel = 12;
    record.Currencies->Coins = coins;
    std::vector<pd::UnitData> units{Unit(pd::UnitType::Building, 1), Unit(pd::UnitType::General, 1)};
    for (std::int32_t id = 1; id <= owned; ++id)
        units.push_back(Unit(pd::UnitType::Troop, id));
    pd::Deck& deck = record.DeckData->Decks->front();
    deck.Units = std::vector<pd::UnitData>(8);
    for (std::int32_t id = 1; id <= inDeck; ++id)
        (*deck.Units)[static_cast<std::size_t>(id - 1)] = Unit(pd::UnitType::Troop, id);
    deck.General = units[1];
    record.Units = units;
    return record;
}

bool Has(const Json& look, const std::string& name) { return GameSession::Button(look, name).has_value(); }

int Level(const Json& record, int type, int id) {
    for (const Json& unit : record["Units"])
        if (unit["Type"] == type && unit["Id"] == id) return unit["Upgrade"];
    return -1;
}

std::int64_t Coins(const Json& record) { return record["Currencies"]["Coins"]; }

class TroopsPlay : public PlayFolder {
protected:
    TroopsPlay() : PlayFolder("troops") {}

    /// Starts on the prepared record and opens the army screen.
    std::unique_ptr<GameSession> Open(const pd::PlayerData& record) {
        GameSession::PrepareSave(DataDir(), record);
        auto game = std::make_unique<GameSession>(DataDir());
        EXPECT_TRUE(
            game->StepUntil([](const Json& look) { return Has(look, "footer_troops"); }, StartSeconds))
            << game->Log();
        game->TapWhenReachable("footer_troops");
        EXPECT_TRUE(game->StepUntil(
            [](const Json& look) { return Has(look, "troop_section_selected_deck_unit_1"); }, 10, 0.1))
            << game->Look().dump();
        return game;
    }

    /// Taps a button that must be reachable now, then lets the screen settle.
    static void Tap(GameSession& game, const std::string& name) {
        game.TapWhenReachable(name, 5);
        game.Do("step 0.2");
    }
};

TEST_F(TroopsPlay, PutInTakeOutSwitchDecksAndFilterAreKeptOverARestart) {
    auto game = Open(Army(6, 3, 100));
    // Put troop 4 in: select its card, then its use button.
    Tap(*game, "troop_section_available_troop_4");
    Tap(*game, "troop_section_available_troop_bottom_4");
    EXPECT_EQ(DeckIds(game->Record()), (std::vector<int>{1, 2, 3, 4, 0, 0, 0, 0}));
    Json look = game->Look();
    EXPECT_TRUE(Has(look, "troop_section_selected_deck_unit_4"));
    EXPECT_FALSE(Has(look, "troop_section_available_troop_4"));

    // Take troop 2 out through its unit card: the later troops move up.
    Tap(*game, "troop_section_selected_deck_unit_2");
    Tap(*game, "troop_section_selected_deck_unit_top_2");
    ASSERT_TRUE(GameSession::IsOpen(game->Look(), "UnitInfo"));
    Tap(*game, "unitInfo_remove");
    EXPECT_FALSE(GameSession::IsOpen(game->Look(), "UnitInfo"));
    EXPECT_EQ(DeckIds(game->Record()), (std::vector<int>{1, 3, 4, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(Has(game->Look(), "troop_section_available_troop_2"));

    // Filters: heroes lists no troop (the only general leads the deck), all lists them again.
    Tap(*game, "troops_filter_heroes");
    look = game->Look();
    EXPECT_FALSE(Has(look, "troop_section_available_troop_2"));
    EXPECT_TRUE(Has(look, "troop_section_selected_deck_unit_1")) << "the deck still shows";
    Tap(*game, "troops_filter_troops");
    EXPECT_TRUE(Has(game->Look(), "troop_section_available_troop_5"));
    Tap(*game, "troops_filter_all");

    // Deck 2 starts empty; troop 5 goes into it and deck 1 stays as it was.
    Tap(*game, "troops_deck_2");
    Json record = game->Record();
    EXPECT_EQ(record["DeckData"]["CurrentDeck"]["Id"], 2);
    EXPECT_EQ(DeckIds(record), (std::vector<int>(8, 0)));
    Tap(*game, "troop_section_available_troop_5");
    Tap(*game, "troop_section_available_troop_bottom_5");
    EXPECT_EQ(DeckIds(game->Record()), (std::vector<int>{5, 0, 0, 0, 0, 0, 0, 0}));
    Tap(*game, "troops_deck_1");
    EXPECT_EQ(DeckIds(game->Record()), (std::vector<int>{1, 3, 4, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(game->Faults().empty()) << game->Faults().front();
    EXPECT_EQ(game->Quit(), 0);

    GameSession again(DataDir());
    ASSERT_TRUE(again.StepUntil([](const Json& look) { return Has(look, "footer_troops"); }, StartSeconds));
    record = again.Record();
    EXPECT_EQ(record["DeckData"]["CurrentDeck"]["Id"], 1);
    EXPECT_EQ(DeckIds(record), (std::vector<int>{1, 3, 4, 0, 0, 0, 0, 0}));
}

TEST_F(TroopsPlay, UsingATroopWithAFullDeckSwapsItForTheDeckTroopTappedNext) {
    auto game = Open(Army(10, 8, 0));
    Tap(*game, "troop_section_available_troop_9");
    Tap(*game, "troop_section_available_troop_bottom_9");
    Json look = game->Look();
    EXPECT_EQ(DeckIds(game->Record()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8})) << "nothing changes yet";
    EXPECT_FALSE(Has(look, "troop_section_available_troop_10")) << "the chosen troop stands alone";
    EXPECT_FALSE(Has(look, "troops_getMore"));

    Tap(*game, "troop_section_selected_deck_unit_3");
    EXPECT_EQ(DeckIds(game->Record()), (std::vector<int>{1, 2, 9, 4, 5, 6, 7, 8})) << "9 takes 3's slot";
    look = game->Look();
    EXPECT_TRUE(Has(look, "troop_section_available_troop_3"));
    EXPECT_TRUE(Has(look, "troop_section_available_troop_10"));
    EXPECT_TRUE(Has(look, "troops_getMore"));
    EXPECT_TRUE(game->Faults().empty()) << game->Faults().front();
}

TEST_F(TroopsPlay, UpgradesPayTheirPriceStopAtTheTopAndOfferCoinsWhenShort) {
    // Troop 1's level 2 costs 40 coins and the general's 60: exactly enough for both. Troop 2 is
    // at its highest level.
    pd::PlayerData record = Army(3, 3, 100);
    for (pd::UnitData& unit : *record.Units)
        if (unit.Type == pd::UnitType::Troop && unit.Id == 2) unit.Upgrade = 15;
    auto game = Open(record);

    Tap(*game, "troop_section_selected_deck_unit_1");
    Tap(*game, "troop_section_selected_deck_unit_bottom_1");
    Json now = game->Record();
    EXPECT_EQ(Level(now, 2, 1), 2);
    EXPECT_EQ(Coins(now), 60);

    // The general through its unit card, which then shows the next level's price.
    Tap(*game, "troop_section_selected_deck_unit_general_1");
    Tap(*game, "troop_section_selected_deck_unit_top_general_1");
    ASSERT_TRUE(GameSession::IsOpen(game->Look(), "UnitInfo"));
    Tap(*game, "unitInfo_upgrade");
    now = game->Record();
    EXPECT_EQ(Level(now, 3, 1), 2);
    EXPECT_EQ(Coins(now), 0);

    // No coins left: the offer opens and the level stays.
    Tap(*game, "unitInfo_upgrade");
    EXPECT_TRUE(GameSession::IsOpen(game->Look(), "OutOfCoins")) << game->Look()["open"].dump();
    EXPECT_EQ(Level(game->Record(), 3, 1), 2);
    EXPECT_EQ(game->Quit(), 0);

    // At the highest level the card offers no upgrade, and the card's own button changes nothing.
    pd::PlayerData rich = Army(3, 3, 1'000);
    for (pd::UnitData& unit : *rich.Units)
        if (unit.Type == pd::UnitType::Troop && unit.Id == 2) unit.Upgrade = 15;
    fs::remove_all(DataDir());
    game = Open(rich);
    Tap(*game, "troop_section_selected_deck_unit_2");
    Tap(*game, "troop_section_selected_deck_unit_bottom_2");
    now = game->Record();
    EXPECT_EQ(Level(now, 2, 2), 15);
    EXPECT_EQ(Coins(now), 1'000);
    Tap(*game, "troop_section_selected_deck_unit_2");
    Tap(*game, "troop_section_selected_deck_unit_top_2");
    ASSERT_TRUE(GameSession::IsOpen(game->Look(), "UnitInfo"));
    EXPECT_FALSE(Has(game->Look(), "unitInfo_upgrade"));
    EXPECT_TRUE(game->Faults().empty()) << game->Faults().front();
}

TEST_F(TroopsPlay, ABalancePastThirtyTwoBitsStillPaysAndIsKeptOverARestart) {
    constexpr std::int64_t fortune = 5'000'000'000;
    auto game = Open(Army(3, 3, fortune));
    Tap(*game, "troop_section_selected_deck_unit_3");
    Tap(*game, "troop_section_selected_deck_unit_bottom_3");
    Json now = game->Record();
    EXPECT_EQ(Level(now, 2, 3), 2);
    EXPECT_EQ(Coins(now), fortune - 40);
    EXPECT_EQ(game->Quit(), 0);

    GameSession again(DataDir());
    ASSERT_TRUE(again.StepUntil([](const Json& look) { return Has(look, "footer_troops"); }, StartSeconds));
    now = again.Record();
    EXPECT_EQ(Level(now, 2, 3), 2);
    EXPECT_EQ(Coins(now), fortune - 40);
}

/// Every label that is shown fits its box, and every button whose name starts with `prefix` can
/// be tapped.
void ExpectTidy(GameSession& game, const std::string& what, const std::string& prefix) {
    const Json look = game.Look();
    for (const Json& label : look["labels"])
        EXPECT_TRUE(label["fits"].get<bool>())
            << what << ": " << label["path"] << " \"" << label["text"] << "\"";
    for (const Json& button : look["buttons"]) {
        const std::string name = button["name"];
        if (name.starts_with(prefix)) EXPECT_TRUE(button["reachable"].get<bool>()) << what << ": " << name;
    }
}

TEST_F(TroopsPlay, AFullArmyARichPlayerAndTheLongestNameFitTheScreenAndTheCard) {
    // Every troop owned at level 9, eight in the deck, and a nine-digit balance.
    pd::PlayerData record = Army(12, 8, 987'654'321);
    for (pd::UnitData& unit : *record.Units)
        unit.Upgrade = 9;
    for (pd::UnitData& slot : *record.DeckData->Decks->front().Units)
        slot.Upgrade = 9;
    auto game = Open(record);
    ExpectTidy(*game, "screen", "troop_section_");
    game->Do("shot " + (fs::path(::testing::TempDir()) / "troops-full.png").string());

    // The Balloon Bomber has the longest name; its card shows the longest stat rows too.
    Tap(*game, "troop_section_available_troop_12");
    Tap(*game, "troop_section_available_troop_top_12");
    ASSERT_TRUE(GameSession::IsOpen(game->Look(), "UnitInfo"));
    game->Do("step 0.5");
    ExpectTidy(*game, "unit card", "unitInfo_");
    game->Do("shot " + (fs::path(::testing::TempDir()) / "troops-card.png").string());
    EXPECT_TRUE(game->Faults().empty()) << game->Faults().front();
}

} // namespace
} // namespace Game::Testing

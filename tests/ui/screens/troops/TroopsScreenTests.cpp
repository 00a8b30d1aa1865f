// The army screen from its template over the troops handler and real services: the rebuild and its
// filters, the upgrade bubble, deck edits through the cards' own buttons (which destroy the card
// they belong to), the paid upgrade that rebuilds in the middle of its rule, and the unit card.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "config/ConfigTables.h"
#include "engine/ui/Label.h"
#include "platform/net/HttpPoster.h"
#include "services/units/UnitService.h"
#include "ui/framework/atlas/SpriteAtlasRegistry.h"
#include "ui/framework/widgets/CustomButton.h"
#include "ui/framework/windows/UiHost.h"
#include "ui/handlers/OutOfOffersHandler.h"
#include "ui/handlers/TroopsHandler.h"
#include "ui/screens/PresentationComponents.h"
#include "ui/screens/UiRoot.h"
#include "ui/screens/home/HomeTesting.h"
#include "ui/screens/troops/TroopsRig.h"
#include "ui/screens/troops/TroopsWindow.h"
#include "ui/screens/troops/UnitInfo.h"

namespace Game::UI::Testing {
namespace {

namespace S = Game::Services;
namespace ST = Game::Services::Testing;
using Game::Configs::Player::UnitConfig;
using Game::Configs::Player::UnitRarity;
using Game::Configs::Player::UnitUpgradeConfig;
using Handlers::TroopsHandler;
using Shared::Simulation::Entities::Targeting;
using Windows::Troops::TroopClickResult;
using Windows::Troops::TroopFilter;
using Windows::Troops::TroopsWindow;
using Windows::Troops::UnitInfo;
using UnitType = Shared::Entities::Game::UnitType;

/// Troops 1 to 10 and generals 1 and 2, three levels each: level 2 costs 100 and level 3 costs 200.
/// Troop 1's hit speed goes from 1.2 s to 0.9 s. Troop 20 is owned in some tests but has no rows.
ST::Tables Army() {
    // The base, troop 1 and general 1 share the id 1, so a unit is identified by its type and id
    // together.
    std::vector<UnitConfig> units{{.Type = UnitType::Building, .Id = 1, .Title = "Acorn Fort"}};
    // Energy cost is ten times the id, so the unit card of troop 1 shows 10. The two targeting
    // sets give that card its "Ground" transport and its "Ground & Air" target.
    for (int id = 1; id <= 10; ++id)
        units.push_back({.Type = UnitType::Troop,
                         .Id = id,
                         .EnergyCost = 10 * id,
                         .Title = "Troop " + std::to_string(id),
                         .Description = "A troop.",
                         .Rarity = UnitRarity::Rare,
                         .TargetSelf = Targeting::Ground | Targeting::Troops,
                         .TargetAttack = Targeting::Ground | Targeting::Air | Targeting::Troops});
    for (int id = 1; id <= 2; ++id)
        units.push_back({.Type = UnitType::General, .Id = id, .Title = "General " + std::to_string(id)});
    std::vector<UnitUpgradeConfig> levels;
    const auto add = [&levels](UnitType type, int id) {
        // Level 1 costs 0 and each later level 100 more than the one before. Troop 1's cooldown is
        // 1.5 - 0.3 * level, so 1.2 and then 0.9; other units keep 15 at every level. Generals get
        // a health of 0.
        for (int level = 1; level <= 3; ++level)
            levels.push_back({.Type = type,
                              .Id = id,
                              .Upgrade = level,
                              .Cost = level == 1 ? 0 : 100 * (level - 1),
                              .MovementSpeed = 1.4,
                              .Damage = 10.0 + level,
                              .AttackRange = 4,
                              .AttackCooldown = type == UnitType::Troop && id == 1 ? 1.5 - 0.3 * level : 15,
                              .MaxHealth = type == UnitType::General ? 0 : 100.0 * level});
    };
    add(UnitType::Building, 1);
    for (int id = 1; id <= 10; ++id)
        add(UnitType::Troop, id);
    add(UnitType::General, 1);
    add(UnitType::General, 2);
    ST::Tables tables;
    tables.Set<Game::Config::UnitConfigTable>(units);
    tables.Set<Game::Config::UnitUpgradeConfigTable>(levels);
    return tables;
}

// Holds the rig and short names for its parts. A test first writes the player's record with Own,
// then calls Show to load the screen, and from there acts through cards or the handler. Results
// are read from three places that must agree: the cards on the window, the deck in the record and
// the pending telemetry events.
class TroopsScreen : public UiHostTest {
protected:
    void Register(Runtime::ContainerBuilder& builder) override {
        // The component types come first because the rig's constructor instantiates a canvas and
        // takes its UiRoot straight away.
        RegisterPresentationComponents(registry);
        rig = std::make_unique<TroopsRig>(*loop, *loader, *templates, *scene, Army(), builder);
        // These pointers lead into the rig and are good only until TearDown resets it.
        home = &rig->home;
        telemetry = &rig->telemetry;
        handler = rig->handler.get();
        root = rig->root;
        main = rig->main;
    }
    void TearDown() override {
        // The rig's services were built on the loop, loader and scene of the base fixture, so they
        // go before the base takes those down.
        rig.reset();
        UiHostTest::TearDown();
    }

    // Returns the live record, so a test that writes coins or a level here changes what the
    // handler reads next. The screen does not follow until something rebuilds it.
    ST::Records::PlayerData& Player() { return home->Player(); }

    /// The player owns the base, generals 1 and 2 and troops 1 to `owned` (plus `extra`); deck 1
    /// holds troops 1 to `inDeck` and general 1.
    void Own(int owned, int inDeck, std::int64_t coins, std::vector<ST::Records::UnitData> extra = {}) {
        // Units, deck and coins are replaced rather than added to, so a test can call this again
        // halfway through to start from another army.
        auto& record = Player();
        record.Units = std::vector{ST::Records::UnitData{.Id = 1, .Type = UnitType::Building, .Upgrade = 1},
                                   ST::General(1), ST::General(2)};
        for (int id = 1; id <= owned; ++id)
            record.Units->push_back(ST::Troop(id));
        for (const auto& unit : extra)
            record.Units->push_back(unit);
        auto& deck = record.DeckData->Decks->front();
        // Eight default entries make an empty deck, since an entry of type None counts as a free
        // slot. `inDeck` must therefore not exceed 8, as the loop below writes by index.
        deck.Units = std::vector<ST::Records::UnitData>(8);
        for (int id = 1; id <= inDeck; ++id)
            (*deck.Units)[static_cast<std::size_t>(id - 1)] = ST::Troop(id);
        deck.General = ST::General(1);
        record.Currencies->Coins = coins;
    }

    TroopsWindow& Show() {
        // The window is assigned to the root and the handler initialized before the section
        // becomes active, so that the handler is ready by the time the screen shows.
        auto load = loader->InstantiateAsync("Prefabs/Main/Troops", scene, main);
        RunUntilDone(load);
        auto* window = load.Result()->GetComponent<TroopsWindow>();
        root->AssignTroops(window);
        handler->Initialize();
        load.Result()->SetActive(true);
        // The wait ends when the first deck slot has a card, so Own must have put at least one
        // troop into the deck before this.
        EXPECT_TRUE(RunUntil([window] { return window->CurrentDeckTroops()[0] != nullptr; }))
            << ::testing::PrintToString(log.Texts(Runtime::LogLevel::Error));
        Step(2);
        return *window;
    }

    [[nodiscard]] static std::vector<int> AvailableIds(const TroopsWindow& window) {
        std::vector<int> ids;
        // The sign keeps units with the same id apart: general 2 reads as -2 and troop 2 as 2.
        for (const auto& item : window.AvailableTroops())
            ids.push_back(item->Data->UnitData.Type == UnitType::General ? -item->Data->UnitData.Id
                                                                         : item->Data->UnitData.Id);
        return ids;
    }
    [[nodiscard]] static std::vector<int> DeckIds(const TroopsWindow& window) {
        std::vector<int> ids;
        // Free slots stay in the list as 0, so the result shows positions too: three troops read
        // as 1, 2, 3 and five zeros.
        for (const auto& item : window.CurrentDeckTroops())
            ids.push_back(item ? item->Data->UnitData.Id : 0);
        return ids;
    }
    [[nodiscard]] std::vector<int> RecordDeck() {
        std::vector<int> ids;
        // Reads the saved deck, not the cards. Comparing it with DeckIds shows whether the record
        // and the screen moved together.
        for (const auto& slot : *Player().DeckData->Decks->front().Units)
            ids.push_back(slot.Type == UnitType::None ? 0 : slot.Id);
        return ids;
    }
    /// Presses a card's button as a tap does; the handler may destroy the card meanwhile.
    static void Press(const Engine::Ref<CustomButton>& button) {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(button);
        button->OnClick().Invoke();
    }
    static const Windows::Troops::TroopSelectItem& Card(const TroopsWindow& window, int id) {
        // Listed cards are searched before deck cards. The type is checked here because generals
        // are listed as well, whereas the deck slots hold troops and the general has a place of
        // its own. A rebuild destroys cards, so the reference should not be kept across a tap:
        // look the card up again.
        for (const auto& item : window.AvailableTroops())
            if (item->Data->UnitData.Id == id && item->Data->UnitData.Type == UnitType::Troop) return *item;
        for (const auto& item : window.CurrentDeckTroops())
            if (item && item->Data->UnitData.Id == id) return *item;
        throw std::runtime_error("no card of troop " + std::to_string(id));
    }
    [[nodiscard]] int Level(UnitType type, int id) {
        for (const auto& unit : *Player().Units)
            if (unit.Type == type && unit.Id == id) return unit.Upgrade;
        // -1 means the unit is not owned, which no real level can be mistaken for.
        return -1;
    }

    std::unique_ptr<TroopsRig> rig;
    HomeTesting::HomeServices* home = nullptr;
    S::Telemetry::Telemetry* telemetry = nullptr;
    TroopsHandler* handler = nullptr;
    Windows::UiRoot* root = nullptr;
    Engine::SceneObject* main = nullptr;
};

TEST_F(TroopsScreen, TheRebuildListsWhatTheFilterPassesAndNeverADeckUnit) {
    Own(5, 3, 0);
    TroopsWindow& window = Show();
    EXPECT_EQ(DeckIds(window), (std::vector<int>{1, 2, 3, 0, 0, 0, 0, 0}));
    ASSERT_NE(window.GetCurrentGeneral(), nullptr);
    EXPECT_EQ(window.GetCurrentGeneral()->Data->UnitData.Id, 1);

    struct Case {
        TroopFilter Filter;
        std::vector<int> Listed; // generals as negative ids
    };
    // Troops 1 to 3 and general 1 are in the deck, which leaves general 2 and troops 4 and 5 to be
    // listed, the general first.
    const Case cases[] = {{TroopFilter::All, {-2, 4, 5}},
                          {TroopFilter::Troops, {4, 5}},
                          {TroopFilter::Heroes, {-2}},
                          {TroopFilter::Ground, {}}};
    for (const Case& c : cases) {
        handler->OnFilter({c.Filter});
        EXPECT_EQ(AvailableIds(window), c.Listed) << static_cast<int>(c.Filter);
        EXPECT_EQ(DeckIds(window), (std::vector<int>{1, 2, 3, 0, 0, 0, 0, 0})) << "the deck still shows";
        EXPECT_NE(window.GetCurrentGeneral(), nullptr);
    }
    // The loop ended on a filter that lists nothing, so the full list is brought back before its
    // first card is read below.
    handler->OnFilter({TroopFilter::All});

    // The names the tutorial and the play driver go by.
    const auto& deckCard = Card(window, 2);
    EXPECT_EQ(deckCard.Buttons.ObjectListener->ButtonName(), "troop_section_selected_deck_unit_2");
    EXPECT_EQ(deckCard.Buttons.TopListener->ButtonName(), "troop_section_selected_deck_unit_top_2");
    EXPECT_EQ(deckCard.Buttons.BottomListener->ButtonName(), "troop_section_selected_deck_unit_bottom_2");
    EXPECT_EQ(window.AvailableTroops()[0]->Buttons.ObjectListener->ButtonName(),
              "troop_section_available_troop_general_2");
    // Troop 9 is not in the deck. The lookup answers with null and a log entry instead of failing.
    EXPECT_EQ(window.GetTutorialDeckUnit(9), nullptr);
    EXPECT_TRUE(log.Contains("Couldn't find deck unit 9"));
    EXPECT_TRUE(host->GetAssets().TakeFaults().empty());
}

TEST_F(TroopsScreen, EveryTroopCardShowsItsOwnWeaponAndAGeneralsCardNone) {
    Own(5, 3, 0);
    TroopsWindow& window = Show();
    // An empty name covers three cases: no image, an image hidden by itself or by a parent, and a
    // sprite that has not arrived yet.
    const auto weapon = [&](int id) -> std::string {
        const Engine::Ref<Engine::Image>& image = Card(window, id).WeaponImage;
        if (!image || !image->Owner().ActiveInHierarchy() || !image->GetSprite()) return "";
        return image->GetSprite()->Name;
    };
    // Sprites come in over several frames, so the test waits for the listed card of troop 5 before
    // it compares the others at once.
    EXPECT_TRUE(RunUntil([&] { return weapon(5) == "weapon_5"; })) << weapon(5);
    for (const int id : {1, 2, 3, 4})
        EXPECT_EQ(weapon(id), "weapon_" + std::to_string(id)) << "troop " << id;
    const Windows::Troops::TroopSelectItem* general = window.GetCurrentGeneral();
    ASSERT_NE(general, nullptr);
    EXPECT_TRUE(!general->WeaponImage || !general->WeaponImage->Owner().ActiveInHierarchy());
}

TEST_F(TroopsScreen, TheUpgradeBubbleNeedsOneAffordableUpgradeBeforeLevelTenAndThreeFromThenOn) {
    struct Case {
        const char* Name;
        std::int32_t TotalLevel;
        std::int64_t Coins;
        TroopFilter Filter;
        bool Bubble;
    };
    // At 100 coins every unit's level 2 is affordable: 3 deck troops, the general, 2 listed troops
    // and general 2. At 99 none is.
    const Case cases[] = {{"one is enough below ten", 9, 100, TroopFilter::Heroes, true},
                          {"none affordable", 9, 99, TroopFilter::All, false},
                          {"three from ten on", 10, 100, TroopFilter::All, true}};
    Own(5, 3, 0);
    TroopsWindow& window = Show();
    for (const Case& c : cases) {
        // The record is changed behind the screen's back, and the filter call then makes the
        // handler count again.
        Player().TotalLevel = c.TotalLevel;
        Player().Currencies->Coins = c.Coins;
        handler->OnFilter({c.Filter});
        EXPECT_EQ(home->bubbles.GetTroopUpgradeNotificationBubble(S::Menu::SectionType::Troops), c.Bubble)
            << c.Name;
    }
    // From ten on, with troop 1 and general 1 in the deck and general 2 listed: the third
    // upgrade counts only while the filter shows general 2.
    Own(1, 1, 100);
    // Each upgrade is held against the whole balance on its own, so 100 coins make three upgrades
    // of 100 each affordable. With the troops filter only troop 1 and general 1 count, which is
    // two and too few; showing general 2 makes three.
    Player().TotalLevel = 10;
    handler->OnFilter({TroopFilter::Troops});
    EXPECT_EQ(AvailableIds(window), (std::vector<int>{}));
    EXPECT_FALSE(home->bubbles.GetTroopUpgradeNotificationBubble(S::Menu::SectionType::Troops));
    handler->OnFilter({TroopFilter::All});
    EXPECT_TRUE(home->bubbles.GetTroopUpgradeNotificationBubble(S::Menu::SectionType::Troops));
}

TEST_F(TroopsScreen, UsingAndRemovingThroughTheCardsButtonsEditsTheDeck) {
    Own(5, 3, 0);
    TroopsWindow& window = Show();
    // Select troop 4, then its bottom button puts it in: both taps rebuild the screen.
    Press(Card(window, 4).Buttons.ObjectListener);
    // The card is looked up anew because the first tap has already replaced it.
    EXPECT_TRUE(Card(window, 4).Data->Highlighted);
    Press(Card(window, 4).Buttons.BottomListener);
    Step(2);
    // Troop 4 goes into the first free slot, the fourth, and leaves the list below.
    EXPECT_EQ(RecordDeck(), (std::vector<int>{1, 2, 3, 4, 0, 0, 0, 0}));
    EXPECT_EQ(DeckIds(window), (std::vector<int>{1, 2, 3, 4, 0, 0, 0, 0}));
    EXPECT_EQ(AvailableIds(window), (std::vector<int>{-2, 5}));

    // The unit card's remove button takes troop 2 out.
    handler->OnTroopClicked({TroopClickResult::Remove, Card(window, 2).Data});
    Step(2);
    // Removing closes the gap: troops 3 and 4 move up one slot and the free slots stay at the end.
    EXPECT_EQ(RecordDeck(), (std::vector<int>{1, 3, 4, 0, 0, 0, 0, 0}));
    EXPECT_EQ(AvailableIds(window), (std::vector<int>{-2, 2, 5}));
    const std::string events = telemetry->PendingEvents();
    EXPECT_NE(events.find("troop_selected"), std::string::npos);
    EXPECT_NE(events.find("troop_removed"), std::string::npos);

    // A second tap on the selected card unselects it.
    Press(Card(window, 5).Buttons.ObjectListener);
    Press(Card(window, 5).Buttons.ObjectListener);
    // The selection is gone from the handler as well as from the card, so a later tap starts
    // afresh.
    EXPECT_EQ(handler->CurrentSelectedTroop(), nullptr);
    EXPECT_FALSE(Card(window, 5).Data->Highlighted);

    // General 2 takes general 1's place; general 1 goes back to the list.
    handler->OnTroopClicked({TroopClickResult::Use, window.AvailableTroops()[0]->Data});
    // The same click result that puts a troop into a slot replaces the general, since there is
    // only one place for a general.
    Step(2);
    EXPECT_EQ(Player().DeckData->Decks->front().General.Id, 2);
    EXPECT_EQ(window.GetCurrentGeneral()->Data->UnitData.Id, 2);
    EXPECT_EQ(AvailableIds(window), (std::vector<int>{-1, 2, 5}));
    // Counts task failures that nobody looked at, so an edit that failed in the background would
    // show here.
    EXPECT_EQ(Runtime::UnobservedFailures::Count(), 0U);
}

TEST_F(TroopsScreen, AFullDeckSwapsTheChosenTroopForTheDeckCardTappedNext) {
    // Eight deck troops leave no free slot, which is what turns "use" into a swap.
    Own(10, 8, 0, {ST::Troop(20)});
    TroopsWindow& window = Show();
    EXPECT_EQ(AvailableIds(window), (std::vector<int>{-2, 9, 10})) << "troop 20 has no rows: never listed";

    Press(Card(window, 9).Buttons.ObjectListener);
    Press(Card(window, 9).Buttons.BottomListener);
    // With the deck full, the bottom button changes nothing yet. It opens the choice of a slot and
    // hides the list, with troop 9 shown as the chosen card.
    EXPECT_TRUE(handler->SelectingDeckSlot());
    ASSERT_NE(window.SelectedCard(), nullptr);
    EXPECT_EQ(window.SelectedCard()->Data->UnitData.Id, 9);
    EXPECT_FALSE(window.TroopAvailableArea->ActiveSelf());
    EXPECT_FALSE(window.GetMoreTroopsButtonObject->ActiveSelf());
    EXPECT_EQ(telemetry->PendingEvents().find("troop_selected"), std::string::npos) << "nothing was put in";

    // The deselect area keeps the choice; a card not in the deck closes it and keeps the troop.
    handler->TryDeselectActiveTroop();
    EXPECT_TRUE(handler->SelectingDeckSlot());
    Press(Card(window, 10).Buttons.ObjectListener);
    EXPECT_FALSE(handler->SelectingDeckSlot());
    ASSERT_NE(handler->CurrentSelectedTroop(), nullptr);
    // Tapping troop 10 ends the choice but does not select troop 10: troop 9 is still the selected
    // one and the deck is untouched.
    EXPECT_EQ(handler->CurrentSelectedTroop()->UnitData.Id, 9);
    EXPECT_TRUE(window.TroopAvailableArea->ActiveSelf());
    EXPECT_EQ(RecordDeck(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    // Again, and this time a deck card: troop 9 takes troop 2's slot, the others stay where they are.
    Press(Card(window, 9).Buttons.ObjectListener);
    Press(Card(window, 9).Buttons.BottomListener);
    // Without an open choice the next tap would merely select troop 2, so the test stops here if
    // it is not open.
    ASSERT_TRUE(handler->SelectingDeckSlot());
    Press(Card(window, 2).Buttons.ObjectListener);
    Step(2);
    EXPECT_FALSE(handler->SelectingDeckSlot());
    // Only the second slot changes, from 2 to 9. Unlike a removal, a swap moves no other card, and
    // troop 2 returns to the list.
    EXPECT_EQ(RecordDeck(), (std::vector<int>{1, 9, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(DeckIds(window), (std::vector<int>{1, 9, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(AvailableIds(window), (std::vector<int>{-2, 2, 10}));
    EXPECT_NE(telemetry->PendingEvents().find("troop_removed"), std::string::npos);
    EXPECT_NE(telemetry->PendingEvents().find("troop_selected"), std::string::npos);
    EXPECT_EQ(Runtime::UnobservedFailures::Count(), 0U);
}

TEST_F(TroopsScreen, MovingAnAvailableCardAgainLeavesTheDeckSlotOfItsIndexAlone) {
    Own(5, 3, 0);
    TroopsWindow& window = Show();
    // Troop 5 is listed second, at index 2 (general 2, troop 4, troop 5): the same index as the
    // deck slot of troop 3. Announcing it again moves its card to the end of the list.
    const auto data = Card(window, 5).Data;
    // Both areas number their cards from 0, so an index alone does not say which area is meant.
    // Were the old place cleared by index only, the card of troop 3 would vanish from deck slot 2.
    ASSERT_EQ(data->Index, 2);
    window.AddTroopToAvailableArea(data, {TroopFilter::All}, 0);
    EXPECT_EQ(DeckIds(window), (std::vector<int>{1, 2, 3, 0, 0, 0, 0, 0}));
    // Troop 5 was last already, so moving it to the end keeps the order, and it must not appear
    // twice.
    EXPECT_EQ(AvailableIds(window), (std::vector<int>{-2, 4, 5}));
}

TEST_F(TroopsScreen, APaidUpgradeRebuildsInsideItsRuleAndTheNewCardShowsTheNewLevel) {
    // 100 coins are exactly the price of level 2, the smallest balance that can pay.
    Own(3, 3, 100);
    TroopsWindow& window = Show();
    Press(Card(window, 1).Buttons.ObjectListener);
    // On a deck card the bottom button buys the upgrade, while on a listed card it puts the troop
    // into the deck.
    Press(Card(window, 1).Buttons.BottomListener);
    Step(2);
    EXPECT_EQ(Level(UnitType::Troop, 1), 2);
    EXPECT_EQ(Player().Currencies->Coins, 0) << "exactly the price";
    // The upgrade has rebuilt the screen, so this is a new card. It shows 200 as the price of
    // level 3, and its level-up mark is off because the balance is 0.
    const auto& card = Card(window, 1);
    EXPECT_EQ(card.LevelText->Text(), "Level 2");
    EXPECT_EQ(card.UpgradeCost->Text(), "200");
    EXPECT_FALSE(card.LevelUpAvailable->ActiveSelf());
    // One message for one upgrade: the rebuild in the middle must not announce it a second time.
    ASSERT_EQ(rig->upgraded.Messages.size(), 1U);
    EXPECT_EQ(rig->upgraded.Messages[0].Config->Upgrade, 2);
    EXPECT_NE(telemetry->PendingEvents().find("troop_upgraded"), std::string::npos);

    // One coin short: nothing is paid and the level stays.
    Player().Currencies->Coins = 199;
    // The result tells whether the upgrade went through. 199 coins against a price of 200 give
    // false.
    EXPECT_FALSE(handler->TroopUpgradeClicked(Card(window, 1).Data, false));
    EXPECT_EQ(Level(UnitType::Troop, 1), 2);
    EXPECT_EQ(Player().Currencies->Coins, 199);
    // A balance far past 32 bits pays like any other.
    Player().Currencies->Coins = 5'000'000'000;
    // 5,000,000,000 is above the 4,294,967,295 that 32 unsigned bits can hold, so a narrowed
    // balance would give a wrong remainder. This purchase takes troop 1 to level 3.
    EXPECT_TRUE(handler->TroopUpgradeClicked(Card(window, 1).Data, false));
    EXPECT_EQ(Player().Currencies->Coins, 5'000'000'000 - 200);
    // At the highest level nothing happens.
    EXPECT_FALSE(handler->TroopUpgradeClicked(Card(window, 1).Data, false));
    // A cost of 0 marks the last level, where there is nothing more to buy.
    EXPECT_EQ(Card(window, 1).Data->UpgradeCost, 0);
    // The general and the base send their own keys; a downgrade goes back to level 1.
    EXPECT_TRUE(handler->TroopUpgradeClicked(window.GetCurrentGeneral()->Data, false));
    // The base is neither listed nor in a deck slot, so its data is made by hand to match the unit
    // that Own recorded.
    auto base = std::make_shared<Windows::Troops::TroopSelectData>(
        ST::Records::UnitData{.Id = 1, .Type = UnitType::Building, .Upgrade = 1},
        Windows::Troops::TroopSelectLocation::None, nullptr, 100);
    EXPECT_TRUE(handler->TroopUpgradeClicked(base, false));
    EXPECT_NE(telemetry->PendingEvents().find("hero_upgrade"), std::string::npos);
    EXPECT_NE(telemetry->PendingEvents().find("mobile_base_upgrade"), std::string::npos);
    EXPECT_TRUE(handler->TroopDowngradeClicked(Card(window, 1).Data));
    // The downgrade goes from level 3 to 1 in one step, and the price of level 2, 100, is offered
    // again.
    EXPECT_EQ(Level(UnitType::Troop, 1), 1);
    EXPECT_EQ(Card(window, 1).Data->UpgradeCost, 100);
}

TEST_F(TroopsScreen, TheUnitCardShowsTheNextLevelsGainsAndOpensOnlyForAUnitWithRows) {
    Own(3, 3, 100, {ST::Troop(20)});
    TroopsWindow& window = Show();
    auto open = handler->OpenTroopInfo(UnitType::Troop, 1, Card(window, 1).Data, UnitInfo::OpenType::None);
    RunUntilDone(open);
    Step(3);
    ASSERT_EQ(home->popups.Opened, 1);
    // This gives the window that the handler has just filled. The same window and its rows are
    // read again after the later summon opening.
    auto card = root->UnitInfo.GetAsync();
    RunUntilDone(card);
    const UnitInfo& info = *card.Result();
    EXPECT_EQ(info.Title->Text(), "Troop 1");
    EXPECT_EQ(info.Coins->Text(), "100");
    EXPECT_EQ(info.Level->Text(), "Level 1");
    EXPECT_EQ(info.Rarity->Text(), "Rare");
    EXPECT_EQ(info.UpgradeCost->Text(), "100");
    EXPECT_TRUE(info.Upgrade->Owner().ActiveSelf());
    EXPECT_TRUE(info.Remove->Owner().ActiveSelf()) << "a deck card can leave the deck";
    EXPECT_FALSE(info.Use->Owner().ActiveSelf());
    EXPECT_TRUE(info.Frames[1]->ActiveSelf());
    // Rows: health, damage, hit speed, range, speed, transport, target, cost.
    const auto& rows = info.Stats->StatItems;
    EXPECT_EQ(rows[2]->Title->Text(), "Hit Speed");
    EXPECT_EQ(rows[2]->Amount->Text(), "1.2s");
    // Level 2 brings the cooldown from 1.2 to 0.9. The change is shown as -0.3 in the colour of a
    // gain, because a shorter hit speed is better.
    EXPECT_EQ(rows[2]->AdditionalAmount->Text(), "<color=#3F9A32>-0.3</color>");
    EXPECT_EQ(rows[5]->Amount->Text(), "Ground");
    EXPECT_EQ(rows[6]->Amount->Text(), "Ground & Air");
    EXPECT_EQ(rows[7]->Amount->Text(), "10");
    // Energy cost belongs to the unit and not to its levels, so an upgrade cannot change it and
    // the row shows no gain.
    EXPECT_FALSE(rows[7]->AdditionalAmount->Owner().ActiveSelf());

    // Troop 20 is owned but has no rows: no card, and the log says why; a unit not owned opens
    // nothing either.
    auto missing = handler->OpenTroopInfo(UnitType::Troop, 20, nullptr, UnitInfo::OpenType::None);
    // No card data is passed, so the handler has to find the unit by type and id. Both calls must
    // finish without opening a popup, which leaves the count at 1.
    RunUntilDone(missing);
    auto stranger = handler->OpenTroopInfo(UnitType::Troop, 6, nullptr, UnitInfo::OpenType::None);
    RunUntilDone(stranger);
    EXPECT_EQ(home->popups.Opened, 1);
    EXPECT_TRUE(log.Contains("The unit card of Troop 20 at level 1 was not opened"));

    // After a summon with a full deck: claim only.
    auto claim = handler->OpenTroopInfo(UnitType::General, 2, nullptr, UnitInfo::OpenType::SummonClaim);
    RunUntilDone(claim);
    // In this mode claiming is the only way on: the close, upgrade and use buttons are all hidden.
    EXPECT_TRUE(info.Claim->Owner().ActiveSelf());
    EXPECT_FALSE(info.Close->Owner().ActiveSelf());
    EXPECT_FALSE(info.Upgrade->Owner().ActiveSelf());
    EXPECT_FALSE(info.Use->Owner().ActiveSelf());
    EXPECT_EQ(info.Rarity->Text(), "Hero");
    // The cooldown was the third row for a troop and is the second here, so row positions depend
    // on the unit.
    EXPECT_EQ(rows[1]->Title->Text(), "Downtime") << "a general's cooldown is its downtime";
    EXPECT_EQ(UnitInfo::BackgroundKey(*info.Data()), "hero");
}

TEST(TroopsTexts, RaritiesStatTextsAndNumbers) {
    // A rarity of None falls back to "Common" and a value outside the enum gives an empty title. A
    // building is called "Hero" whatever its rarity.
    EXPECT_EQ(TroopsHandler::GetRarityTitle(UnitRarity::None, UnitType::Troop), "Common");
    EXPECT_EQ(TroopsHandler::GetRarityTitle(UnitRarity::SuperRare, UnitType::Troop), "Super Rare");
    EXPECT_EQ(TroopsHandler::GetRarityTitle(static_cast<UnitRarity>(9), UnitType::Troop), "");
    EXPECT_EQ(TroopsHandler::GetRarityTitle(UnitRarity::Legendary, UnitType::Building), "Hero");
    using Windows::Troops::StatsPanelView;
    using Windows::Troops::StatType;
    struct Case {
        StatType Type;
        double Amount;
        Targeting Targets;
        const char* Text;
    };
    // Number rows use Amount, the transport and target rows only Targets. 1.2 - 0.9 is slightly
    // less than 0.3 in binary, so that row needs rounding. With both flags set, transport says
    // "Air" while target names both; a target that is neither ground nor air gives no text.
    const Case cases[] = {{StatType::HitSpeed, 2, Targeting::None, "2s"},
                          {StatType::Refill, 1.5, Targeting::None, "1.5/sec"},
                          {StatType::Health, 1.2 - 0.9, Targeting::None, "0.3"},
                          {StatType::Damage, 100, Targeting::None, "100"},
                          {StatType::Transport, 0, Targeting::Air | Targeting::Ground, "Air"},
                          {StatType::Target, 0, Targeting::Ground | Targeting::Building, "Ground"},
                          {StatType::Target, 0, Targeting::Air | Targeting::Ground, "Ground & Air"},
                          {StatType::Target, 0, Targeting::Building, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(StatsPanelView::GetAmountText(c.Type, c.Amount, c.Targets), c.Text) << c.Text;
    // The gain is passed as a positive 0.5 and printed with a minus, since hit speed improves by
    // falling. Range below keeps its plus.
    EXPECT_EQ(StatsPanelView::GetAdditionalAmountText(StatType::HitSpeed, 2.0 - 1.5),
              "<color=#3F9A32>-0.5</color>");
    EXPECT_EQ(StatsPanelView::GetAdditionalAmountText(StatType::Range, 0.25), "<color=#3F9A32>+0.25</color>");
    EXPECT_EQ(StatsPanelView::GetStatsTitle(StatType::EnergyAmount), "Max capacity");
    EXPECT_EQ(StatsPanelView::GetStatsTitle(static_cast<StatType>(40)), "");
    StatsPanelView panel;
    // Each row is 65 narrower than the one before, and the pattern starts over after four: row 3
    // is 770 - 3 * 65 = 575 and row 4 is 770 again.
    const float widths[] = {770, 705, 640, 575, 770};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(panel.RowWidth(i), widths[i]);
}

} // namespace
} // namespace Game::UI::Testing

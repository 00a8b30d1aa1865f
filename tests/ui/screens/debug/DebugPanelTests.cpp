// The developer panel as the game builds it from its template, over a real record, wallet,
// configuration and tutorial director, with the battle, the handlers and the save recorded: what
// each control's event changes, which numbers it takes, when it saves and when it hides itself.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/MessageBroker.h"
#include "ui/framework/windows/UiHost.h"
#include "ui/screens/PresentationComponents.h"
#include "ui/screens/debug/DebugButton.h"
#include "ui/screens/debug/DebugComponents.h"
#include "ui/screens/debug/DebugWindow.h"
#include "ui/screens/debug/TestWindows.h"
#include "ui/screens/home/HomeTesting.h"

namespace Game::UI::Testing {
namespace {

namespace ST = Game::Services::Testing;
namespace pd = Shared::Entities::PlayerData;
using Windows::Debug::CoinsAddWindow;
using Windows::Debug::DebugButton;
using Windows::Debug::DebugPanelSettings;
using Windows::Debug::DebugWindow;
using Windows::Debug::IDebugPanelTargets;
using UnitType = Shared::Entities::Game::UnitType;

/// Writes down every call, one line each.
class RecordingTargets final : public IDebugPanelTargets {
public:
    // Records the index and team exactly as the command carries them, so the conversion from slot
    // to index is visible in the text.
    void SpawnUnit(Shared::Simulation::Commands::SpawnUnitCommand command) override {
        Calls.push_back("spawn " + std::to_string(command.Index) + " team " +
                        std::to_string(static_cast<int>(command.Team)));
    }
    void SetEnemySpawning(bool spawn) override {
        Calls.push_back(std::string("enemy ") + (spawn ? "on" : "off"));
    }
    void PlayLevelFinished(Shared::Entities::Game::LocationId location) override {
        Calls.push_back("finished " + std::to_string(location.Chapter) + "-" +
                        std::to_string(location.Level));
    }
    void SetUnitUpgradeButtons(bool shown) override {
        Calls.push_back(std::string("upgrade ") + (shown ? "on" : "off"));
    }
    // Saves go into the same list as the other calls, which lets a test check that a save came
    // after the action and not before it.
    void SaveLocal() override { Calls.emplace_back("save"); }
    void DeletePlayer() override { Calls.emplace_back("delete"); }
    void ConnectWallet() override { Calls.emplace_back("connect"); }
    void DisconnectWallet() override { Calls.emplace_back("disconnect"); }
    std::vector<std::string> Calls;
};

// Id 1 is used by a building, a troop and a general, so code that looks up a unit by id alone
// would pick the wrong one. The three troops and two generals are what unlocking chooses from. The
// order of the level rows gives the total level: 1-1 is 1, 1-2 is 2 and 2-1 is 3.
ST::Tables Content() {
    ST::Tables tables;
    tables.Set<Game::Config::UnitConfigTable>({{.Type = UnitType::Building, .Id = 1},
                                               {.Type = UnitType::Troop, .Id = 1},
                                               {.Type = UnitType::Troop, .Id = 2},
                                               {.Type = UnitType::Troop, .Id = 3},
                                               {.Type = UnitType::General, .Id = 1},
                                               {.Type = UnitType::General, .Id = 2}});
    tables.Set<Game::Config::LevelConfigTable>(
        {{.Chapter = 1, .Level = 1}, {.Chapter = 1, .Level = 2}, {.Chapter = 2, .Level = 1}});
    tables.Set<Game::Config::TutorialConfigTable>({ST::Script("tutorial_summon", 2)});
    return tables;
}

// Holds the services and recorders the panel is wired to. Player() and the service checks read the
// same objects the panel changes, so a test sees an edit without any saving or loading.
class DebugPanelTest : public UiHostTest {
protected:
    void Register(Runtime::ContainerBuilder& builder) override {
        RegisterPresentationComponents(registry);
        Windows::Debug::RegisterDebugComponents(registry);
        // Created here and not in a later set-up step, because the registrations below refer to
        // its members. The component types are registered first so that the templates can name
        // them.
        home = std::make_unique<HomeTesting::HomeServices>(*loop, Content());
        builder.RegisterInstance(home->store);
        builder.RegisterInstance(home->config);
        builder.RegisterInstance(home->wallet);
        builder.RegisterInstance(home->tutorial);
        builder.RegisterInstance(targets).As<IDebugPanelTargets>();
        builder.RegisterInstance(settings);
        builder.RegisterInstance(added.Broker).As<Runtime::IPublisher<CoinsAddWindow::AddCoins>>();
        builder.RegisterInstance(closed.Broker).As<Runtime::IPublisher<CoinsAddWindow::Close>>();
    }

    /// The game's panel under a canvas, opened by its toggle.
    void Open() {
        auto& canvas = templates->InstantiateText(
            "name: Main\nrect: {stretch: true}\ncomponents: [{Canvas: {}}]\n", "Main.yaml", *scene);
        // The panel is hung under a canvas made just before it. `root` stays null until this runs,
        // so a test must call Open before using Panel, Well or any control.
        root = &templates->Instantiate("Prefabs/Main/DebugPanel", *scene, &canvas);
        Step();
        ASSERT_FALSE(Panel().ActiveSelf()) << "the panel starts closed";
        // The toggling component sits on the root and not on the panel, so it can be reached while
        // the panel is inactive.
        root->GetComponent<DebugButton>()->ToggleDebug();
        Step();
        ASSERT_TRUE(Panel().ActiveSelf());
    }
    void Step() { host->RunFrame(0.01F, false); }

    Engine::SceneObject& Panel() const { return *root->Find("Panel"); }
    Engine::SceneObject& Well() const { return *root->Find("Panel/Board/Well"); }
    DebugWindow& Window() const { return *Panel().GetComponent<DebugWindow>(); }

    template <class T>
    T& Control(const std::string& path) const {
        // Paths start at the well inside the board, not at the root. A control outside the well is
        // reached by climbing, as in "../Close".
        Engine::SceneObject* found = Well().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found->GetComponent<T>();
    }
    /// Writes `text` into a field as typing does, one character after another.
    void Type(const std::string& path, const std::string& text) const {
        auto& field = Control<Engine::InputField>(path);
        // Typing "120" sets "1", "12" and "120" in turn, so the panel reacts to each stage. The
        // count starts at one character, which means an empty text sets nothing and cannot clear a
        // field.
        for (std::size_t i = 1; i <= text.size(); ++i)
            field.SetText(text.substr(0, i));
    }
    // Fires the button's event directly, without a pointer or a raycast, so it works whatever lies
    // over the button.
    void Click(const std::string& path) const { Control<Engine::Button>(path).Clicked.Invoke(); }

    pd::PlayerData& Player() const { return home->Player(); }
    // Counts by type alone, so generals and buildings are left out. The unit list must be present,
    // since it is read without a check.
    [[nodiscard]] int OwnedTroops() const {
        return static_cast<int>(std::ranges::count_if(
            *Player().Units, [](const pd::UnitData& unit) { return unit.Type == UnitType::Troop; }));
    }

    std::unique_ptr<HomeTesting::HomeServices> home;
    RecordingTargets targets;
    // Registered as an instance, so a test can change a setting and then create another panel to
    // see its effect.
    DebugPanelSettings settings;
    ST::Recorded<CoinsAddWindow::AddCoins> added;
    ST::Recorded<CoinsAddWindow::Close> closed;
    Engine::SceneObject* root = nullptr;
};

TEST(DebugPanelNumbers, TakeOnlyWholeSigned32BitNumbersWrittenInFull) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> number;
    };
    // Both ends of the signed 32-bit range are accepted and one past the upper end is not. Spaces,
    // a leading plus, a fraction, a hex prefix or trailing letters make the whole text invalid;
    // nothing is cut down to the part that would parse. An empty result differs from 0, which is a
    // real number here.
    const Case cases[] = {
        {"120", 120},
        {"-5", -5},
        {"0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", {}},
        {"12a", {}},
        {"", {}},
        {" 5", {}},
        {"5 ", {}},
        {"+5", {}},
        {"1.5", {}},
        {"-", {}},
        {"0x10", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DebugWindow::ParseNumber(c.text), c.number) << "'" << c.text << "'";
}

TEST_F(DebugPanelTest, EachBalanceFieldSetsItsBalanceDirectlyAsItIsTyped) {
    Open();
    // Every balance begins at 50, a value no case types, so a field that writes nothing or writes
    // to the wrong balance cannot pass by chance.
    Player().Currencies = pd::Currencies{
        .Coins = 50, .Cups = 50, .Gems = 50, .SummonRegular = 50, .SummonSpecial = 50, .Energy = 50};
    Player().TotalLevel = 4;
    struct Case {
        const char* field;
        // A pointer to the member lets one loop check each field against its own balance.
        std::int64_t pd::Currencies::*balance;
    };
    const Case cases[] = {
        {"Balances/Coins/debug_coins", &pd::Currencies::Coins},
        {"Balances/Cups/debug_cups", &pd::Currencies::Cups},
        {"Balances/Gems/debug_gems", &pd::Currencies::Gems},
        {"Balances/Energy/debug_energy", &pd::Currencies::Energy},
        {"Balances/SummonRegular/debug_summonRegular", &pd::Currencies::SummonRegular},
        {"Balances/SummonSpecial/debug_summonSpecial", &pd::Currencies::SummonSpecial},
    };
    for (const Case& c : cases) {
        // "12a": "1" and "12" are taken, the "a" is not.
        Type(c.field, "12a");
        EXPECT_EQ(Player().Currencies.value().*c.balance, 12) << c.field;
        Type(c.field, "120");
        EXPECT_EQ(Player().Currencies.value().*c.balance, 120) << c.field;
        // One digit more than 32 bits hold keeps the last number that fitted.
        Type(c.field, "99999999999");
        // The text is eleven nines typed one by one. Nine of them, 999999999, still fit in 32
        // bits; the tenth makes 9999999999, above 2147483647, so it and the eleventh are ignored
        // and the earlier value stays.
        EXPECT_EQ(Player().Currencies.value().*c.balance, 999999999) << c.field;
    }
    // The lone "-" typed first is not a number and is skipped, then "-7" is taken. Negative totals
    // are accepted as typed.
    Type("Balances/TotalLevel/debug_totalLevel", "-7");
    EXPECT_EQ(Player().TotalLevel, -7);
    Type("Balances/TotalLevel/debug_totalLevel", "x");
    EXPECT_EQ(Player().TotalLevel, -7);
    EXPECT_TRUE(home->changes.Messages.empty()) << "the panel does not go through the wallet";
    EXPECT_TRUE(targets.Calls.empty()) << "typing saves nothing";
    EXPECT_TRUE(Panel().ActiveSelf());
}

TEST_F(DebugPanelTest, SelectingALevelMovesTheCampaignAndCountsTheTotalLevelWhenTheLevelExists) {
    Open();
    struct Case {
        const char* chapter;
        const char* level;
        std::int32_t wantChapter, wantLevel, wantTotal;
        bool applies;
    };
    // The cases run on one player without a reset, so each expectation builds on the row before
    // it. 2-1 is the third level row and gives total 3, and 1-2 gives 2. 7-9 still moves the
    // chapter and level but keeps that 2. The last two rows then find 7-9 unchanged.
    const Case cases[] = {
        {"2", "1", 2, 1, 3, true},  {"1", "2", 1, 2, 2, true},
        {"7", "9", 7, 9, 2, true},  // no such row: the total level stays
        {"x", "1", 7, 9, 2, false}, // not a number: nothing changes
        {"1", "", 7, 9, 2, false},
    };
    for (const Case& c : cases) {
        // Set again for every case, so that a reset to 0 shows the selection was applied and a
        // remaining 5 shows it was refused. The unknown level 7-9 resets it too.
        Player().Stats->AttemptsToBeatCurrentCampaignLevel = 5;
        Control<Engine::InputField>("Campaign/Level/debug_levelChapter").SetText(c.chapter);
        Control<Engine::InputField>("Campaign/Level/debug_levelLevel").SetText(c.level);
        Click("Campaign/Level/Go");
        // Both fields must parse before anything is written. With "x" and "1" the valid level is
        // not applied by itself, so chapter and level change together or not at all.
        EXPECT_EQ(Player().Chapter, c.wantChapter) << c.chapter << "-" << c.level;
        EXPECT_EQ(Player().Level, c.wantLevel) << c.chapter << "-" << c.level;
        EXPECT_EQ(Player().TotalLevel, c.wantTotal) << c.chapter << "-" << c.level;
        EXPECT_EQ(Player().Stats->AttemptsToBeatCurrentCampaignLevel, c.applies ? 0 : 5)
            << c.chapter << "-" << c.level;
    }
    // Moving the campaign neither saves nor hides the panel, unlike the level-finished sequence,
    // which hides it.
    EXPECT_TRUE(targets.Calls.empty());
    EXPECT_TRUE(Panel().ActiveSelf());
}

TEST_F(DebugPanelTest, TheLevelFinishedSequenceStartsForTheTypedLevelAndThePanelHides) {
    Open();
    Control<Engine::InputField>("Campaign/LevelAnimation/debug_animationChapter").SetText("1");
    // "1x" begins with a digit but is not a number as a whole, so the button starts nothing and
    // the panel stays for a correction.
    Control<Engine::InputField>("Campaign/LevelAnimation/debug_animationLevel").SetText("1x");
    Click("Campaign/LevelAnimation/Go");
    EXPECT_TRUE(targets.Calls.empty());
    EXPECT_TRUE(Panel().ActiveSelf()) << "a level that is not a number starts nothing";

    // Only the level is corrected. The chapter field still holds the 1 from before, and the pair
    // is read when the button is pressed.
    Control<Engine::InputField>("Campaign/LevelAnimation/debug_animationLevel").SetText("2");
    Click("Campaign/LevelAnimation/Go");
    EXPECT_EQ(targets.Calls, std::vector<std::string>{"finished 1-2"});
    EXPECT_FALSE(Panel().ActiveSelf());
    EXPECT_EQ(Player().Chapter, 1) << "the record is not moved";
}

TEST_F(DebugPanelTest, ButtonsActAndSaveExceptDeletingThePlayer) {
    Open();
    Click("Campaign/DeleteUser");
    Click("Battle/ConnectWallet");
    Click("Battle/DisconnectWallet");
    // Each wallet button acts first and saves second. Deleting is the exception, with no save
    // following it.
    EXPECT_EQ(targets.Calls, (std::vector<std::string>{"delete", "connect", "save", "disconnect", "save"}));
    // An event the panel does not know still saves.
    targets.Calls.clear();
    // This form of UpdateValue, with a name only, is the one for button events. The save does not
    // depend on the name being recognised.
    Window().UpdateValue("SOMETHING_ELSE");
    EXPECT_EQ(targets.Calls, std::vector<std::string>{"save"});
    EXPECT_TRUE(Panel().ActiveSelf());
}

TEST_F(DebugPanelTest, UnlockingAllTroopsGrantsTheMissingOnesAndTheFirstGeneralThenSaves) {
    Open();
    // The player starts with troop 2 alone, at upgrade 5, so troops 1 and 3 are missing and there
    // is no general.
    Player().Units = std::vector{ST::Troop(2, 5)};
    Click("Campaign/UnlockAllTroops");
    EXPECT_EQ(OwnedTroops(), 3);
    // Matches id and type together, because the ids repeat between types. It searches the list
    // anew on each call, so no iterator is kept across a click that may add units.
    const auto owned = [this](std::int32_t id, UnitType type) {
        return std::ranges::find_if(
            *Player().Units, [&](const pd::UnitData& unit) { return unit.Id == id && unit.Type == type; });
    };
    EXPECT_EQ(owned(2, UnitType::Troop)->Upgrade, 5) << "an owned troop is kept as it is";
    EXPECT_EQ(owned(1, UnitType::Troop)->Upgrade, 1);
    // Stops the test if the general is absent, since the next check dereferences the iterator.
    ASSERT_NE(owned(1, UnitType::General), Player().Units->end());
    EXPECT_EQ(
        *owned(1, UnitType::General),
        (pd::UnitData{
            .Id = 1, .Type = UnitType::General, .Upgrade = 1, .UnlockedState = pd::UnitUnlockedState::Seen}));
    EXPECT_EQ(owned(2, UnitType::General), Player().Units->end()) << "only general 1";
    // Troops 1 and 3 account for the two messages. General 1 was added as well but announces
    // nothing.
    EXPECT_EQ(home->unlocks.Messages.size(), 2U) << "the wallet announces each new troop";
    EXPECT_EQ(targets.Calls, std::vector<std::string>{"save"});

    // Everything owned: no troop changes, general 1 is not added twice, and it still saves.
    const auto before = *Player().Units;
    // The whole list is compared with the copy taken before the click, so a changed upgrade or a
    // second general would be noticed as well as a changed number of troops.
    Click("Campaign/UnlockAllTroops");
    EXPECT_EQ(*Player().Units, before);
    EXPECT_EQ(targets.Calls, (std::vector<std::string>{"save", "save"}));

    // With every troop owned but general 1 missing, only the general is added.
    std::erase_if(*Player().Units, [](const pd::UnitData& unit) { return unit.Type == UnitType::General; });
    // The check for the general is independent of the troops: having nothing to unlock must not
    // end the action before the general is added.
    Click("Campaign/UnlockAllTroops");
    EXPECT_EQ(OwnedTroops(), 3);
    EXPECT_NE(owned(1, UnitType::General), Player().Units->end());
}

TEST_F(DebugPanelTest, SpawningTakesADeckSlotFromOneAndTheSideFromTheToggle) {
    Open();
    // The toggle decides the side at the moment of the spawn: on gives team 1, off gives team 2.
    auto& side = Control<Engine::Toggle>("Battle/SpawnTroop/debug_spawnSide");
    ASSERT_TRUE(side.IsOn()) << "our side first";
    struct Case {
        const char* slot;
        bool ours;
        const char* call; // empty: nothing
    };
    // The typed slot counts from one and the command's index from zero, so slot 8 becomes index 7.
    // Slot 0 is passed on as -1; the panel does not check it against the deck. The smallest 32-bit
    // number parses, but subtracting one from it would overflow, so nothing is sent.
    const Case cases[] = {
        {"1", true, "spawn 0 team 1"},  {"8", false, "spawn 7 team 2"},
        {"0", true, "spawn -1 team 1"}, {"two", true, ""},
        {"-2147483648", true, ""},      {"", false, ""},
    };
    for (const Case& c : cases) {
        // Cleared before the side is set, so the exact comparison below also proves that flipping
        // the side sends no call by itself.
        targets.Calls.clear();
        side.SetIsOn(c.ours);
        Control<Engine::InputField>("Battle/SpawnTroop/debug_spawnSlot").SetText(c.slot);
        Click("Battle/SpawnTroop/Spawn");
        // An empty string in the table stands for an empty list of calls, not for a list holding
        // one empty entry.
        const std::vector<std::string> want =
            *c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{};
        EXPECT_EQ(targets.Calls, want) << "slot '" << c.slot << "'";
    }
    EXPECT_TRUE(Panel().ActiveSelf());
}

TEST_F(DebugPanelTest, TheSwitchesSteerTheEnemyAndTheUpgradeButtonsOnEveryChange) {
    Open();
    auto& enemy = Control<Engine::Toggle>("Battle/EnemySpawn/debug_enemySpawn");
    auto& upgrade = Control<Engine::Toggle>("Battle/UnitUpgrade/debug_unitUpgrade");
    // The starting positions matter: an already set value might raise no change, so each of the
    // four calls below goes to the opposite position.
    EXPECT_TRUE(enemy.IsOn());
    EXPECT_FALSE(upgrade.IsOn());
    enemy.SetIsOn(false);
    upgrade.SetIsOn(true);
    enemy.SetIsOn(true);
    upgrade.SetIsOn(false);
    // Exactly four entries, so the switches act without a save after them and opening the panel
    // sent nothing on its own.
    EXPECT_EQ(targets.Calls,
              (std::vector<std::string>{"enemy off", "upgrade on", "enemy on", "upgrade off"}));
    // The form with a boolean is for switches. An unknown name is ignored here, whereas an unknown
    // button event still saves.
    Window().UpdateValue("SPAWN_TROOP", true);
    EXPECT_EQ(targets.Calls.size(), 4U) << "a switch event the panel does not know changes nothing";
}

TEST_F(DebugPanelTest, ReplayingATutorialForgetsItsCompletionStartsItAndHidesThePanel) {
    Open();
    // Two completed tutorials, so the test can tell removing the chosen one from clearing the
    // whole list.
    Player().TutorialData->Completed = std::vector<std::string>{"tutorial_welcome", "tutorial_summon"};
    Control<Engine::InputField>("Campaign/Tutorial/debug_tutorial").SetText("tutorial_summon");
    Click("Campaign/Tutorial/Play");
    EXPECT_EQ(*Player().TutorialData->Completed, std::vector<std::string>{"tutorial_welcome"});
    // Uses the real director, so an active tutorial shows that the script was found by the typed
    // name and really started.
    EXPECT_TRUE(home->tutorial.IsTutorialActive("tutorial_summon"));
    EXPECT_FALSE(Panel().ActiveSelf());
    // Forgetting the completion changes the record, but no save is requested by the panel.
    EXPECT_TRUE(targets.Calls.empty());
}

TEST_F(DebugPanelTest, TheToggleHidesItselfUnlessTheRunKeepsItAndOpensAndClosesThePanel) {
    Open();
    EXPECT_FALSE(root->Find("debug_toggle")->ActiveSelf());
    // Climbs from the well to the board, where the close button sits.
    Click("../Close");
    EXPECT_FALSE(Panel().ActiveSelf()) << "the close button hides the panel";
    // Calls the component directly, because the toggle's own object is hidden. Each call flips the
    // panel, so the first opens it and the second closes it.
    root->GetComponent<DebugButton>()->ToggleDebug();
    EXPECT_TRUE(Panel().ActiveSelf());
    root->GetComponent<DebugButton>()->ToggleDebug();
    EXPECT_FALSE(Panel().ActiveSelf());

    // Must be set before the second panel is made, since the checks below look at a panel created
    // under the new setting.
    settings.ShowToggle = true;
    auto& canvas = templates->InstantiateText(
        "name: Other\nrect: {stretch: true}\ncomponents: [{Canvas: {}}]\n", "Other.yaml", *scene);
    auto& kept = templates->Instantiate("Prefabs/Main/DebugPanel", *scene, &canvas);
    Step();
    EXPECT_TRUE(kept.Find("debug_toggle")->ActiveSelf());
    // With the toggle kept visible, its real button is pressed this time, which covers the link
    // from the button to the panel.
    kept.Find("debug_toggle")->GetComponent<Engine::Button>()->Clicked.Invoke();
    EXPECT_TRUE(kept.Find("Panel")->ActiveSelf());
}

TEST_F(DebugPanelTest, TheCoinsTestWindowPublishesItsTwoMessages) {
    auto& window = templates->InstantiateText(R"(
name: CoinsAdd
rect: {stretch: true}
components:
  - Canvas: {}
  - CoinsAddWindow: {addCoinsButton: Add, closeButton: Close}
  - ExperienceTestWindow: {}
children:
  - {name: Add, rect: {size: [10, 10]}, components: [{Image: {}}, {Button: {gate: coinsAdd_add}}]}
  - {name: Close, rect: {size: [10, 10]}, components: [{Image: {}}, {Button: {gate: coinsAdd_close}}]}
)",
                                              "CoinsAdd.yaml", *scene);
    // A frame is run first so that the new window is up and its buttons are connected before they
    // are pressed.
    Step();
    window.Find("Add")->GetComponent<Engine::Button>()->Clicked.Invoke();
    ASSERT_EQ(added.Messages.size(), 1U);
    EXPECT_EQ(added.Messages[0].Experience, 30);
    // The buttons are checked one after the other, with the other message's count each time, so
    // crossed wiring between add and close would be caught.
    EXPECT_TRUE(closed.Messages.empty());
    window.Find("Close")->GetComponent<Engine::Button>()->Clicked.Invoke();
    EXPECT_EQ(closed.Messages.size(), 1U);
    EXPECT_EQ(added.Messages.size(), 1U);
}

} // namespace
} // namespace Game::UI::Testing

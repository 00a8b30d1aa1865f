// The home handler's play and arena requests against real services: the deck and energy checks,
// the queued launch flow and what happens when the battle cannot be prepared.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/ServicesTesting.h"
#include "services/TutorialTesting.h"
#include "services/alerts/AlertService.h"
#include "services/arena/ArenaService.h"
#include "services/config/LevelDataService.h"
#include "services/units/DeckService.h"
#include "ui/flows/IPopupCommandListener.h"
#include "ui/framework/queue/AnimationQueueService.h"
#include "ui/framework/windows/UiHost.h"
#include "ui/handlers/HomeHandler.h"
#include "ui/screens/PresentationComponents.h"
#include "ui/screens/UiRoot.h"

namespace Game::UI::Testing {
namespace {

namespace S = Game::Services;
namespace ST = Game::Services::Testing;
using Handlers::HomeHandler;
using Shared::Entities::Game::LocationId;
namespace Names = Game::Services::Tutorials;

class RecordingAlerts final : public S::IAlertView {
public:
    Runtime::Task<> CreateAlert(std::string text, S::AlertType type, float seconds) override {
        Shown.push_back(text);
        EXPECT_EQ(type, S::AlertType::Red);
        EXPECT_EQ(seconds, 3.0f);
        co_return;
    }
    std::vector<std::string> Shown;
};

class NoPopups final : public S::IPopupCommandListener {
public:
    void OpenPopup(Engine::Ref<Engine::Component>) override { ++Opened; }
    void ClosePopup(Engine::Ref<Engine::Component>) override {}
    int Opened = 0;
};

/// A battle flow that records the launches and prepares them as the test says.
class ScriptedBattles final : public Handlers::IBattleStarter {
public:
    enum class Outcome {
        Started,
        Refused,
        Fails
    };
    Outcome Next = Outcome::Started;
    std::vector<LocationId> Campaign;
    int Arena = 0;
    /// Whether the screen was blocked while the battle was being prepared.
    std::vector<bool> BlockedDuring;
    Windows::UiRoot* Root = nullptr;

    Runtime::Task<bool> PrepareBattle(LocationId location) override {
        Campaign.push_back(location);
        return Answer();
    }
    Runtime::Task<bool> PrepareBattle(std::int32_t, Game::Configs::Player::OpponentLocationId,
                                      Handlers::PvpAdditionalData) override {
        ++Arena;
        return Answer();
    }

private:
    Runtime::Task<bool> Answer() {
        BlockedDuring.push_back(Root && Root->IsBlocking());
        if (Next == Outcome::Fails) throw std::runtime_error("no scenery for the level");
        co_return Next == Outcome::Started;
    }
};

ST::Tables Config() {
    using Game::Config::LevelConfig;
    ST::Tables tables;
    tables.Set<Game::Config::LevelConfigTable>({
        LevelConfig{.Chapter = 1, .Level = 1, .energyRequired = 5},
        LevelConfig{.Chapter = 1, .Level = 9, .BossLevel = true, .energyRequired = 8},
        LevelConfig{.Chapter = 2, .Level = 7, .energyRequired = 6},
    });
    tables.Set<Game::Config::TutorialConfigTable>(
        {ST::Script(std::string(Names::Arena), 2), ST::Script(std::string(Names::ArenaSuggestion), 2)});
    return tables;
}

class HomeHandlerTest : public UiHostTest {
protected:
    void SetUp() override {
        UiHostTest::SetUp();
        RegisterPresentationComponents(registry);
        auto& main = templates->InstantiateText(R"(
name: Main
components:
  - Canvas: {order: 10}
  - UiRoot: {parent: Windows, touchBlocker: Blocker, battleTransition: Curtain}
children:
  - name: Windows
    rect: {stretch: true}
  - name: Curtain
    active: false
    rect: {stretch: true}
    components: [{Animator: {}}, {BattleTransition: {animator: ""}}]
  - name: Blocker
    active: false
    rect: {stretch: true}
    components: [{Image: {color: "#00000000"}}, {TouchBlockerWindow: {}}]
)",
                                                "Main.yaml", *scene);
        root = main.GetComponent<Windows::UiRoot>();
        battles.Root = root;
        store.CreateEmpty();
        Player().Stats->PrivacyPolicyAccepted = true;
        Own({ST::Troop(1), ST::General(1)});
        auto& deck = Player().DeckData->Decks->front();
        deck.Units = std::vector<ST::Records::UnitData>(8);
        (*deck.Units)[0] = ST::Troop(1);
        deck.General = ST::General(1);
        config = std::make_unique<S::GameConfigService>(Config().Build());
        presenter = std::make_unique<ST::FakePresenter>(*loop);
        bubbles =
            std::make_unique<S::NotificationBubbleService>(store, *config, wallet, bubbleChanges.Broker);
        tutorial = std::make_unique<S::TutorialService>(
            *presenter, *config, store, wallet, *bubbles, shown.Broker, sceneLoaded, privacyAgree,
            battleStarted, unitSpawned, frames, sectionToggled, battlePlay, baseUpgraded, abilityUsed, *loop);
        tutorial->Initialize();
        levels = std::make_unique<S::LevelDataService>(*config);
        queue = std::make_unique<Queue::AnimationQueueService>(*loop);
        queue->Initialize();
        arena = std::make_unique<S::ArenaService>(store, *config, wallet, random);
        handler = std::make_unique<HomeHandler>(battlePlay, battles, *tutorial, *root, wallet, *levels, store,
                                                *queue, alerts, decks, popups, *arena, *localization);
        handler->Initialize();
    }
    void TearDown() override {
        handler.reset();
        queue.reset();
        UiHostTest::TearDown();
    }

    ST::Records::PlayerData& Player() { return *store.PlayerData(); }
    void Own(std::vector<ST::Records::UnitData> units) { Player().Units = std::move(units); }
    void SetEnergy(std::int64_t energy) { Player().Currencies->Energy = energy; }
    [[nodiscard]] std::int64_t Energy() const { return wallet.GetCount(Currency::CurrencyType::Energy); }
    void Play(std::int32_t chapter, std::int32_t level) {
        Player().Chapter = chapter;
        Player().Level = level;
        battlePlay.Publish({.Chapter = chapter, .Level = level});
    }

    ST::SilentLoads silent;
    S::PlayerData::PlayerDataStore store{silent, silent};
    ST::Recorded<S::CurrencyChanged> changes;
    ST::Recorded<S::UnlockedNewUnit> unlocks;
    S::PlayerCurrencyService wallet{store, changes.Broker, unlocks.Broker};
    ST::ScriptedRandom random;
    ST::Recorded<S::NotificationBubbleStatusChange> bubbleChanges;
    ST::Recorded<S::TutorialShown> shown;
    Runtime::MessageBroker<S::Messages::MainSceneLoaded> sceneLoaded;
    Runtime::MessageBroker<S::Messages::PrivacyPolicyAgree> privacyAgree;
    Runtime::MessageBroker<Game::Battle::WarfrayStarted> battleStarted;
    Runtime::MessageBroker<Game::Battle::UnitSpawnMessage> unitSpawned;
    Runtime::MessageBroker<Game::Battle::FrameDataMessage> frames;
    Runtime::AsyncMessageBroker<S::Messages::ToggleSection> sectionToggled;
    Runtime::MessageBroker<S::Messages::BattlePlay> battlePlay;
    Runtime::MessageBroker<Game::Battle::BaseLevelUpgraded> baseUpgraded;
    Runtime::MessageBroker<Game::Battle::SpecialAbilityActivated> abilityUsed;
    RecordingAlerts alertView;
    S::AlertService alerts{alertView};
    S::DeckService decks{store};
    NoPopups popups;
    ScriptedBattles battles;
    Windows::UiRoot* root = nullptr;
    std::unique_ptr<S::GameConfigService> config;
    std::unique_ptr<ST::FakePresenter> presenter;
    std::unique_ptr<S::NotificationBubbleService> bubbles;
    std::unique_ptr<S::TutorialService> tutorial;
    std::unique_ptr<S::LevelDataService> levels;
    std::unique_ptr<Queue::AnimationQueueService> queue;
    std::unique_ptr<S::ArenaService> arena;
    std::unique_ptr<HomeHandler> handler;
};

TEST_F(HomeHandlerTest, APlayRequestIsRefusedForAnIncompleteDeckOrTooLittleEnergy) {
    struct Case {
        const char* name;
        bool troop, general;
        std::int64_t energy;
        const char* alert; // null: none
        bool launched;
    };
    const Case cases[] = {
        {"no troop, with a general", false, true, 100, "Can't start game, deck needs at least one entry",
         false},
        {"no troop and no general", false, false, 100, "Can't start game, deck needs at least one entry",
         false},
        {"a troop and no general", true, false, 100, "Can't start game, deck needs Hero", false},
        {"energy one below the cost", true, true, 4, nullptr, false},
        {"energy equal to the cost", true, true, 5, nullptr, true},
    };
    for (const Case& c : cases) {
        auto& deck = Player().DeckData->Decks->front();
        (*deck.Units)[0] = c.troop ? ST::Troop(1) : ST::Records::UnitData{};
        deck.General = c.general ? ST::General(1) : ST::Records::UnitData{};
        SetEnergy(c.energy);
        alertView.Shown.clear();
        battles.Campaign.clear();
        changes.Messages.clear();

        Play(1, 1);
        Step(3);
        EXPECT_EQ(alertView.Shown, c.alert ? std::vector<std::string>{c.alert} : std::vector<std::string>{})
            << c.name;
        EXPECT_EQ(battles.Campaign.size(), c.launched ? 1U : 0U) << c.name;
        EXPECT_EQ(Energy(), c.launched ? c.energy - 5 : c.energy) << c.name;
        if (c.launched) {
            ASSERT_EQ(changes.Messages.size(), 1U) << c.name;
            EXPECT_EQ(changes.Messages[0].Operation.Context,
                      Currency::CurrencyOperationContext::StartBattle(1));
        }
        Step(300); // lets the cost flash end
    }
}

TEST_F(HomeHandlerTest, TheWithdrawalNamesTheLevelWithinItsChapterAndTheLaunchBlocksTheScreen) {
    SetEnergy(50);
    Play(2, 7);
    EXPECT_EQ(Energy(), 44) << "paid at once, before the flow runs";
    EXPECT_TRUE(battles.Campaign.empty()) << "the launch waits for the queue";
    ASSERT_EQ(changes.Messages.size(), 1U);
    EXPECT_EQ(changes.Messages[0].Operation.Context.SubContext, "7");
    Step(2);
    ASSERT_EQ(battles.Campaign.size(), 1U);
    EXPECT_EQ(battles.Campaign[0], (LocationId{2, 7}));
    EXPECT_EQ(battles.BlockedDuring, std::vector<bool>{true});
    Step(300);
    EXPECT_FALSE(root->IsBlocking()) << "unblocked once the battle started and the flash ended";
    EXPECT_EQ(Energy(), 44);
}

TEST_F(HomeHandlerTest, ABattleThatCannotBePreparedGivesTheEnergyBackAndUnblocks) {
    for (auto outcome : {ScriptedBattles::Outcome::Fails, ScriptedBattles::Outcome::Refused}) {
        battles.Next = outcome;
        SetEnergy(30);
        auto* curtain = root->Owner().Find("Curtain");
        curtain->SetActive(true); // closed before the failure
        Play(1, 1);
        EXPECT_EQ(Energy(), 25);
        Step(300);
        EXPECT_EQ(Energy(), 30) << "refunded";
        EXPECT_FALSE(root->IsBlocking());
        EXPECT_FALSE(curtain->ActiveSelf()) << "the curtain is put away";
        EXPECT_EQ(Runtime::UnobservedFailures::Count(), 0U) << "the failure is handled, not lost";
    }
}

TEST_F(HomeHandlerTest, TheArenaButtonChecksTheLockThenTheArenaTutorial) {
    Player().TotalLevel = 5;
    handler->OnPlayArenaBattle();
    Step(2);
    EXPECT_EQ(alertView.Shown, std::vector<std::string>{"Arena is locked, finish lvl 3-4"});
    EXPECT_EQ(battles.Arena, 0);

    alertView.Shown.clear();
    Player().TotalLevel = 30;
    ASSERT_TRUE(tutorial->TryShowTutorial(Names::ArenaSuggestion, false));
    handler->OnPlayArenaBattle();
    Step(2);
    EXPECT_TRUE(alertView.Shown.empty());
    EXPECT_TRUE(tutorial->IsTutorialCompleted(Names::ArenaSuggestion)) << "the suggestion is completed first";
    EXPECT_TRUE(tutorial->IsTutorialActive(Names::Arena)) << "the first tap starts the arena tutorial";
    EXPECT_EQ(battles.Arena, 0) << "and no battle";
}

} // namespace
} // namespace Game::UI::Testing

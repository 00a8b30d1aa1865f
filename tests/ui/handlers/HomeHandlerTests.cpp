// The home handler's play and arena requests against real services: the deck and energy checks,
// the queued launch flow and what happens when the battle cannot be prepared.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/framework/windows/UiHost.h"
#include "ui/handlers/HomeHandler.h"
#include "ui/screens/PresentationComponents.h"
#include "ui/screens/UiRoot.h"
#include "ui/screens/home/HomeTesting.h"

namespace Game::UI::Testing {
namespace {

namespace S = Game::Services;
namespace ST = Game::Services::Testing;
namespace HomeTesting = Game::UI::Testing::HomeTesting;
using Handlers::HomeHandler;
using Shared::Entities::Game::LocationId;
namespace Names = Game::Services::Tutorials;

/// A battle flow that records the launches and prepares them as the test says.
class ScriptedBattles final : public Handlers::IBattleStarter {
public:
    // Started and Refused are the true and false results of the task, while Fails makes it end
    // with an exception.
    enum class Outcome {
        Started,
        Refused,
        Fails
    };
    // Stays in force until a test changes it; a launch does not use it up.
    Outcome Next = Outcome::Started;
    // Filled before the answer is worked out, so refused and failing launches are recorded as
    // well.
    std::vector<LocationId> Campaign;
    int Arena = 0;
    /// Whether the screen was blocked while the battle was being prepared.
    std::vector<bool> BlockedDuring;
    // Set by the fixture once the canvas exists. While it is null, Answer records the screen as
    // not blocked.
    Windows::UiRoot* Root = nullptr;

    Runtime::Task<bool> PrepareBattle(LocationId location) override {
        Campaign.push_back(location);
        return Answer();
    }
    // The arena overload only counts its calls; its arguments are ignored.
    Runtime::Task<bool> PrepareBattle(std::int32_t, Game::Configs::Player::OpponentLocationId,
                                      Handlers::PvpAdditionalData) override {
        ++Arena;
        return Answer();
    }

private:
    // A coroutine, so the exception thrown here travels in the task to whoever awaits it, and the
    // handler meets it as a failed preparation. The blocking state is noted first, so it is
    // recorded for all three outcomes.
    Runtime::Task<bool> Answer() {
        BlockedDuring.push_back(Root && Root->IsBlocking());
        if (Next == Outcome::Fails) throw std::runtime_error("no scenery for the level");
        co_return Next == Outcome::Started;
    }
};

// The energy costs are what the tests calculate with: level 1 of chapter 1 costs 5 and level 7 of
// chapter 2 costs 6.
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

// Runs a real HomeHandler over the services in home, with only the battle flow scripted. Register
// creates home, and SetUp relies on that having happened by the time the base SetUp returns.
class HomeHandlerTest : public UiHostTest {
protected:
    void Register(Runtime::ContainerBuilder& builder) override {
        home = std::make_unique<HomeTesting::HomeServices>(*loop, Config());
        builder.RegisterInstance(home->popups).As<S::IPopupCommandListener>();
    }
    void SetUp() override {
        UiHostTest::SetUp();
        // The components have to be known before the canvas text is instantiated, because the root
        // and its windows are built from it and the handler is made over that root.
        RegisterPresentationComponents(registry);
        auto& main = templates->InstantiateText(HomeTesting::MainCanvas, "Main.yaml", *scene);
        root = main.GetComponent<Windows::UiRoot>();
        battles.Root = root;
        handler = home->MakeHandler(*root, battles, *localization);
        handler->Initialize();
    }
    void TearDown() override {
        // Taken down in the reverse order of creation: the handler works on the services in home,
        // so it goes before them, and both go before the base fixture.
        handler.reset();
        home.reset();
        UiHostTest::TearDown();
    }

    ST::Records::PlayerData& Player() { return home->Player(); }
    // Written straight into the record, while Energy reads through the wallet, so the checks see
    // the balance as the game does.
    void SetEnergy(std::int64_t energy) { Player().Currencies->Energy = energy; }
    [[nodiscard]] std::int64_t Energy() const {
        return home->wallet.GetCount(Currency::CurrencyType::Energy);
    }
    // Handed out by reference so that a test can clear the list between cases.
    [[nodiscard]] std::vector<S::CurrencyChanged>& Changes() { return home->changes.Messages; }
    [[nodiscard]] std::vector<std::string> Alerts() const { return home->alertView.Texts(); }
    // Puts the same chapter and level in the record and in the message. It runs no frames, so a
    // test can look at the state between the payment and the launch; the launch itself needs a
    // Step afterwards.
    void Play(std::int32_t chapter, std::int32_t level) {
        Player().Chapter = chapter;
        Player().Level = level;
        home->battlePlay.Broker.Publish({.Chapter = chapter, .Level = level});
    }

    ScriptedBattles battles;
    Windows::UiRoot* root = nullptr;
    std::unique_ptr<HomeTesting::HomeServices> home;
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
    // The second row fixes the order of the checks: with both missing, the alert is about the
    // entry and not about the Hero. The last two rows surround the cost of 5: with 4 energy
    // nothing starts and no alert is shown, and with 5 the battle starts and leaves 0.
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
        // One handler serves all the rows, so what the previous row recorded has to go before the
        // next request.
        home->alertView.Shown.clear();
        battles.Campaign.clear();
        Changes().clear();

        Play(1, 1);
        Step(3);
        EXPECT_EQ(Alerts(), c.alert ? std::vector<std::string>{c.alert} : std::vector<std::string>{})
            << c.name;
        for (const auto& alert : home->alertView.Shown) {
            EXPECT_EQ(alert.Type, S::AlertType::Red) << c.name;
            EXPECT_EQ(alert.Seconds, 3.0f) << c.name;
        }
        EXPECT_EQ(battles.Campaign.size(), c.launched ? 1U : 0U) << c.name;
        // A refused request must cost nothing; only a launch takes the 5.
        EXPECT_EQ(Energy(), c.launched ? c.energy - 5 : c.energy) << c.name;
        if (c.launched) {
            ASSERT_EQ(Changes().size(), 1U) << c.name;
            EXPECT_EQ(Changes()[0].Operation.Context, Currency::CurrencyOperationContext::StartBattle(1));
        }
        // Without this the next row would begin while the previous flash was still running.
        Step(300); // lets the cost flash end
    }
}

// The second request differs from the first only in the agreement, so the flag alone accounts for
// the refusal. The refused request also leaves the 50 energy untouched.
TEST_F(HomeHandlerTest, NoBattleStartsBeforeThePrivacyPolicyIsAgreed) {
    SetEnergy(50);
    Player().Stats->PrivacyPolicyAccepted = false;
    Play(1, 1);
    Step(3);
    EXPECT_TRUE(battles.Campaign.empty());
    EXPECT_EQ(Energy(), 50);
    Player().Stats->PrivacyPolicyAccepted = true;
    Play(1, 1);
    Step(3);
    EXPECT_EQ(battles.Campaign.size(), 1U);
}

TEST_F(HomeHandlerTest, TheWithdrawalNamesTheLevelWithinItsChapterAndTheLaunchBlocksTheScreen) {
    SetEnergy(50);
    Play(2, 7);
    // No frame has run since the request. Level 7 of chapter 2 costs 6, so 50 becomes 44.
    EXPECT_EQ(Energy(), 44) << "paid at once, before the flow runs";
    EXPECT_TRUE(battles.Campaign.empty()) << "the launch waits for the queue";
    ASSERT_EQ(Changes().size(), 1U);
    // The context carries the level's number inside chapter 2, not a running number over all
    // chapters.
    EXPECT_EQ(Changes()[0].Operation.Context.SubContext, "7");
    Step(2);
    ASSERT_EQ(battles.Campaign.size(), 1U);
    EXPECT_EQ(battles.Campaign[0], (LocationId{2, 7}));
    // A single entry that is true means one launch, made while the screen was already blocked.
    EXPECT_EQ(battles.BlockedDuring, std::vector<bool>{true});
    Step(300);
    EXPECT_FALSE(root->IsBlocking()) << "unblocked once the battle started and the flash ended";
    EXPECT_EQ(Energy(), 44);
}

// An exception and a plain false have to end the same way. Both go through one handler in turn, so
// the second round also shows that the first left it able to launch again.
TEST_F(HomeHandlerTest, ABattleThatCannotBePreparedGivesTheEnergyBackAndUnblocks) {
    for (auto outcome : {ScriptedBattles::Outcome::Fails, ScriptedBattles::Outcome::Refused}) {
        battles.Next = outcome;
        SetEnergy(30);
        auto* curtain = root->Owner().Find("Curtain");
        curtain->SetActive(true); // closed before the failure
        Play(1, 1);
        // The cost of 5 is taken before the outcome is known: 30 falls to 25 here and is back at
        // 30 after the frames below.
        EXPECT_EQ(Energy(), 25);
        Step(300);
        EXPECT_EQ(Energy(), 30) << "refunded";
        EXPECT_FALSE(root->IsBlocking());
        EXPECT_FALSE(curtain->ActiveSelf()) << "the curtain is put away";
        EXPECT_EQ(Runtime::UnobservedFailures::Count(), 0U) << "the failure is handled, not lost";
    }
}

TEST_F(HomeHandlerTest, TheArenaButtonChecksTheLockThenTheArenaTutorial) {
    // Total level 5 is still under the arena's lock, so the tap ends in the alert and no tutorial
    // is reached.
    Player().TotalLevel = 5;
    handler->OnPlayArenaBattle();
    Step(2);
    EXPECT_EQ(Alerts(), std::vector<std::string>{"Arena is locked, finish lvl 3-4"});
    EXPECT_EQ(battles.Arena, 0);

    // Cleared so that the empty check below speaks of the second tap alone.
    home->alertView.Shown.clear();
    Player().TotalLevel = 30;
    // The suggestion has to be running before the tap, or there would be nothing for the tap to
    // complete.
    ASSERT_TRUE(home->tutorial.TryShowTutorial(Names::ArenaSuggestion, false));
    handler->OnPlayArenaBattle();
    Step(2);
    EXPECT_TRUE(Alerts().empty());
    EXPECT_TRUE(home->tutorial.IsTutorialCompleted(Names::ArenaSuggestion))
        << "the suggestion is completed first";
    EXPECT_TRUE(home->tutorial.IsTutorialActive(Names::Arena)) << "the first tap starts the arena tutorial";
    EXPECT_EQ(battles.Arena, 0) << "and no battle";
}

TEST_F(HomeHandlerTest, TheMapOpensOnTheRecordsChapter) {
    Player().Chapter = 2;
    Runtime::Task<> open = handler->OpenMap();
    RunUntilDone(open);
    Engine::Ref<Windows::MapWindow> map = root->Map.GetAsync().Result();
    ASSERT_TRUE(map);
    EXPECT_EQ(home->popups.Opened, 1);
    EXPECT_TRUE(map->Owner().ActiveInHierarchy());
    // The buttons are indexed from 0, so index 1 is chapter 2, the one in the record, and index 2
    // is the chapter after it.
    EXPECT_TRUE(map->LandButtons[1]->Last);
    EXPECT_TRUE(map->LandButtons[2]->Next);
}

} // namespace
} // namespace Game::UI::Testing

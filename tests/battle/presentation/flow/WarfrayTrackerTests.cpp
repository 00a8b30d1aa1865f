// The battle flow: the start's order and its opening, what a start that cannot be prepared leaves
// behind, the HUD's slots and base level, and the end: rewards, progress, attempts and the outcome.
#include "battle/presentation/flow/WarfrayTracker.h"
#include "platform/analytics/AttributionSdk.h"
#include "ui/flows/FlowTesting.h"

namespace Game::Services::FlowTesting {
namespace {

using Game::Battle::LocationBattleOutcome;
using Game::Battle::StartGameCommand;
using Game::Battle::WarfrayTracker;
using Game::Battle::WarfrayType;
using mox::platform::analytics::LevelProgress;
using Shared::Entities::Game::UnitType;
using Shared::Simulation::Commands::GamePlayerSetup;
using Report = RecordingAnalytics::Report;

/// Start commands for the levels and arena opponents a test names; the runner's battle.
class FakeStarts final : public Game::Battle::IBattleStartCommands {
public:
    // Stands in for the source of start commands. It builds commands for the listed levels and the
    // one opponent and answers null for the rest, which is how a test gets a battle that has no
    // command. The runner is held by reference and must outlive it.
    explicit FakeStarts(FakeRunner& runner) : _runner(runner) {}

    std::vector<LocationId> Levels{{1, 1}, {1, 2}};
    std::int32_t Opponent = 7;

    static std::shared_ptr<GamePlayerSetup> Side() {
        auto side = std::make_shared<GamePlayerSetup>();
        // Two base levels: level 0 holds 100 energy, and going up to level 1 costs 30 and raises
        // the maximum to 150. With MaxBaseLevel at 1, one upgrade can be bought in a battle.
        side->Upgrades = {{.Level = 0, .CostEnergy = 0, .EnergyMaxCount = 100},
                          {.Level = 1, .CostEnergy = 30, .EnergyMaxCount = 150}};
        side->InitialEnergy = 20;
        side->MaxBaseLevel = 1;
        side->MainBuilding.Data.UnitType = UnitType::Building;
        side->General.Data.UnitType = UnitType::General;
        Shared::Simulation::Entities::UnitSpawnSetup troop;
        troop.Data.UnitType = UnitType::Troop;
        troop.Data.EnergyCost = 5;
        // The middle entry is default-built and stands for a deck slot without a troop. The third
        // gets config id 3, so tests can tell it from the first and see that it keeps its place.
        side->Units = {troop, Shared::Simulation::Entities::UnitSpawnSetup{}, troop};
        side->Units[2].ConfigId.Id = 3;
        return side;
    }
    static std::shared_ptr<StartGameCommand> Command(LocationId location, WarfrayType type) {
        auto command = std::make_shared<StartGameCommand>();
        command->LocationId = location;
        command->MapSettings = {.MapSize = 40, .BaseOffset = 2};
        command->Left = Side();
        command->Right = Side();
        command->GameType = type;
        command->LevelDifficulty = 3;
        return command;
    }

    std::shared_ptr<StartGameCommand> GetBotStartGameCommand(LocationId locationId) override {
        if (std::ranges::find(Levels, locationId) == Levels.end()) return nullptr;
        return Command(locationId, WarfrayType::Regular);
    }
    std::shared_ptr<StartGameCommand>
    GetBotStartGameCommand(std::int32_t opponentId, Game::Configs::Player::OpponentLocationId) override {
        // The arena command carries location 1-1 whatever location was passed in, so tests of
        // arena battles use that one.
        return opponentId == Opponent ? Command({1, 1}, WarfrayType::Arena) : nullptr;
    }
    [[nodiscard]] std::shared_ptr<const StartGameCommand> GetStartData() const override {
        return _runner.Battle;
    }

private:
    FakeRunner& _runner;
};

/// The battle flow over the flows' services, with the services only the end of a battle needs.
struct TrackerParts {
    explicit TrackerParts(FlowServices& s)
        : arena(s.store, s.config, s.wallet, s.random),
          idleSafe(s.store, idleChanged.Broker, s.wallet, s.config, s.telemetry, s.clock.Clock, s.loop,
                   idleView),
          units(s.store),
          adjust(s.config, attribution, deviceId, attributionSettings),
          adjustTelemetry(s.store, adjust, s.sceneLoads, s.telemetry, s.clock.Clock),
          starts(s.runner),
          messages(troopPurchase, s.unitSpawned, s.frames, s.baseUpgraded, outcomes, paused, gaveUp),
          rewards(s.config, s.wallet, s.topBar, units, idleSafe, s.audio, adjustTelemetry),
          tracker(messages, rewards, s.screens, starts, s.runner, s.popups, s.flows, s.tutorial, arena,
                  s.store, s.telemetry, analytics, s.loop) {
        // Called once all members are built, since the tracker works with the brokers and services
        // around it.
        tracker.Initialize();
    }

    // The order of these members matters, because they are constructed in the order of declaration
    // whatever the initializer list says. What a service takes by reference stands above it: the
    // changed broker and the view before idleSafe, the attribution parts before adjust, the
    // brokers before messages. The tracker comes last, so it is also destroyed first, while
    // everything it refers to still exists.
    ArenaService arena;
    Recorded<IdleCoinsChanged> idleChanged;
    NoIdleSafeView idleView;
    IdleSafeService idleSafe;
    UnitService units;
    mox::platform::analytics::LoggingAttributionSdk attribution;
    FixedDeviceId deviceId;
    AttributionSettings attributionSettings;
    AdjustService adjust;
    AdjustTelemetry adjustTelemetry;
    FakeStarts starts;
    RecordingAnalytics analytics;
    Runtime::MessageBroker<Game::Battle::TroopPurchase> troopPurchase;
    Runtime::MessageBroker<LocationBattleOutcome> outcomes;
    Runtime::MessageBroker<Game::Battle::GamePaused> paused;
    Runtime::MessageBroker<Game::Battle::GiveUpGame> gaveUp;
    Game::Battle::WarfrayTrackerMessages messages;
    Game::Battle::WarfrayRewardServices rewards;
    WarfrayTracker tracker;
};

// Runs the tracker with a player at chapter 1 level 2, the location that Start and End use by
// default. Tests start a battle, publish its outcome as a message and step past the delay before
// the outcome screen.
class BattleFlow : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        parts = std::make_unique<TrackerParts>(S());
        // Past the first level: the first battle's tutorial is over.
        S().Player().Chapter = 1;
        S().Player().Level = 2;
        S().Player().TotalLevel = 2;
    }
    void TearDown() override {
        // The parts hold references to the services of the flow fixture, so they have to go before
        // that fixture is torn down.
        parts.reset();
        FlowTest::TearDown();
    }
    // The gaps in these rows are used by the tests. Level 1-1 has no reward row, the win at 1-2
    // has two separate coin entries, and its loss pays 0 coins. In the arena the 200 cup tier has
    // no list for a loss and the 250 tier none for a win. Level 2-1 is the last of the campaign.
    Tables Rows() override {
        using namespace Game::Configs::Player;
        return std::move(
            Tables()
                .Set<Game::Config::LevelConfigTable>({{.Chapter = 1, .Level = 1, .IdleCoins = 5},
                                                      {.Chapter = 1, .Level = 2, .IdleCoins = 5},
                                                      {.Chapter = 2, .Level = 1, .IdleCoins = 5}})
                .Set<Game::Config::LevelRewardConfigTable>(
                    {{.Chapter = 1,
                      .Level = 2,
                      .Outcome = BattleOutcome::Win,
                      .Rewards = {PlayerCurrency::Coins(40), PlayerCurrency::Cups(6),
                                  PlayerCurrency::Coins(60)}},
                     {.Chapter = 1,
                      .Level = 2,
                      .Outcome = BattleOutcome::Lose,
                      .Rewards = {PlayerCurrency::Coins(0)}}})
                .Set<Game::Config::PvpRewardConfigTable>(
                    {{.Cups = 100,
                      .WinRewards = {PlayerCurrency::Cups(1)},
                      .LoseRewards = {PlayerCurrency::Cups(1)}},
                     {.Cups = 200, .WinRewards = {PlayerCurrency::Cups(2)}},
                     {.Cups = 250, .LoseRewards = {PlayerCurrency::Cups(25)}},
                     {.Cups = 300,
                      .WinRewards = {PlayerCurrency::Cups(3)},
                      .LoseRewards = {PlayerCurrency::Cups(3)}}}));
    }

    /// A campaign battle at the player's level, started through the whole start.
    void Start(LocationId location = {1, 2}) {
        Runtime::Task<bool> start = T().PrepareBattle(location);
        SecondsUntilDone(start);
        ASSERT_TRUE(start.Result());
    }
    // Publishes the end of the battle directly, with Left as the winning team on a win and Right
    // otherwise. No frame is run, so checks made right after it see what happens at once, before
    // the outcome screen.
    void End(BattleOutcome outcome, LocationId location = {1, 2}, WarfrayType type = WarfrayType::Regular) {
        parts->outcomes.Publish({.LocationId = location,
                                 .Outcome = outcome,
                                 .Team = outcome == BattleOutcome::Win ? Team::Left : Team::Right,
                                 .Type = type});
    }
    WarfrayTracker& T() { return parts->tracker; }
    using Team = Shared::Simulation::Entities::Team;

    std::unique_ptr<TrackerParts> parts;
};

TEST_F(BattleFlow, ABattleIsBuiltBehindTheCurtainAndCountedOnlyOnceItRuns) {
    // Runs up to its first wait before returning. The game is therefore already created and the
    // curtain up, although no frame has passed.
    Runtime::Task<bool> start = T().PrepareBattle(LocationId{1, 2});
    EXPECT_TRUE(curtain->Owner().ActiveSelf());
    EXPECT_EQ(S().runner.Calls, std::vector<std::string>{"CreateGame"});
    EXPECT_TRUE(S().screens.Calls.empty()) << "nothing changes before the curtain has closed";
    EXPECT_EQ(S().Player().Stats->AttemptsToBeatCurrentCampaignLevel, 0);
    SecondsUntilDone(start);
    ASSERT_TRUE(start.Result());

    EXPECT_EQ(S().runner.Calls, (std::vector<std::string>{"CreateGame", "SetupGame", "StartGame"}));
    const std::vector<std::string> order{"SetSectionState off",
                                         "LoadLevel",
                                         "ShowWarfray",
                                         "HUD on",
                                         "SetUpLevel",
                                         "LoadGeneralVisuals left",
                                         "LoadGeneralVisuals right"};
    // Keeps just the calls named in `order`, so other calls between them do not matter, while a
    // step that is missing, repeated or out of place does.
    std::vector<std::string> seen;
    for (const std::string& call : S().screens.Calls)
        if (std::ranges::find(order, call) != order.end()) seen.push_back(call);
    EXPECT_EQ(seen, order);
    // Both bases and the three deck entries of each side, and each side's general scenery.
    EXPECT_EQ(std::ranges::count(S().screens.Calls, "PreloadUnitVisual"), 8);
    EXPECT_EQ(std::ranges::count(S().screens.Calls, "PreloadGeneralScenery"), 2);
    EXPECT_EQ(curtain->Animator->CurrentState(), "OpenCountdown");
    EXPECT_FALSE(curtain->Owner().ActiveSelf());

    EXPECT_EQ(S().Player().Stats->AttemptsToBeatCurrentCampaignLevel, 1);
    EXPECT_EQ(parts->analytics.Reports, (std::vector<Report>{{LevelProgress::Start, 3, 1}}));
    EXPECT_NE(S().telemetry.PendingEvents().find("level_started"), std::string::npos);

    ASSERT_TRUE(S().screens.Level);
    EXPECT_EQ(S().screens.Level->UnitData.size(), 3U);
    EXPECT_TRUE(S().screens.Level->UnitData[0]);
    EXPECT_FALSE(S().screens.Level->UnitData[1]) << "a slot without a troop stays empty";
    ASSERT_TRUE(S().screens.Level->UnitData[2]);
    // The index is the place in the deck, kept although the slot before it is empty. A troop
    // purchase names its troop by this number, so closing the gap would make the button spawn a
    // different one.
    EXPECT_EQ(S().screens.Level->UnitData[2]->Index, 2);
    EXPECT_EQ(S().screens.Level->UnitData[2]->ConfigId.Id, 3);
    EXPECT_TRUE(S().screens.Level->RegularLevel);
}

TEST_F(BattleFlow, TheOpeningFollowsTheFirstLevelTutorialAndTheKindOfBattle) {
    struct Case {
        const char* name;
        std::int32_t playerLevel;
        bool arena;
        const char* state; // of the curtain that opened
    };
    const Case cases[] = {
        {"a campaign battle opens with the countdown", 2, false, "OpenCountdown"},
        {"an arena battle with the arena's countdown", 2, true, "OpenCountdown"},
        // The first level's tutorial has no script here, so it cannot start: the battle opens
        // and counts down at once instead of waiting for it.
        {"the first battle, its tutorial unable to start", 1, false, "Countdown"},
    };
    // The cases share one tracker, so each battle is ended before the next one starts. The 250
    // steps are 2.5 s, enough to pass the two second wait for the outcome screen. Each battle is
    // lost, so the campaign does not move on between cases.
    for (const Case& c : cases) {
        S().Player().Level = c.playerLevel;
        Runtime::Task<bool> start = c.arena ? T().PrepareBattle(7, {1, 1}, {.PvpTier = 1, .PvpId = 4})
                                            : T().PrepareBattle(LocationId{1, c.playerLevel});
        SecondsUntilDone(start, 10);
        ASSERT_TRUE(start.Result()) << c.name;
        const Engine::Animator& animator = c.arena ? *arenaCurtain->Animator : *curtain->Animator;
        EXPECT_EQ(animator.CurrentState(), c.state) << c.name;
        EXPECT_FALSE(curtain->Owner().ActiveSelf() || arenaCurtain->Owner().ActiveSelf()) << c.name;
        EXPECT_EQ(S().runner.Calls.back(), "StartGame") << c.name;
        End(BattleOutcome::Lose, {1, c.playerLevel}, c.arena ? WarfrayType::Arena : WarfrayType::Regular);
        Step(250);
    }
    EXPECT_EQ(parts->analytics.Reports.front().Attempts, 1) << "arena battles count no attempt";
}

TEST_F(BattleFlow, ABattleThatCannotBePreparedLeavesAUsableMenu) {
    struct Case {
        const char* name;
        LocationId location;
        const char* failing;
    };
    // The first case fails for want of a command, as 4-4 is not among the fake's levels. The other
    // two name the screen call that is made to fail, before and after the HUD has come on.
    const Case cases[] = {
        {"no start command for the level", {4, 4}, ""},
        {"its scenery cannot be loaded", {1, 2}, "LoadLevel"},
        {"its HUD is missing", {1, 2}, "SetUpLevel"},
    };
    for (const Case& c : cases) {
        // Calls are cleared for each case, so that the last call and the counts below speak of
        // this start alone.
        S().screens.Calls.clear();
        S().runner.Calls.clear();
        S().screens.FailOn = c.failing;
        S().Player().Currencies->Energy = 55;
        uiRoot->SetBlocking(true); // as the home screen's launch flow leaves it
        Runtime::Task<bool> start = T().PrepareBattle(c.location);
        SecondsUntilDone(start);
        EXPECT_FALSE(start.Result()) << c.name;
        EXPECT_FALSE(uiRoot->IsBlocking()) << c.name;
        EXPECT_FALSE(curtain->Owner().ActiveSelf()) << c.name;
        EXPECT_EQ(S().screens.Calls.back(), "SetSectionState on") << c.name;
        // Allows two endings: the HUD was not switched on, or it was switched on and then off
        // again. A HUD that stays on over the menu fails.
        EXPECT_FALSE(S().screens.Called("HUD on") && !S().screens.Called("HUD off")) << c.name;
        EXPECT_FALSE(S().runner.IsGameStarted()) << c.name;
        EXPECT_EQ(std::ranges::count(S().runner.Calls, "StartGame"), 0) << c.name;
        EXPECT_EQ(S().Player().Stats->AttemptsToBeatCurrentCampaignLevel, 0) << c.name;
        EXPECT_TRUE(parts->analytics.Reports.empty()) << c.name;
        // The energy is the caller's to give back: the battle flow does not pay it twice.
        EXPECT_EQ(S().Player().Currencies->Energy, 55) << c.name;
    }
    EXPECT_EQ(S().telemetry.PendingEvents().find("level_started"), std::string::npos);
}

TEST_F(BattleFlow, TheBaseLevelAtTheStartSaysWhatCanBeBought) {
    struct Case {
        const char* name;
        std::int32_t energy;
        std::int32_t maxLevel;
        InitialBaseLevel expected;
    };
    // The next upgrade costs 30, so 30 energy is just enough and 29 is not. In the last case 90
    // energy would pay for it, but a MaxBaseLevel of 0 makes the starting level the highest: the
    // cost shows as 0 and nothing can be bought. The maximum energy is that of level 0 in all
    // three.
    const Case cases[] = {
        {"affordable",
         30,
         1,
         {.MaxEnergy = 100, .Energy = 30, .NextCost = 30, .IsMax = false, .CanBuy = true}},
        {"not yet affordable",
         29,
         1,
         {.MaxEnergy = 100, .Energy = 29, .NextCost = 30, .IsMax = false, .CanBuy = false}},
        {"the battle allows no upgrade",
         90,
         0,
         {.MaxEnergy = 100, .Energy = 90, .NextCost = 0, .IsMax = true, .CanBuy = false}},
    };
    for (const Case& c : cases) {
        GamePlayerSetup left = *FakeStarts::Side();
        left.InitialEnergy = c.energy;
        left.MaxBaseLevel = c.maxLevel;
        EXPECT_EQ(WarfrayTracker::BaseLevelAtStart(left), c.expected) << c.name;
    }
}

TEST_F(BattleFlow, AWinPaysItsRowMovesTheCampaignOnAndReportsTheAttemptsItTook) {
    // The starting coins make the sum checkable: the loss adds none and the win pays 40 and 60,
    // which gives 110.
    S().Player().Currencies->Coins = 10;
    Start();
    // The lost battle counts as the first attempt at the level, so the win is reported with 2. The
    // count is back at 0 afterwards, for the level that follows.
    End(BattleOutcome::Lose);
    Step(250);
    Start();
    // Sounds and outcome left by the lost battle are dropped, so the checks below see those of the
    // win.
    S().sounds.Messages.clear();
    S().screens.Outcome.reset();
    End(BattleOutcome::Win);

    EXPECT_EQ(S().runner.Calls.back(), "ExitGame");
    EXPECT_EQ(S().Sounds(), std::vector<std::string>{"BattleWon"});
    EXPECT_EQ(S().wallet.GetCount(CurrencyType::Coins), 110);
    EXPECT_EQ(S().topBar.Shown(CurrencyType::Coins), 10) << "the top bar waits for the fly-in";
    EXPECT_EQ(S().topBar.Shown(CurrencyType::Cups), 0);
    // 1-2 is the last level of its chapter in the table, so the win leads to 2-1, while TotalLevel
    // goes up by one, from 2 to 3.
    EXPECT_EQ((std::pair{S().Player().Chapter, S().Player().Level}), (std::pair{2, 1}));
    EXPECT_EQ(S().Player().TotalLevel, 3);
    EXPECT_EQ(S().Player().Stats->AttemptsToBeatCurrentCampaignLevel, 0);
    EXPECT_EQ(parts->analytics.Reports.back(), (Report{LevelProgress::Complete, 3, 2}));
    // Coins earned are the last coin entry's, as the end's telemetry counts them.
    EXPECT_NE(S().telemetry.PendingEvents().find("\"CoinsEarned\":60"), std::string::npos);

    // 1.95 s after the end the screen must not be there yet, and at 2.05 s it must. Other tests
    // step 210 frames for the same reason.
    Step(195);
    EXPECT_FALSE(S().screens.Outcome) << "the outcome screen waits two seconds";
    Step(10);
    ASSERT_TRUE(S().screens.Outcome);
    // The entries of the row are passed on one by one: the two coin rewards are not merged.
    EXPECT_EQ(S().screens.Outcome->Rewards.size(), 3U);
    EXPECT_TRUE(S().screens.Outcome->NextChapter);
    EXPECT_EQ(S().screens.Outcome->PlayerTrophies, "6");
}

TEST_F(BattleFlow, AnEndWithoutARewardRowStillEndsWithTheOutcomeScreen) {
    // Level 1-1 has a level row but no reward row. The end then pays nothing and freezes no
    // number, but it still moves the campaign on, reports and shows its screen.
    S().Player().Level = 1;
    Start({1, 1});
    End(BattleOutcome::Win, {1, 1});
    Step(210);
    ASSERT_TRUE(S().screens.Outcome);
    EXPECT_TRUE(S().screens.Outcome->Rewards.empty());
    EXPECT_EQ(S().screens.Outcome->Outcome, BattleOutcome::Win);
    EXPECT_EQ(S().Player().Level, 2) << "the win still counts";
    EXPECT_TRUE(S().topBar.Frozen.empty());
    EXPECT_EQ(parts->analytics.Reports.back().Progress, LevelProgress::Complete);
}

TEST_F(BattleFlow, ARefusedDepositLeavesNoNumberFrozen) {
    // The loss row pays 0 coins, which the wallet refuses; nothing would ever release it.
    Start();
    End(BattleOutcome::Lose);
    // A win freezes the top bar's numbers until the rewards fly in. A deposit that was refused
    // brings no such flight, so its number must not be left frozen once the screen is up.
    Step(210);
    ASSERT_TRUE(S().screens.Outcome);
    EXPECT_TRUE(S().topBar.Frozen.empty());
    EXPECT_EQ(parts->analytics.Reports.back(), (Report{LevelProgress::Fail, 3, 1}));
    EXPECT_EQ(S().Player().Level, 2);
}

TEST_F(BattleFlow, ArenaRewardsComeFromTheFirstTierAboveTheCupsWithAList) {
    struct Case {
        std::int64_t cups;
        BattleOutcome outcome;
        std::int64_t reward; // cups of the chosen row
    };
    // The tier must lie strictly above the cups and have a list for the outcome. With 150 cups a
    // win takes the 200 tier, but a loss passes over it, as it has no loss list, and takes the 25
    // of the 250 tier. With exactly 200, a win passes the 200 tier and the 250 tier, which has no
    // win list, and gets 3 from the 300 tier. With 400 no tier lies above, and the 300 tier is
    // used.
    const Case cases[] = {
        {150, BattleOutcome::Win, 2}, {50, BattleOutcome::Win, 1},    {200, BattleOutcome::Win, 3},
        {400, BattleOutcome::Win, 3}, {150, BattleOutcome::Lose, 25}, {260, BattleOutcome::Lose, 3},
    };
    for (const Case& c : cases) {
        const auto rewards = T().ArenaRewards(c.cups, c.outcome);
        ASSERT_EQ(rewards.size(), 1U) << c.cups;
        EXPECT_EQ(rewards.front().Count, c.reward) << c.cups << " cups";
    }
}

TEST_F(BattleFlow, TheCampaignMovesOnByChapterAndStaysAtTheVeryEnd) {
    struct Case {
        const char* name;
        LocationId from;
        BattleOutcome outcome;
        LocationId to;
        bool nextChapter;
        std::int32_t totalLevel;
    };
    // A win at 2-1 has nowhere to go: the location stays and no new chapter is reported, yet
    // TotalLevel still rises to 3.
    const Case cases[] = {
        {"within a chapter", {1, 1}, BattleOutcome::Win, {1, 2}, false, 3},
        {"into the next chapter", {1, 2}, BattleOutcome::Win, {2, 1}, true, 3},
        {"the last level of the last chapter", {2, 1}, BattleOutcome::Win, {2, 1}, false, 3},
        {"a loss", {1, 1}, BattleOutcome::Lose, {1, 1}, false, 2},
    };
    for (const Case& c : cases) {
        S().Player().Chapter = c.from.Chapter;
        S().Player().Level = c.from.Level;
        S().Player().TotalLevel = 2;
        // Starts from 4 so that both results can be told apart: a win sets the count to 0 and a
        // loss leaves it as it was.
        S().Player().Stats->AttemptsToBeatCurrentCampaignLevel = 4;
        EXPECT_EQ(T().LevelCompleted(c.outcome), c.nextChapter) << c.name;
        EXPECT_EQ((LocationId{S().Player().Chapter, S().Player().Level}), c.to) << c.name;
        EXPECT_EQ(S().Player().TotalLevel, c.totalLevel) << c.name;
        EXPECT_EQ(S().Player().Stats->AttemptsToBeatCurrentCampaignLevel,
                  c.outcome == BattleOutcome::Win ? 0 : 4)
            << c.name;
    }
}

TEST_F(BattleFlow, FramesReachTheSceneOnlyWhileItsBattleRuns) {
    const auto frame = std::make_shared<const Shared::Simulation::Simulation::FrameData>();
    const auto spawn = std::make_shared<const Game::Battle::UnitSpawnData>();
    S().frames.Publish(frame);
    EXPECT_TRUE(S().screens.Frames.empty()) << "no battle yet";

    // The set-up publishes both bases and a first frame before the curtain opens.
    S().runner.OnSetup = [&] {
        S().unitSpawned.Publish(spawn);
        S().frames.Publish(frame);
    };
    Start();
    EXPECT_EQ(S().screens.Spawns.size(), 1U);
    EXPECT_EQ(S().screens.Frames.size(), 1U);

    // Given up: the close flow takes the battle away, and what the old battle still sends is dropped.
    parts->gaveUp.Publish({.StartGameCommand = S().runner.Battle});
    // Published before the queue has run, so the close flow has not yet ended the game. The
    // tracker must stop passing messages on as soon as the battle is given up, and not when
    // ExitGame is called.
    S().frames.Publish(frame);
    S().unitSpawned.Publish(spawn);
    EXPECT_EQ(S().screens.Frames.size(), 1U);
    EXPECT_EQ(S().screens.Spawns.size(), 1U);
    RunQueue();
    EXPECT_EQ(S().runner.Calls.back(), "ExitGame");
    EXPECT_FALSE(S().screens.Outcome) << "a given-up battle has no outcome screen";
    EXPECT_EQ(S().Player().Level, 2);
}

TEST_F(BattleFlow, ThePauseScreenFollowsEveryPauseButATutorialsOne) {
    Start();
    // Three messages lead to two calls. The tutorial's pause shows no screen, the one for lost
    // focus does, and the resume hides it although it gives a different reason from the pause that
    // opened it.
    parts->paused.Publish({.Paused = true, .PauseReason = Game::Battle::PauseReason::Tutorial});
    parts->paused.Publish({.Paused = true, .PauseReason = Game::Battle::PauseReason::ApplicationFocus});
    parts->paused.Publish({.Paused = false, .PauseReason = Game::Battle::PauseReason::PausePressed});
    std::vector<std::string> pauses;
    for (const std::string& call : S().screens.Calls)
        if (call.starts_with("pause")) pauses.push_back(call);
    EXPECT_EQ(pauses, (std::vector<std::string>{"pause shown", "pause hidden"}));

    // The player's base going up to its last level: the button and panel show the maximum.
    S().baseUpgraded.Publish({.Team = Team::Right, .Level = 1, .IsMax = true, .MaxEnergy = 150});
    EXPECT_FALSE(S().screens.Upgrade);
    // At the highest level the text carries the new maximum energy together with IsMax, and an
    // UpgradeCost of 1 beside them.
    S().baseUpgraded.Publish({.Team = Team::Left, .Level = 1, .IsMax = true, .MaxEnergy = 150});
    ASSERT_TRUE(S().screens.Upgrade);
    EXPECT_EQ(*S().screens.Upgrade,
              (BaseUpgradeText{.IsMax = true, .Level = 1, .UpgradeCost = 1, .MaxEnergy = 150}));

    // The index goes to the runner unchanged; it is the deck place given to the HUD's slots when
    // the level was set up.
    parts->troopPurchase.Publish({.Index = 2});
    EXPECT_EQ(S().runner.Calls.back(), "SpawnUnit 2");
}

} // namespace
} // namespace Game::Services::FlowTesting

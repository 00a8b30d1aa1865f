// A battle's life on the runner, its commands, pausing and giving up, on a stepped frame loop.
#include "BattleTesting.h"

namespace BattleTesting {
namespace {

using namespace Game::Battle;
using Game::Services::AlertType;
using Shared::Simulation::Commands::UnitVisualType;
using Shared::Simulation::Entities::FrameResult;
using Shared::Simulation::Entities::UnitEvent;
using Shared::Simulation::Entities::UnitId;

// The troop a new player starts with. `CatapultDeck` leaves its slot alone, so index 0 stays valid
// for it.
constexpr std::int32_t Troop = 0;
/// Deck index of the catapult, which fells the other side's base from anywhere on the lane.
constexpr std::int32_t Catapult = 1;
/// Deck index of the giant, dearer than the energy a battle starts with.
constexpr std::int32_t Giant = 2;

/// A new player whose deck also holds the catapult and the giant.
PlayerRecord CatapultDeck() {
    PlayerRecord record = NewPlayer();
    Own(record, {2, UnitType::Troop, 1});
    Own(record, {4, UnitType::Troop, 1});
    // The positions have to match the constants `Catapult` and `Giant`, because spawn commands
    // name a troop by its index in the deck.
    DeckSlots(record)[1] = {2, UnitType::Troop, 1};
    DeckSlots(record)[2] = {4, UnitType::Troop, 1};
    return record;
}

// Counts without overlap, as each search goes on behind the last match: "aa" is found once in
// "aaa". The word must not be empty, or the search would stay in place and not end.
std::size_t Occurrences(const std::string& text, std::string_view word) {
    std::size_t count = 0;
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size()))
        ++count;
    return count;
}

/// Every battle message, in one journal.
class RunnerTest : public ::testing::Test {
protected:
    // Takes the player as a parameter so that a derived fixture can start the same scene with
    // another record.
    explicit RunnerTest(PlayerRecord player = CatapultDeck()) : scene({.Player = std::move(player)}) {}

    // For checking what one action published: note the journal's size, act, then compare the rest.
    // `from` must not be larger than the journal.
    [[nodiscard]] std::vector<std::string> JournalSince(std::size_t from) const {
        return {journal.begin() + static_cast<std::ptrdiff_t>(from), journal.end()};
    }
    // Reads the latest frame, so at least one tick must have been published before.
    [[nodiscard]] std::int32_t LeftEnergy() const { return frames.Last()->LeftEnergy; }
    // `None` as long as the battle is undecided.
    [[nodiscard]] FrameResult::Type LastResult() const { return frames.Last()->FrameResult.EventType; }

    // Has to stay first: the runner reference and the listeners below are made from it, and as the
    // first member it is destroyed last.
    BattleScene scene;
    BattleSimulationRunner& runner = *scene.runner;
    // Shared by all the listeners and therefore declared before them. One common list shows the
    // order between messages of different types, which separate lists could not.
    std::vector<std::string> journal;
    Heard<UnitSpawnMessage> spawns{scene.Broker<UnitSpawnMessage>(), journal, "spawn"};
    Heard<FrameDataMessage> frames{scene.Broker<FrameDataMessage>(), journal, "frame"};
    Heard<WarfrayStarted> started{scene.Broker<WarfrayStarted>(), journal, "started"};
    Heard<GamePaused> pauses{scene.Broker<GamePaused>(), journal, "paused"};
    Heard<LocationBattleOutcome> outcomes{scene.Broker<LocationBattleOutcome>(), journal, "outcome"};
    Heard<GiveUpGame> giveUps{scene.Broker<GiveUpGame>(), journal, "gave up"};
    Heard<BaseLevelUpgraded> upgrades{scene.Broker<BaseLevelUpgraded>(), journal, "upgraded"};
    Heard<SpecialAbilityActivated> abilities{scene.Broker<SpecialAbilityActivated>(), journal, "ability"};
};

TEST_F(RunnerTest, ABattleIsSetUpStartedTickedAndDecided) {
    // Building the command and creating the battle are silent. Messages begin with `SetupGame`,
    // which has to come before `StartGame`.
    const auto command = runner.GetBotStartGameCommand({1, 1});
    ASSERT_NE(command, nullptr);
    runner.CreateGame(command);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(runner.IsGameStarted());
    EXPECT_EQ(runner.GetStartData(), command);

    // Both bases, then one set-up tick of exactly 0.1 s: the player's base earns 10 energy a second.
    runner.SetupGame();
    EXPECT_EQ(journal, (std::vector<std::string>{"spawn", "spawn", "frame"}));
    EXPECT_EQ(spawns.Messages[0]->Id, (UnitId{Team::Left, 1}));
    EXPECT_EQ(spawns.Messages[0]->Setup, command->Left->MainBuilding);
    EXPECT_EQ(spawns.Messages[0]->VisualSetup.Type, UnitVisualType::Player);
    EXPECT_EQ(spawns.Messages[1]->Id, (UnitId{Team::Right, 1}));
    EXPECT_EQ(spawns.Messages[1]->Setup, command->Right->MainBuilding);
    // 50 starter energy plus 10 a second for 0.1 s.
    EXPECT_EQ(LeftEnergy(), 51);
    ASSERT_EQ(frames.Last()->UnitEvents.size(), 2u);
    EXPECT_EQ(frames.Last()->UnitEvents[0].Action, UnitEvent::UnitAction::Spawned);
    EXPECT_FALSE(runner.IsGameStarted());

    // The general stands and the first tick is out before anyone hears of the start.
    runner.StartGame();
    // The first three entries belong to the set-up, so the comparison starts behind them.
    EXPECT_EQ(JournalSince(3), (std::vector<std::string>{"spawn", "frame", "started"}));
    EXPECT_EQ(spawns.Last()->Setup, command->Left->General);
    EXPECT_EQ(started.Last().StartGameCommand, command);
    EXPECT_TRUE(runner.IsGameStarted());
    EXPECT_EQ(LeftEnergy(), 52);

    // One tick a frame of 0.1 s.
    scene.Steps(3);
    // One tick from the set-up, one from the start and three from the frames.
    EXPECT_EQ(frames.Count(), 5u);
    EXPECT_EQ(LeftEnergy(), 55);

    // The troop costs 10 and the catapult 20, which the 55 energy covers. Both show up in the
    // statistics below.
    runner.SpawnUnit({Troop, Team::Left});
    runner.SpawnUnit({Catapult, Team::Left});
    ASSERT_TRUE(scene.StepUntil([&] { return LastResult() != FrameResult::Type::None; }));
    EXPECT_EQ(LastResult(), FrameResult::Type::LeftWin);
    const std::size_t loopTicks = frames.Count() - 1; // the set-up tick is not battle time
    // The deciding frame goes out alone. Its outcome follows one wait later, so a listener sees
    // the final frame first.
    EXPECT_TRUE(outcomes.Messages.empty());

    scene.Step();
    ASSERT_EQ(outcomes.Count(), 1u);
    // The step that publishes the outcome adds no further frame.
    EXPECT_EQ(frames.Count(), loopTicks + 1);
    const LocationBattleOutcome& outcome = outcomes.Last();
    EXPECT_EQ(outcome.Outcome, BattleOutcome::Win);
    EXPECT_EQ(outcome.Team, Team::Left);
    EXPECT_EQ(outcome.LocationId, (LocationId{1, 1}));
    EXPECT_EQ(outcome.Type, WarfrayType::Regular);
    EXPECT_EQ(outcome.LevelStats.Difficulty, 3);
    // The tick made by `StartGame` counts as battle time, so `loopTicks` covers it along with
    // those of the frame loop.
    EXPECT_NEAR(outcome.LevelStats.GameplaySeconds, 0.1 * static_cast<double>(loopTicks), 1e-9);
    ASSERT_EQ(outcome.LevelStats.EnergyUsedTroops.size(), 2u);
    EXPECT_EQ(outcome.LevelStats.EnergyUsedTroops[0].Id, 1);
    EXPECT_EQ(outcome.LevelStats.EnergyUsedTroops[1].Energy, 20);
    // 10 for the troop and 20 for the catapult.
    EXPECT_EQ(outcome.LevelStats.GetTotalEnergy(), 30);

    // The decided battle stays until it is exited, and nothing more is published for it.
    scene.Steps(5);
    EXPECT_EQ(outcomes.Count(), 1u);
    EXPECT_EQ(frames.Count(), loopTicks + 1);
    EXPECT_TRUE(runner.IsGameStarted());
    runner.ExitGame();
    EXPECT_FALSE(runner.IsGameStarted());
    EXPECT_EQ(runner.GetStartData(), nullptr);
    // Without a battle the runner reports itself as paused.
    EXPECT_TRUE(runner.IsPaused());
}

TEST_F(RunnerTest, TheDecidingFrameNamesTheWinnerOneWaitBeforeTheOutcome) {
    struct Case {
        const char* name;
        // Makes one side win. The cases share one runner and its listeners, so each has to begin a
        // battle of its own.
        std::function<void(BattleSimulationRunner&)> strike;
        FrameResult::Type result;
        BattleOutcome outcome;
        Team winner;
    };
    const Case cases[] = {
        {"the player fells the bot's base",
         [](auto& r) {
             r.SpawnUnit({Catapult, Team::Left});
         },
         FrameResult::Type::LeftWin, BattleOutcome::Win, Team::Left},
        {"the bot fells the player's base",
         [](auto& r) {
             r.DebugSpawnUnit({Catapult, Team::Right});
         },
         FrameResult::Type::RightWin, BattleOutcome::Lose, Team::Right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.StartCampaign();
        c.strike(runner);
        // `StartCampaign` publishes fresh undecided frames, so the winning frame of the previous
        // case can't end this wait at once.
        ASSERT_TRUE(scene.StepUntil([&] { return LastResult() != FrameResult::Type::None; }));
        EXPECT_EQ(LastResult(), c.result);
        // Outcomes pile up over the cases, which is why the check is for one more and not for
        // exactly one.
        const std::size_t heard = outcomes.Count();
        scene.Step();
        ASSERT_EQ(outcomes.Count(), heard + 1);
        EXPECT_EQ(outcomes.Last().Outcome, c.outcome);
        EXPECT_EQ(outcomes.Last().Team, c.winner);
        // The decided battle stays with the runner until it is exited, so this clears the way for
        // the next case.
        runner.ExitGame();
    }
}

TEST_F(RunnerTest, APauseStopsTheTicksAndTheTickAfterTheResumeLeavesThePauseOut) {
    scene.StartCampaign();
    scene.Steps(2);
    // The start energy differs with the number of ticks so far, so the checks below work with
    // differences.
    const std::int32_t before = LeftEnergy();

    EXPECT_EQ(runner.PauseGame(true, PauseReason::PausePressed), PauseType::Normal);
    // Pausing a paused battle reports `None` and publishes nothing, as the single message below
    // confirms.
    EXPECT_EQ(runner.PauseGame(true, PauseReason::PausePressed), PauseType::None);
    ASSERT_EQ(pauses.Count(), 1u);
    EXPECT_TRUE(pauses.Last().Paused);
    EXPECT_EQ(pauses.Last().PauseReason, PauseReason::PausePressed);
    EXPECT_TRUE(runner.IsPaused());

    const std::size_t ticks = frames.Count();
    // Five seconds without a tick. At 10 energy a second they would be worth 50 if the pause
    // leaked into the next tick.
    scene.Steps(50);
    EXPECT_EQ(frames.Count(), ticks);

    // The first tick after the resume covers one period and the frame since the resume: 0.2 s.
    EXPECT_EQ(runner.PauseGame(false, PauseReason::PausePressed), PauseType::Normal);
    EXPECT_FALSE(pauses.Last().Paused);
    scene.Step();
    EXPECT_EQ(frames.Count(), ticks + 1);
    // 0.2 s at 10 a second gives 2 energy.
    EXPECT_EQ(LeftEnergy(), before + 2);
    // From here on a frame is again worth 0.1 s, or 1 energy.
    scene.Step();
    EXPECT_EQ(LeftEnergy(), before + 3);
}

TEST_F(RunnerTest, OnlyAStartedCampaignBattlePauses) {
    // Asked three times: without a battle, with one that is created but not started, and in a
    // running arena battle.
    EXPECT_EQ(runner.PauseGame(true, PauseReason::PausePressed), PauseType::None);
    scene.Create(runner.GetBotStartGameCommand({1, 1}));
    EXPECT_EQ(runner.PauseGame(true, PauseReason::PausePressed), PauseType::None);
    runner.ExitGame();

    scene.StartArena();
    // The arena has an answer of its own, `Pvp`, so a caller can tell this refusal from there
    // being nothing to pause.
    EXPECT_EQ(runner.PauseGame(true, PauseReason::PausePressed), PauseType::Pvp);
    EXPECT_FALSE(runner.IsPaused());
    EXPECT_TRUE(pauses.Messages.empty());
    const std::size_t ticks = frames.Count();
    // The battle goes on ticking after the refusal.
    scene.Step();
    EXPECT_EQ(frames.Count(), ticks + 1);
}

TEST_F(RunnerTest, TheBackgroundPausesForGoodAndATutorialStepPausesUntilItEnds) {
    auto& application = scene.Broker<Game::Services::Utility::ApplicationFlow::Pause>();
    auto& tutorial = scene.Broker<Game::Services::TutorialShown>();
    // Heard without a battle, a step changes nothing.
    tutorial.Publish({.Active = true, .Tutorial = "tutorial_first_level"});
    scene.StartCampaign();
    // The step heard before the battle is not remembered, so the battle starts running.
    EXPECT_FALSE(runner.IsPaused());

    application.Publish({.State = true});
    EXPECT_TRUE(runner.IsPaused());
    EXPECT_EQ(pauses.Last().PauseReason, PauseReason::ApplicationFocus);
    // The return to the foreground does not resume the battle. That takes an explicit resume.
    application.Publish({.State = false});
    EXPECT_TRUE(runner.IsPaused());

    // Any resume lifts any pause: the step's end resumes the battle paused by the background.
    tutorial.Publish({.Active = true, .Tutorial = "tutorial_first_level", .Step = 1});
    // The battle is already paused, so the beginning step adds no second message.
    EXPECT_EQ(pauses.Count(), 1u);
    tutorial.Publish({.Active = false, .Tutorial = "tutorial_first_level", .Step = 2});
    EXPECT_FALSE(runner.IsPaused());
    EXPECT_EQ(pauses.Last().PauseReason, PauseReason::Tutorial);

    tutorial.Publish({.Active = true, .Tutorial = "tutorial_first_level", .Step = 3});
    EXPECT_TRUE(runner.IsPaused());
    // The pause by the background, the resume at the step's end and the pause by the next step.
    EXPECT_EQ(pauses.Count(), 3u);
}

TEST_F(RunnerTest, AGiveUpStopsEvenAPausedBattleWithinOneWait) {
    scene.StartCampaign();
    scene.Step();
    runner.PauseGame(true, PauseReason::PausePressed);
    // Noted after the pause, so that any later frame would show up as a tick of the paused battle.
    const std::size_t ticks = frames.Count();
    runner.GiveUp();
    // `GiveUp` only leaves a request. The loop takes it up on its next wait, and a pause does not
    // hold that back.
    scene.Step();
    ASSERT_EQ(giveUps.Count(), 1u);
    // The start data is still there after giving up, as the battle has not been exited.
    EXPECT_EQ(giveUps.Last().StartGameCommand, runner.GetStartData());
    // A further second shows that the request is answered once and that no outcome follows it.
    scene.Steps(10);
    EXPECT_EQ(giveUps.Count(), 1u);
    EXPECT_EQ(frames.Count(), ticks);
    EXPECT_TRUE(outcomes.Messages.empty());
}

TEST_F(RunnerTest, AGiveUpAsTheBattleEndsDoesNotForfeitTheNextBattle) {
    scene.StartCampaign();
    runner.SpawnUnit({Catapult, Team::Left});
    ASSERT_TRUE(scene.StepUntil([&] { return LastResult() == FrameResult::Type::LeftWin; }));
    // The player gives up between the deciding frame and its outcome: the outcome stands.
    runner.GiveUp();
    scene.Step();
    ASSERT_EQ(outcomes.Count(), 1u);
    runner.ExitGame();

    scene.StartCampaign();
    // Long enough for a request left over from the last battle to be taken up. If it survived the
    // exit, the new battle would be given up within one wait.
    scene.Steps(20);
    EXPECT_TRUE(giveUps.Messages.empty());
    // The latest frame belongs to the new battle, which must not inherit the win of the one
    // before.
    EXPECT_EQ(LastResult(), FrameResult::Type::None);
}

TEST_F(RunnerTest, ABattleReplacedWithoutExitStopsTicking) {
    scene.StartCampaign();
    // Leaves both a request to give up and a winning troop behind, so the old battle has something
    // to publish if its loop lives on.
    runner.GiveUp();
    runner.SpawnUnit({Catapult, Team::Left});
    // Taken after the spawn, which is announced at once and would otherwise count as a message of
    // the replaced battle.
    const std::size_t heard = journal.size();
    // The flow should have exited first; the replaced battle must still not tick, decide or give up.
    runner.CreateGame(runner.GetBotStartGameCommand({1, 1}));
    scene.Steps(30);
    EXPECT_EQ(JournalSince(heard), std::vector<std::string>{});
    // A battle that is created but not started does not count as paused, unlike having no battle
    // at all.
    EXPECT_FALSE(runner.IsPaused());
}

TEST_F(RunnerTest, ADeviceClockSetBackTicksNothing) {
    scene.StartCampaign();
    scene.Step();
    const std::int32_t before = LeftEnergy();
    // One hour back, so the time since the last tick comes out negative.
    scene.clock.SetUtcNowTicks(scene.clock.UtcNowTicks() - mox::core::TimeSpan(1, 0, 0).Ticks());
    // Runs a frame without moving the clock on, which `Step` would do.
    scene.loop.RunFrame(0.1);
    EXPECT_EQ(LeftEnergy(), before);
    scene.Step();
    // The next tick is measured from the new time. Measured from the old one, the battle would
    // stand still until the clock had caught up the hour.
    EXPECT_EQ(LeftEnergy(), before + 1);

    runner.SpawnUnit({Catapult, Team::Left});
    ASSERT_TRUE(scene.StepUntil([&] { return LastResult() != FrameResult::Type::None; }));
    scene.Step();
    // If the hour had been subtracted from the time played, the result would be around -3600 s.
    EXPECT_GT(outcomes.Last().LevelStats.GameplaySeconds, 0);
}

TEST_F(RunnerTest, CommandsWithoutABattleDoNothing) {
    runner.DebugSpawnUnit({Troop, Team::Left});
    runner.SpawnUnit({Troop, Team::Left});
    runner.GiveUp();
    // Set-up and start are tried in their proper order, so the missing battle is the sole reason
    // that nothing happens.
    runner.SetupGame();
    runner.StartGame();
    EXPECT_FALSE(runner.ActivateAbility(Team::Left));
    EXPECT_EQ(runner.GetAllAliveUnitCount(Team::Left), 0);
    EXPECT_EQ(runner.GetBaseHealthPercentage(Team::Left), 0);
    EXPECT_FALSE(runner.IsAnyTroopInGeneralsRange(Team::Left, Team::Right));
    // Falls back to the present, so the time since the last tick is zero and not the age of a
    // default date.
    EXPECT_EQ(runner.GetPreviousTickTime(), scene.serverTime.Now());
    // Gives anything that was merely put off a chance to appear before the journal is checked.
    scene.Steps(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(scene.alerts.Shown.empty());
}

TEST_F(RunnerTest, TroopSpawnsAreRefusedWithTheReason) {
    scene.Create(runner.GetBotStartGameCommand({1, 1}));
    runner.SpawnUnit({Troop, Team::Left}); // before the start: silently nothing
    runner.StartGame();
    // Counted after the start, because the bases and the general are announced as spawns as well.
    const std::size_t spawned = spawns.Count();

    // Costs 10 of the 52 energy, which leaves the 42 that the giant is measured against.
    runner.SpawnUnit({Troop, Team::Left});
    ASSERT_EQ(spawns.Count(), spawned + 1);
    EXPECT_EQ(spawns.Last()->Setup, runner.GetStartData()->Left->Units[Troop]);
    EXPECT_EQ(spawns.Last()->VisualSetup.Type, UnitVisualType::Player);

    runner.SpawnUnit({Troop, Team::Left}); // its deck slot cools down for 2 s
    runner.SpawnUnit({Giant, Team::Left}); // 80 of the 42 energy left
    runner.SpawnUnit({7, Team::Left});     // no such troop: silently nothing
    runner.SpawnUnit({Troop, Team::None});
    runner.SpawnUnit({Troop, Team::Right}); // the bot's spawns are free, and nobody's statistics
    // One more for the first troop and one for the bot's. The other four requests of this battle
    // add nothing.
    EXPECT_EQ(spawns.Count(), spawned + 2);
    EXPECT_EQ(spawns.Last()->VisualSetup.Type, UnitVisualType::Bot);
    EXPECT_EQ(scene.alerts.Shown,
              (std::vector<ShownAlert>{{"Unit is on cooldown can't spawn yet!", AlertType::Red, 3},
                                       {"Not enough energy", AlertType::Red, 3}}));
    EXPECT_EQ(scene.log.Texts(Runtime::LogLevel::Error),
              (std::vector<std::string>{"Failed to spawn unit", "Failed to spawn unit"}));

    // Two seconds let the cooldown of the slot run out.
    scene.Steps(20);
    runner.SpawnUnit({Troop, Team::Left});
    EXPECT_EQ(spawns.Count(), spawned + 3);
    // Three spawns have succeeded since the start, but the bot's is left out.
    EXPECT_EQ(Occurrences(scene.PendingTelemetry(), "troop_dropped"), 2u);

    runner.PauseGame(true, PauseReason::PausePressed);
    // The troop spawned just before the pause has a cooldown of 2 s. It runs out during the pause,
    // as the next spawn is accepted, so the cooldown does not wait for ticks.
    scene.Steps(20);
    runner.SpawnUnit({Troop, Team::Left}); // taken while paused; it waits for the next tick
    EXPECT_EQ(spawns.Count(), spawned + 4);
}

TEST_F(RunnerTest, BaseUpgradesAnnounceTheirLevelAndWhetherItIsTheLast) {
    // Once without a battle and once before the start: both are answered with the same alert.
    runner.Upgrade(Team::Left);
    scene.Create(runner.GetBotStartGameCommand({1, 1}));
    runner.Upgrade(Team::Left);
    EXPECT_EQ(
        scene.alerts.Shown,
        (std::vector<ShownAlert>{{"Can't upgrade right now, game has not begun yet", AlertType::Yellow, 3},
                                 {"Can't upgrade right now, game has not begun yet", AlertType::Yellow, 3}}));
    // Emptied so that the list checked at the end holds only the refusals of the running battle.
    scene.alerts.Shown.clear();
    runner.StartGame();

    runner.Upgrade(Team::Left); // 52 energy pays the 30 of level 1
    ASSERT_EQ(upgrades.Count(), 1u);
    EXPECT_EQ(upgrades.Last().Team, Team::Left);
    EXPECT_EQ(upgrades.Last().Level, 1);
    EXPECT_FALSE(upgrades.Last().IsMax);
    // The storage limit of level 1 in the player's upgrade table.
    EXPECT_EQ(upgrades.Last().MaxEnergy, 200);
    EXPECT_NE(scene.PendingTelemetry().find("energy_upgraded"), std::string::npos);

    runner.Upgrade(Team::Left); // 22 of 60
    // Two seconds add 40 to the 22 energy, and the resulting 62 pays the 60 of level 2.
    scene.Steps(20);            // 20 a second at level 1
    runner.Upgrade(Team::Left);
    ASSERT_EQ(upgrades.Count(), 2u);
    EXPECT_EQ(upgrades.Last().Level, 2);
    EXPECT_TRUE(upgrades.Last().IsMax);
    // Refused for the level. The energy left would not pay either, yet the alert names the level,
    // so that is checked first.
    runner.Upgrade(Team::Left);
    EXPECT_EQ(scene.alerts.Shown,
              (std::vector<ShownAlert>{{"Not enough Energy to upgrade!", AlertType::Red, 3},
                                       {"Base max level reached!", AlertType::Red, 3}}));

    // About 2 energy is left after the second upgrade. One second at level 2 adds 30, enough for
    // the catapult's 20.
    scene.Steps(10);
    runner.SpawnUnit({Catapult, Team::Left});
    ASSERT_TRUE(scene.StepUntil([&] { return !outcomes.Messages.empty(); }));
    // 30 for level 1 and 60 for level 2. The refused attempts cost nothing, and the catapult is
    // not part of this sum.
    EXPECT_EQ(outcomes.Last().LevelStats.EnergyUsedUpgrade, 90);
}

// The same battle for a player whose research allows base level 1 at most, although the table goes
// up to 2.
class ResearchCapTest : public RunnerTest {
protected:
    // Static because it is called while the base class is still being constructed, before this
    // object may be used.
    static PlayerRecord ResearchThree() {
        PlayerRecord record = CatapultDeck();
        record.ResearchLevel = 3;
        return record;
    }
    ResearchCapTest() : RunnerTest(ResearchThree()) {}
};

TEST_F(ResearchCapTest, TheResearchWindowEndsTheUpgradesBeforeTheTableDoes) {
    scene.StartCampaign();
    runner.Upgrade(Team::Left);
    ASSERT_EQ(upgrades.Count(), 1u);
    // Level 1 counts as the last one here. With the default player the same upgrade reports that
    // more can follow.
    EXPECT_TRUE(upgrades.Last().IsMax);
}

TEST_F(RunnerTest, AGeneralFiresOnceCharged) {
    scene.StartCampaign();
    // Both calls return false, but only the player's own attempt shows an alert; the check below
    // finds a single one.
    EXPECT_FALSE(runner.ActivateAbility(Team::Left));
    EXPECT_FALSE(runner.ActivateAbility(Team::Right)); // the campaign bot has no general
    EXPECT_EQ(scene.alerts.Shown, (std::vector<ShownAlert>{{"Ability is on cooldown!", AlertType::Red, 3}}));

    scene.Steps(50); // five seconds of charge
    EXPECT_TRUE(runner.ActivateAbility(Team::Left));
    ASSERT_EQ(abilities.Count(), 1u);
    EXPECT_EQ(abilities.Last().AbilityUsed, Shared::Simulation::Entities::SpecialAbility::Gunner);
    EXPECT_EQ(abilities.Last().SpawnSetup, runner.GetStartData()->Left->General);
    // The two refused attempts before this one are not counted.
    EXPECT_EQ(scene.Player().Stats->GeneralAbilityTimesUsed, 1);
    EXPECT_NE(scene.PendingTelemetry().find("general_fire"), std::string::npos);
    // Firing uses up the charge, so a second shot in the same moment is refused.
    EXPECT_FALSE(runner.ActivateAbility(Team::Left));
}

} // namespace
} // namespace BattleTesting

// The bot's spawn rules and its general, against a battle whose answers each test sets, and once
// against the real runner.
#include "BattleTesting.h"

namespace BattleTesting {
namespace {

using namespace Game::Battle;
using mox::core::DateTime;

/// A battle that answers what the test says and notes the bot's commands on the game clock.
class ScriptedBattle final : public IBattleCommandListener {
public:
    // Keeps a reference to the clock, so the scene that owns the clock has to outlive this object.
    explicit ScriptedBattle(const ServerTime& clock) : _clock(clock) {}

    std::int32_t AliveTroops = 0;
    // Full health by default, which satisfies the `AfterBase = 100` that `Rule` gives, so a test
    // that says nothing about health has its rules eligible.
    double BasePercentage = 100;
    bool Paused = false;
    bool TroopInRange = false;
    // The bot can ask for this through `GetPreviousTickTime`. The pause test sets it to the moment
    // the battle last ticked; elsewhere it keeps its default value.
    DateTime PreviousTick;
    // Troop index and game time of each spawn command, in the order the bot gave them.
    std::vector<std::pair<std::int32_t, DateTime>> Spawned;
    std::vector<DateTime> Fired;

    void SpawnUnit(SpawnUnitCommand command) override {
        // The check sits in the fake itself, so a command for the wrong side fails whichever test
        // is running, even one that only counts spawns.
        EXPECT_EQ(command.Team, Team::Right);
        Spawned.emplace_back(command.Index, _clock.Now());
    }
    bool ActivateAbility(Team team) override {
        EXPECT_EQ(team, Team::Right);
        Fired.push_back(_clock.Now());
        return true;
    }
    // The team is ignored: both sides report the same number, so a test needs to set one value to
    // fill the bot's army.
    [[nodiscard]] std::int32_t GetAllAliveUnitCount(Team) const override { return AliveTroops; }
    [[nodiscard]] double GetBaseHealthPercentage(Team) const override { return BasePercentage; }
    // Answers true just for the right side asking about the left. A bot that asked with the teams
    // swapped would hear false and hold its fire, and the arena test would fail.
    [[nodiscard]] bool IsAnyTroopInGeneralsRange(Team team, Team opponent) const override {
        return team == Team::Right && opponent == Team::Left && TroopInRange;
    }
    [[nodiscard]] bool IsPaused() const override { return Paused; }
    [[nodiscard]] DateTime GetPreviousTickTime() const override { return PreviousTick; }

    // The commands below do nothing, because tests start and end a battle by publishing its
    // messages. `IsGameStarted` answers true throughout, so it can't be what holds the bot back.
    void CreateGame(std::shared_ptr<const StartGameCommand>) override {}
    void StartGame() override {}
    [[nodiscard]] bool IsGameStarted() const override { return true; }
    void Upgrade(Team) override {}
    PauseType PauseGame(bool, PauseReason) override { return PauseType::None; }
    void ExitGame() override {}
    void SetupGame() override {}

private:
    const ServerTime& _clock;
};

// A rule open from full health, without a limit on its count and with one fixed delay, since both
// ends of the delay range are equal: `Rule(0, 2)` asks for troop 0 with 2 s between spawns. Rules
// with the same `groupId` share their count and delay, so rules that should run independently need
// different ids.
SpawnGroupData Rule(std::int32_t troopIndex, float delay, std::int32_t groupId = 1) {
    return {.AfterBase = 100,
            .Count = -1,
            .DelayFrom = delay,
            .DelayTo = delay,
            .TroopIndex = troopIndex,
            .GroupId = groupId};
}

class BotTest : public ::testing::Test {
protected:
    /// The campaign row of 1-1 plays `campaign`; the arena opponent 5 plays `arena`.
    void Build(std::vector<SpawnGroupData> campaign, std::int32_t maxUnits = 10,
               std::vector<SpawnGroupData> arena = {Rule(0, 1, 7)}) {
        Rows rows;
        // Replaces the whole bot table, leaving one candidate for 1-1, so the choice of row by
        // difficulty can't affect which script is played.
        rows.Bots = {{.Chapter = 1,
                      .Level = 1,
                      .LevelDifficulty = 1,
                      .Building = Enemy(UnitType::Building, "tower", 300),
                      .SpawnGroups = std::move(campaign),
                      .MaxUnits = maxUnits}};
        // Changes just the script of the first arena row and keeps the rest of it. The default
        // script spawns troop 0 about once a second in group 7.
        rows.Arena.front().SpawnGroups = std::move(arena);
        // Assigning `scene` destroys the previous one while the old battle and bot still refer to
        // it. A test that builds twice therefore calls `TearDown` in between.
        scene = std::make_unique<BattleScene>(BattleScene::Options{.Config = std::move(rows)});
        battle = std::make_unique<ScriptedBattle>(scene->serverTime);
        auto& scope = *scene->scope;
        bot = std::make_unique<BattleBotRunner>(scene->Broker<LocationBattleOutcome>(),
                                                scene->Broker<GamePaused>(), scene->Broker<WarfrayStarted>(),
                                                scene->Broker<GiveUpGame>(), *battle,
                                                scope.Resolve<Game::Services::GameConfigService>(),
                                                scope.Resolve<Game::Services::PlayerData::PlayerDataStore>(),
                                                scene->serverTime, scene->loop, scene->random);
        bot->Initialize();
    }

    // Starts a battle for the bot alone, by publishing the message with a command made by hand;
    // the scene's own runner is not asked. Calling it again moves `start`, so times noted during
    // an earlier battle would then come out negative.
    void StartBattle(WarfrayType type = WarfrayType::Regular) {
        auto command = std::make_shared<StartGameCommand>();
        command->LocationId = {1, 1};
        command->GameType = type;
        command->OpponentId = type == WarfrayType::Arena ? 5 : 0;
        command->Left = std::make_shared<Shared::Simulation::Commands::GamePlayerSetup>();
        command->Right = std::make_shared<Shared::Simulation::Commands::GamePlayerSetup>();
        // The right side's general is the difference that lets the bot fire. A regular battle
        // leaves the general's data at its defaults.
        if (type == WarfrayType::Arena) command->Right->General.Data.UnitType = UnitType::General;
        // Taken before the message goes out, so that even a spawn made while the bot handles the
        // message is not earlier than zero.
        start = scene->serverTime.Now();
        scene->Broker<WarfrayStarted>().Publish({command});
    }

    [[nodiscard]] double Since(DateTime moment) const { return (moment - start).TotalSeconds(); }
    // Seconds after the start for each spawn, in the same order as `SpawnedIndices`, so one
    // position in both lists means the same spawn.
    [[nodiscard]] std::vector<double> SpawnSeconds() const {
        std::vector<double> seconds;
        for (const auto& [index, at] : battle->Spawned)
            seconds.push_back(Since(at));
        return seconds;
    }
    [[nodiscard]] std::vector<std::int32_t> SpawnedIndices() const {
        std::vector<std::int32_t> indices;
        for (const auto& [index, at] : battle->Spawned)
            indices.push_back(index);
        return indices;
    }
    [[nodiscard]] double Now() const { return Since(scene->serverTime.Now()); }

    // Declared in order of dependence: the battle uses the scene's clock, and the bot uses both.
    // `TearDown` releases them the other way round.
    std::unique_ptr<BattleScene> scene;
    std::unique_ptr<ScriptedBattle> battle;
    std::unique_ptr<BattleBotRunner> bot;
    DateTime start;

    // May also be called in the middle of a test. Resetting an empty pointer does nothing, so the
    // framework's own call afterwards is harmless.
    void TearDown() override {
        bot.reset();
        battle.reset();
        scene.reset();
    }
};

TEST_F(BotTest, ARuleWaitsForItsTimeAfterTheStart) {
    SpawnGroupData late = Rule(0, 100);
    late.AfterLoading = 10;
    Build({late});
    StartBattle();
    // 99 frames of 0.1 s end at 9.9 s, just short of the 10 s the rule waits for.
    scene->Steps(99);
    EXPECT_TRUE(battle->Spawned.empty());
    // Nothing was eligible, so the spawner looks about once a second.
    ASSERT_TRUE(scene->StepUntil([&] { return !battle->Spawned.empty(); }, 20));
    EXPECT_GE(SpawnSeconds().front(), 10);
    // The rule opens at 10 s, the next look may come a second later, and the remaining 0.3 s
    // allows for whole frames.
    EXPECT_LE(SpawnSeconds().front(), 11.3);
}

TEST_F(BotTest, ABaseLowEnoughLetsTheRulesOfThatHealthSpawnFirst) {
    SpawnGroupData desperate = Rule(1, 5, 2);
    // Open once the base is at 50 percent or less. Its own group keeps its delay apart from the
    // delay of the first rule.
    desperate.AfterBase = 50;
    Build({Rule(0, 2), desperate});
    // Half a percent above the limit, so a comparison that cut the health down to a whole number
    // would open the second rule too early.
    battle->BasePercentage = 50.5;
    StartBattle();
    // In 3.5 s a delay of 2 s leaves room for two spawns of troop 0 and no third.
    scene->Steps(35);
    EXPECT_EQ(SpawnedIndices(), (std::vector<std::int32_t>{0, 0}));

    // At half health both rules may spawn; the one tied to the lower health goes first.
    battle->BasePercentage = 50;
    ASSERT_TRUE(scene->StepUntil([&] { return battle->Spawned.size() == 3; }, 13));
    EXPECT_EQ(battle->Spawned.back().first, 1);
}

TEST_F(BotTest, AFullArmyWaitsForALoss) {
    // No delay between spawns and a limit of 3 living units, so the limit is the one thing that
    // can hold the bot back.
    Build({Rule(0, 0)}, 3);
    battle->AliveTroops = 3;
    StartBattle();
    scene->Steps(30);
    EXPECT_TRUE(battle->Spawned.empty());
    battle->AliveTroops = 2;
    // The wait is measured from the loss and not from the start. One look a second plus some
    // frames gives the 1.3 s allowed below.
    const double lost = Now();
    ASSERT_TRUE(scene->StepUntil([&] { return !battle->Spawned.empty(); }, 13));
    EXPECT_LE(SpawnSeconds().front() - lost, 1.3);
}

TEST_F(BotTest, AShortDelayBringsTheNextLookForward) {
    SpawnGroupData quick = Rule(0, 0);
    quick.DelayFrom = 0.2f;
    quick.DelayTo = 0.4f;
    Build({quick});
    scene->random.Fraction = 0.5f; // every delay is 0.3 s
    StartBattle();
    scene->Steps(20);
    const auto seconds = SpawnSeconds();
    // Without enough spawns the loop below would compare little or nothing and still pass. Looks a
    // full second apart could not produce four spawns in these 2 s.
    ASSERT_GE(seconds.size(), 4u);
    for (std::size_t i = 1; i < seconds.size(); ++i) {
        // The small allowance covers rounding, as the delay is given in `float` and the times are
        // subtracted as `double`.
        EXPECT_GE(seconds[i] - seconds[i - 1], 0.3 - 1e-9);
        EXPECT_LE(seconds[i] - seconds[i - 1], 0.7); // well before the usual look a second later
    }
}

TEST_F(BotTest, AGroupSpawnsItsCountOfTimesAndWaitsItsDelayBetween) {
    struct Case {
        const char* name;
        std::int32_t count;
        std::size_t spawns;
    };
    // Each case runs for 10 s. A count of 2 gives two spawns for both rules together, where
    // separate counts would give four. Without a limit, gaps of 2 to 2.5 s, stretched by the bot's
    // looks, leave room for five.
    for (const Case c : {Case{"count 2", 2, 2}, Case{"count 0 spawns once", 0, 1}, Case{"no limit", -1, 5}}) {
        SCOPED_TRACE(c.name);
        SpawnGroupData rule = Rule(0, 2);
        rule.Count = c.count;
        // The second rule shares the first one's group: one count and one delay for both.
        SpawnGroupData sibling = rule;
        sibling.TroopIndex = 1;
        sibling.DelayFrom = sibling.DelayTo = 2.5f;
        Build({rule, sibling});
        StartBattle();
        scene->Steps(100);
        EXPECT_EQ(battle->Spawned.size(), c.spawns);
        const auto seconds = SpawnSeconds();
        // The gap is checked between neighbours whatever their troop. If each rule kept its own
        // delay, troop 1 could follow troop 0 sooner than 2 s.
        for (std::size_t i = 1; i < seconds.size(); ++i)
            EXPECT_GE(seconds[i] - seconds[i - 1], 2 - 1e-9);
        // The next case builds a new scene, so the bot and the battle have to go before the scene
        // they refer to.
        TearDown();
    }
}

TEST_F(BotTest, APauseMovesEveryNextSpawnByItsLength) {
    // The delay of 100 s keeps this rule to a single spawn within the test, and group 2 keeps that
    // delay away from the first rule.
    SpawnGroupData late = Rule(1, 100, 2);
    late.AfterLoading = 8;
    Build({Rule(0, 5), late});
    StartBattle();
    scene->Steps(20);
    ASSERT_EQ(battle->Spawned.size(), 1u);
    const double first = SpawnSeconds().front();

    // The runner's last tick before the pause, and the resume 20 s later.
    battle->PreviousTick = scene->serverTime.Now();
    battle->Paused = true;
    scene->Broker<GamePaused>().Publish({true, PauseReason::PausePressed});
    scene->Steps(200);
    EXPECT_EQ(battle->Spawned.size(), 1u);
    scene->Broker<GamePaused>().Publish({false, PauseReason::PausePressed});
    battle->Paused = false;

    // Six seconds of battle are still missing until the late rule opens, well inside the limit of
    // 150 frames.
    ASSERT_TRUE(scene->StepUntil([&] { return battle->Spawned.size() == 3; }, 150));
    EXPECT_EQ(SpawnedIndices(), (std::vector<std::int32_t>{0, 0, 1}));
    // 5 s of delay plus 20 s of pause make 25 s from the first spawn to the second.
    EXPECT_NEAR(SpawnSeconds()[1] - first, 25, 1.3);
    // The late rule counts its 8 s without the pause.
    EXPECT_NEAR(SpawnSeconds()[2], 28, 1.3);
}

TEST_F(BotTest, OnlyAnArenaGeneralFiresAboutTwoSecondsAfterTroopsComeWithinRange) {
    // Empty scripts for both kinds of battle. The last argument has to be given, because its
    // default would let the arena opponent spawn.
    Build({}, 0, {});
    battle->TroopInRange = true;
    StartBattle();
    scene->Steps(50);
    EXPECT_TRUE(battle->Fired.empty());

    // Cleared before the arena battle starts, so the first 3 s show that the general holds its
    // fire while nobody is in range.
    battle->TroopInRange = false;
    StartBattle(WarfrayType::Arena);
    scene->Steps(30);
    EXPECT_TRUE(battle->Fired.empty());
    battle->TroopInRange = true;
    const double inRange = Now();
    // These 2.5 s are longer than one wait of about 2 s and shorter than two, so exactly one shot
    // is due.
    scene->Steps(25);
    ASSERT_EQ(battle->Fired.size(), 1u);
    EXPECT_NEAR(Since(battle->Fired.front()) - inRange, 2, 0.35);
}

TEST_F(BotTest, TheBotStopsWithItsBattleAndTheNextFollowsItsOwnScript) {
    // Troop 1 here and troop 0 in the default arena script: the index of a spawn tells which
    // script it came from.
    Build({Rule(1, 1)});
    StartBattle();
    scene->Steps(15);
    ASSERT_FALSE(battle->Spawned.empty());

    // A given-up battle ends without an outcome: the bot stops all the same.
    scene->Broker<GiveUpGame>().Publish({});
    battle->Spawned.clear();
    scene->Steps(30);
    EXPECT_TRUE(battle->Spawned.empty());

    StartBattle();
    scene->Steps(15);
    // A battle started without the previous one ending replaces it and its script.
    StartBattle(WarfrayType::Arena);
    // Spawns up to here belong to the campaign script. Those after this position must all be troop
    // 0.
    const std::size_t before = battle->Spawned.size();
    scene->Steps(30);
    const auto indices = SpawnedIndices();
    // `all_of` holds for an empty range, so without this line a bot that had stopped spawning
    // would pass the next check.
    EXPECT_GT(indices.size(), before);
    EXPECT_TRUE(std::all_of(indices.begin() + static_cast<std::ptrdiff_t>(before), indices.end(),
                            [](std::int32_t index) { return index == 0; }));

    scene->Broker<LocationBattleOutcome>().Publish({});
    const std::size_t ended = battle->Spawned.size();
    scene->Steps(30);
    EXPECT_EQ(battle->Spawned.size(), ended);
}

TEST_F(BotTest, TheDeveloperSwitchHoldsTheSpawns) {
    Build({Rule(0, 0)});
    // Set before the battle starts, so the test also shows that a start does not turn the spawns
    // back on.
    bot->SetEnemySpawning(false);
    StartBattle();
    scene->Steps(30);
    EXPECT_TRUE(battle->Spawned.empty());
    bot->SetEnemySpawning(true);
    // Three frames have to be enough, as the rule itself has no delay to wait for.
    scene->Steps(3);
    EXPECT_FALSE(battle->Spawned.empty());
}

TEST(BotInBattleTest, TheBotSpawnsThroughTheRunnerAndSitsOutAPause) {
    BattleScene scene({.WithBot = true});
    std::vector<std::string> journal;
    // Created before the battle starts, so that the bot's first spawn is heard too.
    Heard<UnitSpawnMessage> spawns(scene.Broker<UnitSpawnMessage>(), journal, "spawn");
    scene.StartCampaign();
    const auto botTroops = [&] {
        return std::count_if(
            spawns.Messages.begin(), spawns.Messages.end(), [](const UnitSpawnMessage& spawn) {
                // Bases and the player's units arrive in the same messages. The side and the
                // address leave just the bot's second troop.
                return spawn->Id.Team == Team::Right && spawn->Setup.VisualAddress == "bot_troop_b";
            });
    };
    // The hardest row of 1-1 spawns its second troop every 2 to 3 s.
    scene.Steps(5);
    EXPECT_EQ(botTroops(), 1);
    scene.runner->PauseGame(true, PauseReason::PausePressed);
    // Ten seconds, several times the 2 to 3 s delay. If the pause counted, the second troop would
    // appear right after the resume.
    scene.Steps(100);
    scene.runner->PauseGame(false, PauseReason::PausePressed);
    // With the 0.5 s before the pause this makes about 2 s of battle, still too early for the
    // second spawn.
    scene.Steps(15);
    EXPECT_EQ(botTroops(), 1);
    // About 4 s of battle by now: the longest delay of 3 s and a late look both fit, while a third
    // spawn does not.
    scene.Steps(20);
    EXPECT_EQ(botTroops(), 2);
}

} // namespace
} // namespace BattleTesting

// Both sides of a battle as built from configuration rows and the player record.
#include "BattleTesting.h"

namespace BattleTesting {
namespace {

using Game::Services::AlertType;
using Shared::Simulation::BaseUpgrade;
using Shared::Simulation::Commands::UnitConfigId;
using Shared::Simulation::Commands::UnitVisualSetup;
using Shared::Simulation::Commands::UnitVisualType;
using Shared::Simulation::Entities::SpecialAbility;

/// Deck slots 1, 4 and 7 hold troop 1 (upgrade 2), troop 3 (no upgrade rows) and troop 2.
PlayerRecord ScatteredDeck() {
    PlayerRecord record = NewPlayer();
    // Written by position: a new player's first unit is the base and the second is troop 1.
    record.Units->front().Upgrade = 2; // the base
    (*record.Units)[1].Upgrade = 2;    // troop 1
    Own(record, {3, UnitType::Troop, 1});
    Own(record, {2, UnitType::Troop, 1});
    auto& slots = DeckSlots(record);
    // Eight default entries stand for empty slots. The indices below count from zero, so
    // `slots[3]` is slot 4.
    slots.assign(8, OwnedUnit{});
    // The slot says upgrade 1 while the owned troop has upgrade 2. The two differ on purpose, to
    // show which of them reaches the battle.
    slots[0] = {1, UnitType::Troop, 1};
    slots[3] = {3, UnitType::Troop, 1};
    slots[6] = {2, UnitType::Troop, 1};
    return record;
}

TEST(BattleSetupTest, PlayerSideKeepsTheDeckOrderWithoutGapsAndTakesOwnedUpgrades) {
    BattleScene scene({.Player = ScatteredDeck()});
    // False asks for the side as it fights in the campaign, true for the arena. The two differ in
    // starter energy.
    const auto side = scene.setup->GetPlayerSetup(false);
    ASSERT_NE(side, nullptr);

    // Troop 3 has no upgrade row and drops out; the deck's stored upgrade is refreshed from the owned one.
    ASSERT_EQ(side->Units.size(), 2u);
    EXPECT_EQ(side->Units[0].ConfigId, (UnitConfigId{1, UnitType::Troop, 2}));
    EXPECT_EQ(side->Units[1].ConfigId, (UnitConfigId{2, UnitType::Troop, 1}));
    // The health of upgrade 2. Upgrade 1 has 50, so the refreshed upgrade also decides the stats
    // and not just the id.
    EXPECT_EQ(side->Units[0].Data.MaxHealth, 60);
    // The player's troops carry no address, unlike the player's base below and the troops of a
    // campaign bot.
    EXPECT_FALSE(side->Units[0].VisualAddress.has_value());

    EXPECT_EQ(side->MainBuilding.ConfigId, (UnitConfigId{1, UnitType::Building, 2}));
    // Upgrade 2 of the base again; upgrade 1 has 1000.
    EXPECT_EQ(side->MainBuilding.Data.MaxHealth, 1500);
    EXPECT_EQ(side->MainBuilding.VisualAddress, "player_tower_1");
    EXPECT_EQ(side->General.ConfigId, (UnitConfigId{1, UnitType::General, 1}));

    // Each entry holds the level, its price, the energy earned per second and the most energy that
    // can be stored. Level 1 costs 30, earns 20 a second and stores up to 200.
    EXPECT_EQ(side->Upgrades,
              (std::vector<BaseUpgrade>{{0, 0, 10, 100}, {1, 30, 20, 200}, {2, 60, 30, 300}}));
    EXPECT_EQ(side->UnitVisualSetup, (UnitVisualSetup{UnitVisualType::Player, 1, -3.5, -3.0, true}));
    EXPECT_EQ(side->InitialBaseLevel, 0);
    // The last level in the upgrade table above. Other research levels can lower it.
    EXPECT_EQ(side->MaxBaseLevel, 2);
}

TEST(BattleSetupTest, PlayerUnitsGetTheStatsOfTheirKind) {
    BattleScene scene({});
    // The same id and upgrade are asked for under three kinds, so the results differ by the unit
    // type alone.
    const auto troop = scene.setup->GetUnitData({1, UnitType::Troop, 1});
    const auto general = scene.setup->GetUnitData({1, UnitType::General, 1});
    const auto base = scene.setup->GetUnitData({1, UnitType::Building, 1});
    ASSERT_TRUE(troop && general && base);

    using UnitData = Shared::Simulation::Entities::UnitData;
    // The whole struct is compared. A field not named here must have its default value, so a stat
    // that slips in from a row fails the test as well.
    EXPECT_EQ(*troop, (UnitData{.UnitType = UnitType::Troop,
                                .MovementSpeed = 1,
                                .Damage = 5,
                                .AttackRange = 1,
                                .AoeRadius = 0.5,
                                .AttackCooldown = 1,
                                .AttackAnimLength = 0.5,
                                .EnergyCost = 10,
                                .MaxHealth = 50,
                                .SpawnCooldown = 2,
                                .SpawnIdleTime = 0.25,
                                .SpawnType = UnitSpawnType::InFrontOfTower,
                                .KickBackDistance = 1.5,
                                .TargetSelf = Targeting::Ground,
                                .TargetAttack = GroundAndBase,
                                .Upgrade = 1}));
    // The general cannot be struck and strikes only with its ability; its energy cost is not read.
    EXPECT_EQ(*general, (UnitData{.UnitType = UnitType::General,
                                  .Damage = 30,
                                  .AttackRange = 8,
                                  .AttackCooldown = 5,
                                  .AttackAnimLength = 0.5,
                                  .SpawnCooldown = 1.5,
                                  .SpawnIdleTime = 0.5,
                                  .Ability = SpecialAbility::Gunner}));
    // The base is a ground building whatever its rows say, and neither moves nor strikes.
    EXPECT_EQ(*base,
              (UnitData{.UnitType = UnitType::Building, .MaxHealth = 1000, .TargetSelf = GroundAndBase}));

    // An unknown id, an upgrade without a row and a kind that is no unit each give an empty result
    // instead of default stats.
    EXPECT_FALSE(scene.setup->GetUnitData({9, UnitType::Troop, 1}));
    EXPECT_FALSE(scene.setup->GetUnitData({1, UnitType::Troop, 7}));
    EXPECT_FALSE(scene.setup->GetUnitData({1, UnitType::None, 1}));
}

TEST(BattleSetupTest, ASideThatCannotFightBuildsNoBattle) {
    struct Case {
        const char* name;
        // Spoils a fresh player record in one way. It runs before the scene is built, because the
        // scene takes its player from that record.
        std::function<void(PlayerRecord&)> change;
        // Whether the player is told. An empty deck is something the player can mend; the other
        // cases are refused without a word.
        bool alerted;
    };
    const Case cases[] = {
        {"an empty deck", [](PlayerRecord& r) { DeckSlots(r).assign(8, OwnedUnit{}); }, true},
        {"no deck at the current address", [](PlayerRecord& r) { r.DeckData->CurrentDeck.Id = 2; }, false},
        {"no owned base", [](PlayerRecord& r) { r.Units->erase(r.Units->begin()); }, false},
        {"a base without its upgrade row", [](PlayerRecord& r) { r.Units->front().Upgrade = 3; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerRecord record = NewPlayer();
        c.change(record);
        BattleScene scene({.Player = record});
        // A campaign and an arena battle are both asked for, so a side that can't fight is refused
        // by either route.
        EXPECT_EQ(scene.runner->GetBotStartGameCommand({1, 1}), nullptr);
        EXPECT_EQ(scene.runner->GetBotStartGameCommand(5, OpponentLocationId{1, 2}), nullptr);
        const ShownAlert refusal{"Can't start game, deck needs at least one entry", AlertType::Red, 3};
        // One alert for each of the two commands asked for above.
        const std::vector<ShownAlert> alerted{refusal, refusal};
        // The silent cases are compared with an empty list, so an alert added to one of them fails
        // too.
        EXPECT_EQ(scene.alerts.Shown, c.alerted ? alerted : std::vector<ShownAlert>{});
    }
}

TEST(BattleSetupTest, ADeckWithoutABuildableGeneralFightsWithoutOne) {
    PlayerRecord record = NewPlayer();
    // Removes the general from the deck and leaves everything else. Unlike a missing base, this
    // does not stop the side from being built.
    record.DeckData->Decks->front().General = {};
    BattleScene scene({.Player = record});
    const auto side = scene.setup->GetPlayerSetup(false);
    ASSERT_NE(side, nullptr);
    EXPECT_FALSE(side->HasGeneral());
    // The general is left as a default value rather than a half-filled one, and `HasGeneral`
    // answers false for it.
    EXPECT_EQ(side->General, Shared::Simulation::Entities::UnitSpawnSetup{});
}

TEST(BattleSetupTest, StarterEnergyComesWithTheFirstLevelAndEveryArenaBattle) {
    struct Case {
        std::int32_t chapter, level;
        std::int32_t campaignEnergy, arenaEnergy;
    };
    // 1-2 and 2-1 each share one number with the first level, so they show that chapter and level
    // must both be 1 for the campaign's 50 energy.
    for (const Case c : {Case{1, 1, 50, 50}, Case{1, 2, 0, 50}, Case{2, 1, 0, 50}}) {
        SCOPED_TRACE(testing::Message() << "at " << c.chapter << "-" << c.level);
        PlayerRecord record = NewPlayer();
        record.Chapter = c.chapter;
        record.Level = c.level;
        BattleScene scene({.Player = record});
        EXPECT_EQ(scene.setup->GetPlayerSetup(false)->InitialEnergy, c.campaignEnergy);
        EXPECT_EQ(scene.setup->GetPlayerSetup(true)->InitialEnergy, c.arenaEnergy);
    }
}

TEST(BattleSetupTest, ResearchSetsTheBaseLevelsOfTheBattle) {
    struct Case {
        // The level the base starts at and the highest one it may reach. With research 3 the limit
        // is 1, below the last level 2 of the upgrade table, so research can end the upgrades
        // early.
        std::int32_t research, initial, max;
    };
    // Research 9 has no row: the base starts at 0 and is not held back.
    for (const Case c : {Case{1, 0, 2}, Case{2, 1, 2}, Case{3, 0, 1}, Case{9, 0, 2147483647}}) {
        // Names the research level in a failure message, as the cases have no names of their own.
        SCOPED_TRACE(testing::Message() << "research " << c.research);
        PlayerRecord record = NewPlayer();
        record.ResearchLevel = c.research;
        BattleScene scene({.Player = record});
        const auto side = scene.setup->GetPlayerSetup(false);
        EXPECT_EQ(side->InitialBaseLevel, c.initial);
        EXPECT_EQ(side->MaxBaseLevel, c.max);
    }
}

TEST(BattleSetupTest, CampaignCommandPlaysTheHardestBotFirstAndTheEasiestOnARetry) {
    BattleScene scene({});
    const auto first = scene.runner->GetBotStartGameCommand({1, 1});
    ASSERT_NE(first, nullptr);
    // 1-1 has several bot rows. Without a failed attempt the one of difficulty 3 is taken.
    EXPECT_EQ(first->LevelDifficulty, 3);
    EXPECT_EQ(first->Right->MainBuilding.VisualAddress, "bot_tower_hard");
    EXPECT_EQ(first->GameType, WarfrayType::Regular);
    EXPECT_EQ(first->LocationId, (LocationId{1, 1}));
    // Zero marks a battle without an arena opponent.
    EXPECT_EQ(first->OpponentId, 0);
    EXPECT_EQ(first->MapSettings, (Shared::Simulation::Simulation::MapSettings{30, 3, 5}));

    // Changes the scene's player in place. The second command sees it, so the attempts are read
    // each time a command is built.
    scene.Player().Stats->AttemptsToBeatCurrentCampaignLevel = 1;
    const auto retry = scene.runner->GetBotStartGameCommand({1, 1});
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->LevelDifficulty, 1);
    EXPECT_EQ(retry->Right->MainBuilding.VisualAddress, "bot_tower_easy");

    // A level without a row of its own plays on the default lane; one without a bot not at all.
    EXPECT_EQ(scene.runner->GetBotStartGameCommand({2, 1})->MapSettings,
              (Shared::Simulation::Simulation::MapSettings{40, 4, 7}));
    // The lane for 1-2 does exist, as the arena test plays on it. What is missing is a campaign
    // bot, and without one there is no command.
    EXPECT_EQ(scene.runner->GetBotStartGameCommand({1, 2}), nullptr);
}

TEST(BattleSetupTest, CampaignBotFightsForFreeWithoutGeneralOnItsRowsStats) {
    BattleScene scene({});
    const auto bot = scene.runner->GetBotStartGameCommand({1, 1})->Right;

    ASSERT_EQ(bot->Units.size(), 2u);
    // The second troop of the row. Its stats differ from the player's troops, so a mix-up of the
    // two sources would show.
    const auto& troop = bot->Units[1];
    EXPECT_EQ(troop.VisualAddress, "bot_troop_b");
    EXPECT_EQ(troop.ConfigId, (UnitConfigId{1, UnitType::Troop, 1}));
    // Differs from the upgrade 1 in `ConfigId` just above: the stats carry the upgrade level of
    // the bot's row, while the id does not follow it.
    EXPECT_EQ(troop.Data.Upgrade, 3);
    EXPECT_EQ(troop.Data.MaxHealth, 40);
    EXPECT_EQ(troop.Data.SpawnCooldown, 0); // the row says 4
    EXPECT_EQ(troop.Data.SpawnIdleTime, 0.5);
    EXPECT_EQ(troop.Data.EnergyCost, 0);
    EXPECT_EQ(troop.Data.KickBackDistance, 1.5); // the row says 9
    EXPECT_EQ(troop.Data.TargetAttack, GroundAndBase);
    EXPECT_EQ(troop.Data.Ability, SpecialAbility::None);

    // The base drops its kick-back but keeps the cooldown of 4 that the troops lose, so the two
    // kinds are not treated alike.
    EXPECT_EQ(bot->MainBuilding.Data.KickBackDistance, 0);
    EXPECT_EQ(bot->MainBuilding.Data.SpawnCooldown, 4);
    EXPECT_EQ(bot->MainBuilding.Data.MaxHealth, 900);
    EXPECT_FALSE(bot->HasGeneral());
    // A single free level, which is why the highest base level below is 0 and the campaign bot has
    // nothing to upgrade to.
    EXPECT_EQ(bot->Upgrades, (std::vector<BaseUpgrade>{{0, 0, 1000, 1000}}));
    EXPECT_EQ(bot->UnitVisualSetup, (UnitVisualSetup{UnitVisualType::Bot, 1, -3.5, -3.0, false}));
    // Nothing is needed at the start, since the bot's troops cost no energy.
    EXPECT_EQ(bot->InitialEnergy, 0);
    EXPECT_EQ(bot->MaxBaseLevel, 0);
}

TEST(BattleSetupTest, ArenaCommandFightsTheOpponentRowOnItsLevelsLane) {
    BattleScene scene({});
    // Opponent 5 decides who is fought, while the location chooses the lane and is passed on in
    // the command.
    const auto command = scene.runner->GetBotStartGameCommand(5, OpponentLocationId{1, 2});
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->GameType, WarfrayType::Arena);
    EXPECT_EQ(command->OpponentId, 5);
    // Difficulty belongs to the campaign's rows, so an arena battle reports 0.
    EXPECT_EQ(command->LevelDifficulty, 0);
    EXPECT_EQ(command->LocationId, (LocationId{1, 2}));
    EXPECT_EQ(command->MapSettings, (Shared::Simulation::Simulation::MapSettings{50, 5, 8}));

    const auto& general = command->Right->General;
    EXPECT_EQ(general.Data.UnitType, UnitType::General);
    EXPECT_EQ(general.Data.Ability, SpecialAbility::Gunner);
    // An arena general takes its health from its row. The player's general, built from the
    // player's own rows, has none.
    EXPECT_EQ(general.Data.MaxHealth, 250);
    EXPECT_EQ(general.VisualAddress, "arena_general");
    EXPECT_EQ(command->Right->UnitVisualSetup.UpgradeVisuals, true);
    // `at` throws if the list is empty, so a side without troops fails here instead of reading
    // past the end.
    EXPECT_EQ(command->Right->Units.at(0).Data.Upgrade, 4);

    // An opponent without a row gives no command, even on a lane that exists.
    EXPECT_EQ(scene.runner->GetBotStartGameCommand(6, OpponentLocationId{1, 2}), nullptr);
}

} // namespace
} // namespace BattleTesting

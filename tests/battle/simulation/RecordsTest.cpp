// The battle records: what the screens read off them and how the JSON writer sees them.
#include "SimulationKit.h"
#include "battle/simulation/BattleCommands.h"
#include "battle/simulation/StartGameCommand.h"
#include "trace/JsonFields.h"

#include <limits>

namespace Shared::Simulation {
namespace {

TEST(BattleRecordsTest, AZeroGeneralSetUpMeansNoGeneral) {
    Commands::GamePlayerSetup side;
    EXPECT_FALSE(side.HasGeneral());
    side.General.Data = GeneralStats();
    EXPECT_TRUE(side.HasGeneral());
}

TEST(BattleRecordsTest, UnitEventText) {
    const UnitEvent event{{Team::Left, 2}, Action::Movement, 7, 14.5};
    EXPECT_EQ(event.ToString(),
              "UnitEvent: Unit Team:Left Id:2 Action: Movement Position 7 Destination: 14.5");
}

TEST(BattleRecordsTest, AimsWithNaNMeetingPointsAreTheSame) {
    // Otherwise a troop aiming at a NaN point would report a new Movement on every tick.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Simulation::UnitTarget a{{Team::Right, 3}, nan};
    EXPECT_EQ(a, (Simulation::UnitTarget{{Team::Right, 3}, nan}));
    EXPECT_NE(a, (Simulation::UnitTarget{{Team::Right, 4}, nan}));
    EXPECT_EQ((Simulation::UnitTarget{{Team::Right, 3}, 0.0}),
              (Simulation::UnitTarget{{Team::Right, 3}, -0.0}));

    // Equal aims must hash alike, or a set of aims would hold the same one twice.
    const std::hash<Simulation::UnitTarget> hash;
    EXPECT_EQ(hash(a), hash({{Team::Right, 3}, -nan}));
    EXPECT_EQ(hash({{Team::Right, 3}, 0.0}), hash({{Team::Right, 3}, -0.0}));
}

TEST(BattleRecordsTest, CommandsWriteTheirFieldsAndAbsentSidesAsNull) {
    Commands::StartGameCommand command;
    command.Left = std::make_shared<Commands::GamePlayerSetup>();
    command.Left->Units.push_back({.Data = TroopStats(), .ConfigId = {4, UnitType::Troop, 2}});
    command.GameType = Game::Battle::WarfrayType::Arena;
    const auto json = mox::trace::ToJson(command);
    EXPECT_TRUE(json["Right"].is_null());
    EXPECT_EQ(json["GameType"], 1);
    EXPECT_EQ(json["Left"]["Units"][0]["ConfigId"],
              mox::trace::Json::parse(R"({"Id":4,"Type":2,"Upgrade":2})"));
    EXPECT_TRUE(json["Left"]["Units"][0]["VisualAddress"].is_null());
    EXPECT_EQ(mox::trace::ToJson(Commands::SpawnUnitCommand{3, Team::Right}),
              mox::trace::Json::parse(R"({"Index":3,"Team":2})"));
    EXPECT_EQ(mox::trace::ToJson(Commands::GiveUp{}), mox::trace::Json::object());
}

} // namespace
} // namespace Shared::Simulation

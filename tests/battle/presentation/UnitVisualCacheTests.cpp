// Unit visual addresses and the process-wide cache of their templates, over the built catalogue.
#include <gtest/gtest.h>

#include "StageTesting.h"

namespace Game::Battle::Testing {
namespace {

using Shared::Simulation::Commands::UnitVisualSetup;
using Shared::Simulation::Entities::SpecialAbility;
using Shared::Simulation::Entities::UnitSpawnSetup;

// Needs no stage or container, since the key functions are static. They turn a unit's setup into
// the address under which its visual is loaded.
TEST(UnitVisualAddress, NamesEachUnitsVisualAndScenery) {
    struct Case {
        const char* name;
        UnitVisualType side;
        UnitType type;
        std::int32_t typeId, config;
        std::optional<std::string> address;
        std::string key;
    };
    // A player's troop or general is named by kind, TypeId and config id, so 2 and 7 give
    // troop_player_2_7 and the address it carries is passed over. A bot's unit and a building of
    // either side use their own address instead, and without one the key is empty.
    const Case cases[] = {
        {"a player's troop by family and row", UnitVisualType::Player, UnitType::Troop, 2, 7, "ignored",
         "troop_player_2_7"},
        {"a player's general likewise", UnitVisualType::Player, UnitType::General, 1, 1, std::nullopt,
         "general_player_1_1"},
        {"a robot by its own address", UnitVisualType::Bot, UnitType::Troop, 1, 3, "enemy/tinhead",
         "enemy/tinhead"},
        {"the arena's general by its own", UnitVisualType::Bot, UnitType::General, 1, 2, "enemy/baron_sprokk",
         "enemy/baron_sprokk"},
        {"a base by its own, on either side", UnitVisualType::Player, UnitType::Building, 1, 1,
         "player_tower_1", "player_tower_1"},
        {"a base without an address has none", UnitVisualType::Bot, UnitType::Building, 1, 1, std::nullopt,
         ""},
        {"nothing else has a visual", UnitVisualType::Player, UnitType::None, 1, 1, "x", ""},
    };
    for (const Case& c : cases) {
        UnitVisualSetup visual{.Type = c.side, .TypeId = c.typeId};
        UnitSpawnSetup spawn;
        spawn.Data.UnitType = c.type;
        spawn.ConfigId = {.Id = c.config, .Type = c.type, .Upgrade = 1};
        spawn.VisualAddress = c.address;
        EXPECT_EQ(WarfrayAddressableHolder::ConvertToKey(visual, spawn), c.key) << c.name;
    }
    EXPECT_EQ(Warfray::GetGeneralAddressableKey(SpecialAbility::Gunner, false), "general_gunner");
    EXPECT_EQ(Warfray::GetGeneralAddressableKey(SpecialAbility::Gunner, true), "general_gunner_bot");
    EXPECT_EQ(Warfray::GetGeneralAddressableKey(SpecialAbility::Puncher, true), "general_puncher_bot");
    EXPECT_EQ(Warfray::GetLevelAddressableKey({2, 9}), "chapter_2_level_9");
}

// Does not open a stage in SetUp: the first test works on the cache alone, and the others open one
// when they need it.
class UnitVisualCache : public StageTest {};

TEST_F(UnitVisualCache, TwoTroopsOfOneKindShareOneLoadAndLaterBattlesReuseIt) {
    WarfrayAddressableHolder& cache = Visuals();
    const UnitSpawnMessage first = Unit(Team::Left, 2, UnitType::Troop, 1);
    const UnitSpawnMessage second = Unit(Team::Left, 3, UnitType::Troop, 1);
    auto a = cache.PreloadUnitVisual(first->VisualSetup, first->Setup);
    auto b = cache.PreloadUnitVisual(second->VisualSetup, second->Setup);
    // No frame has run since the first request, so the load is still under way. A request by unit
    // returns at once when its visual is already loading, while one by address ends with the load
    // itself.
    EXPECT_TRUE(b.IsDone()) << "the second does not wait for a load started elsewhere";
    EXPECT_TRUE(cache.IsLoading("troop_player_1_1"));
    auto shared = cache.PreloadUnitVisual(std::string("troop_player_1_1"));
    EXPECT_FALSE(shared.IsDone()) << "a request by address waits for the load under way";
    RunUntilDone(a);
    RunUntilDone(shared);
    EXPECT_TRUE(cache.IsLoaded("troop_player_1_1"));
    // Templates are kept under the first root of a scene of their own, so its child count tells
    // how many were made. It is checked again at the end, to show that the later requests added
    // none.
    Engine::Scene* kept = world().FindScene("UnitVisualCache");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Root(0).ChildCount(), 1u) << "one template for both";

    auto byAddress = cache.PreloadUnitVisual(std::string("troop_player_1_1"));
    EXPECT_TRUE(byAddress.IsDone()) << "an address is loaded once per process";
    // LoadUnit answers with the path of the unit's rig, here the one behind troop_player_1_1.
    auto later = cache.LoadUnit(second->VisualSetup, second->Setup);
    ASSERT_TRUE(later.IsDone()) << "a loaded visual is answered at once";
    EXPECT_EQ(later.Result(), std::optional<std::string>("Units/Rigs/Rifleman"));
    EXPECT_EQ(kept->Root(0).ChildCount(), 1u);
}

// A failed load has to leave no trace in the cache. If the address stayed marked as loading, later
// requests would wait for good; if the failure were kept, the visual could not be tried again.
TEST_F(UnitVisualCache, AVisualThatCannotLoadYieldsNoneIsLoggedAndIsTriedAgain) {
    WarfrayAddressableHolder& cache = Visuals();
    const UnitSpawnMessage robot = Unit(Team::Right, 4, UnitType::Troop, 9, "enemy/never_drawn");
    auto waiting = cache.LoadUnit(robot->VisualSetup, robot->Setup);
    RunUntilDone(waiting);
    EXPECT_EQ(waiting.Result(), std::nullopt) << "no template, and no endless wait";
    EXPECT_FALSE(cache.IsLoaded("enemy/never_drawn"));
    EXPECT_FALSE(cache.IsLoading("enemy/never_drawn"));
    // Counts the exception lines that name this address. Going from 1 to 2 proves that the second
    // request made a new attempt, since its empty result alone would look the same as a remembered
    // failure.
    const auto failures = [&] {
        int count = 0;
        for (const std::string& line : log.Texts(Runtime::LogLevel::Exception))
            count +=
                line.find("The unit visual 'enemy/never_drawn' could not be loaded") != std::string::npos;
        return count;
    };
    EXPECT_EQ(failures(), 1);

    auto again = cache.LoadUnit(robot->VisualSetup, robot->Setup);
    RunUntilDone(again);
    EXPECT_EQ(again.Result(), std::nullopt);
    EXPECT_EQ(failures(), 2) << "a later request loads it again rather than keeping the failure";

    // The unit itself stays known but hidden, and its events find it.
    OpenStage();
    BattleUnitView::BattleUnit& unit = Spawn(robot);
    FrameData frame;
    // A Spawned event normally makes a unit visible. This one has no rig, so the event must find
    // the unit and still leave it hidden.
    frame.UnitEvents = {Event(Team::Right, 4, Action::Spawned, 20)};
    Enqueue(frame);
    Step();
    EXPECT_FALSE(unit.Unit->ActiveSelf());
    EXPECT_TRUE(Runtime::UnobservedFailures::Texts().empty());
}

// A building gets its key from its own address, and this one has none. That is logged and marked
// on the unit as NoVisual, and spawning it still completes.
TEST_F(UnitVisualCache, AUnitWithoutAVisualAddressIsShownWithoutOne) {
    OpenStage();
    BattleUnitView::BattleUnit& unit = Spawn(Unit(Team::Right, 1, UnitType::Building, 1));
    EXPECT_TRUE(unit.NoVisual);
    EXPECT_TRUE(log.Contains("No visual for Unit Team:Right Id:1 (''): it stays hidden"));
}

} // namespace
} // namespace Game::Battle::Testing

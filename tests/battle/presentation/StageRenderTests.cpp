// The stage as a player sees it: Clover Vale's scenery covers every view the camera can take, the
// generals' posts stand at their bases, and a battle in progress is drawn at the window's usual
// sizes; the pictures are left in the test folder (stage-WxH.png, and stage-zoomed-WxH.png at the
// widest zoom) to compare with the style sheet.
#include <filesystem>

#include <gtest/gtest.h>

#include "StageTesting.h"

namespace Game::Battle::Testing {
namespace {

using Shared::Simulation::Entities::SpecialAbility;

class StageRender : public StageTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Open(GetParam().first, GetParam().second);
        Build();
    }

    /// Where a picture of this window size is left for a person to look at.
    static std::string Picture(const std::string& name) {
        const auto [width, height] = GetParam();
        return (std::filesystem::path(::testing::TempDir()) /
                (name + "-" + std::to_string(width) + "x" + std::to_string(height) + ".png"))
            .string();
    }

    /// True when a layer of `group` covers the scene point.
    bool Covered(std::string_view group, glm::vec2 point) {
        Engine::SceneObject* strip = stage->ParallaxHolder()->Owner().Find(group);
        if (!strip) return false;
        for (std::size_t i = 0; i < strip->ChildCount(); ++i) {
            Engine::SceneObject& copy = strip->Child(i);
            const auto* sprite = copy.GetComponent<Engine::SpriteRenderer>();
            // A copy may be mirrored (a negative scale): its size is the same.
            const glm::vec2 size = glm::abs(sprite->GetSprite()->Size() * copy.LocalScale());
            const glm::vec2 at = copy.WorldPosition();
            if (point.x >= at.x - size.x / 2 && point.x <= at.x + size.x / 2 && point.y >= at.y &&
                point.y <= at.y + size.y)
                return true;
        }
        return false;
    }
};

TEST_P(StageRender, TheSceneryHasNoEdgeInViewAtAnyPanOrZoom) {
    OpenStage(28);
    WarfrayCamera& camera = *stage->Camera;
    Engine::Camera& view = *camera.BattleCamera;
    const auto [width, height] = GetParam();
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    for (const float pinch : {0.0f, 80.0f, 120.0f, 300.0f})
        for (const float drag : {-2000.0f, 90.0f, 170.0f, 2000.0f}) {
            camera.ZoomCamera(pinch);
            camera.MoveCamera(drag);
            Step();
            const glm::vec2 centre = camera.Owner().WorldPosition();
            const float half = view.OrthographicSize;
            for (int i = 0; i <= 20; ++i)
                for (int j = 0; j <= 10; ++j) {
                    const glm::vec2 point =
                        centre + glm::vec2((i / 10.0f - 1) * half * aspect, (j / 5.0f - 1) * half);
                    ASSERT_TRUE(Covered("Sky", point) || Covered("Lane", point))
                        << "size " << half << ", camera " << centre.x << ", point " << point.x << " "
                        << point.y;
                }
        }
    EXPECT_FLOAT_EQ(view.OrthographicSize, 7) << "the sweep reached the widest zoom";
    EXPECT_TRUE(host->Screenshot(Picture("stage-zoomed")));
}

TEST_P(StageRender, ABattleInProgress) {
    OpenStage(24);
    // Both generals' posts, the opponent's at the far base with its range marker turned round.
    Shared::Simulation::Entities::UnitSpawnSetup general;
    general.Data.UnitType = UnitType::General;
    general.Data.Ability = SpecialAbility::Gunner;
    general.Data.AttackRange = 6;
    auto player = stage->LoadGeneralVisuals(general, 3, false);
    auto enemy = stage->LoadGeneralVisuals(general, 21, true);
    RunUntilDone(player);
    RunUntilDone(enemy);
    player.Result();
    enemy.Result();
    ASSERT_TRUE(stage->PlayerGeneral() && stage->EnemyGeneral());
    EXPECT_FLOAT_EQ(stage->PlayerGeneral()->Parent->LocalPosition().x, 3);
    EXPECT_FLOAT_EQ(stage->PlayerGeneral()->Range->LocalPosition().x, 6);
    EXPECT_FLOAT_EQ(stage->EnemyGeneral()->Parent->LocalPosition().x, 21);
    EXPECT_FLOAT_EQ(stage->EnemyGeneral()->Range->LocalPosition().x, -6);
    EXPECT_EQ(stage->EnemyGeneral()->Parent->Name(), "GunnerBot");

    Spawn(PlayerBase(1000));
    Spawn(EnemyBase(1000));
    random.Floats = {-3.0f, -3.4f, -3.2f, -3.5f, -3.1f, -3.3f, -3.25f};
    struct Placed {
        UnitSpawnMessage Data;
        double X;
    };
    const Placed units[] = {
        {Unit(Team::Left, 2, UnitType::Troop, 1), 6.5},
        {Unit(Team::Left, 3, UnitType::Troop, 2), 8.8},
        {Unit(Team::Left, 4, UnitType::Troop, 3), 5.2},
        {Unit(Team::Left, 5, UnitType::General, 1), 3},
        {Unit(Team::Right, 2, UnitType::Troop, 1, "enemy/clobber", 100), 13.2},
        {Unit(Team::Right, 3, UnitType::Troop, 2, "enemy/tinhead", 100), 15.1},
        {Unit(Team::Right, 4, UnitType::Troop, 3, "enemy/nipper", 100), 17},
    };
    FrameData start;
    for (const Placed& placed : units) {
        Spawn(placed.Data);
        start.UnitEvents.push_back(
            Event(placed.Data->Id.Team, placed.Data->Id.Id, Action::Spawned, placed.X));
    }
    start.UnitEvents.push_back(Event(Team::Left, 1, Action::Spawned, 3));
    start.UnitEvents.push_back(Event(Team::Right, 1, Action::Spawned, 21));
    Enqueue(start);
    Step(60);
    FrameData fight;
    fight.UnitEvents = {Event(Team::Left, 4, Action::Movement, 5.2, 12),
                        Event(Team::Right, 4, Action::Movement, 17, 12)};
    fight.DamageEvents = {Damage(Team::Right, 2, 24, 55), Damage(Team::Right, 3, 9, 90),
                          Damage(Team::Left, 3, 31, 28), Damage(Team::Right, 1, 280, 720)};
    Enqueue(fight);
    Step(20);

    EXPECT_TRUE(host->Screenshot(Picture("stage")));
    EXPECT_TRUE(host->GetAssets().TakeFaults().empty());
    EXPECT_TRUE(Runtime::UnobservedFailures::Texts().empty());
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, StageRender,
                         ::testing::Values(std::pair{1280, 640}, std::pair{1280, 720}, std::pair{1024, 768}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

} // namespace
} // namespace Game::Battle::Testing

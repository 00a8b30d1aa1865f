// The battle camera's limits and the parallax strips, on a bare world: a lane's end never comes
// into view whatever the player drags or pinches, and a strip of copies never shows its end.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "ParallaxTesting.h"
#include "battle/presentation/WarfrayCamera.h"
#include "battle/presentation/WarfrayParallaxHolder.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace Game::Battle {
namespace {

class StageCameraTest : public ::testing::Test {
protected:
    StageCameraTest() {
        Window(1280, 640);
        Engine::SceneObject& root = scene.CreateRoot("Warfray");
        Engine::SceneObject& object = root.CreateChild("Camera");
        camera = &object.AddComponent<Engine::Camera>();
        battleCamera = &object.AddComponent<WarfrayCamera>();
        root.SetActive(true);
    }

    /// The game's window, which gives the view its shape.
    void Window(float width, float height) {
        world.Extension<Engine::UiSystem>().SetScreen({0, 0, width, height});
        aspect = width / height;
    }

    /// The visible rectangle's horizontal extent.
    [[nodiscard]] std::pair<float, float> ViewX() const {
        const float x = camera->Owner().LocalPosition().x;
        return {x - aspect * camera->OrthographicSize, x + aspect * camera->OrthographicSize};
    }

    float aspect = 2;

    Engine::World world;
    Engine::Scene& scene = world.CreateScene("Battle");
    Engine::Camera* camera = nullptr;
    WarfrayCamera* battleCamera = nullptr;
};

TEST_F(StageCameraTest, LevelLimitsFollowTheLaneWidthAndTheScenery) {
    struct Case {
        const char* name;
        double width;
        float sceneryZoom;
        bool locked;
        float maxZoom;
        float minX, maxX; // the camera's x range at the closest zoom
    };
    const Case cases[] = {
        {.name = "fits the screen",
         .width = 20,
         .sceneryZoom = 7,
         .locked = true,
         .maxZoom = 5,
         .minX = 10,
         .maxX = 10},
        {.name = "one unit wider",
         .width = 21,
         .sceneryZoom = 7,
         .locked = false,
         .maxZoom = 5.25f,
         .minX = 10,
         .maxX = 11},
        {.name = "capped by the lane",
         .width = 40,
         .sceneryZoom = 15,
         .locked = false,
         .maxZoom = 10,
         .minX = 10,
         .maxX = 30},
        {.name = "capped by the scenery",
         .width = 40,
         .sceneryZoom = 7,
         .locked = false,
         .maxZoom = 7,
         .minX = 10,
         .maxX = 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battleCamera->SetUp(c.width, -0.6f, c.sceneryZoom, 1.7f);
        EXPECT_EQ(battleCamera->IsLocked(), c.locked);
        EXPECT_FLOAT_EQ(battleCamera->MaxZoomOut(), c.maxZoom);
        EXPECT_EQ(camera->Owner().LocalPosition(), glm::vec2(10, -0.6f));
        EXPECT_FLOAT_EQ(camera->OrthographicSize, 5);

        battleCamera->MoveCamera(-4000); // a long drag to the left pans to the right
        EXPECT_FLOAT_EQ(camera->Owner().LocalPosition().x, c.maxX);
        battleCamera->MoveCamera(4000);
        EXPECT_FLOAT_EQ(camera->Owner().LocalPosition().x, c.minX);

        battleCamera->ZoomCamera(100000);
        EXPECT_FLOAT_EQ(camera->OrthographicSize, c.maxZoom);
        battleCamera->ZoomCamera(-100000);
        EXPECT_FLOAT_EQ(camera->OrthographicSize, 5) << "the start view is the closest zoom";
        EXPECT_FLOAT_EQ(camera->Owner().LocalPosition().y, -0.6f);
    }
}

TEST_F(StageCameraTest, ZoomingRaisesTheCameraSoThatTheGroundStaysInView) {
    battleCamera->SetUp(40, -0.6f, 9, 1.7f);
    battleCamera->ZoomCamera(200); // size 7, halfway to the widest
    EXPECT_FLOAT_EQ(camera->OrthographicSize, 7);
    EXPECT_NEAR(camera->Owner().LocalPosition().y, 7 - 0.6f - 5 - 0.5f * 1.7f, 1e-5);
    battleCamera->ZoomCamera(1000);
    EXPECT_FLOAT_EQ(camera->OrthographicSize, 9);
    EXPECT_NEAR(camera->Owner().LocalPosition().y, -0.6f + 9 - 5 - 1.7f, 1e-5);
    EXPECT_NEAR(camera->Owner().LocalPosition().y - 9, -0.6f - 5 - 1.7f, 1e-5)
        << "the view's bottom sinks by the offset at the widest zoom";
}

TEST_F(StageCameraTest, ANarrowerWindowPansFurtherSoThatBothBasesCanBeSeen) {
    Window(1024, 768);
    battleCamera->SetUp(20, -0.6f, 9, 1.7f);
    EXPECT_FALSE(battleCamera->IsLocked()) << "20 units do not fit a 4:3 view";
    const float half = 5 * aspect;
    EXPECT_FLOAT_EQ(camera->Owner().LocalPosition().x, half) << "it starts at the player's end";
    battleCamera->MoveCamera(-4000);
    EXPECT_FLOAT_EQ(camera->Owner().LocalPosition().x, 20 - half);
    battleCamera->ZoomCamera(1000);
    EXPECT_FLOAT_EQ(camera->OrthographicSize, 20 / (2 * aspect)) << "out until the lane fills the view";
    EXPECT_FLOAT_EQ(camera->Owner().LocalPosition().x, 10);
}

TEST_F(StageCameraTest, NoDragOrPinchBringsALaneEndIntoView) {
    // Drags and pinches in a fixed, varied order: zooming out next to an end is the case that once
    // showed past it, the position having been kept for the old size.
    const float drags[] = {-900, 300, 2500, -40, -6000, 700, 12, -350};
    const float pinches[] = {150, -30, 400, -800, 60, 220, 90, -50};
    for (const auto& [width, window] :
         {std::pair{21.0, 1280}, std::pair{26.0, 1280}, std::pair{28.0, 1024}, std::pair{37.0, 1280}}) {
        SCOPED_TRACE(width);
        Window(static_cast<float>(window), 640);
        battleCamera->SetUp(width, -0.6f, 7, 1.7f);
        for (int round = 0; round < 3; ++round)
            for (std::size_t i = 0; i < std::size(drags); ++i) {
                battleCamera->MoveCamera(drags[i]);
                battleCamera->ZoomCamera(pinches[(i + round) % std::size(pinches)]);
                const auto [left, right] = ViewX();
                EXPECT_GE(left, -1e-4) << "step " << i;
                EXPECT_LE(right, width + 1e-4) << "step " << i;
                EXPECT_GE(camera->OrthographicSize, 5);
                EXPECT_LE(camera->OrthographicSize, battleCamera->MaxZoomOut());
            }
    }
}

TEST_F(StageCameraTest, TheCameraStandsInFrontOfEveryUnitDepth) {
    battleCamera->UpdateZPosition(100);
    EXPECT_FLOAT_EQ(camera->Owner().LocalDepth(), -103);
}

/// A strip of `copies` tiles, each `width` units wide, centred on x 10 like a scenery's.
class ParallaxTest : public StageCameraTest {
protected:
    WarfrayParallaxGroup& MakeGroup(float multiplier, float drift, int copies = 5, float width = 10) {
        auto sprite = std::make_shared<Engine::Sprite>();
        sprite->Region = {0, 0, static_cast<int>(width * 100), 100};
        sprite->Pivot = {0.5f, 0};
        Engine::SceneObject& object = scene.CreateRoot("Group");
        object.SetActive(false);
        auto& group = object.AddComponent<WarfrayParallaxGroup>();
        group.ParallaxEffectMultiplier = multiplier;
        group.ParallaxLayerMovement = drift;
        for (int k = 0; k < copies; ++k) {
            Engine::SceneObject& copy = object.CreateChild("Copy");
            copy.SetLocalPosition(
                {10 + (static_cast<float>(k) - static_cast<float>(copies - 1) / 2) * width, 0});
            copy.SetLocalScale({0.01f, 0.01f});
            copy.AddComponent<Engine::SpriteRenderer>().SetSprite(sprite);
        }
        object.SetActive(true);
        group.SetUp(camera);
        return group;
    }

    void Frame(float seconds = 0.02f) {
        world.BeginFrame(seconds);
        world.RunStarts();
        world.RunUpdate();
        world.RunLateUpdate();
        world.EndOfFrame();
    }

    /// True when the copies, side by side, cover [from, to].
    static bool Covers(const WarfrayParallaxGroup& group, float from, float to) {
        return Testing::StripCovers(group, from, to);
    }
};

TEST_F(ParallaxTest, SetUpMeasuresTheCopiesAndTheBoundary) {
    const WarfrayParallaxGroup& group = MakeGroup(0.5f, 0);
    ASSERT_EQ(group.Layers().size(), 5u);
    EXPECT_FLOAT_EQ(group.Layers()[0].SpaceInWorld, 10);
    EXPECT_FLOAT_EQ(group.Boundary(), 40) << "every copy but the last";
}

TEST_F(ParallaxTest, StripsFollowAtTheirOwnSpeedAndNeverShowAnEnd) {
    battleCamera->SetUp(37, -0.6f, 7, 1.7f);
    WarfrayParallaxGroup& sky = MakeGroup(1, 0);
    WarfrayParallaxGroup& hills = MakeGroup(0.65f, 0, 5, 20); // a wider tile, as the hills have
    WarfrayParallaxGroup& lane = MakeGroup(0, 0);
    WarfrayParallaxGroup& front = MakeGroup(-0.15f, 0);
    WarfrayParallaxGroup& clouds = MakeGroup(0.92f, 0.5f);
    const float skyOffset = sky.Layers()[2].Parallax->WorldPosition().x - camera->Owner().WorldPosition().x;
    const float laneStart = lane.Layers()[2].Parallax->WorldPosition().x;

    // Across the lane and back, zooming in and out on the way, a frame at a time.
    const float drags[] = {-120, -60, 35, -200, 90, -15};
    const float pinches[] = {40, 0, -25, 60, 0, -90};
    for (int i = 0; i < 600; ++i) {
        const int phase = i / 150;
        battleCamera->MoveCamera((phase % 2 == 0 ? 1 : -1) * drags[i % std::size(drags)]);
        battleCamera->ZoomCamera(pinches[i % std::size(pinches)]);
        Frame();
        const float x = camera->Owner().WorldPosition().x;
        // A window wider than the 2:1 the clamp counts with still sees no end.
        const float half = 2.4f * camera->OrthographicSize;
        for (const WarfrayParallaxGroup* group : {&sky, &hills, &lane, &front, &clouds})
            ASSERT_TRUE(Covers(*group, x - half, x + half)) << "frame " << i << " at x " << x;
        ASSERT_FLOAT_EQ(sky.Layers()[2].Parallax->WorldPosition().x - x, skyOffset)
            << "the sky travels with the camera";
    }
    // The lane's copies move only by whole strips: the lane stays where the units walk.
    const float laneNow = lane.Layers()[2].Parallax->WorldPosition().x;
    const float strips = (laneNow - laneStart) / 50;
    EXPECT_NEAR(strips, std::round(strips), 1e-3);
}

TEST_F(ParallaxTest, ADriftingStripWrapsWithoutTheCameraMoving) {
    battleCamera->SetUp(20, -0.6f, 7, 1.7f);
    WarfrayParallaxGroup& clouds = MakeGroup(1, 3);
    for (int i = 0; i < 1000; ++i) { // 150 units of drift: three times round the strip
        Frame(0.05f);
        ASSERT_TRUE(Covers(clouds, 10 - 12, 10 + 12)) << "frame " << i;
        for (const auto& layer : clouds.Layers())
            ASSERT_LE(std::abs(layer.Parallax->WorldPosition().x - 10), 30) << "frame " << i;
    }
}

} // namespace
} // namespace Game::Battle

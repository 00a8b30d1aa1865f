/*
 * The tests check the scaling of the interface in two layers. CanvasScaling is plain arithmetic on
 * sizes and is compared with numbers worked out by hand. SceneScaling takes the screen and safe
 * area from a live UiSystem, feeds them into that arithmetic and writes the results to rectangles
 * and scene objects. The engine's rectangles count y downwards from the window's top, while
 * ScreenRect counts upwards from the bottom left of the game's picture, so the fixture uses uneven
 * insets that would expose a mixed-up side.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "ui/framework/scaling/CanvasScaling.h"
#include "ui/framework/scaling/SceneScaling.h"

namespace {

using Game::UI::CanvasScaling;
using Game::UI::SceneScaling;
using Game::UI::ScreenRect;

// The value is rounded, not cut off: 0.00004 is less than half of the last decimal and becomes 0,
// while 0.00005001 is just over half and becomes 0.0001. The whole part is kept, as 1.5 shows.
TEST(CanvasScalingTest, CustomRoundKeepsFourDecimalsOfTheFraction) {
    struct Case {
        double value;
        float rounded;
    };
    const Case cases[] = {
        {0.31652, 0.3165f}, {0.00004, 0.0f}, {0.84400812, 0.844f}, {1.5, 1.5f}, {0.00005001, 0.0001f}};
    for (const Case& c : cases)
        EXPECT_NEAR(CanvasScaling::CustomRound(c.value), c.rounded, 2e-7) << c.value; // single precision
}

// The scale is the smaller of width / 1024 and height / 576. For 1080 x 1920 these are 1.0547 and
// 3.33, so the width decides; for 1280 x 640 they are 1.25 and 1.111, so the height does.
TEST(CanvasScalingTest, TheScaleFollowsTheTighterSideOfTheScreen) {
    EXPECT_FLOAT_EQ(CanvasScaling::Scale({1080, 1920}), 1.0546875f);
    EXPECT_FLOAT_EQ(CanvasScaling::Scale({2048, 1152}), 2.0f);
    // The default window: its height decides, and the canvas is 1152 units wide.
    const float scale = CanvasScaling::Scale({1280, 640});
    EXPECT_FLOAT_EQ(scale, 640.0f / 576.0f);
    EXPECT_FLOAT_EQ(1280 / scale, 1152.0f);
    // With a reference of 1152 x 576 both sides give the same ratio of 1.111, so neither is the
    // tighter one.
    EXPECT_FLOAT_EQ(CanvasScaling::Scale({1280, 640}, {1152, 576}), 640.0f / 576.0f);
}

// The correction falls roughly as 0.5625 divided by the aspect and never exceeds 1; an aspect of
// 0.45 would otherwise give about 1.25. The section width is 1024 divided by the correction, for
// example 1024 / 0.844 = 1213.27 for a 2:3 screen.
TEST(CanvasScalingTest, TheAspectCorrectionAndTheSectionWidth) {
    struct Case {
        const char* name;
        float aspect;
        double correction;
        float width;
    };
    const Case cases[] = {
        {.name = "9:16 needs none", .aspect = 0.5625f, .correction = 1, .width = 1024},
        {.name = "narrower is clamped to 1", .aspect = 0.45f, .correction = 1, .width = 1024},
        {.name = "2:3", .aspect = 2.0f / 3.0f, .correction = 0.844, .width = 1213.2701f},
        {.name = "3:4", .aspect = 0.75f, .correction = 0.7503, .width = 1364.7874f},
        {.name = "the landscape window", .aspect = 2.0f, .correction = 0.2814, .width = 3638.9482f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double correction = CanvasScaling::AspectCorrection(c.aspect);
        EXPECT_NEAR(correction, c.correction, 1e-6);
        EXPECT_NEAR(CanvasScaling::PreferredWidth(1024, correction), c.width, 1e-3);
    }
}

// A factor is the reference size times the interface scale, divided by the pixels available, and z
// follows x. With the default reference of 2560 x 1440 and a scale of 2, x is 5120 / 1240, about
// 4.13. For y the divisor is 640 and not 620, because the height is measured from the screen's
// bottom edge to the top of the safe area: 20 + 620.
TEST(CanvasScalingTest, ObjectsOutsideTheCanvasFollowTheInterfaceScale) {
    using Settings = CanvasScaling::ObjectSettings;
    // 1280 x 640 with a 20-pixel bottom inset and a 40-pixel right one.
    const ScreenRect safe{.X = 0, .Y = 20, .Width = 1240, .Height = 620};
    const glm::vec2 camera{1280, 640};
    const float scale = 2;
    struct Case {
        const char* name;
        Settings settings;
        glm::vec3 factors;
    };
    const Case cases[] = {
        {.name = "the safe area from the screen's bottom to its top",
         .settings = {},
         .factors = {2560 * 2 / 1240.0f, 1440 * 2 / 640.0f, 2560 * 2 / 1240.0f}},
        {.name = "unified takes the vertical factor",
         .settings = {.UnifiedScaling = true},
         .factors = {1440 * 2 / 640.0f, 1440 * 2 / 640.0f, 1440 * 2 / 640.0f}},
        {.name = "the camera's pixels when the safe area is ignored, with a reference of its own",
         .settings = {.IgnoreSafeArea = true, .CustomReference = true, .CustomReferenceSize = {1024, 576}},
         .factors = {1024 * 2 / 1280.0f, 576 * 2 / 640.0f, 1024 * 2 / 1280.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 factors = CanvasScaling::ObjectFactors(c.settings, scale, safe, camera);
        EXPECT_FLOAT_EQ(factors.x, c.factors.x);
        EXPECT_FLOAT_EQ(factors.y, c.factors.y);
        EXPECT_FLOAT_EQ(factors.z, c.factors.z);
    }
}

// The left inset of 40 leaves the minimum x at 0, yet it still counts when the right edge is
// found: 40 + 1200 = 1240. The top edge is 20 + 580 = 600. A safe area as large as the screen
// gives the default anchors.
TEST(CanvasScalingTest, SafeAreaAnchorsApplyEveryInsetButTheLeftOne) {
    const CanvasScaling::Anchors anchors =
        CanvasScaling::SafeAreaAnchors({.X = 40, .Y = 20, .Width = 1200, .Height = 580}, {1280, 640});
    EXPECT_EQ(anchors,
              (CanvasScaling::Anchors{.Min = {0, 20 / 640.0f}, .Max = {1240 / 1280.0f, 600 / 640.0f}}));
    EXPECT_EQ(CanvasScaling::SafeAreaAnchors({.X = 0, .Y = 0, .Width = 1280, .Height = 640}, {1280, 640}),
              CanvasScaling::Anchors{});
}

class SceneScalingTest : public ::testing::Test {
protected:
    SceneScalingTest() {
        ui.SetScreen({.x = 0, .y = 32, .w = 1280, .h = 640}); // letterboxed: 32 pixels of bar above
        // Pixels are y down: 10 cut from the top, 30 from the bottom, 50 from the left.
        ui.SetSafeArea(SDL_FRect{.x = 50, .y = 42, .w = 1230, .h = 600});
    }

    Engine::RectTransform& Rect(const char* name) {
        return Engine::RectTransform::On(canvas.CreateChild(name));
    }

    // The world comes first because the two references below point into objects it owns, and
    // members are initialized in the order of their declaration.
    Engine::World world;
    Engine::UiSystem& ui = world.Extension<Engine::UiSystem>();
    Engine::SceneObject& canvas = world.CreateScene("Main").CreateRoot("Canvas");
};

// The bars and the direction of y are both taken out. The game's picture ends at 32 + 640 = 672
// and the safe area at 42 + 600 = 642, which leaves 30 pixels at the bottom. The size in pixels is
// that of the picture, without the bar.
TEST_F(SceneScalingTest, TheEnginesSafeAreaIsReadFromTheGameRectanglesBottomLeft) {
    EXPECT_EQ(SceneScaling::SafeArea(ui), (ScreenRect{.X = 50, .Y = 30, .Width = 1230, .Height = 600}));
    EXPECT_EQ(SceneScaling::ScreenPixels(ui), glm::vec2(1280, 640));
}

TEST_F(SceneScalingTest, FittingToTheSafeAreaAnchorsTheLiveRectanglesOnly) {
    Engine::RectTransform& top = Rect("TopBar");
    Engine::RectTransform& gone = Rect("Gone");
    // The list holds a live rectangle, one about to be destroyed and a null one, so it covers each
    // state a reference may be in when the fitting runs.
    std::vector<Engine::Ref<Engine::RectTransform>> areas{&top, &gone, nullptr};
    gone.Owner().Destroy();
    // Destruction is completed at the end of the frame, so the reference counts as gone only after
    // this call.
    world.EndOfFrame();
    SceneScaling::FitToSafeArea(ui, areas);
    // The bottom anchor is 30 / 640 and the top one (30 + 600) / 640. The left inset of 50 is
    // ignored, and the right edge, 50 + 1230 = 1280, reaches the full width.
    EXPECT_EQ(top.AnchorMin, glm::vec2(0, 30 / 640.0f));
    EXPECT_EQ(top.AnchorMax, glm::vec2(1, 630 / 640.0f));

    Engine::RectTransform& untouched = Rect("Untouched");
    SceneScaling::FitToSafeArea(ui, {});
    EXPECT_EQ(untouched.AnchorMin, glm::vec2(0.5f, 0.5f));
}

// Only the width is replaced; the height of 500 must survive.
TEST_F(SceneScalingTest, SectionPagesTakeTheGivenWidthAndGoneOnesAreSkipped) {
    Engine::RectTransform& page = Rect("Home");
    Engine::RectTransform& gone = Rect("Shop");
    page.SetSizeDelta({1024, 500});
    const Engine::Ref<Engine::RectTransform> pages[] = {&page, &gone, nullptr};
    gone.Owner().Destroy();
    world.EndOfFrame();
    SceneScaling::SetSectionWidths(pages, 1819.5f);
    EXPECT_EQ(page.SizeDelta, glm::vec2(1819.5f, 500));
}

TEST_F(SceneScalingTest, AnObjectOutsideTheCanvasIsDividedByItsFactorsUnlessThereIsNoCamera) {
    Engine::SceneObject& object = world.SceneAt(0).CreateRoot("Hero");
    object.SetLocalScale({2, 2});
    object.SetLocalPosition({100, 50});
    object.SetLocalDepth(10);
    const CanvasScaling::ObjectSettings unified{.UnifiedScaling = true, .IgnoreSafeArea = true};

    // Without a camera size the object is left alone, so the second call below still starts from
    // the original scale, position and depth.
    SceneScaling::AdjustObject(object, unified, CanvasScaling::Scale({1280, 640}), ui, std::nullopt);
    EXPECT_EQ(object.LocalScale(), glm::vec2(2, 2));

    SceneScaling::AdjustObject(object, unified, CanvasScaling::Scale({1280, 640}), ui, glm::vec2{1280, 640});
    // Unified scaling uses the vertical factor for every axis. At 2.5, the scale goes from 2 to
    // 0.8, the y position from 50 to 20 and the depth from 10 to 4.
    const float factor = 1440 * (640 / 576.0f) / 640; // 2.5
    EXPECT_FLOAT_EQ(object.LocalScale().x, 2 / factor);
    EXPECT_FLOAT_EQ(object.LocalPosition().y, 50 / factor);
    EXPECT_FLOAT_EQ(object.LocalDepth(), 10 / factor);
}

} // namespace

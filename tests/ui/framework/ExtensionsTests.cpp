/*
 * Checks the helpers for rotation, curve playback, object hierarchies, element rectangles and
 * bounding boxes. The curve tests step a frame loop, the hierarchy tests share a small tree built
 * anew for each test, and the element tests place rectangles on a canvas of known size. An
 * element's box is read only after the canvas has been laid out. Expected numbers are chosen so
 * that they can be worked out by hand.
 */
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "runtime/RuntimeTesting.h"
#include "ui/framework/extensions/BoundsExtensions.h"
#include "ui/framework/extensions/EngineExtensions.h"
#include "ui/framework/extensions/EngineObjectExtensions.h"

namespace {

using namespace mox::core::extensions;
using Engine::SceneObject;

// Rotations go through floating-point sines and cosines, so exact equality would fail on tiny
// remainders.
void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << "y";
}

// The arguments are the point, the centre and the angle, with y pointing up. In the third case the
// offset from the centre is (2, 0); half a turn makes it (-2, 0), and adding (1, 1) gives (-1, 1).
// A negative angle turns counterclockwise.
TEST(EngineExtensionsTest, PointsTurnClockwiseAboutTheirCentre) {
    ExpectNear(RotateByRadians({1, 0}, {0, 0}, std::numbers::pi_v<float> / 2), {0, -1});
    ExpectNear(RotateByDegrees({1, 0}, {0, 0}, 90), {0, -1});
    ExpectNear(RotateByDegrees({3, 1}, {1, 1}, 180), {-1, 1});
    ExpectNear(RotateByDegrees({1, 2}, {1, 1}, -90), {0, 1});
}

TEST(EngineExtensionsTest, EulerAnglesAfterATurnAboutZ) {
    struct Case {
        glm::vec2 angles;
        float degrees;
        glm::vec2 result;
    };
    // Angles come back between 0 and 360, so -30 becomes 330 and 370 becomes 10. A turn of 120
    // about x equals 60 about x with y and z both turned by 180; z is not part of the result,
    // which leaves (60, 180).
    const Case cases[] = {
        {.angles = {30, 40}, .degrees = 0, .result = {30, 40}},
        {.angles = {30, 40}, .degrees = 90, .result = {30, 40}}, // a turn about z leaves x and y
        {.angles = {-30, 370}, .degrees = 45, .result = {330, 10}},
        {.angles = {120, 0}, .degrees = 0, .result = {60, 180}}, // the same rotation, x kept within +-90
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angles.x << ", " << c.angles.y << " by " << c.degrees);
        ExpectNear(RotateByDegreesCenterVector(c.angles, c.degrees), c.result);
    }
}

class CurveTest : public RuntimeTesting::LoopTest {};

TEST_F(CurveTest, ACurveIsPlayedFromZeroUpToButNotIncludingItsEnd) {
    const Engine::Curve line({{0, 0}, {0.5f, 1}});
    std::vector<float> values;
    Runtime::Task<> play = EvaluateCurve(loop, line, [&](float value) { values.push_back(value); });
    EXPECT_EQ(values, std::vector<float>{0.0f}) << "the first value comes at once";
    // A step of 1/64 is exact in binary, so the elapsed time adds up without rounding and no extra
    // sample can slip in before 0.5. The 40 frames are more than the 32 the curve needs.
    RunFrames(40, 1.0 / 64);
    EXPECT_EQ(play.Status(), Runtime::TaskStatus::Succeeded);
    ASSERT_EQ(values.size(), 32u); // elapsed 0, 1/64, ..., 31/64
    // The line climbs to 1 in half a second, so at i/64 seconds its value is i/32.
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_FLOAT_EQ(values[i], static_cast<float>(i) / 32) << i;

    values.clear();
    // At half speed each frame adds 1/128 of a second, so the same half second takes 64 samples.
    // The 70 frames leave a few to spare.
    loop.SetTimeScale(0.5);
    Runtime::Task<> slow = EvaluateCurve(loop, line, [&](float value) { values.push_back(value); });
    RunFrames(70, 1.0 / 64);
    EXPECT_TRUE(slow.IsDone());
    EXPECT_EQ(values.size(), 64u) << "game time, not real time";
}

TEST_F(CurveTest, AnEmptyOrInstantCurveEndsAtOnceAndCancellingStopsIt) {
    int calls = 0;
    const auto count = [&](float) { ++calls; };
    // The only key lies at time 0, so the curve ends where it starts and not even its value 5 is
    // reported.
    EXPECT_EQ(EvaluateCurve(loop, Engine::Curve({{0, 5}}), count).Status(), Runtime::TaskStatus::Succeeded);
    EXPECT_EQ(EvaluateCurve(loop, Engine::Curve(), count).Status(), Runtime::TaskStatus::Succeeded);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(GetCurveEndTime(nullptr), std::nullopt);
    const Engine::Curve empty;
    EXPECT_EQ(GetCurveEndTime(&empty), std::nullopt);

    // A curve without a callback must still play to its end instead of failing.
    Runtime::Task<> silent = EvaluateCurve(loop, Engine::Curve({{0, 0}, {1, 1}}), nullptr);
    Runtime::CancellationTokenSource cancel;
    Runtime::Task<> playing = EvaluateCurve(loop, Engine::Curve({{0, 0}, {1, 1}}), count, cancel.Token());
    RunFrames(2);
    cancel.Cancel();
    RunFrames(1);
    EXPECT_EQ(playing.Status(), Runtime::TaskStatus::Canceled);
    // One call comes at the start and one in each of the two frames. The frame after the
    // cancellation adds none.
    EXPECT_EQ(calls, 3);
    RunFrames(10);
    // The 13 frames run in all have carried the silent curve past its end at 1; cancelling the
    // other one did not touch it.
    EXPECT_EQ(silent.Status(), Runtime::TaskStatus::Succeeded);
}

/// A small hierarchy: Root/{A/{A1, A2/{Deep}}, B, A}.
class HierarchyTest : public ::testing::Test {
protected:
    // Members are built in the order of declaration, so each parent must stand above its children.
    // Siblings take the order of creation: under the root, the first A has index 0, B has 1 and
    // the second A has 2. The repeated name is there on purpose, to show which match a search
    // prefers.
    Engine::World world;
    Engine::Scene& scene = world.CreateScene("Main");
    SceneObject& root = scene.CreateRoot("Root");
    SceneObject& a = root.CreateChild("A");
    SceneObject& a1 = a.CreateChild("A1");
    SceneObject& a2 = a.CreateChild("A2");
    SceneObject& deep = a2.CreateChild("Deep");
    SceneObject& b = root.CreateChild("B");
    SceneObject& secondA = root.CreateChild("A");
};

TEST_F(HierarchyTest, FindInHeirarchyTestsAWholeFamilyBeforeGoingDeeper) {
    EXPECT_EQ(FindInHeirarchy(&root, "A", false), &secondA) << "the later sibling wins";
    EXPECT_EQ(FindInHeirarchy(&root, "A1", false), nullptr) << "no grandchild without recursion";
    EXPECT_EQ(FindInHeirarchy(&root, "A1", true), &a1);
    EXPECT_EQ(FindInHeirarchy(&root, "Deep", true), &deep);
    EXPECT_EQ(FindInHeirarchy(&root, "deep", true), nullptr) << "names are case-sensitive";
    // The start object has children as well, yet the answer is the match below it.
    EXPECT_EQ(FindInHeirarchy(
                  &a, [](const SceneObject& o) { return o.ChildCount() > 0; }, false),
              &a2);
    EXPECT_EQ(FindInHeirarchy(nullptr, "A", true), nullptr);
}

TEST_F(HierarchyTest, FindChildrenListsDirectChildrenFirstAndSearchesOnlyBelowItsStart) {
    std::vector<SceneObject*> found;
    // The pattern may match any part of a name, so it needs the anchor to mean "begins with A".
    EXPECT_TRUE(FindChildren(root, "^A", found, false));
    EXPECT_EQ(found, (std::vector<SceneObject*>{&a, &secondA}));

    found.clear();
    // The start object is itself called A and would match, but it is not listed.
    EXPECT_TRUE(FindChildren(a, "A|Deep", found, true));
    EXPECT_EQ(found, (std::vector<SceneObject*>{&a1, &a2, &deep})) << "nothing from the earlier search";

    found.clear();
    EXPECT_TRUE(FindChildren(root, ".", found, true));
    // The three children come first, then the grandchildren, then Deep: the search goes level by
    // level, not branch by branch.
    EXPECT_EQ(found, (std::vector<SceneObject*>{&a, &b, &secondA, &a1, &a2, &deep}));
    // The list still holds six objects from the search before, so the answer must speak for this
    // search alone.
    EXPECT_FALSE(FindChildren(b, ".", found, true));

    found.clear();
    std::vector<std::string> captures;
    EXPECT_TRUE(FindChildrenAdvanced(a, "^A(\\d)$", found, captures, true));
    // The captures hold the text of the group, not the whole name: A1 yields "1" and A2 yields
    // "2", in the order of the matches.
    EXPECT_EQ(captures, (std::vector<std::string>{"1", "2"}));
    EXPECT_THROW(FindChildren(root, "(", found, false), std::regex_error);
}

TEST_F(HierarchyTest, PathsSiblingsAndComponentsBelowAnObject) {
    // The root has an empty path, although its name opens the path of everything below it.
    EXPECT_EQ(GetHierarchy(root), "");
    EXPECT_EQ(GetHierarchy(a), "Root/A");
    EXPECT_EQ(GetHierarchy(deep), "Root/A/A2/Deep");

    TrySetSiblingIndex(secondA, 0);
    EXPECT_EQ(secondA.SiblingIndex(), 0u);
    // An index past the end is held at the last place, which is 2 among three siblings. This also
    // puts the second A back where it began, so the order used below is the original one.
    TrySetSiblingIndex(secondA, 99);
    EXPECT_EQ(secondA.SiblingIndex(), 2u);

    auto& rootRect = Engine::RectTransform::On(root);
    auto& aRect = Engine::RectTransform::On(a);
    auto& a1Rect = Engine::RectTransform::On(a1);
    auto& deepRect = Engine::RectTransform::On(deep);
    auto& bRect = Engine::RectTransform::On(b);
    std::vector<Engine::RectTransform*> rects;
    // A2 has no rectangle, but the search still goes through it and finds Deep's. The root has one
    // that is left out, because only objects below the start count.
    GetChildRecursive<Engine::RectTransform>(root, rects, [](const SceneObject&) { return false; });
    EXPECT_EQ(rects, (std::vector<Engine::RectTransform*>{&aRect, &a1Rect, &deepRect, &bRect}));
    rects.clear();
    // An object for which the predicate answers true is skipped with everything below it, so
    // leaving out A2 also loses Deep.
    GetChildRecursive<Engine::RectTransform>(root, rects,
                                             [&](const SceneObject& o) { return &o == &a2 || &o == &b; });
    EXPECT_EQ(rects, (std::vector<Engine::RectTransform*>{&aRect, &a1Rect}));
    EXPECT_NE(&rootRect, nullptr);
    EXPECT_THROW(GetChildRecursive<Engine::RectTransform>(root, rects, nullptr), std::invalid_argument);
}

TEST_F(HierarchyTest, DestroyAnswersWhetherItDestroyed) {
    auto& rect = Engine::RectTransform::On(b);
    EXPECT_TRUE(Destroy(Engine::Ref<Engine::RectTransform>(&rect)));
    // Objects are removed at the end of the frame, so the rectangle still exists here; the answer
    // is false because its destruction is already pending.
    EXPECT_FALSE(Destroy(Engine::Ref<Engine::RectTransform>(&rect))) << "already on its way";
    const Engine::Ref<SceneObject> family(&a);
    EXPECT_TRUE(Destroy(family));
    EXPECT_FALSE(Destroy(family));
    world.EndOfFrame();
    EXPECT_FALSE(Destroy(family));
    EXPECT_FALSE(Destroy(Engine::Ref<SceneObject>()));
    // Of the three children only the first A is gone. Destroying B's rectangle removed the
    // component and left B itself in place.
    EXPECT_EQ(root.ChildCount(), 2u);
}

TEST_F(HierarchyTest, TrySetParentKeepsTheWorldPosition) {
    a.SetLocalPosition({100, 0});
    a.SetLocalScale({2, 2});
    b.SetLocalPosition({10, 20});
    EXPECT_TRUE(TrySetParent(&b, &a));
    EXPECT_EQ(b.Parent(), &a);
    ExpectNear(b.WorldPosition(), {10, 20});
    // The parent sits at (100, 0) with scale 2, so world (10, 20) becomes ((10 - 100) / 2, (20 -
    // 0) / 2) = (-45, 10).
    ExpectNear(b.LocalPosition(), {-45, 10});
    EXPECT_FALSE(TrySetParent(&b, &a)) << "already there";
    // A null parent is a valid request that turns the object into a root; it is not treated as a
    // failure.
    EXPECT_TRUE(TrySetParent(&b, nullptr));
    EXPECT_EQ(b.Parent(), nullptr);
    ExpectNear(b.WorldPosition(), {10, 20});
    b.Destroy();
    world.EndOfFrame();
    EXPECT_FALSE(TrySetParent(Engine::Ref<SceneObject>(), &a));
}

/// Elements laid out on the default window: 1280 x 640 pixels, 1152 x 576 units.
class ElementTest : public ::testing::Test {
protected:
    ElementTest() {
        // Width and height give the same scale, 1280 / 1152 = 640 / 576 = 10/9 pixels per unit, so
        // one factor serves both axes.
        ui.SetScreen({.x = 0, .y = 0, .w = 1280, .h = 640});
        Engine::RectTransform& rect = Engine::RectTransform::On(canvas);
        rect.AnchorMin = rect.AnchorMax = rect.Pivot = {0, 0};
        rect.SizeDelta = {1152, 576};
    }

    /// An element whose lower-left corner is at `at` (units from the canvas's lower left).
    Engine::RectTransform& Element(const char* name, glm::vec2 at, glm::vec2 size,
                                   SceneObject* parent = nullptr) {
        Engine::RectTransform& rect =
            Engine::RectTransform::On((parent ? *parent : canvas).CreateChild(name));
        // With anchors and pivot all at the lower-left corner, the anchored position is the
        // element's own lower-left corner and the size delta is its full size, whatever the size
        // of the parent.
        rect.AnchorMin = rect.AnchorMax = rect.Pivot = {0, 0};
        rect.AnchoredPosition = at;
        rect.SizeDelta = size;
        return rect;
    }

    // Call this after the last element has been added or changed and before any rectangle is read,
    // because positions are worked out here.
    void Layout() { canvas.Rect()->Layout({{0, 0}, {1152, 576}}); }

    // The world must be declared first, since the two references below point into it.
    Engine::World world;
    Engine::UiSystem& ui = world.Extension<Engine::UiSystem>();
    SceneObject& canvas = world.CreateScene("Main").CreateRoot("Canvas");
};

TEST_F(ElementTest, ScreenRectanglesAndTheirOverlap) {
    Engine::RectTransform& left = Element("Left", {0, 0}, {90, 45});
    Engine::RectTransform& touching = Element("Touching", {90, 0}, {90, 45});
    Engine::RectTransform& crossing = Element("Crossing", {45, 36}, {90, 45});
    Layout();
    const float s = 640.0f / 576;
    const SDL_FRect rect = GetScreenSpaceRect(ui, left);
    EXPECT_FLOAT_EQ(rect.x, 0);
    // Screen y runs down from the top. The element is 50 pixels high and stands on the bottom
    // edge, so its top is at 640 - 50 = 590.
    EXPECT_FLOAT_EQ(rect.y, 640 - 45 * s);
    EXPECT_FLOAT_EQ(rect.w, 90 * s);
    EXPECT_FLOAT_EQ(rect.h, 45 * s);
    EXPECT_FALSE(RectTransformsOverlapInScreenSpace(ui, left, touching)) << "touching edges";
    // The crossing element spans 45 to 135 across and 36 to 81 up. It shares a strip 9 units high
    // with each of the other two, while those two meet only in the line x = 90.
    EXPECT_TRUE(RectTransformsOverlapInScreenSpace(ui, left, crossing));
    EXPECT_TRUE(RectTransformsOverlapInScreenSpace(ui, crossing, touching));

    // This rectangle counts y upwards from the bottom, so the lower edge at 36 units is simply 40
    // pixels, without subtracting from the screen height.
    const PixelRect up = GetTransformRect(ui, crossing);
    EXPECT_FLOAT_EQ(up.X, 45 * s);
    EXPECT_FLOAT_EQ(up.Y, 36 * s);
    EXPECT_FLOAT_EQ(up.Width, 90 * s);
    EXPECT_FLOAT_EQ(up.Height, 45 * s);
}

TEST_F(ElementTest, CopyTakesTheWholeLayoutOrNothing) {
    Engine::RectTransform& source = Element("Source", {10, 20}, {30, 40});
    // These values differ from the target's, so a field that the copy left out would show. Scale
    // and rotation belong to the owning object, not to the rectangle, and must be carried over
    // too.
    source.Pivot = {0.25f, 0.75f};
    source.AnchorMax = {1, 1};
    source.Owner().SetLocalScale({2, 3});
    source.Owner().SetLocalRotation(45);
    Engine::RectTransform& target = Element("Target", {0, 0}, {1, 1});

    EXPECT_FALSE(Copy(&target, nullptr));
    // A missing source must leave the target exactly as it was.
    EXPECT_EQ(target.SizeDelta, glm::vec2(1, 1));
    EXPECT_TRUE(Copy(&target, &source));
    EXPECT_EQ(target.AnchoredPosition, source.AnchoredPosition);
    EXPECT_EQ(target.SizeDelta, source.SizeDelta);
    EXPECT_EQ(target.Pivot, source.Pivot);
    EXPECT_EQ(target.AnchorMin, source.AnchorMin);
    EXPECT_EQ(target.AnchorMax, source.AnchorMax);
    EXPECT_EQ(target.Owner().LocalScale(), glm::vec2(2, 3));
    EXPECT_EQ(target.Owner().LocalRotation(), 45);
}

TEST_F(ElementTest, ElementBoxesInTheirOwnAndInAnotherSpace) {
    Engine::RectTransform& panel = Element("Panel", {100, 100}, {400, 200});
    Engine::RectTransform& icon = Element("Icon", {10, 20}, {50, 30}, &panel.Owner());
    Layout();
    // In its own space the box starts at its pivot, here the lower-left corner. Seen from the
    // panel it is moved by the icon's position, (10, 20).
    EXPECT_EQ(GetBounds(icon), Bounds::FromMinMax({0, 0, 0}, {50, 30, 0}));
    EXPECT_EQ(TryGetBoundsRelative(icon, panel), Bounds::FromMinMax({10, 20, 0}, {60, 50, 0}));
    EXPECT_TRUE(FullyWithin(TryGetBoundsRelative(icon, panel), GetBounds(panel)));
    const glm::vec4 margins = DeltaWithin(TryGetBoundsRelative(icon, panel), GetBounds(panel));
    // The margins are given in the order right, bottom, left, top: 400 - 60 = 340, 20, 10 and 200
    // - 50 = 150.
    EXPECT_EQ(margins, glm::vec4(340, 20, 10, 150));
}

TEST(BoundsExtensionsTest, CornersMarginsAndMoves) {
    // Extents are half sizes, so x runs from 1 - 3 = -2 to 4 and y from 2 - 4 = -2 to 6. The
    // corners go clockwise from the bottom right, with z set to 0.
    const Bounds box{.Center = {1, 2, 5}, .Extents = {3, 4, 1}};
    const Corners corners = GetCorners(box);
    EXPECT_EQ(corners[0], glm::vec3(4, -2, 0)); // bottom right
    EXPECT_EQ(corners[1], glm::vec3(-2, -2, 0));
    EXPECT_EQ(corners[2], glm::vec3(-2, 6, 0)); // top left
    EXPECT_EQ(corners[3], glm::vec3(4, 6, 0));

    const Bounds container{.Center = {0, 0, 0}, .Extents = {10, 10, 0}};
    const Bounds inner{.Center = {0, 0, 0}, .Extents = {2, 2, 0}};
    EXPECT_EQ(DeltaWithin(container, container), glm::vec4(0, 0, 0, 0));
    // Moving the box right by 1 takes 1 from the right margin and adds 1 to the left; top and
    // bottom stay.
    EXPECT_EQ(DeltaWithin(Move(inner, glm::vec2(1, 0)), container) - DeltaWithin(inner, container),
              glm::vec4(-1, 0, 1, 0));
    // The right edge lies at 9 + 2 = 11 in a container that ends at 10, so the margin turns
    // negative instead of stopping at 0.
    EXPECT_EQ(DeltaWithin(Move(inner, glm::vec2(9, 0)), container).x, -1) << "sticks out on the right";
    EXPECT_TRUE(FullyWithin(container, container)) << "edges count as inside";
    EXPECT_FALSE(FullyWithin(Move(inner, glm::vec2(9, 0)), container));

    EXPECT_EQ(Move(box, glm::vec2(1, 1)).Center, glm::vec3(2, 3, 5));
    EXPECT_EQ(Move(box, glm::vec3(1, 1, 1)).Center, glm::vec3(2, 3, 6));
    EXPECT_EQ(TwoD(box), (Bounds{.Center = {1, 2, 0}, .Extents = {3, 4, 0}}));

    // A quarter turn and a doubling: the box of the turned corners.
    glm::mat3 turn(0, 2, 0, -2, 0, 0, 10, 0, 1);
    // The matrix is filled column by column, so the last three numbers but one hold the shift by
    // (10, 0). The corner (2, 2) goes to (10 - 4, 4) = (6, 4), and all four corners together span
    // 10 +- 4 by 0 +- 4.
    const Bounds turned = InternalGetBounds(GetCorners(inner), ToMatrix4(turn));
    EXPECT_EQ(turned, (Bounds{.Center = {10, 0, 0}, .Extents = {4, 4, 0}}));
}

} // namespace

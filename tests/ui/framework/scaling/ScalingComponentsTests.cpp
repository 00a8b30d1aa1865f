#include "../windows/UiHost.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/scaling/AltObjectAspectAdjuster.h"
#include "ui/framework/scaling/MOXCanvasScaler.h"
#include "ui/framework/scaling/SafeAreaAdjuster.h"

namespace Game::UI::Testing {
namespace {

/// The main canvas as a scene gives it: the scaler, the reference to it, two section pages in a
/// row, a top bar and a footer fitted to the safe area. `%REFERENCE%` is the scaler's reference.
constexpr std::string_view MainCanvas = R"(
name: UI
components:
  - Canvas: {}
  - MOXCanvasScaler: {referenceResolution: %REFERENCE%, sections: [Pages/Home, Pages/Shop]}
  - CanvasReference: {canvasScaler: .}
  - SafeAreaAdjuster: {canvas: ., areasToAdjust: [TopBar, ~, Footer]}
children:
  - name: Pages
    rect: {stretch: true}
    components: [{LayoutGroup: {direction: Row}}]
    children:
      - {name: Home, rect: {size: [100, 500]}}
      - {name: Shop, rect: {size: [100, 500]}}
  - name: TopBar
    rect: {stretch: true}
  - name: Footer
    rect: {stretch: true}
)";

struct Screen {
    const char* Name;
    int Width;
    int Height;
    float Reference; // the reference width; its height is 576
    float Scale;
    glm::vec2 Canvas;
    float PageWidth;
};

class ScalingComponents : public UiHostTest, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Open(GetParam().Width, GetParam().Height);
        Build();
    }

    Engine::SceneObject& LoadCanvas(float referenceWidth) {
        std::string text(MainCanvas);
        text.replace(text.find("%REFERENCE%"), 11, "[" + std::to_string(referenceWidth) + ", 576]");
        Engine::SceneObject& canvas = templates->InstantiateText(text, "UI.yaml", *scene);
        Step();
        return canvas;
    }
};

// The default reference fits the landscape canvas; the aspect correction was made for a portrait
// one, so its section pages come out several screens wide. A reference as wide as 576 x 0.5627
// makes them as wide as the canvas on every landscape screen.
const Screen Screens[] = {
    {"default_1280x640", 1280, 640, 1024, 640 / 576.0f, {1152, 576}, 3638.9485f},
    {"default_1280x720", 1280, 720, 1024, 1.25f, {1024, 576}, 3235.3877f},
    {"default_1024x768", 1024, 768, 1024, 1, {1024, 768}, 2426.54f},
    {"landscape_1280x640", 1280, 640, 324.1f, 640 / 576.0f, {1152, 576}, 1151.7415f},
    {"landscape_1280x720", 1280, 720, 324.1f, 1.25f, {1024, 576}, 1024.0128f},
    {"landscape_1024x768", 1024, 768, 324.1f, 768 / 576.0f, {768, 576}, 768.0094f},
};

TEST_P(ScalingComponents, TheMainCanvasTakesItsScaleAndItsPagesTheirWidthWhenItWakes) {
    const Screen& screen = GetParam();
    Engine::SceneObject& canvas = LoadCanvas(screen.Reference);
    auto* scaler = canvas.GetComponent<MOXCanvasScaler>();
    auto* engineScaler = canvas.GetComponent<Engine::CanvasScaler>();
    ASSERT_NE(engineScaler, nullptr) << "added when the scene has none";
    EXPECT_EQ(engineScaler->Mode(), Engine::CanvasScaler::ScaleMode::ConstantPixelSize);
    EXPECT_FLOAT_EQ(engineScaler->ReferencePixelsPerUnit, 55);
    EXPECT_FLOAT_EQ(scaler->GetScale(), screen.Scale);
    EXPECT_FLOAT_EQ(ui().Scale(), screen.Scale);
    EXPECT_NEAR(ui().CanvasSize().x, screen.Canvas.x, 0.01);
    EXPECT_NEAR(ui().CanvasSize().y, screen.Canvas.y, 0.01);
    EXPECT_EQ(CanvasReference::Instance()->CanvasScaler.Get(), scaler);

    EXPECT_NEAR(scaler->PreferedWidth(), screen.PageWidth, 1e-3);
    Engine::SceneObject& home = *canvas.Find("Pages/Home");
    Engine::SceneObject& shop = *canvas.Find("Pages/Shop");
    EXPECT_NEAR(home.Rect()->Size().x, screen.PageWidth, 1e-3);
    EXPECT_NEAR(shop.Rect()->CanvasBox().Min.x, screen.PageWidth, 1e-2) << "the row places the pages apart";
    EXPECT_EQ(home.Rect()->Size().y, 500) << "only the width is the scaler's";
}

TEST_P(ScalingComponents, ACameraOfItsOwnShapeDecidesTheAspect) {
    const Screen& screen = GetParam();
    // A main camera on the left half of the screen has half the screen's aspect.
    auto& camera = scene->CreateRoot("Camera").AddComponent<Engine::Camera>();
    camera.NormalizedViewport = {0, 0, 0.5f, 1};
    Engine::SceneObject& canvas = LoadCanvas(screen.Reference);
    const double half = CanvasScaling::AspectCorrection(0.5f * screen.Width / screen.Height);
    EXPECT_DOUBLE_EQ(MOXCanvasScaler::Diff(), half);
    EXPECT_FLOAT_EQ(canvas.GetComponent<MOXCanvasScaler>()->PreferedWidth(),
                    CanvasScaling::PreferredWidth(screen.Reference, half));
}

INSTANTIATE_TEST_SUITE_P(Screens, ScalingComponents, ::testing::ValuesIn(Screens),
                         [](const auto& info) { return std::string(info.param.Name); });

class SafeArea : public UiHostTest {};

TEST_F(SafeArea, ANotchedScreenKeepsTheBarsClearOfEveryInsetButTheLeftOne) {
    // Pixels, y down: a notch of 44 on the left, a rounded corner of 30 on the right and a home
    // bar of 21 at the bottom.
    ui().SetSafeArea(SDL_FRect{.x = 44, .y = 0, .w = 1280 - 44 - 30, .h = 640 - 21});
    Engine::SceneObject& canvas = templates->InstantiateText(
        std::string(MainCanvas).replace(std::string(MainCanvas).find("%REFERENCE%"), 11, "[1024, 576]"),
        "UI.yaml", *scene);
    Engine::SceneObject& plain = canvas.CreateChild("Plain");
    Engine::RectTransform::On(plain).Stretch();
    Step(2);
    const float scale = ui().Scale();
    for (const char* name : {"TopBar", "Footer"}) {
        SCOPED_TRACE(name);
        const Engine::Box box = canvas.Find(name)->Rect()->CanvasBox();
        EXPECT_NEAR(box.Min.x, 0, 0.01) << "the notch's side is left to the scene";
        EXPECT_NEAR(box.Max.x, (1280 - 30) / scale, 0.01);
        EXPECT_NEAR(box.Min.y, 21 / scale, 0.01);
        EXPECT_NEAR(box.Max.y, 576, 0.01);
    }
    EXPECT_EQ(plain.Rect()->CanvasBox().Min.y, 0) << "what it does not list stays";

    // It fits once: a later change of the safe area is not followed.
    ui().SetSafeArea(std::nullopt);
    Step(2);
    EXPECT_NEAR(canvas.Find("TopBar")->Rect()->CanvasBox().Min.y, 21 / scale, 0.01);
}

TEST_F(SafeArea, AnObjectOutsideTheCanvasFollowsTheInterfacesScaleOnlyWithACameraAndACanvas) {
    constexpr std::string_view scenery = R"(
name: Tower
position: [300, 120]
scale: [1, 1]
components:
  - AltObjectAspectAdjuster:
      unifiedScaling: true
      ignoreSafeArea: true
      customReference: true
      customReferenceSize: [2304, 1152]
)";
    // No camera: nothing moves, even with the canvas there.
    templates->InstantiateText(
        std::string(MainCanvas).replace(std::string(MainCanvas).find("%REFERENCE%"), 11, "[1024, 576]"),
        "UI.yaml", *scene);
    Engine::SceneObject& alone = templates->InstantiateText(scenery, "Tower.yaml", *scene);
    Step();
    EXPECT_EQ(alone.LocalScale(), glm::vec2(1, 1));

    // With the camera: the reference is twice the screen's height at this scale, so it halves.
    scene->CreateRoot("Camera").AddComponent<Engine::Camera>();
    Engine::SceneObject& tower = templates->InstantiateText(scenery, "Tower.yaml", *scene);
    Step();
    EXPECT_FLOAT_EQ(tower.LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(tower.LocalScale().y, 0.5f);
    EXPECT_FLOAT_EQ(tower.LocalPosition().x, 150);
    EXPECT_FLOAT_EQ(tower.LocalPosition().y, 60);
}

TEST_F(SafeArea, WithoutACanvasReferenceAnObjectStaysAndSaysWhy) {
    scene->CreateRoot("Camera").AddComponent<Engine::Camera>();
    Engine::SceneObject& tower = scene->CreateRoot("Tower");
    tower.AddComponent<AltObjectAspectAdjuster>();
    Step();
    EXPECT_EQ(tower.LocalScale(), glm::vec2(1, 1));
    EXPECT_TRUE(log.Contains("Tower follows the interface's scale, but no canvas gives one"));
}

} // namespace
} // namespace Game::UI::Testing

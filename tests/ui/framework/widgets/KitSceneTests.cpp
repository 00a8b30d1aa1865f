#include <filesystem>

#include "../windows/UiHost.h"
#include "engine/ui/Label.h"
#include "ui/framework/atlas/SpriteAtlasRegistry.h"
#include "ui/framework/widgets/CustomButton.h"

namespace Game::UI::Testing {
namespace {

/// The kit scene at the window's two usual sizes: every template it nests loads, every label fits
/// its rectangle, every interactable button can be pressed; and the pictures are left in the test
/// folder (ui-kit-WxH.png) for a person to compare with the style sheet.
class KitScene : public UiHostTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Open(GetParam().first, GetParam().second);
        Build();
    }
    void Register(Runtime::ContainerBuilder& builder) override {
        atlases = std::make_unique<Atlas::SpriteAtlasRegistry>(*loop, *loader);
        builder.RegisterInstance(*atlases);
    }
    std::unique_ptr<Atlas::SpriteAtlasRegistry> atlases;
};

TEST_P(KitScene, LoadsWithEveryLabelFittingAndEveryButtonReachable) {
    auto load = loader->LoadSceneAsync("Scenes/UiKit", &world());
    RunUntilDone(load);
    Engine::Scene* kit = load.Result();
    ASSERT_NE(kit, nullptr);
    Step(3);

    std::vector<Engine::Label*> labels;
    std::vector<CustomButton*> buttons;
    for (std::size_t i = 0; i < kit->RootCount(); ++i) {
        kit->Root(i).GetComponentsInChildren(labels);
        kit->Root(i).GetComponentsInChildren(buttons);
    }
    EXPECT_GT(labels.size(), 15U);
    for (Engine::Label* label : labels)
        EXPECT_TRUE(label->Fits()) << label->Owner().Path() << ": " << label->Text();
    EXPECT_GT(buttons.size(), 10U);
    for (CustomButton* button : buttons)
        if (button->Interactable()) EXPECT_TRUE(ui().IsReachable(*button)) << button->Owner().Path();

    const auto [width, height] = GetParam();
    const std::string file = (std::filesystem::path(::testing::TempDir()) /
                              ("ui-kit-" + std::to_string(width) + "x" + std::to_string(height) + ".png"))
                                 .string();
    EXPECT_TRUE(host->Screenshot(file));
    EXPECT_TRUE(host->GetAssets().TakeFaults().empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, KitScene, ::testing::Values(std::pair{1280, 640}, std::pair{2560, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

} // namespace
} // namespace Game::UI::Testing

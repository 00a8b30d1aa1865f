/*
 * Loads the kit scene and both curtain prefabs through the asset loader and checks the words on
 * them: translated, with no placeholder left, inside their rectangles. `KitScene` runs its tests
 * at two window sizes and saves screenshots under names that carry the size. It opens the host at
 * that size before building the framework on it, and adds the atlas registry to the container.
 * `NoLanguage` swaps the text source for an empty one and expects the opposite, the bare keys.
 */
#include <filesystem>

#include "../windows/UiHost.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Label.h"
#include "ui/framework/atlas/SpriteAtlasRegistry.h"
#include "ui/framework/localization/LocalizationString.h"
#include "ui/framework/transitions/ArenaBattleTransition.h"
#include "ui/framework/transitions/BattleTransition.h"
#include "ui/framework/widgets/CustomButton.h"

namespace Game::UI::Testing {
namespace {

/// A label shows the key it was given in place of a text: a raw key, or a format's placeholder.
void ExpectTranslated(Engine::SceneObject& root) {
    // A label is compared with the key of its entry, so a missing translation fails even though
    // something is written there.
    std::vector<LocalizationString*> localized;
    root.GetComponentsInChildren(localized);
    for (LocalizationString* entry : localized)
        EXPECT_NE(entry->Text->Text(), entry->Key) << entry->Owner().Path();
    // Looks at all labels, not just those with a localization entry, since a text filled in by
    // code can keep its `{0}` too.
    std::vector<Engine::Label*> labels;
    root.GetComponentsInChildren(labels);
    for (Engine::Label* label : labels) {
        EXPECT_EQ(label->Text().find("{0}"), std::string::npos) << label->Owner().Path();
        EXPECT_TRUE(label->Fits()) << label->Owner().Path() << ": " << label->Text();
    }
}

/// The kit scene at the window's two usual sizes: every template it nests loads, every label fits
/// its rectangle, every interactable button can be pressed; and the pictures are left in the test
/// folder (ui-kit-WxH.png) for a person to compare with the style sheet.
class KitScene : public UiHostTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // Passes over `UiHostTest::SetUp`, which would build the framework at once; `Build` has to
    // come after `Open`, because it ties the loop, the templates and the loader to the host that
    // is open at that moment.
    void SetUp() override {
        EngineTest::SetUp();
        Open(GetParam().first, GetParam().second);
        Build();
    }
    // Called from within `Build`, after the loop and the loader exist and before the container is
    // built, so the registry can be made from both and still be there for injection.
    void Register(Runtime::ContainerBuilder& builder) override {
        atlases = std::make_unique<Atlas::SpriteAtlasRegistry>(*loop, *loader);
        builder.RegisterInstance(*atlases);
    }
    // Has to outlive the container it is registered in. `TearDown` resets the scope before the
    // members of the fixture are destroyed, which keeps that order.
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
    // These lower bounds keep the checks on labels and buttons from passing just because the
    // search found nothing.
    EXPECT_GT(labels.size(), 15U);
    for (std::size_t i = 0; i < kit->RootCount(); ++i)
        ExpectTranslated(kit->Root(i));
    EXPECT_GT(buttons.size(), 10U);
    for (CustomButton* button : buttons)
        if (button->Interactable()) EXPECT_TRUE(ui().IsReachable(*button)) << button->Owner().Path();

    const auto [width, height] = GetParam();
    // The size in the name keeps the second run from overwriting the first: `ui-kit-1280x640.png`
    // and `ui-kit-2560x1280.png`.
    const std::string file = (std::filesystem::path(::testing::TempDir()) /
                              ("ui-kit-" + std::to_string(width) + "x" + std::to_string(height) + ".png"))
                                 .string();
    EXPECT_TRUE(host->Screenshot(file));
    // A fault recorded by the assets fails the test even when every label and button has passed.
    EXPECT_TRUE(host->GetAssets().TakeFaults().empty());
}

/// Both curtains closed with their captions, and the countdown at 3, in English; the pictures are
/// left beside the kit's (ui-curtain-, ui-arena-curtain-, ui-countdown-WxH.png).
TEST_P(KitScene, TheClosedCurtainsAndTheCountdownShowTheirCaptions) {
    const auto [width, height] = GetParam();
    // Takes a name without size or extension: `ui-countdown` becomes `ui-countdown-1280x640.png`
    // at the smaller size.
    const auto picture = [&](const std::string& name) {
        const std::string file =
            (std::filesystem::path(::testing::TempDir()) /
             (name + "-" + std::to_string(width) + "x" + std::to_string(height) + ".png"))
                .string();
        EXPECT_TRUE(host->Screenshot(file)) << file;
    };
    Engine::SceneObject& canvas = MakeCanvas("Main", 50);

    auto loadCampaign = loader->InstantiateAsync("Prefabs/Transitions/BattleTransition", scene, &canvas);
    RunUntilDone(loadCampaign);
    auto* campaign = loadCampaign.Result()->GetComponent<Transitions::BattleTransition>();
    ASSERT_NE(campaign, nullptr);
    Step();
    Runtime::Task<> close = campaign->CloseWithText();
    RunUntilDone(close);
    Step(40); // the caption fades in after the curtain has closed
    EXPECT_EQ(campaign->Owner().Find("Text")->GetComponent<Engine::Label>()->Text(), "Get ready!");
    ExpectTranslated(campaign->Owner());
    picture("ui-curtain");

    // The trigger is set directly and not through `OpenWithCountdown`, so no task is still waiting
    // when the curtain is destroyed below. The 30 frames of 10 ms stop the countdown 0.3 s in,
    // while the 3 is up for the picture.
    campaign->Animator->SetTrigger(Transitions::BattleTransition::AnimCountdown);
    Step(30);
    // Asks for the whole chain of parents, so a digit inside a hidden parent would not count as
    // shown.
    EXPECT_TRUE(campaign->Owner().Find("Count3")->ActiveInHierarchy());
    EXPECT_FALSE(campaign->Owner().Find("Text")->ActiveInHierarchy())
        << "the caption leaves with the curtain";
    picture("ui-countdown");
    // Both curtains hang on the same canvas, so the first has to go, with a frame to do it in,
    // before the second is pictured.
    campaign->Owner().Destroy();
    Step();

    auto loadArena = loader->InstantiateAsync("Prefabs/Transitions/ArenaBattleTransition", scene, &canvas);
    RunUntilDone(loadArena);
    auto* arena = loadArena.Result()->GetComponent<Transitions::ArenaBattleTransition>();
    ASSERT_NE(arena, nullptr);
    Step();
    // The trophies come from the caller and not from a translation, so they are set before the
    // picture is taken.
    arena->SetUserData("340");
    Runtime::Task<> closeArena = arena->CloseWithText();
    RunUntilDone(closeArena);
    Step(40);
    Engine::SceneObject& root = arena->Owner();
    EXPECT_EQ(root.Find("Text")->GetComponent<Engine::Label>()->Text(), "Arena");
    EXPECT_EQ(root.Find("UserPanel/Board/Title")->GetComponent<Engine::Label>()->Text(), "You");
    EXPECT_EQ(root.Find("OpponentPanel/Board/Title")->GetComponent<Engine::Label>()->Text(), "Opponent");
    EXPECT_EQ(root.Find("OpponentPanel/Searching")->GetComponent<Engine::Label>()->Text(), "Searching...");
    ExpectTranslated(root);
    picture("ui-arena-curtain");
    // Asked once at the end, so it covers the loading of both curtains.
    EXPECT_TRUE(host->GetAssets().TakeFaults().empty());
}

// Both sizes are two to one, so the second run shows the same layout shape at twice the pixels
// each way.
INSTANTIATE_TEST_SUITE_P(Sizes, KitScene, ::testing::Values(std::pair{1280, 640}, std::pair{2560, 1280}),
                         [](const auto& info) {
                             // Names the runs by their size, as in `1280x640`. GoogleTest accepts
                             // only letters, digits and underscores here, hence the plain `x`.
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

/// No language map to read: every caption shows its key, so a missing text is seen, not blank.
class NoLanguage : public UiHostTest {
    // Answers nothing for any name, so the localizer finds neither its language map nor a text.
    class NoTexts final : public ITextResources {
    public:
        [[nodiscard]] std::optional<std::string> LoadText(std::string_view) const override {
            return std::nullopt;
        }
    };
    // `Build` calls this during `SetUp`, when the fixture is fully constructed, so this override
    // is the one that runs.
    std::unique_ptr<ITextResources> Texts() override { return std::make_unique<NoTexts>(); }
};

TEST_F(NoLanguage, TheCurtainsShowTheirKeys) {
    Engine::SceneObject& canvas = MakeCanvas("Main", 50);
    auto load = loader->InstantiateAsync("Prefabs/Transitions/ArenaBattleTransition", scene, &canvas);
    RunUntilDone(load);
    Engine::SceneObject& root = *load.Result();
    Step();
    Runtime::Task<> close = root.GetComponent<Transitions::ArenaBattleTransition>()->CloseWithText();
    RunUntilDone(close);
    Step(40);
    // With texts this label reads "Arena"; here the key itself has to be on it, which is just what
    // `ExpectTranslated` rejects.
    EXPECT_EQ(root.Find("Text")->GetComponent<Engine::Label>()->Text(), "transition_arena");
    EXPECT_EQ(root.Find("OpponentPanel/Board/Title")->GetComponent<Engine::Label>()->Text(),
              "transition_opponent");
}

} // namespace
} // namespace Game::UI::Testing

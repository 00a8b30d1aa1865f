// The avatar popup on a template with more choice views than portraits: which are shown, which is
// highlighted after a tap, and that each opening starts again on the first.
#include <memory>
#include <string>

#include "ui/framework/atlas/SpriteAtlasRegistry.h"
#include "ui/framework/windows/UiHost.h"
#include "ui/screens/PresentationComponents.h"
#include "ui/screens/settings/AvatarChangeWindow.h"

namespace Game::UI::Testing {
namespace {

using Windows::AvatarChangeWindow;
using Windows::AvatarSelectionView;

// Writes a popup template as text, instantiates it in the test scene and drives it through the
// same buttons a player taps. The atlas registry goes into the container before anything is built,
// and the component types are registered before the template that names them is read. From then on
// the test alternates between acting on the window and reading back the active flags of its views.
// The window's own SetUp is what numbers, hides and highlights the views, so it has to run again
// after each reopening.
class AvatarChangeTest : public UiHostTest {
protected:
    void Register(Runtime::ContainerBuilder& builder) override {
        atlases = std::make_unique<Atlas::SpriteAtlasRegistry>(*loop, *loader);
        builder.RegisterInstance(*atlases);
    }
    void SetUp() override {
        UiHostTest::SetUp();
        RegisterPresentationComponents(registry);
    }
    /// A popup with twelve choice views.
    AvatarChangeWindow& Build() {
        std::string text =
            "name: AvatarChange\nrect: {size: [600, 400]}\ncomponents:\n  - Canvas: {}\n"
            "  - AvatarChangeWindow: {closeButton: Close, chooseButton: Choose, avatarViews: [";
        // Only the first name goes without a separator, which gives "V1, V2" up to "V12"; the text
        // appended next closes the bracket.
        for (int i = 1; i <= 12; ++i)
            text += (i > 1 ? ", V" : "V") + std::to_string(i);
        text +=
            "]}\nchildren:\n  - {name: Close, rect: {size: [10, 10]}, components: [{CustomButton: {gate: "
            "avatarChange_close}}]}\n  - {name: Choose, rect: {size: [10, 10]}, components: [{CustomButton: "
            "{gate: avatarChange_choose}}]}\n";
        // Each view starts with avatarId 0 and its Selected panel inactive, so the ids and the
        // highlight read later can only come from the window's code.
        for (int i = 1; i <= 12; ++i)
            text +=
                "  - name: V" + std::to_string(i) +
                "\n    rect: {size: [40, 40]}\n    components:\n      - AvatarSelectionView: {icon: Icon, "
                "selectionPanel: Selected, selectButton: \"\", avatarId: 0}\n      - CustomButton: {gate: "
                "avatarChange_avatar" +
                std::to_string(i) +
                "}\n      - Image: {}\n    children:\n      - {name: Icon, rect: {}, components: [{Image: "
                "{}}]}\n"
                "      - {name: Selected, active: false, rect: {}}\n";
        auto& root = templates->InstantiateText(text, "AvatarChange.yaml", *scene);
        RunFrames(1);
        return *root.GetComponent<AvatarChangeWindow>();
    }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i)
            host->RunFrame(0.01F, false);
    }
    /// The ids whose highlight is up.
    static std::vector<std::int32_t> Highlighted(const AvatarChangeWindow& window) {
        std::vector<std::int32_t> ids;
        // ActiveSelf reads the panel's own flag, so a highlight left up on a hidden view would be
        // listed too.
        for (const auto& view : window.AvatarViews)
            if (view->SelectionPanel->ActiveSelf()) ids.push_back(view->AvatarId);
        return ids;
    }

    std::unique_ptr<Atlas::SpriteAtlasRegistry> atlases;
};

TEST_F(AvatarChangeTest, ShowsNinePortraitsAndHighlightsOnlyTheTappedOneUntilTheNextOpening) {
    AvatarChangeWindow& window = Build();
    window.SetUp();
    ASSERT_EQ(window.AvatarViews.size(), 12U);
    // Ids run one ahead of the index: view 0 carries 1 and view 8 carries 9. Views 9 to 11 must be
    // hidden, and their ids are left unchecked.
    for (std::size_t i = 0; i < 12; ++i) {
        const AvatarSelectionView& view = *window.AvatarViews[i];
        EXPECT_EQ(view.Owner().ActiveSelf(), i < 9) << "view " << i;
        if (i < 9) EXPECT_EQ(view.AvatarId, static_cast<std::int32_t>(i) + 1);
    }
    EXPECT_EQ(Highlighted(window), std::vector<std::int32_t>{1});

    // Index 3 is avatar 4. Comparing the whole list also proves that the highlight of avatar 1
    // went down.
    window.AvatarViews[3]->SelectButton->OnClick().Invoke();
    EXPECT_EQ(Highlighted(window), std::vector<std::int32_t>{4});
    EXPECT_TRUE(log.Contains("Avatar selected:4"));

    window.ChooseButton->OnClick().Invoke();
    EXPECT_FALSE(window.Owner().ActiveSelf()) << "choosing only hides the popup";
    window.Owner().SetActive(true);
    window.SetUp();
    EXPECT_EQ(Highlighted(window), std::vector<std::int32_t>{1}) << "a new opening starts on the first";
}

} // namespace
} // namespace Game::UI::Testing

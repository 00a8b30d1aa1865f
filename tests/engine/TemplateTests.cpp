/*
 * Checks how templates and scenes are read from YAML text and turned into live objects, and how
 * mistakes in that text are reported. The fixture writes small content files into a folder of its
 * own, and a template library with its own component registry builds them into the base fixture's
 * scene. A test writes its files first, then instantiates or loads, and then looks at the result.
 * The library can keep what it has read, so a path whose text changes has to be let go before the
 * new text counts.
 */
#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "engine/animation/Animation.h"
#include "engine/assets/Templates.h"
#include "engine/ui/Label.h"

namespace Engine::Testing {
namespace {

/// A screen's list of references (the pages of a menu).
class Pages final : public Component {
public:
    // Filled from child paths in the template's text. An entry written as ~ stays as an empty
    // reference, so positions here match positions in the text.
    std::vector<Ref<Image>> List;
};

// Keys are pairs of time and value: the scale starts at 0.5 and reaches 1 at time 0.2. The empty
// path animates the player's own object. The state is Pop and the clip is pop, so a test can tell
// which of the two names it got.
const char* const PopController = R"(clips:
  pop:
    tracks:
      - {path: "", property: scaleX, keys: [[0, 0.5], [0.2, 1]]}
states:
  - {name: Pop, clip: pop}
default: Pop
)";

/// Templates written into a private content folder.
class Templates : public EngineTest {
protected:
    void SetUp() override {
        // Runs first because the content below is built on the host's renderer.
        EngineTest::SetUp();
        // The process id keeps test programs that run at the same time out of each other's files.
        root = std::filesystem::temp_directory_path() / ("engine-templates-" + std::to_string(getpid()));
        std::filesystem::create_directories(root / "Prefabs");
        std::filesystem::create_directories(root / "Animations");
        content = std::make_unique<Assets>(host->GetRenderer().Native(), root);
        ComponentRegistry::RegisterEngine(registry);
        // These two strings are what the YAML uses: a component called Pages with a field called
        // list.
        registry.Register<Pages>("Pages", [](FieldList<Pages>& f) { f.Add("list", &Pages::List); });
        Write("Animations/Pop", PopController);
        library = std::make_unique<TemplateLibrary>(*content, registry);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // Replaces whatever the file held. The stream is a temporary, so the text is on disk before
    // the next statement reads it. It does not create folders, and a failed write goes unreported,
    // so the folder has to exist.
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(root / (path + ".yaml")) << text;
    }

    // Returns the message of a ContentError; another kind of exception passes through and fails
    // the test. On success the result is "no error", which contains none of the texts the cases
    // expect.
    std::string ErrorOf(const std::string& path) {
        try {
            library->Instantiate(path, *scene);
        } catch (const ContentError& error) {
            return error.what();
        }
        return "no error";
    }

    // Members are destroyed from the last to the first, so the library goes before the registry
    // and the content it was constructed from.
    std::filesystem::path root;
    std::unique_ptr<Assets> content;
    ComponentRegistry registry;
    std::unique_ptr<TemplateLibrary> library;
};

// The path . makes the button use the Image on its own object. The label reads Button, so a test
// can see whether an override replaced it.
const char* const ButtonTemplate = R"(name: Button
rect: {size: [200, 60]}
components:
  - Image: {color: "#FFC933"}
  - Button: {gate: any, image: .}
children:
  - name: Label
    rect: {stretch: true}
    components:
      - Label: {text: Button, font: Title, size: 24}
)";

// An entry under components changes the root of the nested template, while overrides reaches its
// children by path. Fields that neither one names keep the template's values.
TEST_F(Templates, ANestedTemplateTakesOverridesAndReferencesResolveToChildren) {
    Write("Prefabs/Button", ButtonTemplate);
    Write("Prefabs/Panel", R"(name: Panel
components:
  - Canvas: {order: 5}
children:
  - template: Prefabs/Button
    name: Play
    rect: {anchor: [0.5, 0.5], position: [0, -100]}
    components:
      - Button: {gate: battle_play}
    overrides:
      Label:
        components:
          - Label: {text: Play}
)");
    SceneObject& panel = library->Instantiate("Prefabs/Panel", *scene);
    Step();
    SceneObject* play = panel.Find("Play");
    ASSERT_NE(play, nullptr);
    auto* button = play->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GateName, "battle_play");
    // The entry for Play sets the gate only, so the image reference must survive from the template
    // and point into this copy.
    EXPECT_EQ(button->TargetImage.Get(), play->GetComponent<Image>());
    EXPECT_EQ(play->Find("Label")->GetComponent<Label>()->Text(), "Play");
    // The template already brings a rect, an Image and a Button; a second Button would make four.
    EXPECT_EQ(play->ComponentCount(), 3u) << "the override changed the template's button, not added one";
    // The canvas is 576 units high, so the middle anchor is at 288 and the position takes 100 off
    // it.
    EXPECT_NEAR(play->Rect()->CanvasBox().Center().y, 288 - 100, 0.01);
    EXPECT_TRUE(button->IsAwake());

    // A path from '/' starts at the root of the template it is written in, also when nested.
    Write("Prefabs/Badge", "name: Badge\ncomponents:\n  - Button: {image: /Icon}\nchildren:\n  - name: "
                           "Icon\n    components: [{Image: {}}]\n");
    // Row has an Icon of its own, without an Image. Were /Icon looked up from Row instead of from
    // Badge, it would find that one and the comparison below would fail.
    Write("Prefabs/Row", "name: Row\nchildren:\n  - name: Icon\n  - template: Prefabs/Badge\n");
    SceneObject& row = library->Instantiate("Prefabs/Row", *scene);
    EXPECT_EQ(row.Find("Badge")->GetComponent<Button>()->TargetImage.Get(),
              row.Find("Badge/Icon")->GetComponent<Image>());

    // The template itself is untouched by the override.
    SceneObject& plain = library->Instantiate("Prefabs/Button", *scene);
    EXPECT_EQ(plain.Find("Label")->GetComponent<Label>()->Text(), "Button");
}

TEST_F(Templates, AButtonATemplateMakesNotInteractableIsGreyAndIgnoresTapsUntilEnabled) {
    // With its image found on waking and with one named by path: both are known only after the
    // template's fields are read.
    for (const char* image : {"", ", image: ."}) {
        Write("Prefabs/Off", std::string(R"(name: Off
components:
  - Canvas: {order: 5}
children:
  - name: Play
    rect: {anchor: [0.5, 0.5], size: [200, 60]}
    components:
      - Image: {color: "#FFC933"}
      - Button: {interactable: false)") +
                                 image + "}\n");
        // Hides the fixture's folder of the same name inside the loop; Write is a member and still
        // uses the folder.
        SceneObject& root = library->Instantiate("Prefabs/Off", *scene);
        Step();
        auto* button = root.Find("Play")->GetComponent<Button>();
        int clicks = 0;
        button->Clicked.AddPermanent([&] { ++clicks; });
        const SDL_FPoint centre = Pixel(root.Find("Play")->Rect()->CanvasBox().Center());
        Tap(centre);
        EXPECT_TRUE(root.Find("Play")->GetComponent<Image>()->Grey()) << image;
        EXPECT_EQ(clicks, 0) << image;

        button->SetInteractable(true);
        // No frame runs in between: enabling the button clears the grey at once.
        EXPECT_FALSE(root.Find("Play")->GetComponent<Image>()->Grey()) << image;
        Tap(centre);
        EXPECT_EQ(clicks, 1) << image;
        // The handler holds a reference to clicks, which ends with this round, and a canvas left
        // behind would lie over the same spot in the next one.
        root.Destroy();
        Step();
    }
}

// The expected text is looked for anywhere in the message, so a case may give only the part that
// matters.
struct ErrorCase {
    const char* name;
    const char* text;
    const char* expected;
};

TEST_F(Templates, ListsOfReferencesClipsByStateAndATemplateSavedInactive) {
    // The list names children that are written further down, so its paths can be resolved only
    // once those children exist. The clip is named by the controller's file, a # and the state.
    Write("Prefabs/Menu", R"(name: Menu
components:
  - Pages: {list: [A, ~, B/Icon]}
  - ClipPlayer: {clip: "Animations/Pop#Pop"}
children:
  - {name: A, components: [{Image: {}}]}
  - name: B
    children: [{name: Icon, components: [{Image: {}}]}]
)");
    SceneObject& menu = library->Instantiate("Prefabs/Menu", *scene);
    const std::vector<Ref<Image>>& list = menu.GetComponent<Pages>()->List;
    // Checked with ASSERT because the lines below index the list.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Get(), menu.Find("A")->GetComponent<Image>());
    EXPECT_EQ(list[1].Get(), nullptr) << "~ leaves its place empty";
    EXPECT_EQ(list[2].Get(), menu.Find("B/Icon")->GetComponent<Image>());

    // Saved inactive, it is made inactive: nothing in it wakes until it is shown.
    Write("Prefabs/Hidden", "name: Hidden\nactive: false\ncomponents:\n  - Button: {}\n");
    SceneObject& hidden = library->Instantiate("Prefabs/Hidden", *scene);
    EXPECT_FALSE(hidden.ActiveSelf());
    EXPECT_FALSE(hidden.GetComponent<Button>()->IsAwake());
    hidden.SetActive(true);
    EXPECT_TRUE(hidden.GetComponent<Button>()->IsAwake());

    auto* player = menu.GetComponent<ClipPlayer>();
    ASSERT_NE(player->Clip, nullptr);
    // The name comes from the clip, not from the state Pop that led to it.
    EXPECT_EQ(player->Clip->Name, "pop");
    EXPECT_TRUE(player->IsPlaying()) << "it plays when it wakes";
    // Long enough to pass the last key at 0.2, after which the scale holds at 1.
    Step(30);
    EXPECT_FLOAT_EQ(menu.LocalScale().x, 1);
}

TEST_F(Templates, MistakesNameTheFileAndTheLine) {
    Write("Prefabs/Button", ButtonTemplate);
    const ErrorCase cases[] = {
        {"unknown component", "name: A\ncomponents:\n  - Imag: {}\n",
         "Prefabs/Case.yaml:3: unknown component 'Imag'"},
        {"unknown field", "name: A\ncomponents:\n  - Image:\n      colour: \"#FFFFFF\"\n",
         "Prefabs/Case.yaml:4: Image has no field 'colour'"},
        {"dangling path", "name: A\ncomponents:\n  - Button: {image: Missing/Child}\n",
         "Prefabs/Case.yaml:3: no object at 'Missing/Child'"},
        {"bad value", "name: A\ncomponents:\n  - Image: {color: blue}\n",
         "Prefabs/Case.yaml:3: needs a colour"},
        {"wrong enum", "name: A\ncomponents:\n  - Image: {type: Round}\n",
         "Prefabs/Case.yaml:3: 'Round' is none of Simple, Sliced"},
        {"unknown key", "name: A\nchildrens: []\n", "Prefabs/Case.yaml:2: an object has no 'childrens'"},
        {"missing template", "name: A\nchildren:\n  - template: Prefabs/Nope\n",
         "Prefabs/Case.yaml:3: missing content file Prefabs/Nope.yaml"},
        {"override of nothing", "template: Prefabs/Button\noverrides:\n  Icon: {active: false}\n",
         "Prefabs/Case.yaml:3: the template has no object at 'Icon'"},
        {"error inside a nested template's own file", "name: A\nchildren:\n  - template: Prefabs/Broken\n",
         "Prefabs/Broken.yaml:2: unknown component 'Nope'"},
        {"a template that contains itself", "name: A\nchildren:\n  - template: Prefabs/Case\n",
         "nest too deep"},
        {"broken YAML", "name: A\ncomponents: [\n", "Prefabs/Case.yaml:"},
        {"a list entry that leads nowhere", "name: A\ncomponents:\n  - Pages:\n      list: [Nope]\n",
         "Prefabs/Case.yaml:4: no object at 'Nope'"},
        {"a list that is not one", "name: A\ncomponents:\n  - Pages: {list: A}\n",
         "Prefabs/Case.yaml:3: needs a list of child paths"},
        {"a clip without its state", "name: A\ncomponents:\n  - ClipPlayer: {clip: Animations/Pop}\n",
         "Prefabs/Case.yaml:3: a clip is named"},
        {"a state the controller lacks",
         "name: A\ncomponents:\n  - ClipPlayer: {clip: Animations/Pop#Spin}\n",
         "Prefabs/Case.yaml:3: the controller has no state Spin"},
    };
    Write("Prefabs/Broken", "name: B\ncomponents: [{Nope: {}}]\n");
    for (const ErrorCase& c : cases) {
        Write("Prefabs/Case", c.text);
        // The cases share one path, so the library has to forget the previous text before it reads
        // the next.
        library->Clear();
        const std::string error = ErrorOf("Prefabs/Case");
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
    }
    Step();
    // A failed instance leaves nothing behind and woke nothing.
    EXPECT_EQ(scene->RootCount(), 0u);
}

/// A scene with a canvas that holds a button made from the button template.
const char* const MenuScene = R"(objects:
  - name: Ui
    components: [{Canvas: {order: 1}}]
    children:
      - template: Prefabs/Button
        name: Start
)";

TEST_F(Templates, AScenePutsEveryObjectInPlaceBeforeAnyWakes) {
    Write("Prefabs/Button", ButtonTemplate);
    std::filesystem::create_directories(root / "Scenes");
    // The two leading spaces make Hidden another entry of objects, beside Ui.
    Write("Scenes/Menu", std::string(MenuScene) + "  - {name: Hidden, active: false}\n");
    Scene& menu = library->LoadScene("Scenes/Menu", world());
    EXPECT_EQ(menu.Name(), "Scenes/Menu");
    ASSERT_NE(menu.Find("Ui/Start"), nullptr);
    // Checked without a step: active objects are awake when LoadScene returns.
    EXPECT_TRUE(menu.Find("Ui/Start")->GetComponent<Button>()->IsAwake());
    EXPECT_FALSE(menu.Find("Hidden")->ActiveSelf());
}

TEST_F(Templates, ABuiltSceneLetsGoOfTheFilesOnlyItReadAndATemplateBuiltOnItsOwnStays) {
    Write("Prefabs/Button", ButtonTemplate);
    Write("Prefabs/Badge", "name: Badge\n");
    std::filesystem::create_directories(root / "Scenes");
    // Six leading spaces make the badge another child of Ui, next to Start.
    Write("Scenes/Menu", std::string(MenuScene) + "      - template: Prefabs/Badge\n");
    // Must come before the scene is loaded: being built on its own is what makes the library keep
    // Badge, while Button is reached only through the scene.
    library->Instantiate("Prefabs/Badge", *scene);
    Scene& menu = library->LoadScene("Scenes/Menu", world());
    ASSERT_NE(menu.Find("Ui/Start"), nullptr);
    EXPECT_FALSE(library->HasDocument("Scenes/Menu"));
    EXPECT_FALSE(library->HasDocument("Prefabs/Button")) << "only the scene built it";
    EXPECT_TRUE(library->HasDocument("Prefabs/Badge")) << "built on its own before, so again later";

    // A file let go is read again when it is wanted, from what is on disk now.
    Write("Prefabs/Button", "name: Button\nchildren: [{name: Again}]\n");
    // Built on its own this time, so from here on the library keeps the new text of Button.
    SceneObject& again = library->Instantiate("Prefabs/Button", *scene);
    EXPECT_NE(again.Find("Again"), nullptr);
    EXPECT_TRUE(library->HasDocument("Prefabs/Button"));
    world().UnloadScene(menu);
    Scene& second = library->LoadScene("Scenes/Menu", world());
    // Start is the name the scene gives the nested Button, and Again exists only in the rewritten
    // file.
    EXPECT_NE(second.Find("Ui/Start/Again"), nullptr) << "the scene reads its file again too";
    EXPECT_TRUE(library->HasDocument("Prefabs/Button")) << "kept now that it was built on its own";
}

} // namespace
} // namespace Engine::Testing

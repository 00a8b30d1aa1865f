/*
 * Checks how texts travel from language files to the labels that show them. A localization reads
 * the language map for its type, picks the row for the wanted language or for English, and loads
 * the file named there; a key without a text stands for itself. Most tests feed it files held in
 * memory, which must be filled before it is initialized, and compare the captured log. The later
 * ones read real files or build a world whose injector hands the localization to components
 * created from templates.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "runtime/Log.h"
#include "ui/framework/localization/AssetTextResources.h"
#include "ui/framework/localization/Localization.h"
#include "ui/framework/localization/LocalizationInitializer.h"
#include "ui/framework/localization/LocalizationString.h"

namespace {

using Game::UI::ILocalization;
using Game::UI::Localization;
using Game::UI::TextOptions;
using Type = ILocalization::LocalizationType;

// Keeps the files in memory, where a test can change them between two loads. A path that is not in
// the map yields no value, which is different from a file that exists and is empty.
class TextMap final : public Game::UI::ITextResources {
public:
    std::optional<std::string> LoadText(std::string_view path) const override {
        const auto found = texts.find(std::string(path));
        if (found == texts.end()) return std::nullopt;
        return found->second;
    }
    std::map<std::string, std::string> texts;
};

// The map read for the spinner type. The dealer type has a map of its own, so the two can name
// different files for one language.
const std::string Map = "Localization/LanguagePathMapSpinner";

class LocalizationTest : public ::testing::Test {
protected:
    // The language is passed in as a name, so these tests do not depend on the locale of the
    // machine.
    Localization Load(std::string language) {
        Localization localization(files, std::move(language));
        localization.Initialize(Type::Spinner);
        return localization;
    }

    // Localizations are given this object and read from it again whenever they are initialized, so
    // it must outlive them.
    TextMap files;
    Runtime::LogCapture log;
};

TEST_F(LocalizationTest, TheDeviceLanguageChoosesItsFileAndIdElseEnglishWithIdZero) {
    files.texts[Map] =
        "English|Localization/English|1\r\nGerman|Localization/German|7\rFrench,Localization/French,3\n";
    files.texts["Localization/English"] = "battle_play|Play\n";
    files.texts["Localization/German"] = "battle_play|Spielen\n";
    files.texts["Localization/LanguagePathMapDealer"] = "English|Localization/DealerEnglish|2";
    files.texts["Localization/DealerEnglish"] = "battle_play|Deal";

    const Localization german = Load("German");
    EXPECT_EQ(german.GetValue("battle_play"), "Spielen");
    EXPECT_EQ(german.LanguageId(), 7);

    const Localization finnish = Load("Finnish");
    EXPECT_EQ(finnish.GetValue("battle_play"), "Play");
    // English is listed with id 1, but a language that had to fall back on it reports 0. The id
    // therefore tells a real match from a fallback.
    EXPECT_EQ(finnish.LanguageId(), 0);

    // The separator is "|" for the whole map, so the French row is one field and is skipped.
    const Localization french = Load("French");
    EXPECT_EQ(french.GetValue("battle_play"), "Play");
    EXPECT_TRUE(log.Contains("Localization: Localization/LanguagePathMapSpinner:3: a language needs a name"));

    Localization dealer(files, "English");
    // The same files with the other type lead to the dealer's map and so to another text for the
    // same key.
    dealer.Initialize(Type::Dealer);
    EXPECT_EQ(dealer.GetValue("battle_play"), "Deal");
}

TEST_F(LocalizationTest, TheFirstRowDecidesTheSeparatorOfTheWholeFile) {
    struct Case {
        const char* name;
        std::string file;
        std::map<std::string, std::string> expected;
    };
    // In the first case the bar in row one makes commas plain text, and the third field is
    // dropped. In the second, row one has no bar, so "odd,one|two,three" splits at its commas into
    // the key "odd", the text "one|two" and a field that is ignored.
    const Case cases[] = {
        {.name = "bars keep commas in texts",
         .file = "greeting|Hello, commander|ignored\nlist|a,b,c",
         .expected = {{"greeting", "Hello, commander"}, {"list", "a,b,c"}}},
        {.name = "commas throughout when the first row has no bar",
         .file = "greeting,Hello\nodd,one|two,three",
         .expected = {{"greeting", "Hello"}, {"odd", "one|two"}}},
        {.name = "a key with nothing after the separator has the empty text",
         .file = "blank|\n\n\r\nafter|x",
         .expected = {{"blank", ""}, {"after", "x"}}},
    };
    files.texts[Map] = "English|Localization/English|1";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files.texts["Localization/English"] = c.file;
        const Localization localization = Load("English");
        // The count shows that blank lines and surplus fields have left no entries of their own.
        EXPECT_EQ(localization.Count(), c.expected.size());
        for (const auto& [key, text] : c.expected)
            EXPECT_EQ(localization.GetValue(key), text) << key;
    }
    // The empty key follows the rule for unknown keys and returns itself.
    EXPECT_EQ(Load("English").GetValue(""), "");
}

TEST_F(LocalizationTest, BrokenRowsAreSkippedWithTheirFileAndLine) {
    // Row 2 has an id that is not a number, row 3 repeats a language and row 4 lacks its id. Only
    // row 1 is usable.
    files.texts[Map] = "English|Localization/English|1\n"
                       "Klingon|Localization/Klingon|many\n"
                       "English|Localization/Other|2\n"
                       "Short|Localization/Short\n";
    files.texts["Localization/English"] = "title|Varnox\nno separator here\ntitle|Second\n\nplay|Play\n";
    const Localization localization = Load("English");

    EXPECT_EQ(localization.GetValue("title"), "Varnox");
    EXPECT_EQ(localization.GetValue("play"), "Play");
    // The skipped row left no entry, so its words come back as an unknown key.
    EXPECT_EQ(localization.GetValue("no separator here"), "no separator here");
    EXPECT_EQ(localization.LanguageId(), 1);
    // The whole list is compared, so a surplus warning fails the test as well. Messages about the
    // map come first because it is read before the language file, and its bad rows are reported
    // even when they concern a language nobody asked for.
    EXPECT_EQ(
        log.Texts(Runtime::LogLevel::Warning),
        (std::vector<std::string>{
            "Localization: Localization/LanguagePathMapSpinner:2: the id \"many\" is not a whole number; row "
            "skipped",
            "Localization: Localization/LanguagePathMapSpinner:3: English is listed again; the first entry "
            "stands",
            "Localization: Localization/LanguagePathMapSpinner:4: a language needs a name, a file and an id; "
            "row skipped",
            "Localization: Localization/English:2: the key \"no separator here\" has no text; row skipped",
            "Localization error: Key title is present more than once in Localization/English",
        }));
}

TEST_F(LocalizationTest, WithoutAUsableLanguageEveryLabelShowsItsKey) {
    struct Case {
        const char* name;
        // No value means that the file does not exist at all.
        std::optional<std::string> map;
        std::optional<std::string> english;
        std::string logged;
    };
    const Case cases[] = {
        {.name = "no map", .map = std::nullopt, .english = "play|Play", .logged = "File wasn't found " + Map},
        {.name = "a map without English",
         .map = "German|Localization/German|7",
         .english = "play|Play",
         .logged =
             "Localization: Localization/LanguagePathMapSpinner lists neither Finnish nor English; texts "
             "show their keys"},
        {.name = "no language file",
         .map = "English|Localization/English|1",
         .english = std::nullopt,
         .logged = "File wasn't found Localization/English"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Files and log are emptied for each case; otherwise a file or a message left by the case
        // before could make this one pass.
        files.texts.clear();
        log.Clear();
        if (c.map) files.texts[Map] = *c.map;
        if (c.english) files.texts["Localization/English"] = *c.english;
        // Finnish is in none of the maps, so each case also goes through the fallback to English
        // before it gives up.
        Localization localization(files, "Finnish");
        localization.Initialize(Type::Spinner);
        EXPECT_EQ(localization.GetValue("play"), "play");
        EXPECT_EQ(localization.Count(), 0u);
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

TEST(LocalizationLanguageTest, TheSystemLocaleNamesTheLanguage) {
    // Only the language code at the front counts, in upper or lower case: "de_DE.UTF-8" is read as
    // de and "pt-BR" as pt. A locale without a known code gives "Unknown".
    EXPECT_EQ(Localization::LanguageNameOf("de_DE.UTF-8"), "German");
    EXPECT_EQ(Localization::LanguageNameOf("pt-BR"), "Portuguese");
    EXPECT_EQ(Localization::LanguageNameOf("EN"), "English");
    EXPECT_EQ(Localization::LanguageNameOf("sr@latin"), "Unknown");
    EXPECT_EQ(Localization::LanguageNameOf("C.UTF-8"), "Unknown");
    EXPECT_EQ(Localization::LanguageNameOf(""), "Unknown");
}

TEST_F(LocalizationTest, InitializeAgainReplacesEveryText) {
    files.texts[Map] = "English|Localization/English|1";
    files.texts["Localization/English"] = "old|Old\nplay|Play";
    Localization localization = Load("English");
    // The new file no longer has the key "old". If loading merged the texts instead of replacing
    // them, the old one would still be found below.
    files.texts["Localization/English"] = "play|Go";
    localization.Initialize(Type::Spinner);
    EXPECT_EQ(localization.GetValue("play"), "Go");
    EXPECT_EQ(localization.GetValue("old"), "old");
}

TEST_F(LocalizationTest, LabelsFormatCaseAndWrapTheirText) {
    files.texts[Map] = "English|Localization/English|1";
    files.texts["Localization/English"] = "level|Level\nchapter|Chapter\nempty|";
    const Localization localization = Load("English");

    struct Case {
        const char* name;
        const char* key;
        TextOptions options;
        const char* shown;
    };
    // Added ends go around the finished text, but an empty text stays empty, so "!" never stands
    // alone. With several keys the label's own key is ignored: {0} becomes the translation
    // "Chapter", while {1} stays the literal "level" although that key has a text.
    const Case cases[] = {
        {.name = "plain", .key = "level", .options = {}, .shown = "Level"},
        {.name = "a missing key shows itself", .key = "nope", .options = {}, .shown = "nope"},
        {.name = "upper case with both ends",
         .key = "level",
         .options = {.Uppercased = true, .Append = " >", .Prepend = "< "},
         .shown = "< LEVEL >"},
        {.name = "lower case wins over upper case",
         .key = "level",
         .options = {.Uppercased = true, .Lowercased = true},
         .shown = "level"},
        {.name = "an empty text gets nothing added",
         .key = "empty",
         .options = {.Uppercased = true, .Append = "!"},
         .shown = ""},
        {.name = "a format with one translated and one literal entry, used twice",
         .key = "ignored",
         .options = {.MultiString = true,
                     .MultiStringFormat = "{0} - {1} ({0})",
                     .MultiKeys = {{.Key = "chapter", .Translate = true},
                                   {.Key = "level", .Translate = false}}},
         .shown = "Chapter - level (Chapter)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Game::UI::LocalizedText(localization, c.key, c.options), c.shown);
    }
}

/// Reads the shipped content: resource "Localization/X" is content/localization/X.txt.
class ContentFiles final : public Game::UI::ITextResources {
public:
    std::optional<std::string> LoadText(std::string_view path) const override {
        const std::string_view prefix = "Localization/";
        if (!path.starts_with(prefix)) return std::nullopt;
        // Without the variable the path starts one level above the working directory, so the test
        // must then run from a folder directly below the source tree. Binary mode hands the line
        // endings to the parser as they are.
        const char* source = std::getenv("VARNOX_SOURCE_DIR");
        std::ifstream in(std::filesystem::path(source ? source : "..") / "content/localization" /
                             (std::string(path.substr(prefix.size())) + ".txt"),
                         std::ios::binary);
        // A file that cannot be opened counts as missing, as in the memory version.
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(LocalizationTest, TheShippedEnglishTextsReadCleanAndCoverTheFixedButtons) {
    ContentFiles content;
    for (const Type type : {Type::Spinner, Type::Dealer}) {
        SCOPED_TRACE(static_cast<int>(type));
        Localization localization(content, "English");
        localization.Initialize(type);
        // Each skipped row or repeated key would leave a warning, so an empty log shows that every
        // row was accepted. The message after the check is evaluated only when it fails, so taking
        // the first entry never meets an empty log.
        EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().Text;
        EXPECT_EQ(localization.LanguageId(), 1);
        // An unknown key returns itself, so a result that differs from the key proves that a text
        // exists. Both types must have all of these buttons.
        for (const char* button :
             {"loading_retry", "intro_skip", "privacy_agree", "battle_play", "battle_arena", "footer_shop",
              "footer_base", "footer_home", "footer_troops", "battleHud_upgrade", "battleHud_general",
              "battleHud_pause", "pause_resume", "pause_giveUp", "outcome_close"})
            EXPECT_NE(localization.GetValue(button), button) << button;
        EXPECT_EQ(localization.GetValue("pause_giveUp"), "Give up");
    }
}

TEST_F(LocalizationTest, BuiltContentIsReadByPathWithItsExtension) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "varnox-uifw-localization";
    std::filesystem::create_directories(root / "Localization");
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read.
    std::ofstream(root / "Localization/English.txt") << "play|Play";
    const Engine::Assets assets(nullptr, root);
    const Game::UI::AssetTextResources resources(assets);
    // Callers name the resource without an extension; ".txt" is added on the way to the file.
    EXPECT_EQ(resources.LoadText("Localization/English"), "play|Play");
    EXPECT_EQ(resources.LoadText("Localization/German"), std::nullopt);
    std::filesystem::remove_all(root);
}

} // namespace

namespace {

class LocalizerInjector final : public Engine::IInjector {
public:
    explicit LocalizerInjector(ILocalization& localization) : _localization(localization) {}
    // Hands the localization to the two component types that need it and leaves others untouched.
    // Both checks run for each component, since a failed cast only yields null.
    void Inject(Engine::Component& component) override {
        if (auto* label = dynamic_cast<Game::UI::LocalizationString*>(&component))
            label->Construct(_localization);
        if (auto* initializer = dynamic_cast<Game::UI::LocalizationInitializer*>(&component))
            initializer->Construct(_localization);
    }

private:
    // Held by reference, so the localization must live longer than the injector and the world that
    // uses it.
    ILocalization& _localization;
};

/// A world whose templates know the localized labels, injected with one localizer.
struct LocalizedWorld {
    // The body runs after all members are built. The component types must be registered and the
    // injector set before the first template is instantiated, or its labels would be unknown or
    // get no localization.
    explicit LocalizedWorld(ILocalization& localization) : injector(localization) {
        Engine::ComponentRegistry::RegisterEngine(registry);
        Game::UI::LocalizationString::Register(registry);
        Game::UI::LocalizationInitializer::Register(registry);
        world.SetInjector(&injector);
    }
    // The order of the members matters: the template library refers to the registry and the
    // content above it, and the world comes after the injector so that it is destroyed first.
    Engine::ComponentRegistry registry;
    Engine::Assets content{nullptr, std::filesystem::temp_directory_path()};
    Engine::TemplateLibrary templates{content, registry};
    LocalizerInjector injector;
    Engine::World world;
    Engine::Scene& scene = world.CreateScene("Main");
};

TEST_F(LocalizationTest, LabelsInATemplateTranslateWhenTheyWake) {
    files.texts[Map] = "English|Localization/English|1";
    files.texts["Localization/English"] = "level|Level\nchapter|Chapter";
    Localization localization = Load("English");
    LocalizedWorld main(localization);
    Engine::TemplateLibrary& templates = main.templates;
    Engine::Scene& scene = main.scene;

    // Title puts its text into the label on its own object. Progress has no label and names one by
    // a path relative to itself, "../Value". The second entry of its keys does not ask for a
    // translation, so "3" is shown as written.
    const char* const yaml = R"(
name: Panel
rect: {size: [400, 200]}
children:
  - name: Title
    rect: {size: [200, 40]}
    components:
      - Label: {text: from the scene}
      - LocalizationString: {key: level, uppercased: true, append: "!"}
  - name: Progress
    rect: {size: [200, 40]}
    components:
      - LocalizationString:
          text: ../Value
          multiString: true
          multiStringFormat: "{0} {1}"
          multiKeys: [{key: chapter, translate: true}, {key: "3"}]
  - name: Value
    rect: {size: [200, 40]}
    components:
      - Label: {text: x}
)";
    Engine::SceneObject& panel = templates.InstantiateText(yaml, "Panel.yaml", scene);
    EXPECT_EQ(panel.Find("Title")->GetComponent<Engine::Label>()->Text(), "LEVEL!");
    // Value is listed after Progress in the template, so the path can only be resolved once both
    // objects exist.
    EXPECT_EQ(panel.Find("Value")->GetComponent<Engine::Label>()->Text(), "Chapter 3");

    // Components created from here on are given no localization, and such a label must leave the
    // text of the scene alone instead of showing its key.
    main.world.SetInjector(nullptr);
    Engine::SceneObject& alone =
        templates.InstantiateText("name: Alone\nrect: {size: [10, 10]}\ncomponents:\n  - Label: {text: "
                                  "kept}\n  - LocalizationString: {key: "
                                  "level}\n",
                                  "Alone.yaml", scene);
    EXPECT_EQ(alone.GetComponent<Engine::Label>()->Text(), "kept") << "no localizer: the scene's text stays";

    // A number where a list of keys is expected is reported as a content error while the template
    // is being built.
    EXPECT_THROW(templates.InstantiateText("name: Bad\ncomponents:\n  - LocalizationString: {multiKeys: 3}\n",
                                           "Bad.yaml", scene),
                 Engine::ContentError);
}

TEST_F(LocalizationTest, AnInitializerInASceneReadsTheSpinnerTextsBeforeItsLabelsWake) {
    // The two maps give different ids and different texts for the same key, so each result shows
    // which of them was read last.
    files.texts[Map] = "English|Localization/English|1";
    files.texts["Localization/English"] = "play|Play";
    files.texts["Localization/LanguagePathMapDealer"] = "English|Localization/DealerEnglish|2";
    files.texts["Localization/DealerEnglish"] = "play|Deal";
    Localization localization(files, "English");
    localization.Initialize(Type::Dealer);
    LocalizedWorld main(localization);
    Engine::TemplateLibrary& templates = main.templates;
    Engine::Scene& scene = main.scene;

    // This label wakes while the dealer texts are loaded. It serves at the end to show that a
    // later change does not reach it.
    Engine::SceneObject& before =
        templates.InstantiateText("name: Before\nrect: {size: [10, 10]}\ncomponents: [{Label: {}}, "
                                  "{LocalizationString: {key: play}}]\n",
                                  "Before.yaml", scene);
    EXPECT_EQ(before.GetComponent<Engine::Label>()->Text(), "Deal");
    // The initializer sits on the parent of the label. It must switch to the spinner texts before
    // the child wakes, or Play would show "Deal".
    Engine::SceneObject& test = templates.InstantiateText(R"(
name: TestScene
components: [{LocalizationInitializer: {}}]
children:
  - name: Play
    rect: {size: [100, 40]}
    components: [{Label: {}}, {LocalizationString: {key: play}}]
)",
                                                          "TestScene.yaml", scene);
    EXPECT_EQ(test.Find("Play")->GetComponent<Engine::Label>()->Text(), "Play");
    // The shared localization itself has changed: its id was 2 from the dealer's map and is now 1
    // from the spinner's.
    EXPECT_EQ(localization.LanguageId(), 1);
    EXPECT_EQ(before.GetComponent<Engine::Label>()->Text(), "Deal") << "a label that woke keeps its text";
}

} // namespace

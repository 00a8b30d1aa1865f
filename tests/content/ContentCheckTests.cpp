// The content build's check of names, run as the build runs it on a copy of the real sources: the
// copy as it stands passes, and each kind of broken name fails it with the file and the name.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, so text written back restores the file exactly. A file
// that cannot be opened reads as an empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before a following check reads it.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

struct Outcome {
    // Stays -1 when the command did not exit normally, so it cannot be confused with an exit code.
    int Status = -1;
    std::string Output;
};

// The suite shares one copy of the sources, made once before its first test. A test that edits a
// file has to put it back, or later checks fail for the wrong reason.
class ContentCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes running at the same time out of each other's
        // folders. A leftover folder with the same name is removed before copying.
        _copy = fs::temp_directory_path() / ("varnox-content-check-" + std::to_string(::getpid()));
        fs::remove_all(_copy);
        fs::create_directories(_copy);
        for (const char* folder : {"content", "src"})
            fs::copy(fs::path(VARNOX_SOURCE_DIR) / folder, _copy / folder, fs::copy_options::recursive);
    }
    static void TearDownTestSuite() { fs::remove_all(_copy); }

    /// Runs the check over the copy, with the content folders the build passes.
    static Outcome Check() {
        const fs::path output = _copy / "check-output.txt";
        std::string command = std::string(VARNOX_CONTENT_CHECK) + " --source " + _copy.string() +
                              " --config " + VARNOX_GAME_CONFIG + " --stamp " + (_copy / "stamp").string();
        // The macro expands to a comma-separated list of string literals, which the braces turn
        // into a list to loop over. It needs at least one entry, as empty braces would not compile
        // here.
        for (const std::string folder : {VARNOX_CONTENT_FOLDERS})
            command += " --content " + folder;
        // Standard output is redirected first and standard error is then joined to it, so both end
        // up in the one file. The order matters: the other way round, errors would go to the
        // console.
        const int status = std::system((command + " > " + output.string() + " 2>&1").c_str());
        // std::system returns a wait status, not the exit code itself, so it has to be decoded
        // before it can be compared with 0 or 1.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(output)};
    }

    static fs::path _copy;
};

fs::path ContentCheck::_copy;

TEST_F(ContentCheck, TheSourcesAsTheyStandPass) {
    // Removing the stamp first means that finding it afterwards proves this run wrote it,
    // whichever test ran before.
    fs::remove(_copy / "stamp");
    const Outcome outcome = Check();
    EXPECT_EQ(outcome.Status, 0) << outcome.Output;
    EXPECT_TRUE(fs::exists(_copy / "stamp"));
}

/// One broken name: the first match of `pattern` in `file` is replaced by `replacement` ($1... are
/// its groups), and the check must fail with `expected` (a regular expression, $1... likewise).
struct Break {
    const char* Name;
    const char* File;
    const char* Pattern;
    const char* Replacement;
    // Expanded with the groups of the match in the original file. Only $ is special in that
    // expansion, so \d and \. pass through and keep their meaning when the result is compiled as a
    // regular expression.
    const char* Expected;
};

TEST_F(ContentCheck, EachKindOfMissingNameFailsWithItsFileAndName) {
    // The file edited and the file reported can differ: changing a constant in a header is
    // reported at the source file that uses it. An empty replacement deletes a whole catalogue
    // entry, because its pattern starts at the preceding line break. The fallback case changes the
    // default and drops the idle trigger together, so that nothing answers to idle any more.
    const Break breaks[] = {
        {"a template's sprite", "content/ui/Prefabs/Common/Button.yaml",
         R"re(sprite: ([a-z_]+)/([a-z_0-9]+))re", "sprite: $1/$2_gone",
         R"re(content/ui/Prefabs/Common/Button\.yaml:\d+: the atlas $1 has no sprite $2_gone)re"},
        {"a nested template", "content/app/Scenes/MainScene.yaml", R"re(template: (Prefabs/[A-Za-z/]+))re",
         "template: $1Gone", R"re(MainScene\.yaml:\d+: no template $1Gone)re"},
        {"a rig's sound", "content/units/Units/Rigs/Rifleman.yaml", R"re(clip: (Audio/[a-z_]+))re",
         "clip: $1_gone", R"re(Rifleman\.yaml:\d+: no sound $1_gone)re"},
        {"a sound the code plays", "src/ui/flows/PopupQueueService.h", R"re(PopupSound = "(\w+)")re",
         "PopupSound = \"$1Gone\"", R"re(PopupQueueService\.cpp:\d+: the sound table has no sound $1Gone)re"},
        {"a trigger the battle sets", "src/battle/presentation/BattleUnitView.h",
         R"re(TriggerDie = "(\w+)")re", "TriggerDie = \"$1_gone\"",
         R"re(BattleUnitView\.cpp:\d+: no trigger $1_gone in the controllers .*Trooper)re"},
        {"a fallback that is no longer there", "content/units/Units/Animations/General.yaml",
         R"re(default: Idle\ntriggers: \{(.*), idle: Idle\})re", "default: Run\ntriggers: {$1}",
         R"re(HeroTowerScene\.cpp:\d+: no trigger idle in the controllers Units/Animations/General)re"},
        {"a level's scenery", "content/battle/Levels/Catalogue.yaml",
         R"re(\n  chapter_1_level_2: [A-Za-z/]+)re", "",
         R"re(Warfray\.cpp:\d+: Levels/Catalogue\.yaml has no address chapter_1_level_2)re"},
        {"a robot the configuration fields", "content/units/Units/Catalogue.yaml",
         R"re(\n  enemy/tinhead: [A-Za-z/]+)re", "",
         R"re(content/config/\w+\.yaml: Units/Catalogue\.yaml has no address enemy/tinhead)re"},
        {"a rig's template", "content/units/Units/Catalogue.yaml",
         R"re(troop_player_1_1: (Units/Rigs/\w+))re", "troop_player_1_1: $1Gone",
         R"re(Catalogue\.yaml:\d+: the address troop_player_1_1 names no template)re"},
        {"a name the code builds that changed shape", "src/battle/presentation/Warfray.cpp",
         R"re("_level_")re", "\"_stage_\"", R"re(Warfray\.cpp: no longer builds names from "_level_")re"},
    };
    for (const Break& broken : breaks) {
        SCOPED_TRACE(broken.Name);
        const fs::path file = _copy / broken.File;
        // The match holds iterators into this string, so it must stay alive and unchanged until
        // the expected message has been formatted below.
        const std::string original = ReadText(file);
        std::smatch match;
        const std::regex pattern(broken.Pattern);
        // Catches a pattern that no longer fits the sources. It stops the test before anything is
        // written, so the copy is still intact.
        ASSERT_TRUE(std::regex_search(original, match, pattern))
            << broken.File << " no longer holds " << broken.Pattern;
        WriteText(file, match.prefix().str() + match.format(broken.Replacement) + match.suffix().str());
        const Outcome outcome = Check();
        // The original goes back straight after the run, before the results are judged, so each
        // break is tested alone.
        WriteText(file, original);
        // Exactly 1 is required, so a command that died or could not be started does not count as
        // a detected break.
        EXPECT_EQ(outcome.Status, 1) << outcome.Output;
        EXPECT_TRUE(std::regex_search(outcome.Output, std::regex(match.format(broken.Expected))))
            << outcome.Output;
    }
    EXPECT_EQ(Check().Status, 0) << "a break was not undone";
}

} // namespace

// The whole game started through the play driver, as a player's machine starts it: from an empty
// or a prepared data folder, with the built-in server or none, and with content that is whole,
// damaged or missing. Each run is the real program on an offscreen window.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "playerdata/NewPlayer.h"
#include "playerdata/SaveFormat.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Answers hold one JSON value per printed line. The driver prints one for each command, so tests
// read them by the command's place in the list: Answers[1] belongs to the second command.
struct Session {
    std::vector<json> Answers;
    std::string Log;
    // Stays -1 when the pipe cannot be opened or the process did not end by a normal exit, so a
    // check for 0 fails in both cases.
    int ExitStatus = -1;
    [[nodiscard]] const json& Last() const { return Answers.back(); }
};

class GameStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name together keep tests that run at the same time out of
        // each other's folders.
        _dir = fs::temp_directory_path() / ("varnox-start-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed never reached TearDown, and process ids are reused, so a save left
        // behind could otherwise turn a first start into a second one.
        fs::remove_all(_dir);
        // This makes `_dir` as well. The data folder must exist before PrepareSave, because an
        // ofstream creates a file but not its folder.
        fs::create_directories(Data());
    }
    void TearDown() override { fs::remove_all(_dir); }

    [[nodiscard]] fs::path Data() const { return _dir / "data"; }
    [[nodiscard]] fs::path SaveFile() const {
        return Data() / std::string(Shared::Entities::PlayerData::SaveFileName);
    }

    /// The play driver beside this test program.
    static std::string Program() {
        // The link names the running test binary, so the result does not depend on the working
        // directory: a test in build/tests finds build/tests/../bin/varnox-play.
        return (fs::read_symlink("/proc/self/exe").parent_path() / ".." / "bin" / "varnox-play").string();
    }

    // Runs the driver once with the commands as its standard input and waits for it to end. Calls
    // within one test share the data folder, so a second call acts as a restart of the game.
    // `options` follow the fixed ones, and `environment` is a shell prefix of the form NAME=value.
    Session Play(const std::vector<std::string>& commands, const std::string& options = "",
                 const std::string& environment = "") {
        const fs::path script = _dir / "commands.txt";
        {
            // The inner block closes the stream, which writes the commands out before the shell
            // opens the file.
            std::ofstream out(script);
            for (const std::string& command : commands)
                out << command << '\n';
        }
        const fs::path log = _dir / "stderr.txt";
        // Standard error goes to a file so that the pipe carries the answers alone. The fixed
        // clock is what lets a test expect 1'900'000'000 as a first play time.
        const std::string line = environment + " " + Program() + " --data-dir " + Data().string() +
                                 " --seed 3 --clock 1900000000 " + options + " < " + script.string() + " 2>" +
                                 log.string();
        Session run;
        FILE* pipe = ::popen(line.c_str(), "r");
        EXPECT_NE(pipe, nullptr);
        if (!pipe) return run;
        std::string text;
        char buffer[4096];
        // Reads until the program closes its output, before pclose waits for it; a program blocked
        // on a full pipe would never end.
        while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe))
            text.append(buffer, read);
        const int status = ::pclose(pipe);
        run.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::istringstream lines(text);
        // A line that is not JSON makes parse throw, which fails the test, so stray text on
        // standard output does not go unnoticed.
        for (std::string answer; std::getline(lines, answer);)
            run.Answers.push_back(json::parse(answer));
        run.Log = Bytes(log);
        return run;
    }

    // A file that cannot be opened gives an empty string, so a before-and-after comparison means
    // something only if the file existed at the start, as it does after PrepareSave.
    static std::string Bytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    /// A save of a player well into the campaign.
    void PrepareSave(std::int64_t coins) const {
        // Starting from a new player's record keeps the save complete; the fields set below are
        // the ones the tests look for. Writing it needs the folder made by SetUp.
        auto record = Shared::Entities::PlayerData::NewPlayerRecord();
        record.Currencies->Coins = coins;
        record.Chapter = 1;
        record.Level = 3;
        // Differs from the driver's clock, 1'900'000'000, so a time that was overwritten on
        // loading can be told from one that was kept.
        record.Stats->FirstPlayTime = 1'800'000'000;
        const auto bytes = Shared::Entities::PlayerData::EncodeSave(record);
        std::ofstream out(SaveFile(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    /// A copy of the built content without the files `removed` and with `damaged` overwritten; the
    /// rest are links to the built files.
    fs::path ContentWith(const std::vector<std::string>& removed,
                         const std::vector<std::string>& damaged) const {
        const fs::path built = Engine::Assets::FindRoot();
        const fs::path copy = _dir / "assets";
        for (const auto& entry : fs::recursive_directory_iterator(built)) {
            const fs::path relative = fs::relative(entry.path(), built);
            if (entry.is_directory()) {
                // The iterator gives a folder before what is in it, so the folder exists by the
                // time its files are written or linked.
                fs::create_directories(copy / relative);
                continue;
            }
            // The names are compared with the whole path below the content root, such as
            // "Data/game_config". A name that matches no file changes nothing and raises no error.
            if (std::find(removed.begin(), removed.end(), relative.string()) != removed.end()) continue;
            if (std::find(damaged.begin(), damaged.end(), relative.string()) != damaged.end()) {
                // This creates a new file in the copy. Writing through a link instead would
                // overwrite the built content that other tests use.
                std::ofstream(copy / relative) << "not what it should be";
                continue;
            }
            // A relative link target is resolved from the link's own folder, not from the working
            // directory, so the target has to be absolute.
            fs::create_symlink(fs::absolute(entry.path()), copy / relative);
        }
        return copy;
    }

    // Takes the answer to a "look" command: reading a key that is absent from a const json is
    // undefined, so the "open" list must be there.
    static bool IsOpen(const json& look, const std::string& holder) {
        for (const json& name : look["open"])
            if (name == holder) return true;
        return false;
    }

private:
    fs::path _dir;
};

TEST_F(GameStartTest, AFirstStartReachesTheHomeScreenAndASecondFindsThePlayerAsHeLeft) {
    const Session first = Play({"step 6", "look", "record", "background", "step 0.01", "quit"});
    // These stop the test before the answers are indexed; a driver that ended early would leave
    // fewer of them.
    ASSERT_EQ(first.ExitStatus, 0) << first.Log;
    ASSERT_EQ(first.Answers.size(), 6U) << first.Log;
    for (const json& answer : first.Answers)
        EXPECT_EQ(answer["faults"], json::array()) << answer.dump();
    EXPECT_TRUE(IsOpen(first.Answers[1], "Home")) << first.Answers[1]["open"].dump();
    EXPECT_FALSE(first.Answers[1]["blocked"]);
    const json record = first.Answers[2]["record"];
    ASSERT_TRUE(record.is_object());
    ASSERT_TRUE(record["Identity"]["PlayerId"].is_string()) << "the new player was given an id";
    EXPECT_TRUE(fs::exists(SaveFile())) << "closing saved the player";

    // Same data folder, new process: whatever matches the first run below must have come from the
    // save.
    const Session second = Play({"step 6", "record", "quit"});
    ASSERT_EQ(second.ExitStatus, 0) << second.Log;
    const json again = second.Answers[1]["record"];
    EXPECT_EQ(again["Identity"]["PlayerId"], record["Identity"]["PlayerId"]);
    EXPECT_EQ(again["Currencies"], record["Currencies"]);
    EXPECT_EQ(again["Units"], record["Units"]);
    // A new player's record has no id yet when the start-up load yields it; the first start that
    // yields it with its id gives it the first play time, on the game clock (here the driver's).
    EXPECT_EQ(record["Stats"]["FirstPlayTime"], 0);
    EXPECT_EQ(again["Stats"]["FirstPlayTime"], 1'900'000'000);
}

// Everything of the main scene is injected before it is used, hidden parts too: past the story,
// the privacy popup and the welcome, the first battle opens from the play button with its first
// tutorial steps, starts with no fault, and the troop its next step asks for is within reach.
TEST_F(GameStartTest, TheFirstBattleStartsWithItsControlsWithinReach) {
    std::vector<std::string> commands = {"step 6", "tap intro_skip",        "step 1", "tap privacy_agree",
                                         "step 1", "tap tutorial_nextStep", "step 1", "tap battle_play",
                                         "step 10"};
    // Each tap is followed by a step so that the game runs on before the next tap is sent.
    for (int step = 0; step < 5; ++step) {
        commands.emplace_back("tap tutorial_nextStep");
        commands.emplace_back("step 1");
    }
    commands.emplace_back("step 3");
    commands.emplace_back("look");
    commands.emplace_back("quit");
    const Session run = Play(commands);
    ASSERT_EQ(run.ExitStatus, 0) << run.Log;
    // Checking all the answers shows which command went wrong first, where the last look would
    // show just its consequences.
    for (const json& answer : run.Answers) {
        EXPECT_TRUE(answer["ok"]) << answer.dump();
        EXPECT_EQ(answer["faults"], json::array()) << answer.dump();
    }
    // The last answer belongs to "quit", so the look is the one before it: 22 commands put it at
    // index 20.
    const json& look = run.Answers.at(run.Answers.size() - 2);
    EXPECT_TRUE(IsOpen(look, "WarfrayHud")) << look["open"].dump();
    EXPECT_FALSE(look["blocked"]) << "the launch released the screen";
    bool troop = false;
    // The name alone is not enough; a button that is listed but not reachable leaves `troop`
    // false.
    for (const json& button : look["buttons"])
        troop = troop || (button["name"] == "battleHud_troop_1" && button["reachable"] == true);
    EXPECT_TRUE(troop) << look.dump();
}

TEST_F(GameStartTest, APreparedSaveIsTheRecordThatLoads) {
    PrepareSave(4321);
    const Session run = Play({"step 6", "record", "look", "quit"});
    ASSERT_EQ(run.ExitStatus, 0) << run.Log;
    const json record = run.Answers[1]["record"];
    EXPECT_EQ(record["Currencies"]["Coins"], 4321);
    EXPECT_EQ(record["Level"], 3);
    EXPECT_EQ(record["Stats"]["FirstPlayTime"], 1'800'000'000) << "a first play time already set is kept";
    EXPECT_TRUE(IsOpen(run.Answers[2], "Home"));
}

TEST_F(GameStartTest, WithoutAServerTheLoadingScreenSaysSoAndRetriesAndTheSaveIsLeftAlone) {
    PrepareSave(77);
    const std::string before = Bytes(SaveFile());
    const Session run = Play({"step 3", "look", "tap loading_retry", "step 3", "look", "record", "quit"},
                             "--server http://127.0.0.1:9");
    ASSERT_EQ(run.ExitStatus, 0) << run.Log;
    // Answers 1 and 4 are the looks before and after the retry, so the message and the button must
    // both be there again once the second attempt has failed.
    for (const std::size_t at : {1U, 4U}) {
        const json& look = run.Answers.at(at);
        bool retry = false;
        for (const json& button : look["buttons"])
            retry = retry || (button["name"] == "loading_retry" && button["reachable"] == true);
        EXPECT_TRUE(retry) << look.dump();
        bool said = false;
        for (const json& label : look["labels"])
            said = said || label["text"].get<std::string>().find("could not be reached") != std::string::npos;
        EXPECT_TRUE(said) << "the screen says in plain words what failed";
    }
    // Answer 2 is the tap itself.
    EXPECT_EQ(run.Answers[2]["ok"], true);
    EXPECT_EQ(run.Answers[5]["record"], nullptr) << "no record was loaded";
    EXPECT_EQ(Bytes(SaveFile()), before);
}

// Each case starts the game on a copy of the content with one file removed or overwritten. The
// save is compared after each run, since a start that fails must not rewrite it.
TEST_F(GameStartTest, MissingOrDamagedContentEndsTheGameWithAMessageAndLeavesTheSaveAlone) {
    struct Case {
        const char* Name;
        std::vector<std::string> Removed;
        std::vector<std::string> Damaged;
        // A piece of the message expected on standard error, not the whole line.
        const char* Says;
    };
    const std::vector<Case> cases = {
        {"damaged configuration", {}, {"Data/game_config"}, "configuration"},
        {"missing configuration", {"Data/game_config"}, {}, "configuration"},
        {"missing main scene", {"Scenes/MainScene.yaml"}, {}, "missing or damaged"},
        {"damaged main scene", {}, {"Scenes/MainScene.yaml"}, "missing or damaged"},
    };
    PrepareSave(55);
    const std::string before = Bytes(SaveFile());
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        const fs::path content = ContentWith(test.Removed, test.Damaged);
        const Session run = Play({"step 6", "quit"}, "", "VARNOX_ASSETS=" + content.string());
        // The script ends with "quit", which gives 0 in the other tests, so a different status
        // shows that the game ended by itself with an error.
        EXPECT_NE(run.ExitStatus, 0);
        EXPECT_NE(run.Log.find(test.Says), std::string::npos) << run.Log;
        EXPECT_EQ(Bytes(SaveFile()), before);
        // The next case builds its copy at the same path, and create_symlink throws when the name
        // is taken. Removing the links leaves the built files in place.
        fs::remove_all(content);
    }
}

} // namespace

// The play driver as its users see it: the program started with its options, commands written to
// its standard input, one JSON answer read per line from its standard output.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "PlayDriver.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// ExitStatus stays -1 when the program could not be started or did not exit normally, for example
// when a signal ended it, so comparing it with 0 catches a crash too.
struct Session {
    std::vector<json> Answers;
    int ExitStatus = -1;
};

class PlayDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's files.
        _dir = fs::temp_directory_path() / ("varnox-play-test-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    [[nodiscard]] std::string File(const std::string& name) const { return (_dir / name).string(); }

    /// Runs the program on `commands`, one per line, on the test scene with "--seed 7 --clock 1000000"
    /// unless told otherwise.
    Session Play(const std::vector<std::string>& commands,
                 const std::string& options = "--test-scene --seed 7 --clock 1000000") {
        const std::string script = File("commands.txt");
        {
            // The inner block closes the stream, which flushes the commands to disk before the
            // program opens the script as its input.
            std::ofstream out(script);
            for (const std::string& command : commands)
                out << command << '\n';
        }
        // The shell started by popen does the redirections. Standard error is appended, so the
        // messages of several runs in one test add up, while the command script is rewritten for
        // each run.
        const std::string line =
            std::string(VARNOX_PLAY_PROGRAM) + " " + options + " < " + script + " 2>>" + File("stderr.txt");
        Session session;
        FILE* pipe = ::popen(line.c_str(), "r");
        EXPECT_NE(pipe, nullptr);
        // EXPECT_NE lets the code go on, and ASSERT_NE cannot be used in a function that returns a
        // value, hence the separate return.
        if (!pipe) return session;
        std::string text;
        char buffer[4096];
        // An answer may be longer than the buffer or straddle two reads, so the output is
        // collected whole and split into lines afterwards.
        while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe))
            text.append(buffer, read);
        const int status = ::pclose(pipe);
        // pclose gives a wait status, not the exit code, which has to be taken out with the
        // macros.
        session.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::istringstream lines(text);
        // json::parse throws on anything that is not JSON, so a stray line on standard output
        // fails the test.
        for (std::string answer; std::getline(lines, answer);)
            session.Answers.push_back(json::parse(answer));
        return session;
    }

    // The result refers into `look`, so the caller must keep that answer alive while using it. The
    // fallback is static for the same reason: a reference to a local would dangle.
    static const json& ButtonNamed(const json& look, const std::string& name) {
        for (const json& button : look["buttons"])
            if (button["name"] == name) return button;
        ADD_FAILURE() << "no button " << name << " in " << look.dump();
        static const json none = json::object();
        return none;
    }
    // Returns a copy, unlike ButtonNamed, so it can be called on the answer of a temporary
    // Session, as the seed checks do.
    static std::string LabelText(const json& look, const std::string& path) {
        for (const json& label : look["labels"])
            if (label["path"] == path) return label["text"];
        ADD_FAILURE() << "no label " << path;
        return {};
    }
    static std::string Bytes(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

private:
    fs::path _dir;
};

TEST_F(PlayDriverTest, EveryCommandAnswersInItsShape) {
    // Answers line up with commands by index, so the checks below can pick out look at 9 and
    // record at 10. The 17 commands give 16 answers, because the last one comes after quit.
    const std::vector<std::string> commands = {
        "step 0.5",   "tap 20 20",  "tap play_play",    "drag 1100 400 1100 300",
        "type Ada",   "key Return", "background",       "foreground",
        "away -3600", "look",       "record",           "shot " + File("shot.png"),
        "dance",      "step soon",  "tap nobody_there", "quit",
        "step 1",
    };
    const Session session = Play(commands);
    EXPECT_EQ(session.ExitStatus, 0);
    // quit ends the session: the command after it is not read.
    ASSERT_EQ(session.Answers.size(), commands.size() - 1);
    for (std::size_t i = 0; i < session.Answers.size(); ++i) {
        const json& answer = session.Answers[i];
        SCOPED_TRACE(commands[i] + " -> " + answer.dump());
        ASSERT_TRUE(answer["ok"].is_boolean());
        EXPECT_TRUE(answer["faults"].is_array());
        // An error text is present exactly when ok is false.
        EXPECT_EQ(answer.contains("error"), !answer["ok"].get<bool>());
        if (answer.contains("error")) EXPECT_FALSE(answer["error"].get<std::string>().empty());
        // An unknown command, a number that does not parse and a button that does not exist: each
        // is answered with an error, and the session carries on to the next command.
        const bool wrong =
            commands[i] == "dance" || commands[i] == "step soon" || commands[i] == "tap nobody_there";
        EXPECT_EQ(answer["ok"].get<bool>(), !wrong);
    }

    const json& look = session.Answers[9];
    ASSERT_TRUE(look["buttons"].is_array());
    EXPECT_FALSE(look["buttons"].empty());
    for (const json& button : look["buttons"]) {
        EXPECT_TRUE(button["path"].is_string() && button["name"].is_string()) << button;
        EXPECT_TRUE(button["x"].is_number() && button["y"].is_number()) << button;
        EXPECT_TRUE(button["reachable"].is_boolean()) << button;
    }
    ASSERT_FALSE(look["labels"].empty());
    for (const json& label : look["labels"])
        EXPECT_TRUE(label["path"].is_string() && label["text"].is_string() && label["fits"].is_boolean())
            << label;
    EXPECT_TRUE(look["open"].is_array());
    EXPECT_TRUE(look["blocked"].is_boolean());
    // Text typed with no field focused goes nowhere.
    EXPECT_EQ(LabelText(look, "Hud/Status"), "Clicks: 1, last: play_play");

    EXPECT_TRUE(session.Answers[10].contains("record"));
    EXPECT_TRUE(session.Answers[10]["record"].is_null()); // the test scene has no player
    // A PNG file starts with one non-text byte followed by these three letters, so the comparison
    // begins at offset 1.
    EXPECT_EQ(Bytes(File("shot.png")).substr(1, 3), "PNG");
}

TEST_F(PlayDriverTest, SameSeedClockAndCommandsGiveTheSameAnswersAndPicture) {
    // The two runs differ in the picture's file name alone. Since whole answer lists are compared,
    // the answer to shot must not depend on that name.
    auto commands = [this](const std::string& shot) {
        return std::vector<std::string>{
            "step 0.25",     "tap play_play",          "look",     "tap Name", "type Ada Lovelace",
            "key Backspace", "drag 1100 420 1100 250", "step 0.4", "look",     "shot " + File(shot)};
    };
    const Session first = Play(commands("first.png"));
    const Session second = Play(commands("second.png"));
    ASSERT_EQ(first.Answers.size(), 10u);
    EXPECT_EQ(first.Answers, second.Answers);
    // Backspace removes the final e of "Lovelace". The click count stays at 1 from play_play:
    // neither the tap on the field nor the drag adds to it.
    EXPECT_EQ(LabelText(first.Answers[8], "Hud/Status"), "Clicks: 1, last: name Ada Lovelac");
    const std::string picture = Bytes(File("first.png"));
    // Bytes() returns an empty string for a file it cannot read, and two empty strings would
    // compare equal; the size check rules that out.
    EXPECT_GT(picture.size(), 1000u);
    EXPECT_EQ(picture, Bytes(File("second.png")));

    // The picture shows the game's state: another state, another picture.
    Play({"step 0.25", "shot " + File("other.png")});
    EXPECT_NE(picture, Bytes(File("other.png")));

    // The seed reaches the game's random numbers.
    const std::string roll = LabelText(first.Answers[2], "Hud/Roll");
    // The roll in the long session was read after a step and a tap, yet a fresh session shows the
    // same one at once, so it depends on the seed and not on the frames run. The next check
    // changes nothing but the seed.
    EXPECT_EQ(LabelText(Play({"look"}).Answers.at(0), "Hud/Roll"), roll);
    EXPECT_NE(LabelText(Play({"look"}, "--test-scene --seed 8 --clock 1000000").Answers.at(0), "Hud/Roll"),
              roll);
}

TEST_F(PlayDriverTest, TapByNamePressesThatButtonAndRefusesOneItCannotReach) {
    const Session session = Play({"tap play_play", "tap play_covered", "tap play_gone", "look"});
    ASSERT_EQ(session.Answers.size(), 4u);
    EXPECT_TRUE(session.Answers[0]["ok"]);
    // play_covered exists but lies under something, so the error says it is not reachable; for
    // play_gone the error has to name the button.
    EXPECT_FALSE(session.Answers[1]["ok"]);
    EXPECT_NE(session.Answers[1]["error"].get<std::string>().find("not reachable"), std::string::npos);
    EXPECT_FALSE(session.Answers[2]["ok"]);
    EXPECT_NE(session.Answers[2]["error"].get<std::string>().find("play_gone"), std::string::npos);
    // Only the first tap pressed anything.
    EXPECT_EQ(LabelText(session.Answers[3], "Hud/Status"), "Clicks: 1, last: play_play");

    // A tap by coordinates goes through the same hit test: on the cover it presses nothing.
    const json& covered = ButtonNamed(session.Answers[3], "play_covered");
    // A new session starts from the same state, so the coordinates that look gave in the first one
    // still point at the covered button.
    const Session byPoint = Play(
        {"tap " + std::to_string(covered["x"].get<int>()) + " " + std::to_string(covered["y"].get<int>()),
         "look"});
    EXPECT_EQ(LabelText(byPoint.Answers[1], "Hud/Status"), "Clicks: 0");
}

TEST_F(PlayDriverTest, LookTellsWhatAPressWouldReach) {
    // Answers 0, 2, 5 and 8 are the looks: at the start, under the blocker, after the blocker is
    // gone, and after the list was dragged.
    const Session session = Play({"look", "tap play_block", "look", "tap play_play", "step 0.6", "look",
                                  "drag 1100 420 1100 200", "step 1", "look"});
    ASSERT_EQ(session.Answers.size(), 9u);
    const json& before = session.Answers[0];
    EXPECT_TRUE(ButtonNamed(before, "play_play")["reachable"]);
    EXPECT_FALSE(ButtonNamed(before, "play_covered")["reachable"]);
    EXPECT_TRUE(ButtonNamed(before, "play_sound")["reachable"]);
    // The text field is listed among the buttons, which is what lets "tap Name" focus it before
    // typing.
    EXPECT_TRUE(ButtonNamed(before, "Name")["reachable"]);
    EXPECT_TRUE(ButtonNamed(before, "play_item1")["reachable"]);
    EXPECT_FALSE(ButtonNamed(before, "play_item6")["reachable"]); // clipped by the list
    EXPECT_FALSE(before["blocked"]);
    // Hud/Crowded is the one label whose text is meant not to fit; every other label must.
    for (const json& label : before["labels"])
        EXPECT_EQ(label["fits"].get<bool>(), label["path"] != "Hud/Crowded") << label;

    // Under the full-screen blocker nothing is reachable, and a tap by name says so.
    const json& blocked = session.Answers[2];
    EXPECT_TRUE(blocked["blocked"]);
    for (const json& button : blocked["buttons"])
        EXPECT_FALSE(button["reachable"]) << button;
    // The refused tap must not reach the game either: the final status still counts one click, the
    // one on play_block.
    EXPECT_FALSE(session.Answers[3]["ok"]);

    // Half a second of game time later the blocker is down again.
    EXPECT_FALSE(session.Answers[5]["blocked"]);
    EXPECT_TRUE(ButtonNamed(session.Answers[5], "play_play")["reachable"]);

    // Dragging the list up brings its last row into view.
    const json& scrolled = session.Answers[8];
    // The list shows a window of its rows: dragging 220 up, from 420 to 200, brings item 6 in and
    // pushes item 1 out.
    EXPECT_TRUE(ButtonNamed(scrolled, "play_item6")["reachable"]);
    EXPECT_FALSE(ButtonNamed(scrolled, "play_item1")["reachable"]);
    EXPECT_EQ(LabelText(scrolled, "Hud/Status"), "Clicks: 1, last: play_block"); // the drag clicked nothing
}

TEST_F(PlayDriverTest, AwayMovesTheDeviceClockEitherWayWithoutAFrame) {
    // A frame is 10 ms of game time, so 0.05 s makes 5 frames. The label is redrawn by a frame, so
    // the look right after away still shows the old time. The next frame shows 1000000.060 - 3600
    // = 996400.060, and after a day forward and one more frame 996400.070 + 86400 = 1082800.070.
    const Session session = Play(
        {"step 0.05", "look", "away -3600", "look", "step 0.01", "look", "away 86400", "step 0.01", "look"});
    ASSERT_EQ(session.Answers.size(), 9u);
    EXPECT_EQ(LabelText(session.Answers[1], "Hud/Clock"), "device 1000000.050, frame 5");
    EXPECT_EQ(LabelText(session.Answers[3], "Hud/Clock"), "device 1000000.050, frame 5");
    EXPECT_EQ(LabelText(session.Answers[5], "Hud/Clock"), "device 996400.060, frame 6");
    EXPECT_EQ(LabelText(session.Answers[8], "Hud/Clock"), "device 1082800.070, frame 7");
}

TEST_F(PlayDriverTest, FaultsCarryFailuresNobodyAwaitedAndMissingArt) {
    const Session session = Play({"tap play_fail", "step 0.01", "step 0.01", "tap play_missing", "look"});
    ASSERT_EQ(session.Answers.size(), 5u);
    // The failing task waits a frame after the click: its failure comes with the next answer, once.
    EXPECT_EQ(session.Answers[0]["faults"], json::array());
    ASSERT_EQ(session.Answers[1]["faults"].size(), 1u);
    EXPECT_NE(session.Answers[1]["faults"][0].get<std::string>().find("failed on purpose"),
              std::string::npos);
    // Empty again, although nothing was done about the failure: a fault is handed over with one
    // answer and then dropped from the list.
    EXPECT_EQ(session.Answers[2]["faults"], json::array());
    // Missing art is found while the tap itself is handled, so it arrives with that answer and not
    // a step later.
    ASSERT_EQ(session.Answers[3]["faults"].size(), 1u);
    EXPECT_NE(session.Answers[3]["faults"][0].get<std::string>().find("PlayTestMissing"), std::string::npos);
    EXPECT_EQ(session.Answers[4]["faults"], json::array());
    // Faults are reports, not failures of the command.
    EXPECT_TRUE(session.Answers[1]["ok"]);
}

TEST_F(PlayDriverTest, FramesWaitForFileWorkInFlight) {
    // The save takes 150 ms of real time on a worker; the game sees it end in the very next frame.
    const Session session = Play({"tap play_save", "look", "step 0.05", "look"});
    ASSERT_EQ(session.Answers.size(), 4u);
    EXPECT_EQ(LabelText(session.Answers[1], "Hud/Status"), "Clicks: 1, last: play_save");
    EXPECT_EQ(LabelText(session.Answers[3], "Hud/Status"), "Clicks: 1, last: saved after 1 frames");
}

TEST_F(PlayDriverTest, EndOfInputClosesLikeQuit) {
    const Session session = Play({"step 0.1"});
    EXPECT_EQ(session.ExitStatus, 0);
    // Closing at the end of input adds no answer of its own, whereas a quit command does get one.
    EXPECT_EQ(session.Answers.size(), 1u);
    // A malformed window size must end the program with an error status; with no commands given,
    // that status comes from the options alone.
    EXPECT_NE(Play({}, "--test-scene --window 12x").ExitStatus, 0);
}

} // namespace

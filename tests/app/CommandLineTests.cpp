// The game's programs started from a shell as a user would start them: --help, --version, wrong
// options and values, and a machine with no display. Each answer is one line, and the exit status
// says whether the program did what was asked.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int Status = -1;
    std::string Out;
    std::string Err;
};

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("varnox-cli-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    static std::string Program(const std::string& name) {
        return (fs::read_symlink("/proc/self/exe").parent_path() / ".." / "bin" / name).string();
    }

    /// Runs a program of the build with the arguments (shell words) under `environment` (an env(1)
    /// prefix); a program that does not end within a minute is stopped and fails the test.
    Outcome Start(const std::string& name, const std::string& arguments,
                  const std::string& environment = "") {
        const fs::path err = _dir / "stderr.txt";
        // The checked build's leak checker lists the leaks it was told to ignore (the session bus
        // library keeps a block for the process's life); that list is not the program's output.
        const std::string line = "env " + environment + " LSAN_OPTIONS=print_suppressions=0" +
                                 " timeout 60 " + Program(name) + " </dev/null " + arguments + " 2>" +
                                 err.string();
        Outcome run;
        FILE* pipe = ::popen(line.c_str(), "r");
        EXPECT_NE(pipe, nullptr);
        if (!pipe) return run;
        char buffer[4096];
        while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe))
            run.Out.append(buffer, read);
        const int status = ::pclose(pipe);
        run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // Nor are its notes that it has no symbolizer for the stacks of those leaks.
        std::ifstream in(err, std::ios::binary);
        const std::regex sanitizerNote("==[0-9]+==WARNING: .*symbolizer.*");
        for (std::string text; std::getline(in, text);)
            if (!std::regex_match(text, sanitizerNote)) run.Err += text + '\n';
        return run;
    }

    fs::path _dir;
};

const std::vector<std::string> Programs = {"varnox", "varnox-play"};

TEST_F(CommandLineTest, VersionIsOneLineWithTheProgramsNameAndExitsZero) {
    for (const std::string& program : Programs) {
        SCOPED_TRACE(program);
        const Outcome run = Start(program, "--version");
        EXPECT_EQ(run.Status, 0);
        EXPECT_TRUE(run.Err.empty()) << run.Err;
        EXPECT_TRUE(std::regex_match(run.Out, std::regex(program + " [0-9]+(\\.[0-9]+)+\n"))) << run.Out;
    }
}

TEST_F(CommandLineTest, HelpListsTheOptionsOnStandardOutputAndExitsZero) {
    for (const std::string& program : Programs) {
        SCOPED_TRACE(program);
        const Outcome run = Start(program, "--help");
        EXPECT_EQ(run.Status, 0);
        EXPECT_TRUE(run.Err.empty()) << run.Err;
        for (const char* option : {"--data-dir", "--window", "--server", "--version", "--help"})
            EXPECT_NE(run.Out.find(option), std::string::npos) << option << " is not in:\n" << run.Out;
    }
}

TEST_F(CommandLineTest, AWrongOptionOrValueIsOneLineOnStandardErrorAndExitsTwo) {
    struct Case {
        std::string Program;
        std::string Arguments;
        std::string Names; // what the line must name
    };
    const std::vector<Case> cases = {
        {"varnox", "--bogus", "--bogus"},         {"varnox", "--window 1280", "1280"},
        {"varnox", "--window 0x640", "0x640"},    {"varnox", "--window 12x34x56", "12x34x56"},
        {"varnox", "--window", "--window"},       {"varnox", "stray", "stray"},
        {"varnox-play", "--window x640", "x640"}, {"varnox-play", "--seed many", "many"},
        {"varnox-play", "--clock", "--clock"},    {"varnox-play", "-q", "-q"},
    };
    for (const Case& wrong : cases) {
        SCOPED_TRACE(wrong.Program + " " + wrong.Arguments);
        // No display either: the options are read before anything else is tried.
        const Outcome run = Start(wrong.Program, wrong.Arguments, "-u DISPLAY -u WAYLAND_DISPLAY");
        EXPECT_EQ(run.Status, 2);
        EXPECT_TRUE(run.Out.empty()) << run.Out;
        ASSERT_FALSE(run.Err.empty());
        EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << "not one line:\n" << run.Err;
        EXPECT_EQ(run.Err.rfind(wrong.Program + ": ", 0), 0U) << run.Err;
        EXPECT_NE(run.Err.find(wrong.Names), std::string::npos) << run.Err;
        EXPECT_NE(run.Err.find(wrong.Program + " --help"), std::string::npos) << run.Err;
    }
}

TEST_F(CommandLineTest, WithoutADisplayTheGameSaysSoInOneLineAndTouchesNothing) {
    struct Case {
        std::string Environment;
        std::string Line;
    };
    const std::vector<Case> cases = {
        {"-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
         "varnox: no display to open a window on (set DISPLAY, or run under a desktop)\n"},
        // A display that nobody serves.
        {"-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4093",
         "varnox: cannot open a window on the display :4093 (is its X server running? set DISPLAY to one "
         "that is)\n"},
    };
    for (const Case& missing : cases) {
        SCOPED_TRACE(missing.Environment);
        const fs::path data = _dir / "data";
        const Outcome run = Start("varnox", "--data-dir " + data.string(), missing.Environment);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Err, missing.Line);
        EXPECT_TRUE(run.Out.empty()) << run.Out;
        EXPECT_FALSE(fs::exists(data)) << "the data folder was made without a window to play in";
    }
}

TEST_F(CommandLineTest, ThePlayDriverNeedsNoDisplay) {
    const fs::path commands = _dir / "commands.txt";
    std::ofstream(commands) << "quit\n";
    const Outcome run =
        Start("varnox-play", "--test-scene < " + commands.string(), "-u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("\"ok\":true"), std::string::npos) << run.Out;
}

} // namespace

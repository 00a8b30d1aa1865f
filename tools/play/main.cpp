// varnox-play: the game on an offscreen window and a virtual clock, driven one command per line.
// With --test-scene it drives its own test scene instead.
#include <iostream>
#include <memory>

#include <CLI/CLI.hpp>

#include "GamePlay.h"
#include "PlayDriver.h"
#include "PreviewPlay.h"
#include "TestScene.h"
#include "app/CommandLine.h"
#include "runtime/Log.h"

namespace {

/// Reads the options; nullopt with the exit status after --help, --version or a wrong option.
std::optional<Game::Play::PlayOptions> ParseOptions(int argc, char** argv, int& exitCode) {
    // Options that are not given keep the defaults of PlayOptions.
    Game::Play::PlayOptions options;
    std::string window;
    CLI::App app{"Runs the game on an offscreen window and a virtual clock: one command per line "
                 "on standard input, one line of JSON per answer on standard output."};
    app.add_option("--data-dir", options.DataDir, "the persistent data folder");
    app.add_option("--window", window, "screen size, WxH (default 1280x640)")->check(Game::App::WindowSize());
    app.add_option("--server", options.Server, "game server URL");
    app.add_option("--web", options.Web, "base URL of the web pages");
    app.add_option("--seed", options.Seed, "seed of the game's random numbers");
    app.add_option("--clock", options.ClockUnixSeconds, "the device clock at the start, UNIX seconds");
    app.add_flag("--test-scene", options.TestScene, "drive the driver's own test scene, not the game");
    app.add_flag("--debug-panel", options.DebugPanel, "keep the developer panel's toggle shown");
    app.add_flag("--preview", options.Preview, "drive the developer preview scene, not the game");
    // The optional is tested, not the number in it, so a status of 0 ends the program as well.
    if (const auto status = Game::App::ParseCommandLine(app, "varnox-play", argc, argv)) {
        exitCode = *status;
        return std::nullopt;
    }
    // `window` stays empty without --window, which leaves 1280x640 in place.
    if (!window.empty()) Game::App::ParseWindowSize(window, options.Width, options.Height);
    return options;
}

} // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    const auto options = ParseOptions(argc, argv, exitCode);
    if (!options) return exitCode;
    try {
        // The context is made before the application and the driver, which refer to it, and so is
        // destroyed after them.
        Game::Play::PlayContext context(*options);
        // The preview is tested first, so it wins when --test-scene is given too. Both branches
        // return before the data folder is chosen or locked.
        if (options->Preview) {
            Game::Play::PreviewPlayApplication application(context);
            Game::Play::PlayDriver driver(context, application);
            return driver.Run(std::cin, std::cout);
        }
        if (options->TestScene) {
            Game::Play::TestSceneApplication application(context);
            Game::Play::PlayDriver driver(context, application);
            return driver.Run(std::cin, std::cout);
        }
        // The folder is written into the context's copy of the options, since the application is
        // given the context and not `options`.
        if (context.Options.DataDir.empty())
            context.Options.DataDir = Game::App::DefaultDataFolder().string();
        // Declared before the application so that it is destroyed after it: the folder stays
        // locked until the game has been torn down.
        std::optional<mox::platform::DataFolderLock> lock;
        if (const int refused = Game::App::LockDataFolder(context.Options.DataDir, "varnox-play", lock))
            return refused;
        Game::Play::GamePlayApplication application(context);
        Game::Play::PlayDriver driver(context, application);
        const int status = driver.Run(std::cin, std::cout);
        // A failing status from the driver comes first; with 0 from the driver, the game's own
        // exit code decides.
        return status != 0 ? status : application.ExitCode();
    } catch (const Game::App::StartFailed& failure) {
        Runtime::Log::Error(std::string("varnox-play: ") + failure.what());
        // A StartFailed exits with 2; other exceptions derived from std::exception exit with 1.
        return 2;
    } catch (const std::exception& error) {
        Runtime::Log::Error(std::string("varnox-play: ") + error.what());
        return 1;
    }
}

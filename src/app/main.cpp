// varnox: the game.
#include <filesystem>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "app/CommandLine.h"
#include "app/GameApplication.h"
#include "battle/presentation/preview/PreviewApplication.h"
#include "runtime/Log.h"

// Returns 2 when there is no display or the game fails to start, and 1 when an exception stops the
// game or the preview. A status from the command line or a refusal from the folder lock is passed
// on as it is.
int main(int argc, char** argv) {
    CLI::App app{"Varnox: toy soldiers against wind-up tin robots."};
    std::string dataDir;
    std::string window = "1280x640";
    std::string server;
    std::string web;
    app.add_option("--data-dir", dataDir, "the persistent data folder (default: the user's XDG data folder)");
    app.add_option("--window", window, "window size, WxH")
        ->capture_default_str()
        ->check(Game::App::WindowSize());
    app.add_option("--server", server, "game server URL: https://..., or http:// on this machine only");
    app.add_option("--web", web, "base URL of /proc/, /proc/support_submit and /privacy");
    // Declared in each build so that the branch below compiles; without the option it stays false.
    bool preview = false;
#ifndef NDEBUG
    // Development builds only: the makers' scene for looking at the units' art.
    app.add_flag("--preview", preview, "show the developer preview of scenery and unit art, not the game");
#endif
    if (const auto status = Game::App::ParseCommandLine(app, "varnox", argc, argv)) return *status;

    Game::App::GameOptions options;
    Game::App::ParseWindowSize(window, options.Host.Width, options.Host.Height);
    options.DataFolder = dataDir.empty() ? Game::App::DefaultDataFolder() : std::filesystem::path(dataDir);
    options.ServerUrl = server;
    options.WebUrl = web;

    if (const auto missing = Game::App::MissingDisplay()) {
        std::cerr << "varnox: " << *missing << std::endl;
        return 2;
    }

    // Runs before the data folder is locked, so the preview does not hold the folder. It gets only
    // the host options.
    if (preview) {
        try {
            Game::Battle::Preview::PreviewApplication scene({.Host = options.Host});
            return scene.Run();
        } catch (const std::exception& failure) {
            std::cerr << "varnox: the preview stopped: " << failure.what() << '\n';
            return 1;
        }
    }

    // Declared before the game, so it is destroyed after it: the folder stays locked until the
    // game object is gone.
    std::optional<mox::platform::DataFolderLock> lock;
    if (const int refused = Game::App::LockDataFolder(options.DataFolder, "varnox", lock)) return refused;

    try {
        Game::App::GameApplication game(std::move(options));
        return game.Run();
    } catch (const Game::App::StartFailed& failure) {
        // Caught ahead of the general handler, so that a failed start ends with 2 and not with 1.
        std::cerr << "varnox: " << failure.what() << '\n';
        return 2;
    } catch (const std::exception& failure) {
        std::cerr << "varnox: the game stopped: " << failure.what() << '\n';
        return 1;
    }
}

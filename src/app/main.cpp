// varnox: the game.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "app/GameApplication.h"
#include "battle/presentation/preview/PreviewApplication.h"
#include "runtime/Log.h"

namespace {

bool ParseSize(std::string_view text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    auto number = [](std::string_view part, int& out) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
        return error == std::errc() && end == part.data() + part.size() && out > 0;
    };
    return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Varnox: toy soldiers against wind-up tin robots."};
    std::string dataDir;
    std::string window = "1280x640";
    std::string server;
    std::string web;
    app.add_option("--data-dir", dataDir, "the persistent data folder (default: the user's XDG data folder)");
    app.add_option("--window", window, "screen size, WxH")->capture_default_str();
    app.add_option("--server", server, "game server URL: https://..., or http:// on this machine only");
    app.add_option("--web", web, "base URL of /proc/, /proc/support_submit and /privacy");
    bool preview = false;
#ifndef NDEBUG
    // Development builds only: the makers' scene for looking at the units' art.
    app.add_flag("--preview", preview, "show the developer preview of scenery and unit art, not the game");
#endif
    CLI11_PARSE(app, argc, argv);

    Game::App::GameOptions options;
    if (!ParseSize(window, options.Host.Width, options.Host.Height)) {
        std::cerr << "varnox: --window expects WxH, e.g. 1280x640, not '" << window << "'\n";
        return 2;
    }
    options.DataFolder = dataDir.empty() ? Game::App::DefaultDataFolder() : std::filesystem::path(dataDir);
    options.ServerUrl = server;
    options.WebUrl = web;

    if (preview) {
        try {
            Game::Battle::Preview::PreviewApplication scene({.Host = options.Host});
            return scene.Run();
        } catch (const std::exception& failure) {
            std::cerr << "varnox: the preview stopped: " << failure.what() << '\n';
            return 1;
        }
    }

    std::optional<mox::platform::DataFolderLock> lock;
    if (const int refused = Game::App::LockDataFolder(options.DataFolder, "varnox", lock)) return refused;

    try {
        Game::App::GameApplication game(std::move(options));
        return game.Run();
    } catch (const Game::App::StartFailed& failure) {
        std::cerr << "varnox: " << failure.what() << '\n';
        return 2;
    } catch (const std::exception& failure) {
        std::cerr << "varnox: the game stopped: " << failure.what() << '\n';
        return 1;
    }
}

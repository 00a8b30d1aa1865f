#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <iostream>

#include <SDL2/SDL.h>

namespace Game::App {

std::string_view Version() { return VARNOX_VERSION; }

bool ParseWindowSize(std::string_view text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    auto number = [](std::string_view part, int& out) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
        return !part.empty() && error == std::errc() && end == part.data() + part.size() && out > 0;
    };
    return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

CLI::Validator WindowSize() {
    return {[](const std::string& text) {
                int width = 0;
                int height = 0;
                return ParseWindowSize(text, width, height)
                           ? std::string()
                           : "expects WxH, e.g. 1280x640, not '" + text + "'";
            },
            "WxH"};
}

std::optional<int> ParseCommandLine(CLI::App& app, std::string_view program, int argc, char** argv) {
    app.set_version_flag("--version", std::string(program) + ' ' + std::string(Version()));
    try {
        app.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::Success& done) {
        return app.exit(done); // --help or --version, on standard output
    } catch (const CLI::Error& error) {
        std::string what = error.what();
        for (char& c : what)
            if (c == '\n') c = ' ';
        std::cerr << program << ": " << what << " (see " << program << " --help)" << std::endl;
        return 2;
    }
}

std::optional<std::string> MissingDisplay() {
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    if (requested && *requested) return std::nullopt;
    // Wayland cannot be reached without a runtime folder, and its library says so on standard error
    // when it is tried; the other drivers are tried in SDL's own order.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM,offscreen,dummy");
    // The video system stays up: the game's host starts it again over this, and it is not torn
    // down and loaded twice.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::string line = std::string("cannot start the video system (") + SDL_GetError() +
                           "); set DISPLAY to a running X server, or run under a desktop";
        SDL_Quit();
        return line;
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // Without a display SDL falls back to drawing where nobody sees it.
    if (driver != "offscreen" && driver != "dummy") return std::nullopt;
    SDL_Quit();
    const char* display = std::getenv("DISPLAY");
    if (display && *display)
        return "cannot open a window on the display " + std::string(display) +
               " (is its X server running? set DISPLAY to one that is)";
    return "no display to open a window on (set DISPLAY, or run under a desktop)";
}

} // namespace Game::App

// varnox-sheets: writes the contact sheets of every rig, of the rigs' attacks and hits, and of every
// chapter's scenery (see ContactSheets.h). `varnox-sheets --out DIR [--only TEXT] [--state STATE]
// [--frames N] [--rigs-only | --effects-only | --sceneries-only]`.
#include <cstdio>
#include <exception>

#include <CLI/CLI.hpp>
#include <SDL2/SDL.h>

#include "ContactSheets.h"

int main(int argc, char** argv) {
    Tools::Sheets::SheetOptions options;
    std::string out;
    bool rigsOnly = false, effectsOnly = false, sceneriesOnly = false;
    CLI::App app{"Contact sheets of the battle's rigs and sceneries"};
    app.add_option("--out", out, "the folder the sheets go to")->required();
    app.add_option("--assets", options.Assets, "the built content (default: as the game finds it)");
    app.add_option("--only", options.Only, "only rigs and chapters whose name holds this text");
    app.add_option("--state", options.State, "only this state's row of each rig's sheet");
    app.add_option("--frames", options.Frames, "moments shown of each clip (default 6)")
        ->check(CLI::Range(1, 24));
    app.add_flag("--rigs-only", rigsOnly, "only the rigs' sheets");
    app.add_flag("--effects-only", effectsOnly, "only the sheets of the rigs' attacks and hits");
    app.add_flag("--sceneries-only", sceneriesOnly, "only the chapters' sheets");
    CLI11_PARSE(app, argc, argv);
    options.Out = out;
    options.Rigs = !sceneriesOnly && !effectsOnly;
    options.Effects = !rigsOnly && !sceneriesOnly;
    options.Sceneries = !rigsOnly && !effectsOnly;
    // No display, no sound: the offscreen driver gives a real OpenGL renderer.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    try {
        for (const auto& file : Tools::Sheets::WriteSheets(options))
            std::printf("%s\n", file.string().c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "varnox-sheets: %s\n", error.what());
        return 1;
    }
    return 0;
}

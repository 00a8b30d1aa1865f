// varnox-screens: `varnox-screens save --data-dir DIR [progress...]` writes a prepared save;
// `varnox-screens sheet --out FILE --font FONT PNG...` tiles screenshots into a contact sheet.
#include <cstdio>
#include <exception>
#include <functional>

#include "Screens.h"

int main(int argc, char** argv) {
    CLI::App app{"The screen tour's prepared saves and contact sheets"};
    app.require_subcommand(1);
    std::function<int()> run;
    Tools::Screens::AddSaveCommand(app, run);
    Tools::Screens::AddSheetCommand(app, run);
    CLI11_PARSE(app, argc, argv);
    try {
        return run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "varnox-screens: %s\n", error.what());
        return 1;
    }
}

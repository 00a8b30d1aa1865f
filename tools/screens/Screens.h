#pragma once
/// varnox-screens: the two pieces of the screen tour (screens.py) that need the game's own code.
/// `save` writes a prepared save into a data folder, so that a tour stop can start the game at a
/// later point of a player's road; `sheet` tiles screenshots into a captioned contact sheet.
#include <functional>

#include <CLI/CLI.hpp>

namespace Tools::Screens {

/// Adds the `save` subcommand; when it is chosen, `run` is set to the work it does.
void AddSaveCommand(CLI::App& app, std::function<int()>& run);
/// Adds the `sheet` subcommand, likewise.
void AddSheetCommand(CLI::App& app, std::function<int()>& run);

} // namespace Tools::Screens

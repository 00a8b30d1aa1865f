#pragma once
// The command line of the game's programs: --help and --version, and one clear line on standard
// error for an option or a value that is wrong.
#include <optional>
#include <string>
#include <string_view>

#include <CLI/CLI.hpp>

namespace Game::App {

/// The version of the game, as the build names it.
std::string_view Version();

/// Reads "WxH" (two positive whole numbers) into width and height; false for anything else.
bool ParseWindowSize(std::string_view text, int& width, int& height);

/// A check for an option that takes a window size.
CLI::Validator WindowSize();

/// Adds --version ("<program> <version>") and parses. nullopt: the options are good, go on.
/// Otherwise the exit status: 0 after --help or --version was printed on standard output, 2 after
/// one line on standard error that says what is wrong and points at --help.
std::optional<int> ParseCommandLine(CLI::App& app, std::string_view program, int argc, char** argv);

/// One line that says why no window can be opened here (no display, or the video system does not
/// start), or nullopt when it can. A video driver chosen through SDL_VIDEODRIVER is taken as it is.
std::optional<std::string> MissingDisplay();

} // namespace Game::App

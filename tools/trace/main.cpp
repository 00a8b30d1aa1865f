// varnox-trace: plays battles given as data and prints what the simulation did, one scenario per
// line of standard input and one answer line each. See --help.
#include "trace/ScenarioRunner.h"

#include <iostream>
#include <string>
#include <string_view>

namespace {

// Printed word for word, to standard output when asked for and to standard error after an unknown
// option. The step list repeats the names and arguments ReadStep accepts, so the two must change
// together.
constexpr std::string_view Help = R"(usage: varnox-trace < scenarios.jsonl

Reads one battle scenario per line of standard input and answers each with one line of JSON: an
array holding one result per step.

  {"Map": MapSettings, "Left": PlayerGameData, "Right": PlayerGameData, "Steps": [step, ...]}

  ["bases"]                 true
  ["general", team]         whether a general was spawned
  ["spawn", team, index]    the SpawnResult
  ["upgrade", team]         the BaseUpgradeResult
  ["ability", team]         whether it fired, given that side's own general
  ["tick", milliseconds]    the FrameData, FrameResult as {"EventType": n}

Records are objects with their own field names; a field left out is zero and an unknown key is
ignored. Enumerations are numbers (team: 0 None, 1 Left, 2 Right). Doubles are written so that
they read back exactly; an infinite or NaN result is written as null. A tick's seconds are its
100-ns ticks divided by 1e7; spawn cooldowns read a clock that starts at 2000-01-01 and that each
tick moves on by its span.

Errors never end the program:
  - a line that is not JSON, or a scenario or step of the wrong shape, is answered with
    {"error": "<what and where>"} and nothing of it runs;
  - a step the battle cannot take (a set-up that breaks a tick, such as a base level without an
    upgrade entry) ends that line's array with {"error": "<text>"}; its later steps do not run.
Blank lines are skipped. The exit status is 0 at the end of input, 2 for a bad option.
)";

} // namespace

int main(int argc, char** argv) {
    // The first argument decides, since both paths return: "--help --other" prints the help and
    // exits with 0.
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--help" || option == "-h") {
            std::cout << Help;
            return 0;
        }
        std::cerr << "varnox-trace: unknown option " << option << "\n\n" << Help;
        return 2;
    }
    // Done before the first read; from here on C stdio calls must not be mixed with these streams.
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
        // The "\r" makes an empty line with a Windows ending count as blank. Blank lines get no
        // answer, so answers match the non-blank lines in order, not the line numbers.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // Flushed after each answer, so a program that feeds scenarios through a pipe can wait for
        // one answer before it sends the next line.
        std::cout << mox::trace::RunScenarioLine(line) << '\n' << std::flush;
    }
    return 0;
}

// varnox-balance [--config IMAGE (default: the build's own assets/Data/game_config)] [--style
// full|idle|no-upgrades]
//                [--chapters 5] [--seed 1] [--arena] [--trace]
// Plays the campaign from a new player and prints, per level, the attempts it took, the seconds of
// each attempt, the coins earned and held, and the player's research level and troop levels.
#include "Autoplayer.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <map>

int main(int argc, char** argv) {
    CLI::App app{"Plays the campaign with a plain autoplayer on the game's runner, bot and services, and "
                 "prints what each level took."};
    // The build puts the image beside the programs: bin/../assets/Data/game_config.
    std::string config = (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
                          "assets/Data/game_config")
                             .string();
    Game::Balance::AutoplayOptions options;
    const std::map<std::string, Game::Balance::PlayStyle> styles{
        {"full", Game::Balance::PlayStyle::Full},
        {"idle", Game::Balance::PlayStyle::Idle},
        {"no-upgrades", Game::Balance::PlayStyle::NoUpgrades}};
    app.add_option("-c,--config", config, "the configuration image")->check(CLI::ExistingFile);
    app.add_option("-s,--style", options.Style, "how the player plays")
        ->transform(CLI::CheckedTransformer(styles, CLI::ignore_case));
    app.add_option("--chapters", options.LastChapter, "stop after this chapter");
    app.add_option("--max-attempts", options.MaxAttempts, "give up on a level after this many attempts");
    app.add_option("--seed", options.Seed, "seed of the bot's random delays and the summons");
    app.add_flag("--arena", options.Arena, "after the campaign, fight every arena opponent once");
    bool trace = false;
    app.add_flag("--trace", trace, "follow every battle on the error stream, ten seconds at a time");
    CLI11_PARSE(app, argc, argv);
    if (trace) options.Trace = &std::cerr;
    try {
        const auto result = Game::Balance::PlayCampaign(Game::Balance::LoadConfiguration(config), options);
        std::cout << Game::Balance::FormatTable(result);
        return result.Finished ? 0 : 2;
    } catch (const std::exception& error) {
        std::cerr << "varnox-balance: " << error.what() << '\n';
        return 1;
    }
}

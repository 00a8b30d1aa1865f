#pragma once
/// A plain player that works through the campaign on the game's own battle runner, bot and
/// meta-game services, on a clock that moves only when it steps a frame. It measures the balance:
/// how many attempts each level takes, how long its battles last and what the player earns.
///
/// In battle it spawns the dearest troop it can pay for that is off cooldown, buys base levels as
/// soon as it can and fires the general when robots come within its reach. Between battles it
/// empties the idle safe, summons with the tickets it has, fills its deck with its best troops and
/// spends its coins on research and on the cheapest upgrade it can pay for. It never buys anything
/// for money or gems. Styles leave parts of this out, to show what an idle player or one who never
/// upgrades runs into.
#include "config/MemoryDatabase.h"
#include "values/BattleValues.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace Game::Balance {

enum class PlayStyle {
    /// Everything above.
    Full,
    /// Starts battles and does nothing in them.
    Idle,
    /// Plays and summons, but never buys an upgrade: neither a unit's nor a research level.
    NoUpgrades,
};

struct AutoplayOptions {
    PlayStyle Style = PlayStyle::Full;
    /// The campaign stops after this chapter.
    std::int32_t LastChapter = 5;
    /// A level that is not won in this many attempts stops the run.
    std::int32_t MaxAttempts = 20;
    /// A battle still undecided after this many seconds is given up and counts as lost.
    double BattleTimeLimit = 420;
    /// Seconds between the end of one battle and the start of the next (the menus, the safe).
    double SecondsBetweenBattles = 60;
    std::uint64_t Seed = 1;
    /// After a finished campaign, fight every arena opponent once.
    bool Arena = false;
    /// When set, every battle's end and, for each ten seconds of it, the furthest point the
    /// player's troops reached, energy, both bases, troops alive, where each side's troops stand
    /// and the hits, losses and base damage of those seconds are written here.
    std::ostream* Trace = nullptr;
};

/// One campaign level as the autoplayer went through it.
struct LevelResult {
    Shared::Entities::Game::LocationId Location;
    std::int32_t TotalLevel = 0;
    std::int32_t Attempts = 0;
    bool Won = false;
    /// Seconds of each attempt, in order.
    std::vector<double> Durations;
    /// Whether each attempt ended in a win (only the last one can).
    std::vector<bool> Outcomes;
    /// The coin balance after the level was left, and what it had earned in all.
    std::int64_t CoinsAfter = 0;
    std::int64_t CoinsEarned = 0;
    /// The player's strength when the level was won or given up on.
    std::int32_t ResearchLevel = 0;
    double MeanTroopLevel = 0;
    std::int32_t Troops = 0;
};

/// One arena battle fought after the campaign.
struct ArenaResult {
    std::int32_t OpponentId = 0;
    std::int32_t Tier = 0;
    bool Hard = false;
    bool Won = false;
    double Seconds = 0;
};

struct CampaignResult {
    std::vector<LevelResult> Levels;
    /// True when every level up to the last chapter was won.
    bool Finished = false;
    /// With AutoplayOptions::Arena, one battle against each arena opponent after a finished run.
    std::vector<ArenaResult> Arena;
};

/// Runs a campaign from a brand-new player record against `database`.
[[nodiscard]] CampaignResult PlayCampaign(std::shared_ptr<const Game::Config::MemoryDatabase> database,
                                          const AutoplayOptions& options);

/// Reads a configuration image (Data/game_config) from disk.
[[nodiscard]] std::shared_ptr<const Game::Config::MemoryDatabase> LoadConfiguration(const std::string& path);

/// The result as a table: level, attempts, seconds per attempt, coins, strength.
[[nodiscard]] std::string FormatTable(const CampaignResult& result);

} // namespace Game::Balance

/*
 * Orders spawn rules and picks the least or most difficult opponent row by a single pass over rows
 * in any order, giving null when there are none.
 */
#include "config/CampaignRecords.h"

#include "config/LevelBotConfigMethods.h"

#include <cmath>
#include <limits>

namespace Game::Configs::Player {

int SpawnGroupDataComparer::Compare(const SpawnGroupData& x, const SpawnGroupData& y) {
    if (x.AfterBase != y.AfterBase) return x.AfterBase < y.AfterBase ? -1 : 1;
    const bool xNaN = std::isnan(x.DelayFrom), yNaN = std::isnan(y.DelayFrom);
    // NaN is ranked before the numeric test because it compares false both ways and would tie with
    // every number, breaking the consistent order that sorting needs.
    if (xNaN || yNaN) return xNaN == yNaN ? 0 : (xNaN ? -1 : 1);
    return x.DelayFrom < y.DelayFrom ? -1 : (y.DelayFrom < x.DelayFrom ? 1 : 0);
}

const LevelBotConfig* LevelBotConfigMethods::TryFindLevelWithHighestDifficulty(
    const Game::Config::RowRange<LevelBotConfig>& levels) {
    if (!levels.Any()) return nullptr;
    // The running maximum starts at 0, not at the smallest integer: rows at 0 or below never win.
    std::ptrdiff_t best = 0;
    std::int32_t highest = 0;
    for (std::ptrdiff_t i = 0; i < levels.Count(); ++i)
        if (levels[i].LevelDifficulty > highest) {
            best = i;
            highest = levels[i].LevelDifficulty;
        }
    // Ties keep the earlier row: difficulties 1, 3, 3 give index 1. With none above 0, this is the
    // first row.
    return &levels[best];
}

const LevelBotConfig* LevelBotConfigMethods::TryFindLevelWithLowestDifficulty(
    const Game::Config::RowRange<LevelBotConfig>& levels) {
    if (!levels.Any()) return nullptr;
    std::ptrdiff_t best = 0;
    // Negative difficulties can win here, unlike in the highest search.
    std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
    for (std::ptrdiff_t i = 0; i < levels.Count(); ++i)
        if (levels[i].LevelDifficulty < lowest) {
            best = i;
            lowest = levels[i].LevelDifficulty;
        }
    return &levels[best];
}

} // namespace Game::Configs::Player

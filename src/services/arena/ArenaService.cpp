/*
 * Picks arena opponents from configuration and keeps the difficulty that steers the pick.
 * TryStartArenaBattle turns the total level into a tier, chooses normal or hard rows by the saved
 * difficulty and advances that kind's rotation; AdjustDifficulty then moves the difficulty by the
 * outcome, which affects the next pick. The opponent's identity and cups are drawn separately and
 * kept in memory, so GetCurrentRandomUser answers the same identity until GenerateRandomUser draws
 * a new one.
 */
#include "services/arena/ArenaService.h"

#include "core/Rounding.h"

#include <algorithm>

namespace Game::Services {

using Game::Configs::Player::BattleOutcome;
using Game::Configs::Player::OpponentType;

ArenaService::ArenaService(Game::Services::PlayerData::PlayerDataStore& store, GameConfigService& gameConfig,
                           PlayerCurrencyService& wallet, Runtime::IRandom& random)
    : _store(store), _gameConfig(gameConfig), _wallet(wallet), _random(random) {}

const SimpleUserData& ArenaService::Default() {
    static const SimpleUserData fallback{.Name = "Bobby", .AvatarId = 1};
    return fallback;
}

bool ArenaService::IsArenaUnlocked() const {
    const auto& record = _store.PlayerData();
    return record && record->TotalLevel > UnlocksArenaAfterLevel;
}

std::int32_t ArenaService::GetSingleProgress(std::int32_t currentLevel) {
    // The tier of the entry before the first whose threshold reaches the level, so the last
    // entry's tier is never the answer.
    std::int32_t tier = 1;
    // Level 20 passes the thresholds 13 and 19 and stops at 28, so it gets tier 2.
    for (const auto& [entryTier, threshold] : SingleProgress) {
        if (threshold >= currentLevel) break;
        tier = entryTier;
    }
    return tier;
}

const Game::Config::FakePvpConfig* ArenaService::TryStartArenaBattle() {
    const auto& record = _store.PlayerData();
    if (!record || !record->Stats) return nullptr;
    auto& stats = *record->Stats;
    const std::int32_t tier = GetSingleProgress(record->TotalLevel);
    const bool hard = stats.PvpDifficulty == MaxDifficulty;
    // Each kind has its own index, so hard battles do not move the normal rotation.
    std::int32_t& index = hard ? stats.PvpHardIndex : stats.PvpNormalIndex;
    const auto rows =
        _gameConfig.Database().Get<Game::Config::FakePvpConfigTable>().FindBySingleProgressAndOpponentType(
            {tier, hard ? OpponentType::Hard : OpponentType::Normal});
    if (!rows.Any()) return nullptr;
    // A damaged record may hold a negative index; the rotation still lands on a row.
    const auto count = rows.Count();
    // The remainder keeps the sign of the index: with index -1 and 3 rows it is -1, and adding 3
    // gives 2, the last row.
    const auto position = ((static_cast<std::ptrdiff_t>(index) % count) + count) % count;
    const Game::Config::FakePvpConfig& picked = rows[position];
    // The index runs on past the row count, since the remainder does the wrapping; at the int32
    // maximum it restarts at 0 to avoid signed overflow.
    index = index == std::numeric_limits<std::int32_t>::max() ? 0 : index + 1;
    ++stats.ArenaGamesPlayed;
    return &picked;
}

void ArenaService::AdjustDifficulty(BattleOutcome battleOutcome) {
    const auto& record = _store.PlayerData();
    if (!record || !record->Stats) return;
    auto& difficulty = record->Stats->PvpDifficulty;
    // Clamping before the addition keeps a win within 1 to 4: 3 gives 4, 4 stays 4, and a damaged
    // -7 gives 1. Other outcomes leave the value alone.
    if (battleOutcome == BattleOutcome::Lose)
        difficulty = MinDifficulty;
    else if (battleOutcome == BattleOutcome::Win)
        difficulty = std::clamp(difficulty, MinDifficulty - 1, MaxDifficulty - 1) + 1;
}

void ArenaService::GenerateFakeOpponentCups() {
    const std::int64_t cups = _wallet.GetCount(CurrencyType::Cups);
    // Without cups the earlier value stays, at first 125.
    if (cups == 0) return;
    const std::int64_t sign = _random.NextInt(2) == 0 ? 1 : -1;
    const float factor = _random.Range(0.05f, 0.2f);
    // With 200 cups and a factor of 0.1, 20 / 5 gives 4 steps and a change of 20, so 180 or 220;
    // 10 cups give at most 0.4 steps and stay 10.
    const float steps = mox::core::RoundHalfToEven(factor * static_cast<float>(cups) / 5.0f);
    const auto change = mox::core::SaturatingCast<std::int64_t>(5.0f * steps);
    _fakeOpponentCups = Game::Currency::SaturatingAdd(cups, sign * change);
}

SimpleUserData ArenaService::GenerateRandomUser() {
    const auto& players = _gameConfig.Database().Get<Game::Config::FakePlayersConfigTable>();
    const auto count = static_cast<std::int32_t>(
        std::min<std::size_t>(players.Count(), std::numeric_limits<std::int32_t>::max()));
    if (count == 0) return Default();
    // Ids are drawn from 1 to the row count, so a row with a higher id is never picked.
    const std::int32_t id = _random.NextInt(count) + 1;
    const auto* row = players.TryFindById(id);
    if (!row) return Default();
    _fakeUserGenerated = id;
    return {.Name = row->Name, .AvatarId = row->AvatarId};
}

SimpleUserData ArenaService::GetCurrentRandomUser() const {
    const auto* row =
        _gameConfig.Database().Get<Game::Config::FakePlayersConfigTable>().TryFindById(_fakeUserGenerated);
    if (!row) return Default();
    return {.Name = row->Name, .AvatarId = row->AvatarId};
}

bool ArenaService::HasCurrentRandomUser() const {
    return _gameConfig.Database().Get<Game::Config::FakePlayersConfigTable>().TryFindById(
               _fakeUserGenerated) != nullptr;
}

} // namespace Game::Services

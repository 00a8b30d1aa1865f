#pragma once
/// The arena pits the player against ready-made opponent armies from configuration. This service
/// decides when the arena is open, picks the next army by the player's campaign progress and an
/// arena difficulty that rises with wins and falls back on a loss, and makes up the opponent's
/// shown name, avatar and cups. Difficulty and rotation live in Stats; the made-up opponent only
/// in memory, for the life of the main scene.
#include "runtime/Random.h"
#include "services/config/GameConfigService.h"
#include "services/wallet/PlayerCurrencyService.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace Game::Services {

/// An arena opponent as the player sees it.
struct SimpleUserData {
    std::string Name;
    std::int32_t AvatarId = 0;
    bool operator==(const SimpleUserData&) const = default;
};

class ArenaService final {
public:
    static constexpr std::int32_t MinDifficulty = 1;
    static constexpr std::int32_t MaxDifficulty = 4;
    /// The arena opens once TotalLevel is above this.
    static constexpr std::int32_t UnlocksArenaAfterLevel = 23;
    /// The campaign level the locked arena names to the player.
    static constexpr std::int32_t UnlocksAfterChapter = 3;
    static constexpr std::int32_t UnlocksAfterChapterLevel = 4;

    ArenaService(Game::Services::PlayerData::PlayerDataStore& store, GameConfigService& gameConfig,
                 PlayerCurrencyService& wallet, Runtime::IRandom& random);

    [[nodiscard]] bool IsArenaUnlocked() const;
    /// The progress tier of a total level: 1 up to 19, 2 up to 28, 3 beyond. The last tier of the
    /// table is never reached, as the opponent rows are made for the first three.
    [[nodiscard]] static std::int32_t GetSingleProgress(std::int32_t currentLevel);
    /// The next opponent army for the player's tier and difficulty, rotating through the rows of
    /// one kind in order; null when none is configured (then nothing changes).
    const Game::Config::FakePvpConfig* TryStartArenaBattle();
    /// After an arena battle: a loss resets the difficulty, a win raises it up to the maximum.
    void AdjustDifficulty(Game::Configs::Player::BattleOutcome battleOutcome);

    /// Draws the opponent's cups: within 5 to 20 % of the player's, in steps of 5.
    void GenerateFakeOpponentCups();
    /// Draws the opponent's identity; answers its name, or the default one when the drawn id has
    /// no row (the previous identity then stays).
    SimpleUserData GenerateRandomUser();
    /// The current opponent identity; the default when its id has no row.
    [[nodiscard]] SimpleUserData GetCurrentRandomUser() const;
    [[nodiscard]] bool HasCurrentRandomUser() const;

    [[nodiscard]] std::int64_t FakeOpponentCups() const { return _fakeOpponentCups; }
    [[nodiscard]] std::int32_t FakeUserGenerated() const { return _fakeUserGenerated; }

private:
    static const SimpleUserData& Default();
    /// (tier, highest total level of the tier), in order.
    static constexpr std::array<std::pair<std::int32_t, std::int32_t>, 4> SingleProgress{
        {{1, 13}, {2, 19}, {3, 28}, {4, std::numeric_limits<std::int32_t>::max()}}};

    Game::Services::PlayerData::PlayerDataStore& _store;
    GameConfigService& _gameConfig;
    PlayerCurrencyService& _wallet;
    Runtime::IRandom& _random;
    std::int64_t _fakeOpponentCups = 125;
    std::int32_t _fakeUserGenerated = 1;
};

} // namespace Game::Services

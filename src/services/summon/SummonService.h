#pragma once
/// Summons: a troop in exchange for summon tickets, or gems when the tickets run out. Which troop
/// comes out is scripted: each kind walks its own configured sequence, one step per summon, with
/// the count of summons made so far (Stats::SummonedRegularUses, SummonedSpecialUses) as the step
/// index; a step names a troop or a rarity to draw one from. A troop already owned is a duplicate:
/// paid for, the sequence advances, nothing new is granted. Stateless; main thread only.
#include "online/telemetry/Telemetry.h"
#include "runtime/Random.h"
#include "services/config/GameConfigService.h"
#include "services/wallet/PlayerCurrencyService.h"

#include <cstdint>

namespace Game::Services {

enum class SummonResult : std::int32_t {
    Unknown = 0,
    Summoned = 1,
    Duplicate = 2,
    NotEnoughCurrency = 3,
    UnitNotFound = 4,
    ConfigNotFound = 5
};

/// The answer of a summon: the granted (or already owned) troop, or the empty record.
struct SummonOutcome {
    SummonResult Result = SummonResult::Unknown;
    Shared::Entities::PlayerData::UnitData Unit;
};

class SummonService final {
public:
    SummonService(Game::Services::PlayerData::PlayerDataStore& store, GameConfigService& gameConfig,
                  PlayerCurrencyService& wallet, Game::Services::Telemetry::Telemetry& telemetry,
                  Runtime::IRandom& random);

    [[nodiscard]] static PlayerCurrency GetBaseRegularSummonCost() {
        return PlayerCurrency::SummonRegular(10);
    }
    [[nodiscard]] static PlayerCurrency GetBaseSpecialSummonCost() {
        return PlayerCurrency::SummonSpecial(1);
    }
    /// The ticket price when the tickets cover it, else 10 gems.
    [[nodiscard]] PlayerCurrency GetRegularSummonCost() const;
    /// The ticket price when the ticket is there, else 50 gems.
    [[nodiscard]] PlayerCurrency GetSpecialSummonCost() const;
    /// True when the tickets pay for a summon of either kind (gems do not count).
    [[nodiscard]] bool IsAffordableSummon() const;

    /// One summon of the kind at `cost`, as the screen showed it.
    SummonOutcome TrySummonRegular(const PlayerCurrency& cost);
    SummonOutcome TrySummonSpecial(const PlayerCurrency& cost);

    [[nodiscard]] const Game::Config::RegularSummonConfig*
    TryFindRegularBySequenceIndex(std::int32_t index) const;
    [[nodiscard]] const Game::Config::SpecialSummonConfig*
    TryFindSpecialBySequenceIndex(std::int32_t index) const;

private:
    struct Step {
        std::int32_t UnitId = 0;
        Game::Configs::Player::UnitRarity Rarity = Game::Configs::Player::UnitRarity::None;
    };
    SummonOutcome Summon(const PlayerCurrency& cost, bool special);

    Game::Services::PlayerData::PlayerDataStore& _store;
    GameConfigService& _gameConfig;
    PlayerCurrencyService& _wallet;
    Game::Services::Telemetry::Telemetry& _telemetry;
    Runtime::IRandom& _random;
};

} // namespace Game::Services

/*
 * Runs a summon as a series of checks followed by a series of changes. The two public summon calls
 * differ only in a flag, which picks the use counter, the sequence table and the labels in Summon.
 * The counter is the index of the step to read and grows by one when a summon goes through,
 * duplicates included. The caller asks for a price first and passes it back as the cost; Summon
 * charges that cost without working it out again.
 */
#include "services/summon/SummonService.h"

#include <algorithm>

namespace Game::Services {

using Shared::Entities::PlayerData::UnitData;
using Shared::Entities::PlayerData::UnitUnlockedState;
using UnitType = Shared::Entities::Game::UnitType;
using Game::Services::Telemetry::TelemetryKey;

SummonService::SummonService(Game::Services::PlayerData::PlayerDataStore& store,
                             GameConfigService& gameConfig, PlayerCurrencyService& wallet,
                             Game::Services::Telemetry::Telemetry& telemetry, Runtime::IRandom& random)
    : _store(store), _gameConfig(gameConfig), _wallet(wallet), _telemetry(telemetry), _random(random) {}

// Falls back to gems without checking that the player has them: with 9 regular tickets the answer
// is 10 gems, and Summon refuses later if the wallet cannot pay.
PlayerCurrency SummonService::GetRegularSummonCost() const {
    const PlayerCurrency base = GetBaseRegularSummonCost();
    return _wallet.CanWithdraw(base) ? base : PlayerCurrency::Gems(10);
}

PlayerCurrency SummonService::GetSpecialSummonCost() const {
    const PlayerCurrency base = GetBaseSpecialSummonCost();
    return _wallet.CanWithdraw(base) ? base : PlayerCurrency::Gems(50);
}

bool SummonService::IsAffordableSummon() const {
    return _wallet.GetCount(CurrencyType::SummonRegular) >= GetBaseRegularSummonCost().Count ||
           _wallet.GetCount(CurrencyType::SummonSpecial) >= GetBaseSpecialSummonCost().Count;
}

const Game::Config::RegularSummonConfig*
SummonService::TryFindRegularBySequenceIndex(std::int32_t index) const {
    return _gameConfig.Database()
        .Get<Game::Config::RegularSummonConfigTable>()
        .TryFindCircularBySequenceIndex(index);
}

const Game::Config::SpecialSummonConfig*
SummonService::TryFindSpecialBySequenceIndex(std::int32_t index) const {
    return _gameConfig.Database()
        .Get<Game::Config::SpecialSummonConfigTable>()
        .TryFindCircularBySequenceIndex(index);
}

SummonOutcome SummonService::TrySummonRegular(const PlayerCurrency& cost) { return Summon(cost, false); }

SummonOutcome SummonService::TrySummonSpecial(const PlayerCurrency& cost) { return Summon(cost, true); }

SummonOutcome SummonService::Summon(const PlayerCurrency& cost, bool special) {
    const auto& record = _store.PlayerData();
    // Without player data or its stats the result stays Unknown, since there is no counter to
    // read.
    if (!record || !record->Stats) return {};
    if (!_wallet.CanWithdraw(cost)) return {.Result = SummonResult::NotEnoughCurrency};

    // A reference into the player's stats, so the assignment further down writes the record
    // itself. With 4 uses, step 4 is read, the withdrawal is labelled 4 and 5 is stored.
    std::int32_t& uses = special ? record->Stats->SummonedSpecialUses : record->Stats->SummonedRegularUses;
    const std::int32_t sequenceIndex = uses;
    Step step;
    if (special) {
        const auto* row = TryFindSpecialBySequenceIndex(sequenceIndex);
        if (!row) return {.Result = SummonResult::ConfigNotFound};
        step = {row->UnitId, row->Rarity};
    } else {
        const auto* row = TryFindRegularBySequenceIndex(sequenceIndex);
        if (!row) return {.Result = SummonResult::ConfigNotFound};
        step = {row->UnitId, row->Rarity};
    }

    const auto& units = _gameConfig.Database().Get<Game::Config::UnitConfigTable>();
    const Game::Config::UnitConfig* chosen = nullptr;
    // An id of -1 asks for a random troop of the step's rarity; any other id names the troop
    // itself. The empty check must precede the draw, which indexes into the candidates.
    if (step.UnitId == -1) {
        const auto candidates = units.FindByTypeAndRarity({UnitType::Troop, step.Rarity});
        if (!candidates.Any()) return {.Result = SummonResult::UnitNotFound};
        chosen = &candidates[_random.NextInt(static_cast<std::int32_t>(candidates.Count()))];
    } else {
        chosen = units.TryFindByTypeAndId({UnitType::Troop, step.UnitId});
        if (!chosen) return {.Result = SummonResult::UnitNotFound};
    }

    // The refusals all lie above this line, so a refused summon costs nothing, grants nothing and
    // leaves the counter where it was.
    if (!record->Units) record->Units.emplace();
    auto& owned = *record->Units;
    SummonOutcome outcome;
    const auto existing = std::ranges::find_if(
        owned, [&](const UnitData& unit) { return unit.Id == chosen->Id && unit.Type == chosen->Type; });
    if (existing != owned.end()) {
        // The owned record is copied as it is, so a duplicate reports its current upgrade and not
        // 1.
        outcome = {.Result = SummonResult::Duplicate, .Unit = *existing};
    } else {
        const UnitData granted{
            .Id = chosen->Id, .Type = chosen->Type, .Upgrade = 1, .UnlockedState = UnitUnlockedState::New};
        owned.push_back(granted);
        outcome = {.Result = SummonResult::Summoned, .Unit = granted};
    }

    _wallet.TryWithdraw({special ? CurrencyOperationContext::SummonSpecial(sequenceIndex)
                                 : CurrencyOperationContext::SummonRegular(sequenceIndex),
                         cost});
    uses = sequenceIndex + 1;
    _telemetry.Enqueue(TelemetryKey::SummonTroop,
                       TelemetryKey::SummonTroopEvent{.TroopId = step.UnitId,
                                                      .Cost = cost,
                                                      .Type = std::string(special ? "Special" : "Regular")});
    return outcome;
}

} // namespace Game::Services

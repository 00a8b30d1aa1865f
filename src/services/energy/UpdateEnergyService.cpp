/*
 * Turns the time since LastUpdate into energy deposits. Initialize and each later Tick run
 * RefreshTotalEnergy, which pays for whole intervals and moves LastUpdate on by whole intervals,
 * so the two stay in step. The const queries read the same LastUpdate and wallet balance without
 * refreshing them, so their answers are as fresh as the last refresh. Ticks that come before
 * Initialize do nothing.
 */
#include "services/energy/UpdateEnergyService.h"

#include <cmath>

namespace Game::Services {

using mox::core::DateTime;
using mox::core::TimeSpan;

UpdateEnergyService::UpdateEnergyService(Game::Services::PlayerData::PlayerDataStore& store,
                                         PlayerCurrencyService& wallet, ServerTime& serverTime)
    : _store(store), _wallet(wallet), _serverTime(serverTime) {}

void UpdateEnergyService::Initialize() {
    _initialized = true;
    RefreshTotalEnergy();
}

void UpdateEnergyService::Tick() {
    if (_initialized) RefreshTotalEnergy();
}

void UpdateEnergyService::RefreshTotalEnergy() {
    const auto& record = _store.PlayerData();
    if (!record) return;
    const DateTime now = _serverTime.Now();
    const std::int64_t energy = _wallet.GetCount(CurrencyType::Energy);
    // An unset LastUpdate earns nothing: a new record's clock starts here instead of counting from
    // the smallest moment.
    if (record->LastUpdate == DateTime::MinValue() || energy >= MaxEnergy) {
        // A full tank's clock follows the present: the first interval starts when energy drops.
        record->LastUpdate = now;
        return;
    }
    const double elapsedMinutes = (now - record->LastUpdate).TotalMinutes();
    // 200 / 5 * 3 = 120 minutes, enough to fill an empty tank.
    constexpr std::int32_t catchUpMinutes = MaxEnergy / RefillAmount * RefillIntervalMinutes;
    // Counted in whole minutes; a clock that stepped back counts nothing.
    const std::int64_t counted = elapsedMinutes > catchUpMinutes
                                     ? catchUpMinutes
                                     : static_cast<std::int64_t>(std::trunc(elapsedMinutes));
    const std::int64_t intervals = counted / RefillIntervalMinutes;
    // LastUpdate stays untouched here, so a begun interval goes on growing from tick to tick.
    // Stamping it with now would restart the wait on each tick and no energy would ever arrive.
    if (intervals <= 0) return;
    // With 190 energy and 10 minutes gone, 3 intervals earn 15, but only 10 fit. The full-tank
    // return above keeps the room positive.
    const std::int64_t grant = std::min<std::int64_t>(intervals * RefillAmount, MaxEnergy - energy);

    // The clock moves by the whole intervals of the full absence, never past now: the begun
    // interval stays on it, and after a long absence it lands within one interval of now.
    const auto wholeIntervals = static_cast<std::int64_t>(std::trunc(elapsedMinutes)) / RefillIntervalMinutes;
    // After 125.5 minutes the grant counts 120 (40 intervals), yet the clock moves 41 intervals,
    // 123 minutes, leaving 2.5 minutes on it.
    DateTime advanced = record->LastUpdate +
                        TimeSpan::FromMinutes(static_cast<double>(wholeIntervals * RefillIntervalMinutes));
    record->LastUpdate = std::min(advanced, now);

    _wallet.TryDeposit(PlayerCurrency::Energy(grant), CurrencyOperationContext::TimedEnergyIncrement());
}

std::int64_t UpdateEnergyService::NeedEnergy() const {
    return MaxEnergy - _wallet.GetCount(CurrencyType::Energy);
}

TimeSpan UpdateEnergyService::TimeTillNextEnergy() const { return TimeTillNextEnergy(RefillIntervalMinutes); }

TimeSpan UpdateEnergyService::TimeTillNextEnergy(std::int32_t updateIntervalMinutes) const {
    const auto& record = _store.PlayerData();
    const DateTime last = record ? record->LastUpdate : DateTime::MinValue();
    // Without a record this counts from the smallest moment, so the result is far below zero.
    return TimeSpan::FromMinutes(updateIntervalMinutes) - (_serverTime.Now() - last);
}

DateTime UpdateEnergyService::TimeOfNextEnergy(std::int32_t updateIntervalMinutes) const {
    const auto& record = _store.PlayerData();
    if (!record || record->LastUpdate == DateTime::MinValue()) return DateTime::MinValue();
    return record->LastUpdate + TimeSpan::FromMinutes(updateIntervalMinutes);
}

std::int64_t UpdateEnergyService::SecondsToFull() const {
    // The running interval is counted by its remaining time, the others in full. At 188 energy 12
    // are needed, 3 intervals; with 100 seconds left on the clock that gives 60 * 3 * 2 + 100 =
    // 460.
    const auto intervals = static_cast<std::int64_t>(
        std::ceil(static_cast<float>(NeedEnergy()) / static_cast<float>(RefillAmount)));
    const auto secondsLeft = static_cast<std::int64_t>(std::trunc(TimeTillNextEnergy().TotalSeconds()));
    return std::int64_t{60} * RefillIntervalMinutes * (intervals - 1) + secondsLeft;
}

} // namespace Game::Services

#pragma once
/// Refills campaign energy on the server's clock, also for the time the game was closed: 5 energy
/// every 3 minutes until the balance reaches 200, counting at most 120 minutes of absence. Its
/// only state is PlayerData::LastUpdate, the moment up to which energy has been granted, so the
/// refill survives a restart. Also answers the HUD's countdown and the notification scheduler.
#include "core/DateTime.h"
#include "core/TimeSpan.h"
#include "online/clock/ServerTime.h"
#include "runtime/Container.h"
#include "services/wallet/PlayerCurrencyService.h"

#include <cstdint>

namespace Game::Services {

class UpdateEnergyService final : public Runtime::IInitializable, public Runtime::ITickable {
public:
    static constexpr std::int32_t MaxEnergy = 200;
    static constexpr std::int32_t RefillIntervalMinutes = 3;
    static constexpr std::int32_t RefillAmount = 5;

    UpdateEnergyService(Game::Services::PlayerData::PlayerDataStore& store, PlayerCurrencyService& wallet,
                        ServerTime& serverTime);

    void Initialize() override;
    void Tick() override;
    /// Grants what the time since LastUpdate has earned.
    void RefreshTotalEnergy();

    /// Negative while bought energy keeps the tank above its cap.
    [[nodiscard]] std::int64_t NeedEnergy() const;
    /// The interval minus the time since LastUpdate: the "Refill in" countdown.
    [[nodiscard]] mox::core::TimeSpan TimeTillNextEnergy() const;
    [[nodiscard]] mox::core::TimeSpan TimeTillNextEnergy(std::int32_t updateIntervalMinutes) const;
    /// LastUpdate plus the interval; the smallest moment while LastUpdate is unset.
    [[nodiscard]] mox::core::DateTime TimeOfNextEnergy(std::int32_t updateIntervalMinutes) const;
    /// Seconds until the tank is full, for the local-notification scheduler (asked only while
    /// NeedEnergy() is positive).
    [[nodiscard]] std::int64_t SecondsToFull() const;

private:
    Game::Services::PlayerData::PlayerDataStore& _store;
    PlayerCurrencyService& _wallet;
    ServerTime& _serverTime;
    bool _initialized = false;
};

} // namespace Game::Services

#pragma once
/// The home screen's safe, which fills with coins while time passes, whether the game runs or not,
/// and which the player empties with a tap. Its capacity starts at 0 and grows with every won
/// campaign level by that level's IdleCoins; from empty it fills in FillTimeHours. The state is
/// PlayerData::IdleData, so it keeps filling while the game is closed; a clock set back accrues
/// nothing until it has passed the last accrual again. Main thread; a tick hook of the main scene.
#include "online/clock/ServerTime.h"
#include "online/telemetry/Telemetry.h"
#include "runtime/Container.h"
#include "runtime/FrameLoop.h"
#include "runtime/MessageBroker.h"
#include "runtime/Task.h"
#include "services/config/GameConfigService.h"
#include "services/wallet/PlayerCurrencyService.h"

#include <cstdint>

namespace Game::Services {

/// The safe's content changed. Aliased as IdleCoinsChanged by the home screen.
struct IdleCoinsChanged {
    /// Whole coins in the safe.
    std::int32_t Amount = 0;
    std::int32_t Max = 0;
};

/// What the safe shows beyond its button: the HUD's coin count and the coin fly-in.
class IIdleSafeView {
public:
    virtual ~IIdleSafeView() = default;
    /// Holds the HUD's coin count at its shown value (true) or lets it count up to the balance.
    virtual void FreezeCoinDisplay(bool frozen) = 0;
    /// Loads the animation layer and the top bar and sends coin particles to the coin icon.
    virtual Runtime::Task<> SpawnCoinParticles() = 0;
    /// Shows "+amount" beside the top bar's coins.
    virtual void ShowCoinGain(std::int32_t amount) = 0;
    /// Redraws the home screen's safe button.
    virtual Runtime::Task<> RedrawSafeButton() = 0;
};

class IdleSafeService final : public Runtime::IInitializable, public Runtime::ITickable {
public:
    static constexpr double FillTimeHours = 1.0;

    IdleSafeService(Game::Services::PlayerData::PlayerDataStore& store,
                    Runtime::IPublisher<IdleCoinsChanged>& changed, PlayerCurrencyService& wallet,
                    GameConfigService& gameConfig, Game::Services::Telemetry::Telemetry& telemetry,
                    ServerTime& serverTime, Runtime::FrameLoop& loop, IIdleSafeView& view);

    IdleSafeService(const IdleSafeService&) = delete;
    IdleSafeService& operator=(const IdleSafeService&) = delete;
    ~IdleSafeService() override;

    /// Gives an older record its safe.
    void Initialize() override;
    void Tick() override { UpdateIdleCoins(); }
    void UpdateIdleCoins();

    [[nodiscard]] std::int32_t GetCurrentAmount() const;
    [[nodiscard]] std::int32_t GetMaxAmount() const;
    [[nodiscard]] mox::core::TimeSpan GetTimeLeftTillFull() const;
    [[nodiscard]] mox::core::DateTime GetFillFinishTime() const;

    /// The player's tap: pays out the whole coins with the fly-in.
    void OnIdleSafeClicked();
    /// After a battle: a won campaign level adds its IdleCoins to the capacity.
    void IncreaseIdleCoins(Game::Configs::Player::BattleOutcome outcome,
                           Shared::Entities::Game::LocationId location);

    [[nodiscard]] bool IsAnimating() const { return _animating; }

private:
    Runtime::Task<> ShowIdleCoinAnimation(std::int32_t amount);
    void ReleaseCoinDisplay();
    void Publish();

    Game::Services::PlayerData::PlayerDataStore& _store;
    Runtime::IPublisher<IdleCoinsChanged>& _changed;
    PlayerCurrencyService& _wallet;
    GameConfigService& _gameConfig;
    Game::Services::Telemetry::Telemetry& _telemetry;
    ServerTime& _serverTime;
    Runtime::FrameLoop& _loop;
    IIdleSafeView& _view;
    bool _animating = false;
    bool _coinDisplayFrozen = false;
    /// Set while the service goes: a fly-in cut short then leaves the screen alone.
    bool _destroying = false;
    Runtime::TaskGroup _flows;
};

} // namespace Game::Services

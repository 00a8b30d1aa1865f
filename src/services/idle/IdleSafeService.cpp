/*
 * Accrues coins into the record's IdleData in proportion to the capacity and the time passed, and
 * moves the whole coins to the wallet on a tap. Amount is a float, so fractions gathered by short
 * ticks add up, while the getters and the payout work in whole coins. A tap freezes the HUD's
 * count before the deposit, and the fly-in coroutine releases it when the coins have arrived.
 * Accrual, payout and capacity growth each move Updated to now and publish the new content.
 */
#include "services/idle/IdleSafeService.h"

#include "core/Rounding.h"

#include <algorithm>
#include <limits>

namespace Game::Services {

using Game::Services::Telemetry::TelemetryKey;
using mox::core::DateTime;
using mox::core::TimeSpan;

namespace {
// The full test and GetCurrentAmount both convert through here, so accrual stops just when the
// reported number reaches the capacity.
std::int32_t WholeCoins(float amount) { return mox::core::SaturatingCast<std::int32_t>(amount); }

/// Runs its action when it goes out of scope, however the scope ends.
template <class F>
class ScopeExit {
public:
    explicit ScopeExit(F action) : _action(std::move(action)) {}
    // A copy would run the action a second time.
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    // Destructors are noexcept by default, so an exception leaving the action would end the
    // program.
    ~ScopeExit() { _action(); }

private:
    F _action;
};
} // namespace

IdleSafeService::IdleSafeService(Game::Services::PlayerData::PlayerDataStore& store,
                                 Runtime::IPublisher<IdleCoinsChanged>& changed,
                                 PlayerCurrencyService& wallet, GameConfigService& gameConfig,
                                 Game::Services::Telemetry::Telemetry& telemetry, ServerTime& serverTime,
                                 Runtime::FrameLoop& loop, IIdleSafeView& view)
    : _store(store),
      _changed(changed),
      _wallet(wallet),
      _gameConfig(gameConfig),
      _telemetry(telemetry),
      _serverTime(serverTime),
      _loop(loop),
      _view(view) {}

IdleSafeService::~IdleSafeService() {
    // Must come before DestroyAll: destroying a suspended fly-in runs its ScopeExit, which reads
    // this flag to decide whether to call the view.
    _destroying = true;
    _flows.DestroyAll();
}

void IdleSafeService::Initialize() {
    const auto& record = _store.PlayerData();
    if (record && !record->IdleData) record->IdleData = Shared::Entities::PlayerData::IdleData{};
}

void IdleSafeService::Publish() { _changed.Publish({GetCurrentAmount(), GetMaxAmount()}); }

void IdleSafeService::UpdateIdleCoins() {
    const auto& record = _store.PlayerData();
    if (!record || !record->IdleData) return;
    auto& safe = *record->IdleData;
    const DateTime now = _serverTime.Now();
    // Updated stands still while the safe is full. The tap and the capacity growth both set it to
    // now, so time spent full is not paid later.
    if (safe.Max <= 0 || WholeCoins(safe.Amount) >= safe.Max || safe.Updated == now) return;
    // A clock set back (by the player or a corrected server offset) accrues nothing, and the safe
    // waits until the clock has passed its last accrual again rather than giving the time twice.
    if (now < safe.Updated) return;
    const double hours = (now - safe.Updated).TotalHours();
    // With a capacity of 120, 15 minutes add 0.25 * 120 / 1 = 30 coins.
    safe.Amount += static_cast<float>(hours * safe.Max / FillTimeHours);
    if (safe.Amount > static_cast<float>(safe.Max)) safe.Amount = static_cast<float>(safe.Max);
    safe.Updated = now;
    Publish();
}

std::int32_t IdleSafeService::GetCurrentAmount() const {
    const auto& record = _store.PlayerData();
    if (!record || !record->IdleData) return 0;
    return WholeCoins(record->IdleData->Amount);
}

std::int32_t IdleSafeService::GetMaxAmount() const {
    const auto& record = _store.PlayerData();
    if (!record || !record->IdleData) return 0;
    return record->IdleData->Max;
}

TimeSpan IdleSafeService::GetTimeLeftTillFull() const {
    const std::int32_t max = GetMaxAmount();
    if (max <= 0) return TimeSpan::Zero();
    // Works from whole coins: 30 of 120 leaves a share of 0.75, 45 minutes. The min keeps the
    // share from going negative when the content exceeds the capacity.
    const float share = static_cast<float>(max - std::min(GetCurrentAmount(), max)) / static_cast<float>(max);
    return TimeSpan::FromHours(static_cast<double>(share) * FillTimeHours);
}

DateTime IdleSafeService::GetFillFinishTime() const { return _serverTime.Now() + GetTimeLeftTillFull(); }

void IdleSafeService::OnIdleSafeClicked() {
    const auto& record = _store.PlayerData();
    if (!record || !record->IdleData) return;
    // Read once, before Amount is cleared, so the deposit, the fly-in and the telemetry event
    // carry the same number.
    const std::int32_t coins = GetCurrentAmount();
    if (coins <= 0) return;

    // The HUD's number waits for the coins to arrive.
    _coinDisplayFrozen = true;
    _view.FreezeCoinDisplay(true);
    // Deposited only after the freeze, or the HUD could count up before the particles land.
    _wallet.TryDeposit(PlayerCurrency::Coins(coins), CurrencyOperationContext::IdleCoins());
    // Clears any fraction along with the whole coins; the next fill counts from this moment.
    record->IdleData->Amount = 0;
    record->IdleData->Updated = _serverTime.Now();
    Publish();

    // A tap during a running fly-in still pays out but starts no second one. The count it froze is
    // released by the running one.
    if (!_animating) {
        _animating = true;
        // Held in _flows so that the destructor can end it while it waits; the coroutine uses this
        // object after each wait.
        _flows.Forget(ShowIdleCoinAnimation(coins));
    }
    Runtime::Forget(_view.RedrawSafeButton());
    _telemetry.Enqueue(TelemetryKey::CollectChest, TelemetryKey::IdleSafeEvent{.Coins = coins});
}

void IdleSafeService::ReleaseCoinDisplay() {
    // The fly-in releases twice, once midway and once at its end. The second call reaches the view
    // only if another tap froze the count in between.
    if (!_coinDisplayFrozen) return;
    _coinDisplayFrozen = false;
    _view.FreezeCoinDisplay(false);
}

Runtime::Task<> IdleSafeService::ShowIdleCoinAnimation(std::int32_t amount) {
    // However the fly-in ends, a later tap may start one and the coin count moves again: a tap
    // during its last second froze the count after the release below.
    ScopeExit done{[this] {
        _animating = false;
        if (!_destroying) ReleaseCoinDisplay();
    }};
    co_await _view.SpawnCoinParticles();
    co_await _loop.DelayMilliseconds(1000);
    _view.ShowCoinGain(amount);
    ReleaseCoinDisplay();
    // IsAnimating stays true through this last second, although the count already moves.
    co_await _loop.DelayMilliseconds(1000);
}

void IdleSafeService::IncreaseIdleCoins(Game::Configs::Player::BattleOutcome outcome,
                                        Shared::Entities::Game::LocationId location) {
    if (outcome != Game::Configs::Player::BattleOutcome::Win) return;
    const auto& record = _store.PlayerData();
    if (!record) return;
    const auto* level = _gameConfig.Database().Get<Game::Config::LevelConfigTable>().TryFindByChapterAndLevel(
        {location.Chapter, location.Level});
    // A level without a config row leaves the safe and its clock as they were.
    if (!level) return;
    if (!record->IdleData) record->IdleData.emplace();
    auto& safe = *record->IdleData;
    // Summed in 64 bits, then clamped: 2147483600 + 100 becomes 2147483647 instead of overflowing.
    safe.Max = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        std::int64_t{safe.Max} + level->IdleCoins, 0, std::numeric_limits<std::int32_t>::max()));
    // A safe with capacity 0 does not accrue, so its Updated may lie far back. Without this line
    // the next tick would pay that whole gap at the new capacity and fill the safe at once.
    safe.Updated = _serverTime.Now();
    Publish();
    Runtime::Forget(_view.RedrawSafeButton());
}

} // namespace Game::Services

/*
 * Runs the ad SDK's start and the daily ad counter from the game's frame loop. Initialize
 * registers this object as listener before it starts the SDK, so the start report has somewhere to
 * go. That report is posted to the loop and handled there, where the start message is published
 * and the consent state logged. Tick keeps testing the stored reset moment, and Dispose detaches
 * from the SDK and disarms callbacks still queued.
 */
#include "outside/ads/AdServiceShared.h"

#include <cmath>

#include "core/extensions/DateTimeExtensions.h"
#include "runtime/Log.h"

namespace Game::Outside::Ads {

using mox::core::DateTime;
using mox::core::TimeSpan;
using mox::platform::ads::ConsentDialogState;

AdServiceShared::AdServiceShared(Game::Services::PlayerData::PlayerDataStore& playerDataStore,
                                 Runtime::IPublisher<MaxInitDone>& maxInitDone,
                                 Runtime::IPublisher<Ads::SetATE>& /*setATE*/, ServerTime& serverTime,
                                 Runtime::FrameLoop& loop, mox::platform::ads::IAdSdk& sdk,
                                 const AdSettings& settings)
    : _playerDataStore(playerDataStore),
      _maxInitDone(maxInitDone),
      _serverTime(serverTime),
      _loop(loop),
      _sdk(sdk),
      _sdkKey(settings.SdkKey),
      _alive(std::make_shared<AdServiceShared*>(this)) {}

AdServiceShared::~AdServiceShared() { Dispose(); }

void AdServiceShared::Initialize() {
    _sdk.SetListener(this);
    _sdk.SetSdkKey(_sdkKey);
    _sdk.Initialize();
    TryResetLastAdsCap();
}

void AdServiceShared::Tick() {
    const auto second = static_cast<std::int64_t>(std::floor(_loop.Time()));
    // Times 12.1 and 12.9 both floor to 12, so the second frame stops here. The initial -1 lets a
    // first tick at time 0 through.
    if (second == _lastSecond) return;
    _lastSecond = second;
    TryResetLastAdsCap();
}

void AdServiceShared::Dispose() {
    // An empty _alive marks a service already disposed, so the destructor can call this again
    // after an explicit Dispose.
    if (!_alive) return;
    _sdk.SetListener(nullptr);
    _alive.reset();
}

void AdServiceShared::TryResetLastAdsCap() {
    auto* record = _playerDataStore.PlayerData().get();
    if (!record || !record->Stats) return;
    // The saved moment is UTC; both sides move into local time by the same offset.
    const TimeSpan zone = _serverTime.LocalNow() - _serverTime.Now();
    const DateTime refresh = mox::core::extensions::ToDateTime(record->Stats->NextAdsCapRefresh);
    // The offset cancels out, so this asks whether server UTC is strictly later than the saved
    // moment.
    if (!(_serverTime.LocalNow() > refresh + zone)) return;
    record->Stats->AdsWatchedDaily = 0;
    // Must follow the zeroing: with the old moment left in place, the count would be cleared again
    // every second.
    SetLastRefreshData();
}

void AdServiceShared::SetLastRefreshData() {
    auto* record = _playerDataStore.PlayerData().get();
    if (!record || !record->Stats) return;
    // At 23:30 UTC the next reset is 2.5 hours away, at 00:30 it is 25.5 hours away.
    const DateTime next = _serverTime.Now().Date().AddDays(1) + TimeSpan::FromHours(2);
    record->Stats->NextAdsCapRefresh = mox::core::extensions::ToUnixTimestamp(next);
}

void AdServiceShared::OnSdkInitialized() {
    // The queued lambda holds only a weak pointer, so it neither extends the service's life nor
    // touches it after Dispose.
    std::weak_ptr<AdServiceShared*> alive = _alive;
    _loop.Post([alive] {
        if (auto self = alive.lock()) (*self)->SdkInitialized();
    });
}

void AdServiceShared::SdkInitialized() {
    // Published before the consent checks, so subscribers hear of the start on every path,
    // including the early return below.
    _maxInitDone.Publish({});
    const auto* record = _playerDataStore.PlayerData().get();
    if (record && record->Stats && record->Stats->PrivacyPolicyAccepted && _sdk.HasUserConsent()) {
        Runtime::Log::Message("User has consent already");
        return;
    }
    switch (_sdk.GetConsentDialogState()) {
    case ConsentDialogState::DoesNotApply:
        Runtime::Log::Message("No need to show consent dialog, proceed with initialization");
        break;
    case ConsentDialogState::Applies:
        Runtime::Log::Message("Show user consent dialog");
        break;
    default:
        Runtime::Log::Message(
            "Consent dialog state is unknown. Proceed with initialization, but check if the consent");
        break;
    }
}

void AdServiceShared::OnConsentDialogDismissed() {
    // The SDK keeps its own consent; the game reads it nowhere.
    (void)_sdk.HasUserConsent();
}

} // namespace Game::Outside::Ads

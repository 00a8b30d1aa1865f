#pragma once
/// Starts the ad SDK with the build's key, logs the player's consent situation once it has
/// started (the game never passes a consent to it), and keeps the daily ad count of the record
/// with the moment of its next reset: 02:00 UTC after the current UTC day.
///
/// The SDK may report its start on any thread; MaxInitDone is published on the main thread.
#include <cstdint>
#include <memory>

#include "online/clock/ServerTime.h"
#include "outside/ads/AdMessages.h"
#include "outside/ads/AdSettings.h"
#include "platform/ads/AdSdk.h"
#include "playerdata/PlayerDataStore.h"
#include "runtime/Container.h"
#include "runtime/FrameLoop.h"
#include "runtime/MessageBroker.h"

namespace Game::Outside::Ads {

class AdServiceShared final : public Runtime::IInitializable,
                              public Runtime::ITickable,
                              public Runtime::IDisposable,
                              private mox::platform::ads::IAdSdkListener {
public:
    enum class AdStatus : std::int32_t {
        Check = 0,
        Ready = 1,
        Checking = 2
    };

    AdServiceShared(Game::Services::PlayerData::PlayerDataStore& playerDataStore,
                    Runtime::IPublisher<MaxInitDone>& maxInitDone, Runtime::IPublisher<Ads::SetATE>& setATE,
                    ServerTime& serverTime, Runtime::FrameLoop& loop, mox::platform::ads::IAdSdk& sdk,
                    const AdSettings& settings);
    ~AdServiceShared() override;
    AdServiceShared(const AdServiceShared&) = delete;
    AdServiceShared& operator=(const AdServiceShared&) = delete;

    void Initialize() override;
    /// Checks the daily count's reset once per whole second of game time.
    void Tick() override;
    void Dispose() override;

    /// Resets the daily count when its reset moment has passed.
    void TryResetLastAdsCap();
    /// The next reset: 02:00 UTC of the day after the server's current UTC day.
    void SetLastRefreshData();
    void SetATE(bool /*enabled*/) {}

    mox::core::DateTime WhenWasRewardedAdShown;
    mox::core::DateTime WhenWasInterstitialAdShown;
    /// Load failures before this moment are not reported again.
    mox::core::DateTime LastRewardedAdFailMessage = mox::core::DateTime::MinValue();

private:
    void OnSdkInitialized() override;
    void OnConsentDialogDismissed() override;
    void SdkInitialized();

    Game::Services::PlayerData::PlayerDataStore& _playerDataStore;
    Runtime::IPublisher<MaxInitDone>& _maxInitDone;
    ServerTime& _serverTime;
    Runtime::FrameLoop& _loop;
    mox::platform::ads::IAdSdk& _sdk;
    std::string _sdkKey;
    std::int64_t _lastSecond = -1;
    /// Lets a callback that arrives after the service has gone do nothing.
    std::shared_ptr<AdServiceShared*> _alive;
};

} // namespace Game::Outside::Ads

#pragma once
/// The rewarded-video flow: whether an ad is ready for a reward type, showing one with the screen
/// blocked, and granting its reward (5 energy for "more_energy") when the SDK says it was watched.
///
/// No code of the game loads an ad or asks for one, so the status stays Check and a show request
/// stops at its first test; the flow is kept whole for the day an ad network is linked. The SDK's
/// callbacks may come on any thread: their effects happen on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "online/clock/ServerTime.h"
#include "outside/ads/AdMessages.h"
#include "outside/ads/AdServiceShared.h"
#include "outside/ads/AdSettings.h"
#include "platform/ads/AdSdk.h"
#include "runtime/Cancellation.h"
#include "runtime/Container.h"
#include "runtime/FrameLoop.h"
#include "runtime/MessageBroker.h"
#include "runtime/Task.h"
#include "services/wallet/PlayerCurrencyService.h"

namespace Game::Outside::Ads {

/// What the rewarded flow needs of the screen; the interface layer provides it.
class IRewardedAdScreen {
public:
    virtual ~IRewardedAdScreen() = default;
    /// Raises or lowers the touch blocker, without waiting.
    virtual void BlockInput(bool block) = 0;
    /// Lets the top bar's coins count up to the balance again.
    virtual void ReleaseFrozenCoins() = 0;
};

class AdServiceRewarded final : public Runtime::IInitializable,
                                public Runtime::IDisposable,
                                private mox::platform::ads::IRewardedAdListener {
public:
    static constexpr std::string_view MoreEnergy = "more_energy";
    static constexpr std::int64_t MoreEnergyReward = 5;
    static constexpr std::int32_t DEFAULT_REGULAR_AD_LIMIT = 100;
    static constexpr std::int32_t DEFAULT_BUYER_AD_LIMIT = 50;
    /// Load failures are reported at most this often.
    static constexpr double FailReportMinutes = 2;

    AdServiceRewarded(Game::Services::PlayerCurrencyService& playerCurrencyService, IRewardedAdScreen& screen,
                      AdServiceShared& adServiceShared, Runtime::ISubscriber<MaxInitDone>& maxInitDone,
                      Runtime::ISubscriber<SetATE>& setATE, ServerTime& serverTime, Runtime::FrameLoop& loop,
                      mox::platform::ads::IAdSdk& sdk, const AdSettings& settings);
    ~AdServiceRewarded() override;
    AdServiceRewarded(const AdServiceRewarded&) = delete;
    AdServiceRewarded& operator=(const AdServiceRewarded&) = delete;

    void Initialize() override;
    void Dispose() override;

    /// Remembers the request; shows an ad only when one is ready.
    void ShowRewardedVideo(std::string type, std::int32_t subData, std::string fromType);
    [[nodiscard]] bool RewardedAvailable() const {
        return _rewardedAdStatus == AdServiceShared::AdStatus::Ready;
    }
    [[nodiscard]] bool IsAdTypeAvailable(std::string_view type) const;
    [[nodiscard]] bool IsBasicRewardedRequirementsMet(std::string_view type) const;
    /// Only "more_energy" may be watched; the counts are not consulted.
    [[nodiscard]] static bool LimitReached(std::string_view type) { return type != MoreEnergy; }
    [[nodiscard]] static std::vector<Game::Currency::PlayerCurrency> GetDefaultRewards(std::string_view type);
    [[nodiscard]] static std::vector<Game::Currency::PlayerCurrency> GetRewards(std::string_view type) {
        return GetDefaultRewards(type);
    }
    [[nodiscard]] static std::int32_t GetAdLimit() { return DEFAULT_REGULAR_AD_LIMIT; }
    [[nodiscard]] static bool IsUserBuyer() { return false; }
    [[nodiscard]] static bool HasEnoughTimePassed() { return true; }
    [[nodiscard]] bool InProcess() const { return _inProcess; }
    [[nodiscard]] AdServiceShared::AdStatus Status() const { return _rewardedAdStatus; }

    void SetRewardedAdStatus(AdServiceShared::AdStatus status) { _rewardedAdStatus = status; }
    void RequestNewRewardedAd() {}
    Runtime::Task<> CheckRewardedAvail() { co_return; }
    Runtime::Task<> PingRewarded() { co_return; }
    void StartPingReward();

private:
    void OnAdLoaded(const std::string& adUnitId) override;
    void OnAdLoadFailed(const std::string& adUnitId, const mox::platform::ads::AdError& error) override;
    void OnAdDisplayFailed(const std::string& adUnitId, const mox::platform::ads::AdError& error) override;
    void OnAdDisplayed(const std::string& adUnitId) override;
    void OnAdClicked(const std::string& adUnitId) override;
    void OnAdHidden(const std::string& adUnitId) override;
    void OnAdReceivedReward(const std::string& adUnitId, const std::string& label,
                            std::int32_t amount) override;

    /// Runs `action` on this service on the main thread: at once there, else at the next update.
    void OnMainThread(std::function<void(AdServiceRewarded&)> action);
    void LoadFailed(const mox::platform::ads::AdError& error);
    void GrantReward();
    void CloseLoadingState();

    Game::Services::PlayerCurrencyService& _playerCurrencyService;
    IRewardedAdScreen& _screen;
    AdServiceShared& _adServiceShared;
    Runtime::ISubscriber<MaxInitDone>& _maxInitDone;
    Runtime::ISubscriber<SetATE>& _setATE;
    ServerTime& _serverTime;
    Runtime::FrameLoop& _loop;
    mox::platform::ads::IAdSdk& _sdk;
    std::string _rewardedAdUnitId;

    std::string _currentAdRewardType;
    std::string _currentFromType;
    std::int32_t _currentAdRewardSubData = 0;
    bool _inProcess = false;
    std::function<void()> _afterAdWatchedAction;
    AdServiceShared::AdStatus _rewardedAdStatus = AdServiceShared::AdStatus::Check;
    Runtime::CancellationTokenSource _availRewardedToken;
    Runtime::CancellationTokenSource _rewardedPingToken;
    std::vector<Runtime::Subscription> _subscriptions;
    std::shared_ptr<AdServiceRewarded*> _alive;
};

} // namespace Game::Outside::Ads

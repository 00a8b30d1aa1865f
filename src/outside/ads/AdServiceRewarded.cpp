/*
 * Carries a rewarded ad from request to payout. ShowRewardedVideo stores the reward type, blocks
 * input and calls the SDK; the SDK's callbacks then go through OnMainThread to GrantReward, which
 * pays for the stored type, or straight to CloseLoadingState, which ends the flow. Initialize has
 * to run before callbacks can arrive, and Dispose detaches the listener and makes actions still
 * queued on the loop do nothing.
 */
#include "outside/ads/AdServiceRewarded.h"

#include "runtime/Log.h"

namespace Game::Outside::Ads {

using Game::Currency::CurrencyOperationContext;
using Game::Currency::CurrencyType;
using Game::Currency::PlayerCurrency;
using mox::platform::ads::AdError;

AdServiceRewarded::AdServiceRewarded(Game::Services::PlayerCurrencyService& playerCurrencyService,
                                     IRewardedAdScreen& screen, AdServiceShared& adServiceShared,
                                     Runtime::ISubscriber<MaxInitDone>& maxInitDone,
                                     Runtime::ISubscriber<SetATE>& setATE, ServerTime& serverTime,
                                     Runtime::FrameLoop& loop, mox::platform::ads::IAdSdk& sdk,
                                     const AdSettings& settings)
    : _playerCurrencyService(playerCurrencyService),
      _screen(screen),
      _adServiceShared(adServiceShared),
      _maxInitDone(maxInitDone),
      _setATE(setATE),
      _serverTime(serverTime),
      _loop(loop),
      _sdk(sdk),
      _rewardedAdUnitId(settings.RewardedAdUnitId),
      _alive(std::make_shared<AdServiceRewarded*>(this)) {}

// Dispose may already have run; its test of _alive makes this second call harmless.
AdServiceRewarded::~AdServiceRewarded() { Dispose(); }

void AdServiceRewarded::Initialize() {
    Runtime::Log::Message("AdServiceRewarded :: Initialize");
    _sdk.SetRewardedListener(this);
    _subscriptions.push_back(_maxInitDone.Subscribe([](const MaxInitDone&) {}));
    _subscriptions.push_back(_setATE.Subscribe([](const SetATE&) {}));
}

void AdServiceRewarded::Dispose() {
    if (!_alive) return;
    _sdk.SetRewardedListener(nullptr);
    _availRewardedToken.Cancel();
    _subscriptions.clear();
    // Doubles as the disposed mark and as the cut-off for posted actions, whose weak pointers can
    // no longer be locked.
    _alive.reset();
}

void AdServiceRewarded::ShowRewardedVideo(std::string type, std::int32_t subData, std::string fromType) {
    // Stored before the status test, so a refused request also replaces the type that GrantReward
    // reads.
    _currentAdRewardType = std::move(type);
    _currentAdRewardSubData = subData;
    _currentFromType = std::move(fromType);
    Runtime::Log::Message("show-rewarded-video");
    if (_rewardedAdStatus != AdServiceShared::AdStatus::Ready) return;
    _inProcess = true;
    _screen.BlockInput(true);
    // One rewarded ad moves the interstitial time as well, and both are taken at the request, not
    // when the ad appears.
    _adServiceShared.WhenWasInterstitialAdShown = _serverTime.Now();
    _adServiceShared.WhenWasRewardedAdShown = _serverTime.Now();
    if (_sdk.IsInitialized()) _sdk.ShowRewardedAd(_rewardedAdUnitId);
}

// With status Ready, "more_energy" gives true and another type false; with status Check both give
// false.
bool AdServiceRewarded::IsAdTypeAvailable(std::string_view type) const {
    return RewardedAvailable() && !LimitReached(type);
}

bool AdServiceRewarded::IsBasicRewardedRequirementsMet(std::string_view type) const {
    return IsAdTypeAvailable(type);
}

std::vector<PlayerCurrency> AdServiceRewarded::GetDefaultRewards(std::string_view type) {
    if (type == MoreEnergy) return {PlayerCurrency::Energy(MoreEnergyReward)};
    // For an unknown type GrantReward deposits nothing but still closes the flow.
    return {};
}

void AdServiceRewarded::StartPingReward() {
    _rewardedPingToken.Cancel();
    Runtime::Forget(PingRewarded());
}

void AdServiceRewarded::OnMainThread(std::function<void(AdServiceRewarded&)> action) {
    if (_loop.IsMainThread()) {
        action(*this);
        return;
    }
    // The posted action may run after the service is gone, so it holds a weak pointer to the
    // shared cell containing `this`, not `this` itself. Locking it gives the cell, hence the
    // double dereference.
    std::weak_ptr<AdServiceRewarded*> alive = _alive;
    _loop.Post([alive, action = std::move(action)] {
        if (auto self = alive.lock()) action(**self);
    });
}

void AdServiceRewarded::OnAdLoaded(const std::string& /*adUnitId*/) {}
void AdServiceRewarded::OnAdClicked(const std::string& /*adUnitId*/) {}

void AdServiceRewarded::OnAdDisplayed(const std::string& /*adUnitId*/) {
    Runtime::Log::Message("REWARDED_DISPLAYED");
}

void AdServiceRewarded::OnAdDisplayFailed(const std::string& /*adUnitId*/, const AdError& /*error*/) {
    // Logged here although no reward is paid on this path.
    Runtime::Log::Message("REWARD_DONE");
    Runtime::Log::Message("REWARDED_FAILED_DISPLAY");
    OnMainThread([](AdServiceRewarded& self) { self.CloseLoadingState(); });
}

// If the reward came first, this second close just lowers the blocker again. If hiding comes
// first, GrantReward still pays, since it does not look at _inProcess.
void AdServiceRewarded::OnAdHidden(const std::string& /*adUnitId*/) {
    Runtime::Log::Message("REWARDED_HIDDEN");
    OnMainThread([](AdServiceRewarded& self) { self.CloseLoadingState(); });
}

void AdServiceRewarded::OnAdLoadFailed(const std::string& /*adUnitId*/, const AdError& error) {
    // The error is captured by copy because the SDK's reference may not last until the loop runs
    // the action.
    OnMainThread([error](AdServiceRewarded& self) { self.LoadFailed(error); });
}

void AdServiceRewarded::LoadFailed(const AdError& error) {
    if (_rewardedAdStatus != AdServiceShared::AdStatus::Check)
        _rewardedAdStatus = AdServiceShared::AdStatus::Check;
    const mox::core::DateTime now = _serverTime.Now();
    // Despite its name the field holds the time from which the next report is allowed. A failure
    // at 12:00 sets 12:02; one at 12:01 stops here, after the status has been reset, and one at
    // exactly 12:02 is reported.
    if (now < _adServiceShared.LastRewardedAdFailMessage) return;
    _adServiceShared.LastRewardedAdFailMessage = now + mox::core::TimeSpan::FromMinutes(FailReportMinutes);
    Runtime::Log::Message(error.Code == AdError::NoFill ? "REWARDED_NO_FILL" : "REWARDED_ERROR");
    _inProcess = false;
    Runtime::Log::Error("AdService :: OnFetchError : " + error.Name);
}

// Label and amount are only logged; what the player gets is decided by the stored type.
void AdServiceRewarded::OnAdReceivedReward(const std::string& /*adUnitId*/, const std::string& label,
                                           std::int32_t amount) {
    Runtime::Log::Message("On Ad Received Reward event " + label + " " + std::to_string(amount));
    OnMainThread([](AdServiceRewarded& self) { self.GrantReward(); });
}

void AdServiceRewarded::GrantReward() {
    for (const PlayerCurrency& reward : GetDefaultRewards(_currentAdRewardType)) {
        // Only coins need the top bar released; an energy reward goes straight to the deposit.
        if (reward.Type == CurrencyType::Coins) _screen.ReleaseFrozenCoins();
        _playerCurrencyService.TryDeposit(reward, CurrencyOperationContext::AdReward());
    }
    Runtime::Log::Message("REWARD_DONE");
    CloseLoadingState();
}

void AdServiceRewarded::CloseLoadingState() {
    // Done before the test, so input is released even when no show is in process.
    _screen.BlockInput(false);
    if (!_inProcess) return;
    // Cleared before the action runs, so an action that starts another show does not have its new
    // mark wiped.
    _inProcess = false;
    if (_afterAdWatchedAction) _afterAdWatchedAction();
}

} // namespace Game::Outside::Ads

// The ad services over a fake SDK that can call back on another thread: the daily count's reset,
// the start's report on the main thread, and the dormant rewarded flow.
#include "outside/ads/AdServiceInterstitial.h"
#include "outside/ads/AdServiceRewarded.h"
#include "outside/ads/AdServiceShared.h"
#include "services/ServicesTesting.h"

#include "core/extensions/DateTimeExtensions.h"

#include <thread>

namespace Game::Outside::Ads {
namespace {

using namespace std::chrono_literals;
using Game::Services::Testing::Recorded;
using mox::core::DateTime;
using mox::core::TimeSpan;
using mox::core::extensions::ToUnixTimestamp;
namespace ads = mox::platform::ads;

// Records what the services ask for and keeps the listeners they register. It never calls back on
// its own; a test plays the SDK by calling Listener or Rewarded itself, usually from another
// thread.
class FakeAdSdk final : public ads::IAdSdk {
public:
    // The pointer is not owned, and a later call replaces it. Services pass null when they let go,
    // which the disposal tests check.
    void SetListener(ads::IAdSdkListener* listener) override { Listener = listener; }
    void SetRewardedListener(ads::IRewardedAdListener* listener) override { Rewarded = listener; }
    void SetSdkKey(const std::string& key) override { Key = key; }
    void SetUserId(const std::string&) override {}
    void Initialize() override { ++Starts; }
    [[nodiscard]] bool IsInitialized() const override { return Started; }
    [[nodiscard]] bool HasUserConsent() const override { return false; }
    [[nodiscard]] ads::ConsentDialogState GetConsentDialogState() const override {
        // The start test expects the log line that belongs to this state.
        return ads::ConsentDialogState::Unknown;
    }
    // Only notes the unit, so a shown ad stays in process until the test reports its outcome.
    void ShowRewardedAd(const std::string& adUnitId) override { Shown.push_back(adUnitId); }

    ads::IAdSdkListener* Listener = nullptr;
    ads::IRewardedAdListener* Rewarded = nullptr;
    std::string Key;
    int Starts = 0;
    bool Started = true;
    std::vector<std::string> Shown;
};

// Keeps the block and release calls in order, so a test can see that input was blocked first and
// freed afterwards.
class FakeScreen final : public IRewardedAdScreen {
public:
    void BlockInput(bool block) override { Blocks.push_back(block); }
    void ReleaseFrozenCoins() override { ++CoinReleases; }
    std::vector<bool> Blocks;
    int CoinReleases = 0;
};

class AdServicesTest : public Game::Services::Testing::ServiceTest {
protected:
    AdServicesTest() {
        // The shared service is initialised before the rewarded one, which is built on it;
        // DisposingLetsTheSdkGo takes them down the other way round.
        shared.Initialize();
        rewarded.Initialize();
    }
    Shared::Entities::PlayerData::Stats& Stats() { return *Player().Stats; }
    /// Runs `call` on a thread of its own, as the SDK may, and waits for it.
    static void OnAnotherThread(const std::function<void()>& call) { std::thread(call).join(); }

    // The fakes, settings and recorders are declared ahead of the services that take them, so they
    // are built earlier and destroyed later. For the same reason shared stands before rewarded.
    FakeAdSdk sdk;
    FakeScreen screen;
    AdSettings settings{.SdkKey = std::string(86, 'k'), .RewardedAdUnitId = "0123456789abcdef"};
    Recorded<MaxInitDone> initDone;
    Recorded<SetATE> ate;
    AdServiceShared shared{store, initDone.Broker, ate.Broker, clock.Clock, loop, sdk, settings};
    AdServiceRewarded rewarded{wallet,      screen, shared, initDone.Broker, ate.Broker,
                               clock.Clock, loop,   sdk,    settings};
};

TEST_F(AdServicesTest, StartsTheSdkWithTheBuildsKeyAndReportsItsStartOnTheMainThread) {
    EXPECT_EQ(sdk.Starts, 1);
    EXPECT_EQ(sdk.Key, settings.SdkKey);
    ASSERT_NE(sdk.Listener, nullptr);
    // The helper joins its thread, so the callback has fully run by the next line. An empty list
    // there means the report was put off to the loop, not that it is still on its way.
    OnAnotherThread([this] { sdk.Listener->OnSdkInitialized(); });
    EXPECT_TRUE(initDone.Messages.empty()) << "published from the SDK's thread";
    RunFrames(1);
    EXPECT_EQ(initDone.Messages.size(), 1U);
    EXPECT_TRUE(log.Contains("Consent dialog state is unknown"));
}

TEST_F(AdServicesTest, AStartReportAfterTheServiceHasGoneDoesNothing) {
    auto late = std::make_unique<AdServiceShared>(store, initDone.Broker, ate.Broker, clock.Clock, loop, sdk,
                                                  settings);
    // The SDK holds one listener, so this takes the place of the fixture's shared service.
    late->Initialize();
    ads::IAdSdkListener* listener = sdk.Listener;
    OnAnotherThread([listener] { listener->OnSdkInitialized(); });
    // The service goes away between the callback and the frame that would deliver its report, so
    // that frame must publish nothing.
    late.reset();
    EXPECT_EQ(sdk.Listener, nullptr) << "the SDK was let go";
    RunFrames(1);
    EXPECT_TRUE(initDone.Messages.empty());
}

TEST_F(AdServicesTest, TheDailyCountResetsAtTwoInTheMorningUtcAfterTheDay) {
    // A first start: no reset moment yet, so the count is reset at once.
    Stats().AdsWatchedDaily = 3;
    Stats().NextAdsCapRefresh = 0;
    shared.TryResetLastAdsCap();
    EXPECT_EQ(Stats().AdsWatchedDaily, 0);
    const DateTime today = clock.Now().Date();
    // The moment is 02:00 on the following calendar day, not the next 02:00. At 10:00 on the 5th
    // it is 02:00 on the 6th; at 01:00 on the 5th it is also 02:00 on the 6th, 25 hours away.
    const DateTime nextRefresh = today.AddDays(1) + TimeSpan::FromHours(2);
    EXPECT_EQ(Stats().NextAdsCapRefresh, ToUnixTimestamp(nextRefresh));

    Stats().AdsWatchedDaily = 4;
    // Lands one minute before the reset, at 01:59 of the next day.
    clock.Move(nextRefresh - clock.Now() - TimeSpan(1min));
    shared.TryResetLastAdsCap();
    EXPECT_EQ(Stats().AdsWatchedDaily, 4) << "01:59 is not yet due";
    // Moves from 01:59 to 02:01. The new reset moment is counted from this later day, hence
    // exactly one day after the last.
    clock.Move(2min);
    shared.TryResetLastAdsCap();
    EXPECT_EQ(Stats().AdsWatchedDaily, 0) << "02:01 is";
    EXPECT_EQ(Stats().NextAdsCapRefresh, ToUnixTimestamp(nextRefresh.AddDays(1)));
}

TEST_F(AdServicesTest, AShowRequestWithNoAdReadyShowsNothingAndLeavesTheScreenFree) {
    rewarded.ShowRewardedVideo("more_energy", 0, "out_of_energy");
    EXPECT_TRUE(sdk.Shown.empty());
    // Input must not even be blocked for a moment, since no ad callback would follow to free it.
    EXPECT_TRUE(screen.Blocks.empty());
    EXPECT_FALSE(rewarded.InProcess());
    EXPECT_FALSE(rewarded.IsAdTypeAvailable("more_energy"));
    EXPECT_TRUE(log.Contains("show-rewarded-video"));
}

TEST_F(AdServicesTest, AWatchedAdGrantsFiveEnergyOnTheMainThreadAndFreesTheScreen) {
    Player().Currencies->Energy = 10;
    // Sets the status directly, so no load has to be played through first.
    rewarded.SetRewardedAdStatus(AdServiceShared::AdStatus::Ready);
    rewarded.ShowRewardedVideo("more_energy", 0, "out_of_energy");
    EXPECT_EQ(sdk.Shown, std::vector<std::string>{settings.RewardedAdUnitId});
    EXPECT_EQ(screen.Blocks, std::vector<bool>{true});
    EXPECT_TRUE(rewarded.InProcess());
    EXPECT_EQ(shared.WhenWasRewardedAdShown, clock.Now());

    OnAnotherThread([this] { sdk.Rewarded->OnAdReceivedReward(settings.RewardedAdUnitId, "energy", 5); });
    // The callback has already returned, yet the balance is still 10; the frame below adds 5 and
    // makes it 15.
    EXPECT_EQ(Player().Currencies->Energy, 10) << "not granted on the SDK's thread";
    RunFrames(1);
    EXPECT_EQ(Player().Currencies->Energy, 15);
    // The whole history is compared: blocked once when the ad was shown, freed once when the
    // reward was granted.
    EXPECT_EQ(screen.Blocks, (std::vector<bool>{true, false}));
    EXPECT_FALSE(rewarded.InProcess());
    EXPECT_EQ(screen.CoinReleases, 0) << "energy is no coin";
}

TEST_F(AdServicesTest, OnlyMoreEnergyHasARewardOrMayBeWatched) {
    EXPECT_FALSE(AdServiceRewarded::LimitReached("more_energy"));
    // A type with no reward counts as having reached its limit, so it can't be watched.
    EXPECT_TRUE(AdServiceRewarded::LimitReached("more_coins"));
    EXPECT_TRUE(AdServiceRewarded::GetRewards("more_coins").empty());
    const auto rewards = AdServiceRewarded::GetRewards("more_energy");
    ASSERT_EQ(rewards.size(), 1U);
    EXPECT_EQ(rewards.front(), Game::Currency::PlayerCurrency::Energy(5));
}

TEST_F(AdServicesTest, LoadFailuresAreReportedAtMostEveryTwoMinutes) {
    rewarded.SetRewardedAdStatus(AdServiceShared::AdStatus::Checking);
    // Reports one failure from another thread and runs the frame in which the service handles it.
    auto fail = [this] {
        OnAnotherThread([this] {
            sdk.Rewarded->OnAdLoadFailed(settings.RewardedAdUnitId, {.Code = 500, .Name = "Internal"});
        });
        RunFrames(1);
    };
    fail();
    EXPECT_EQ(rewarded.Status(), AdServiceShared::AdStatus::Check);
    clock.Move(30s);
    fail();
    EXPECT_EQ(std::ranges::count(log.Texts(Runtime::LogLevel::Message), std::string("REWARDED_ERROR")), 1)
        << "30 seconds after the first";
    // This is 120 s after the first failure but only 90 s after the second. The second report
    // therefore shows that the interval runs from the last reported failure, not the last failure,
    // and that exactly two minutes is enough.
    clock.Move(90s);
    fail();
    EXPECT_EQ(std::ranges::count(log.Texts(Runtime::LogLevel::Message), std::string("REWARDED_ERROR")), 2);
    // The error line is held back together with the message: three failures, two lines.
    EXPECT_EQ(std::ranges::count(log.Texts(Runtime::LogLevel::Error),
                                 std::string("AdService :: OnFetchError : Internal")),
              2);
}

TEST_F(AdServicesTest, DisposingLetsTheSdkGo) {
    AdServiceInterstitial interstitial;
    interstitial.Initialize();
    interstitial.Dispose();
    rewarded.Dispose();
    shared.Dispose();
    EXPECT_EQ(sdk.Rewarded, nullptr);
    EXPECT_EQ(sdk.Listener, nullptr);
}

} // namespace
} // namespace Game::Outside::Ads

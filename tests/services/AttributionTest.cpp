// The attribution start, test devices and the milestone events mirrored into telemetry.
#include "ServicesTesting.h"
#include "services/analytics/AdjustTelemetry.h"
#include "services/analytics/GameAnalyticsService.h"

#include "core/extensions/DateTimeExtensions.h"

#include <chrono>

namespace Game::Services::Testing {
namespace {

using namespace std::chrono_literals;
using mox::platform::analytics::AttributionConfig;
using mox::platform::analytics::AttributionEnvironment;

class FakeSdk final : public mox::platform::analytics::IAttributionSdk {
public:
    void Start(AttributionConfig config) override { Started.push_back(config.Environment); }
    void TrackEvent(const std::string& token) override { Tokens.push_back(token); }
    std::vector<AttributionEnvironment> Started;
    std::vector<std::string> Tokens;
};

class FixedDeviceId final : public mox::platform::device::IDeviceId {
public:
    std::string GetDeviceId() override {
        if (Fails) throw mox::platform::device::DeviceIdError("unreadable");
        return Id;
    }
    std::string Id;
    bool Fails = false;
};

class AttributionTest : public ServiceTest {
protected:
    explicit AttributionTest(std::vector<Game::Config::Devices> devices = {{"abc123", "tester"}})
        : config(Tables()
                     .Set<Game::Config::AdjustDataTable>(
                         {{"d1_retained", "ios", "tok_d1"}, {"watch_rewarded_5", "ios", "tok_w5"}})
                     .Set<Game::Config::DevicesTable>(std::move(devices))
                     .Build()) {}

    // Can be called repeatedly: each call runs Initialize anew and returns the environment of the
    // latest start. device and settings change after adjust was built, so the service must look at
    // them inside Initialize.
    AttributionEnvironment StartOn(std::string deviceId, bool development = false) {
        device.Id = std::move(deviceId);
        settings.DevelopmentBuild = development;
        adjust.Initialize();
        return sdk.Started.back();
    }
    /// The first play `away` before now.
    void FirstPlayed(TimeSpan away) {
        // Moves the first play into the past and leaves the clock alone, so the day of play
        // changes without waiting.
        Player().Stats->FirstPlayTime = mox::core::extensions::ToUnixTimestamp(clock.Now() - away);
    }

    // Members are built in this order: adjust takes the four before it, and milestones takes
    // adjust and sceneLoaded.
    GameConfigService config;
    FakeSdk sdk;
    FixedDeviceId device;
    AttributionSettings settings{.AppToken = "abcdef123456"};
    AdjustService adjust{config, sdk, device, settings};
    Runtime::MessageBroker<Messages::MainSceneLoaded> sceneLoaded;
    AdjustTelemetry milestones{store, adjust, sceneLoaded, telemetry, clock.Clock};
};

TEST_F(AttributionTest, TestDevicesAndDevelopmentBuildsUseTheSandbox) {
    EXPECT_EQ(StartOn("zzz"), AttributionEnvironment::Production);
    EXPECT_EQ(StartOn("abc123"), AttributionEnvironment::Sandbox);
    EXPECT_TRUE(log.Contains("AdjustService :: Sandbox Activated :: For :: tester"));
    EXPECT_EQ(StartOn("c12"), AttributionEnvironment::Sandbox) << "a row holding the id matches";
    EXPECT_EQ(StartOn("zzz", true), AttributionEnvironment::Sandbox);
}

// The empty string is contained in every row's id, so with substring matching it needs its own
// check, or each device without an id would count as a tester. A failing id lookup ends the same
// way and does not stop the start.
TEST_F(AttributionTest, ADeviceWithoutAnIdIsNoTestDevice) {
    EXPECT_EQ(StartOn(""), AttributionEnvironment::Production);
    device.Fails = true;
    adjust.Initialize();
    EXPECT_EQ(sdk.Started.back(), AttributionEnvironment::Production);
}

class BotRowTest : public AttributionTest {
protected:
    BotRowTest() : AttributionTest({{"abc123", "tester"}, {"CI-Bot-7", "build machines"}}) {}
};

// Neither zzz nor an empty id matches a row, so the sandbox here comes from the bot row alone.
TEST_F(BotRowTest, ABotRowMarksEveryDevice) {
    EXPECT_EQ(StartOn("zzz"), AttributionEnvironment::Sandbox);
    EXPECT_EQ(StartOn(""), AttributionEnvironment::Sandbox);
}

TEST_F(AttributionTest, RetentionGoesOutAtTheSecondStartOfItsDay) {
    milestones.Initialize();
    FirstPlayed(TimeSpan::Zero());
    sceneLoaded.Publish({});
    EXPECT_EQ(milestones.DayOfPlay(), 0);
    EXPECT_TRUE(sdk.Tokens.empty());

    // Days are whole 24-hour spans since the first play: 47 hours is still day 1, and 48 hours
    // begins day 2.
    FirstPlayed(47h);
    EXPECT_EQ(milestones.DayOfPlay(), 1);
    sceneLoaded.Publish({});
    EXPECT_TRUE(sdk.Tokens.empty()) << "the first start of day 1 only counts";
    sceneLoaded.Publish({});
    EXPECT_EQ(sdk.Tokens, std::vector<std::string>{"tok_d1"});
    EXPECT_EQ(Player().AdjustTelemetryHistory->D1Ret, 3);
    // The telemetry entry joins key and token with an underscore.
    EXPECT_NE(PendingTelemetry().find(R"({"KeyAndToken":"d1_retained_tok_d1"})"), std::string::npos);
    sceneLoaded.Publish({});
    EXPECT_EQ(sdk.Tokens.size(), 1u);

    FirstPlayed(48h);
    EXPECT_EQ(milestones.DayOfPlay(), 2);
}

TEST_F(AttributionTest, MilestonesAreSentAtTheirCountsEvenWithoutAToken) {
    // The counter passes 5 and goes on to 6, but the event belongs to the count of 5. With no row
    // the token is empty, so the telemetry entry ends in the underscore and the SDK gets nothing.
    for (int level = 1; level <= 6; ++level)
        milestones.Log(AdjustTelemetryKey::LevelComplete);
    EXPECT_TRUE(sdk.Tokens.empty()) << "level_complete_5 has no row";
    EXPECT_NE(PendingTelemetry().find(R"({"KeyAndToken":"level_complete_5_"})"), std::string::npos);
    EXPECT_EQ(Player().AdjustTelemetryHistory->LevelsCompleted, 6);

    // Views have milestones at 3 and 5 but not at 4; of these only the fifth has a token, so it
    // alone reaches the SDK.
    for (int view = 1; view <= 5; ++view)
        milestones.Log(AdjustTelemetryKey::WatchRewarded);
    EXPECT_EQ(sdk.Tokens, std::vector<std::string>{"tok_w5"});
    EXPECT_NE(PendingTelemetry().find("watch_rewarded_3_"), std::string::npos);
    EXPECT_EQ(PendingTelemetry().find("watch_rewarded_4"), std::string::npos);

    // Neither an unknown key nor a missing history may throw; getting past these calls is the
    // whole check.
    milestones.Log("something_else");
    Player().AdjustTelemetryHistory.reset();
    milestones.Log(AdjustTelemetryKey::LevelComplete);
}

TEST_F(AttributionTest, TheAnalyticsSdkStartsAndCollectsImpressions) {
    mox::platform::analytics::LoggingAnalyticsSdk analytics;
    GameAnalyticsService service(analytics);
    service.Initialize();
    EXPECT_TRUE(log.Contains("Analytics: initialised"));
    EXPECT_TRUE(log.Contains("Analytics: collecting ad impressions"));
}

} // namespace
} // namespace Game::Services::Testing

// The desktop's measurement SDKs write what they are told to the log and nothing else.
#include "platform/analytics/AnalyticsSdk.h"
#include "platform/analytics/AttributionSdk.h"
#include "runtime/Log.h"

#include <gtest/gtest.h>

namespace mox::platform::analytics {
namespace {

TEST(AnalyticsStandIns, LogTheirCalls) {
    // The capture is created before the SDKs so that it covers their first message.
    Runtime::LogCapture log;
    LoggingAttributionSdk attribution;
    // An event sent before Start is not dropped silently: its log line says that it came too
    // early, which sets it apart from the one sent afterwards.
    attribution.TrackEvent("tok_early");
    attribution.Start({.AppToken = "abcdef123456",
                       .Environment = AttributionEnvironment::Production,
                       .SendInBackground = true});
    attribution.TrackEvent("tok_d1");
    EXPECT_TRUE(attribution.IsStarted());
    EXPECT_TRUE(log.Contains("Attribution: event tok_early before the start"));
    EXPECT_TRUE(log.Contains("Attribution: started in production, sending in the background"));
    EXPECT_TRUE(log.Contains("Attribution: event tok_d1"));

    LoggingAnalyticsSdk analytics;
    // The level comes before the attempt, so 7 and 3 read as level 7, attempt 3.
    analytics.ReportLevel(LevelProgress::Complete, 7, 3);
    EXPECT_TRUE(log.Contains("Analytics: level 7 complete, attempt 3"));
}

} // namespace
} // namespace mox::platform::analytics

/*
 * Writes the attribution and analytics calls to the log, one line for each call. The two Name
 * overloads turn enum values into the words of those lines. The only state is the started flag,
 * which Start sets and TrackEvent reads, so an event tracked too early is still logged, with a
 * note that it came before the start.
 */
#include "platform/analytics/AnalyticsSdk.h"
#include "platform/analytics/AttributionSdk.h"
#include "runtime/Log.h"

#include <string>

namespace mox::platform::analytics {

namespace {
const char* Name(AttributionEnvironment environment) {
    return environment == AttributionEnvironment::Sandbox ? "sandbox" : "production";
}
const char* Name(LevelProgress progress) {
    switch (progress) {
    case LevelProgress::Start:
        return "start";
    case LevelProgress::Complete:
        return "complete";
    case LevelProgress::Fail:
        return "fail";
    }
    // Reached only by a value outside the three enumerators, which a cast can produce.
    return "unknown";
}
} // namespace

void LoggingAttributionSdk::Start(AttributionConfig config) {
    _started = true;
    Runtime::Log::Message(std::string("Attribution: started in ") + Name(config.Environment) +
                          (config.SendInBackground ? ", sending in the background" : ""));
}

void LoggingAttributionSdk::TrackEvent(const std::string& token) {
    Runtime::Log::Message("Attribution: event " + token + (_started ? "" : " before the start"));
}

void LoggingAnalyticsSdk::Initialize() { Runtime::Log::Message("Analytics: initialised"); }

void LoggingAnalyticsSdk::CollectAdImpressions() {
    Runtime::Log::Message("Analytics: collecting ad impressions");
}

void LoggingAnalyticsSdk::ReportLevel(LevelProgress progress, std::int32_t level, std::int32_t attempts) {
    // Level 3 started for the second time reads "Analytics: level 3 start, attempt 2".
    Runtime::Log::Message(std::string("Analytics: level ") + std::to_string(level) + " " + Name(progress) +
                          ", attempt " + std::to_string(attempts));
}

} // namespace mox::platform::analytics

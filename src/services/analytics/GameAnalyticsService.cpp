/*
 * Logs the start, initializes the SDK and only then turns on ad impression collection.
 */
#include "services/analytics/GameAnalyticsService.h"

#include "runtime/Log.h"

namespace Game::Services {

void GameAnalyticsService::Initialize() {
    Runtime::Log::Message("GameAnalyticsService :: Initialize");
    _sdk.Initialize();
    _sdk.CollectAdImpressions();
}

} // namespace Game::Services

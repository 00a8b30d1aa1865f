#pragma once
/// Starts the publisher's analytics SDK and lets it collect ad impressions.
#include "platform/analytics/AnalyticsSdk.h"
#include "runtime/Container.h"

namespace Game::Services {

class GameAnalyticsService final : public Runtime::IInitializable {
public:
    explicit GameAnalyticsService(mox::platform::analytics::IAnalyticsSdk& sdk) : _sdk(sdk) {}

    void Initialize() override;

private:
    mox::platform::analytics::IAnalyticsSdk& _sdk;
};

} // namespace Game::Services

#pragma once
/// The publisher's analytics SDK: initialised once, it may collect the ad network's impressions
/// and hears campaign level starts and ends. On the desktop the stand-in writes to the log.
#include <cstdint>

namespace mox::platform::analytics {

enum class LevelProgress {
    Start,
    Complete,
    Fail
};

class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;
    virtual void Initialize() = 0;
    /// From now on the SDK also records the ad network's impressions.
    virtual void CollectAdImpressions() = 0;
    /// A campaign level's progress, by the level's number, with the attempts at it so far (the
    /// current one included).
    virtual void ReportLevel(LevelProgress progress, std::int32_t level, std::int32_t attempts) = 0;
};

/// The desktop's analytics SDK: logs what it is told.
class LoggingAnalyticsSdk final : public IAnalyticsSdk {
public:
    void Initialize() override;
    void CollectAdImpressions() override;
    void ReportLevel(LevelProgress progress, std::int32_t level, std::int32_t attempts) override;
};

} // namespace mox::platform::analytics

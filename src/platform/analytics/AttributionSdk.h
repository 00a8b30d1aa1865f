#pragma once
/// The attribution SDK, which measures where players come from and which milestones they reach.
/// The game starts it once and tracks events by their SDK token. On the desktop nothing is
/// measured: the stand-in writes what it is asked to the log.
#include <functional>
#include <string>

namespace mox::platform::analytics {

enum class AttributionEnvironment {
    Sandbox,
    Production
};

enum class AttributionLogLevel {
    Verbose,
    Debug,
    Info,
    Warn,
    Error
};

struct AttributionConfig {
    /// The app's token: 12 lower-case letters and digits.
    std::string AppToken;
    AttributionEnvironment Environment = AttributionEnvironment::Sandbox;
    AttributionLogLevel LogLevel = AttributionLogLevel::Info;
    bool SendInBackground = false;
    /// Called when the SDK learns a new attribution.
    std::function<void()> AttributionChanged;
};

class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;
    virtual void Start(AttributionConfig config) = 0;
    /// One event, without revenue or parameters.
    virtual void TrackEvent(const std::string& token) = 0;
};

/// The desktop's attribution SDK: logs the start and every event.
class LoggingAttributionSdk final : public IAttributionSdk {
public:
    void Start(AttributionConfig config) override;
    void TrackEvent(const std::string& token) override;

    [[nodiscard]] bool IsStarted() const { return _started; }

private:
    bool _started = false;
};

} // namespace mox::platform::analytics

#pragma once
/// The device's local notifications: channels, notifications scheduled for a moment, and
/// cancelling all of them. Main thread only.
///
/// The desktop has no notification tray that outlives the game: LoggedNotifications keeps the
/// schedule in memory, logs every change and shows nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "core/DateTime.h"

namespace mox::platform::notifications {

enum class Importance : std::uint8_t {
    Low,
    Default,
    High
};

struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    Importance Level = Importance::Default;
};

struct LocalNotification {
    std::string Title;
    std::string Body;
    /// UTC.
    mox::core::DateTime FireTime;
};

class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void Send(const LocalNotification& notification, const std::string& channelId) = 0;
    /// Every scheduled notification of the game, on every channel.
    virtual void CancelAll() = 0;
};

class LoggedNotifications final : public ILocalNotifications {
public:
    struct Scheduled {
        std::string ChannelId;
        LocalNotification Notification;
    };

    void RegisterChannel(const NotificationChannel& channel) override;
    /// A notification to a channel never registered is dropped (and logged), as the device would.
    void Send(const LocalNotification& notification, const std::string& channelId) override;
    void CancelAll() override;

    [[nodiscard]] const std::vector<NotificationChannel>& Channels() const noexcept { return _channels; }
    [[nodiscard]] const std::vector<Scheduled>& Schedule() const noexcept { return _schedule; }

private:
    std::vector<NotificationChannel> _channels;
    std::vector<Scheduled> _schedule;
};

} // namespace mox::platform::notifications

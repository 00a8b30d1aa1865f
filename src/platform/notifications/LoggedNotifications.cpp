/*
 * Records local notifications in memory and in the log. A channel has to be registered before a
 * notification is sent on it, because sending looks the id up among the registered channels and
 * drops the notification when it is absent. Cancelling empties the schedule and leaves the
 * channels registered.
 */
#include "platform/notifications/LocalNotifications.h"

#include <algorithm>

#include "runtime/Log.h"

namespace mox::platform::notifications {

void LoggedNotifications::RegisterChannel(const NotificationChannel& channel) {
    auto same = std::ranges::find(_channels, channel.Id, &NotificationChannel::Id);
    // Replacing in place keeps one entry per id, so registering an id twice updates its channel.
    if (same != _channels.end())
        *same = channel;
    else
        _channels.push_back(channel);
    Runtime::Log::Message("Notifications: channel " + channel.Id + " (" + channel.Name + ")");
}

void LoggedNotifications::Send(const LocalNotification& notification, const std::string& channelId) {
    if (std::ranges::find(_channels, channelId, &NotificationChannel::Id) == _channels.end()) {
        Runtime::Log::Warning("Notifications: no channel " + channelId + "; \"" + notification.Body +
                              "\" is dropped");
        return;
    }
    _schedule.push_back({channelId, notification});
    Runtime::Log::Message("Notifications: at " + notification.FireTime.ToString() + " \"" +
                          notification.Title + "\": " + notification.Body);
}

void LoggedNotifications::CancelAll() {
    if (!_schedule.empty())
        Runtime::Log::Message("Notifications: " + std::to_string(_schedule.size()) + " cancelled");
    _schedule.clear();
}

} // namespace mox::platform::notifications

/*
 * Turns the pause message into a fresh schedule of local notifications. Initialize subscribes to
 * the message and registers the channel that every notification is sent to. On a pause the old
 * schedule is cancelled, then the safe, energy and reminder notifications are built as delays from
 * now. All of them pass through SetNotification, which turns the delay into a fire time.
 */
#include "outside/notifications/NotificationService.h"

namespace Game::Outside::Notifications {

using mox::core::TimeSpan;
namespace device = mox::platform::notifications;

NotificationService::NotificationService(
    Runtime::ISubscriber<Game::Services::Utility::ApplicationFlow::Pause>& pauseSubscriber,
    Game::Services::UpdateEnergyService& updateEnergyService,
    Game::Services::IdleSafeService& idleSafeService, ServerTime& serverTime, Runtime::IRandom& random,
    device::ILocalNotifications& device)
    : _pauseSubscriber(pauseSubscriber),
      _updateEnergyService(updateEnergyService),
      _idleSafeService(idleSafeService),
      _serverTime(serverTime),
      _random(random),
      _device(device) {}

void NotificationService::Initialize() {
    _pause = _pauseSubscriber.Subscribe(
        [this](const Game::Services::Utility::ApplicationFlow::Pause& pause) { OnPause(pause.State); });
    _device.RegisterChannel({.Id = std::string(ChannelId),
                             .Name = std::string(ChannelName),
                             .Description = "",
                             .Level = device::Importance::Default});
}

void NotificationService::OnPause(bool state) {
    if (state) SetAllLocalNotifications();
}

void NotificationService::SetAllLocalNotifications() {
    // Has to come first: it cancels everything, so later it would wipe the new set, and without it
    // each pause would add another set.
    ClearAllNotifications();
    SetIdleCoinsFullNotification();
    SetNotification(EnergyFullNotification());
    SetGenericNotifications();
}

void NotificationService::ClearAllNotifications() { _device.CancelAll(); }

void NotificationService::SetIdleCoinsFullNotification() {
    const TimeSpan left = _idleSafeService.GetTimeLeftTillFull();
    // A safe that is already full has no time left and gets no notification, unlike the energy
    // store, which gets one either way.
    if (left > TimeSpan::Zero()) SetNotification({std::string(Title), std::string(SafeFullText), left});
}

NotificationService::GameNotification NotificationService::EnergyFullNotification() const {
    // With nothing to refill there is no moment of filling to wait for, so a fixed delay and a
    // different text are used.
    if (_updateEnergyService.NeedEnergy() <= 0)
        return {std::string(Title), std::string(EnergyAlreadyFullText),
                TimeSpan::FromMinutes(EnergyAlreadyFullMinutes)};
    return {std::string(Title), std::string(EnergyFullText),
            TimeSpan::FromSeconds(static_cast<double>(_updateEnergyService.SecondsToFull()))};
}

void NotificationService::SetNotification(const GameNotification& notification) {
    _device.Send({.Title = notification.Title,
                  .Body = notification.Subtitle,
                  .FireTime = _serverTime.Now() + notification.NotificationTime},
                 std::string(ChannelId));
}

void NotificationService::SetGenericNotifications() {
    for (const std::int64_t delay : GenericDelaySeconds) {
        // Each delay draws its text independently, so the same text can appear more than once in a
        // set.
        const auto pick =
            static_cast<std::size_t>(_random.NextInt(static_cast<std::int32_t>(GenericTexts.size())));
        // The remainder keeps the index inside the table whatever number was drawn.
        SetNotification({std::string(Title), std::string(GenericTexts.at(pick % GenericTexts.size())),
                         TimeSpan::FromSeconds(static_cast<double>(delay))});
    }
}

} // namespace Game::Outside::Notifications

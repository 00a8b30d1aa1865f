#pragma once
/// Each time the game goes to the background, replaces every scheduled notification of the game
/// with a fresh set: the idle-coin safe full, the energy store ("ammo") full, and six reminders
/// over the next two days. All go to one channel, registered when the service starts. Coming
/// back cancels nothing.
#include <array>
#include <string>
#include <string_view>

#include "core/TimeSpan.h"
#include "online/clock/ServerTime.h"
#include "online/shared/ApplicationFlow.h"
#include "platform/notifications/LocalNotifications.h"
#include "runtime/Container.h"
#include "runtime/MessageBroker.h"
#include "runtime/Random.h"
#include "services/energy/UpdateEnergyService.h"
#include "services/idle/IdleSafeService.h"

namespace Game::Outside::Notifications {

class NotificationService final : public Runtime::IInitializable {
public:
    struct GameNotification {
        std::string Title;
        /// The notification's body.
        std::string Subtitle;
        /// From now.
        mox::core::TimeSpan NotificationTime;
    };

    static constexpr std::string_view ChannelId = "general_notification";
    static constexpr std::string_view ChannelName = "General notifications";
    static constexpr std::string_view Title = "Varnox";
    static constexpr std::string_view SafeFullText = "Safe is full, collect now!💰";
    static constexpr std::string_view EnergyAlreadyFullText =
        "Ammo storage full, send your army to the next battle!🧨";
    static constexpr std::string_view EnergyFullText = "Ammo storage full.🔷";
    /// How long after leaving a full store the player is reminded of it.
    static constexpr double EnergyAlreadyFullMinutes = 30;
    static constexpr std::array<std::string_view, 6> GenericTexts{
        "📮General, we need you for the battle.",
        "📍There is a war raging and we need you!‼️",
        "Ready for a battle? 💪 Come and play Varnox!🎖",
        "☎️: Your troops are waiting for your orders!",
        "It's time to win back some lands.🗺 Play now!",
        "Ok, coffee break is over, come back and win some battles. ☕❌💣"};
    /// 2, 8, 16, 24, 36 and 48 hours.
    static constexpr std::array<std::int64_t, 6> GenericDelaySeconds{7200,  28800,  57600,
                                                                     86400, 129600, 172800};

    NotificationService(
        Runtime::ISubscriber<Game::Services::Utility::ApplicationFlow::Pause>& pauseSubscriber,
        Game::Services::UpdateEnergyService& updateEnergyService,
        Game::Services::IdleSafeService& idleSafeService, ServerTime& serverTime, Runtime::IRandom& random,
        mox::platform::notifications::ILocalNotifications& device);

    void Initialize() override;
    void OnPause(bool state);
    void SetAllLocalNotifications();
    void ClearAllNotifications();
    void SetIdleCoinsFullNotification();
    [[nodiscard]] GameNotification EnergyFullNotification() const;
    void SetNotification(const GameNotification& notification);
    void SetGenericNotifications();

private:
    Runtime::ISubscriber<Game::Services::Utility::ApplicationFlow::Pause>& _pauseSubscriber;
    Game::Services::UpdateEnergyService& _updateEnergyService;
    Game::Services::IdleSafeService& _idleSafeService;
    ServerTime& _serverTime;
    Runtime::IRandom& _random;
    mox::platform::notifications::ILocalNotifications& _device;
    Runtime::Subscription _pause;
};

} // namespace Game::Outside::Notifications

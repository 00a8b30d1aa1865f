#pragma once
/// The footer's notification bubbles: one per section tab (shop, base, home, troops) and the troops
/// tab's upgrade bubble, saved in PlayerData::FooterNotificationData so they outlive a restart.
/// This service is their only writer; each real change is announced for the footer.
#include "playerdata/PlayerDataStore.h"
#include "runtime/MessageBroker.h"
#include "services/config/GameConfigService.h"
#include "services/messages/MenuMessages.h"
#include "services/wallet/PlayerCurrencyService.h"

namespace Game::Services {

using Game::Services::Menu::SectionType;

/// The bubble of a section changed. Aliased as NotificationBubbleService.NotificationBubbleStatusChange.
struct NotificationBubbleStatusChange {
    SectionType Section = SectionType::None;
};

class NotificationBubbleService final {
public:
    NotificationBubbleService(Game::Services::PlayerData::PlayerDataStore& store,
                              GameConfigService& gameConfig, PlayerCurrencyService& wallet,
                              Runtime::IPublisher<NotificationBubbleStatusChange>& publisher);

    /// Sets a section's bubble, announcing it when it changes; sections without a bubble are ignored.
    void SetNotificationBubble(SectionType section, bool active);
    [[nodiscard]] bool GetNotificationBubble(SectionType section) const;
    /// The troops tab's upgrade bubble; a change is announced as a change of Troops.
    void SetTroopUpgradeNotificationBubble(bool active);
    [[nodiscard]] bool GetTroopUpgradeNotificationBubble(SectionType section) const;

    /// True when some owned troop or general has a next upgrade level the coins at hand pay for.
    [[nodiscard]] bool AnyUpgradesAvailable() const;

private:
    bool* Flag(SectionType section) const;

    Game::Services::PlayerData::PlayerDataStore& _store;
    GameConfigService& _gameConfig;
    PlayerCurrencyService& _wallet;
    Runtime::IPublisher<NotificationBubbleStatusChange>& _publisher;
};

} // namespace Game::Services

/*
 * Keeps the footer's bubble flags in the live record and publishes a section when one of its flags
 * really changes. Flag maps a section to its bool for both the section setter and getter; the
 * troops upgrade bubble has its own flag and its own pair of methods, but is announced under the
 * same Troops section. AnyUpgradesAvailable only computes an answer from units, config and coins;
 * it sets no bubble.
 */
#include "services/notifications/NotificationBubbleService.h"

#include <algorithm>
#include <limits>

namespace Game::Services {

using UnitType = Shared::Entities::Game::UnitType;
using OwnedUnit = Shared::Entities::PlayerData::UnitData;

NotificationBubbleService::NotificationBubbleService(
    Game::Services::PlayerData::PlayerDataStore& store, GameConfigService& gameConfig,
    PlayerCurrencyService& wallet, Runtime::IPublisher<NotificationBubbleStatusChange>& publisher)
    : _store(store), _gameConfig(gameConfig), _wallet(wallet), _publisher(publisher) {}

// Returns a pointer into the live record, meant for use at once, or null without a record or for
// None. It creates the flags when they are absent, so even GetNotificationBubble can add them to
// the record, despite being const.
bool* NotificationBubbleService::Flag(SectionType section) const {
    const auto& record = _store.PlayerData();
    if (!record) return nullptr;
    if (!record->FooterNotificationData) record->FooterNotificationData.emplace();
    auto& flags = *record->FooterNotificationData;
    switch (section) {
    case SectionType::Shop:
        return &flags.ShopNotification;
    case SectionType::Base:
        return &flags.BaseNotification;
    // The home tab's flag is stored under the name BattleNotification.
    case SectionType::Home:
        return &flags.BattleNotification;
    case SectionType::Troops:
        return &flags.TroopsNotification;
    case SectionType::None:
        break;
    }
    return nullptr;
}

void NotificationBubbleService::SetNotificationBubble(SectionType section, bool active) {
    bool* flag = Flag(section);
    // Setting the value a flag already has publishes nothing, so callers may repeat themselves
    // freely.
    if (!flag || *flag == active) return;
    *flag = active;
    _publisher.Publish({section});
}

bool NotificationBubbleService::GetNotificationBubble(SectionType section) const {
    const bool* flag = Flag(section);
    return flag && *flag;
}

void NotificationBubbleService::SetTroopUpgradeNotificationBubble(bool active) {
    const auto& record = _store.PlayerData();
    if (!record) return;
    if (!record->FooterNotificationData) record->FooterNotificationData.emplace();
    bool& flag = record->FooterNotificationData->TroopsUpgradeNotification;
    if (flag == active) return;
    flag = active;
    _publisher.Publish({SectionType::Troops});
}

bool NotificationBubbleService::GetTroopUpgradeNotificationBubble(SectionType section) const {
    const auto& record = _store.PlayerData();
    // Unlike Flag, this creates nothing: absent flags read as false, as does every section but
    // Troops.
    return section == SectionType::Troops && record && record->FooterNotificationData &&
           record->FooterNotificationData->TroopsUpgradeNotification;
}

bool NotificationBubbleService::AnyUpgradesAvailable() const {
    const auto& record = _store.PlayerData();
    if (!record || !record->Units) return false;
    const auto& upgrades = _gameConfig.Database().Get<Game::Config::UnitUpgradeConfigTable>();
    const std::int64_t coins = _wallet.GetCount(CurrencyType::Coins);
    // Each unit is weighed against the full balance on its own, so true promises one affordable
    // upgrade, not several together.
    return std::ranges::any_of(*record->Units, [&](const OwnedUnit& unit) {
        if (unit.Type != UnitType::Troop && unit.Type != UnitType::General) return false;
        // Adding 1 to the largest level would overflow.
        if (unit.Upgrade == std::numeric_limits<std::int32_t>::max()) return false;
        // A unit at upgrade 3 needs the row for 4; at its last level there is no such row and it
        // does not count.
        const auto* next = upgrades.TryFindByTypeAndIdAndUpgrade({unit.Type, unit.Id, unit.Upgrade + 1});
        return next && next->Cost <= coins;
    });
}

} // namespace Game::Services

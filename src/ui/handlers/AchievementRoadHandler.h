#pragma once
/// The rules of the achievement road: a ladder of reward tiers keyed to the player's cups. A tier
/// is reached when the cups meet its goal and is claimed once; a claim pays the reward, records
/// the tier, shows the reward window, marks the tier on the road, announces AchievementClaimed and
/// records "achievement_claimed". It also answers whether a claim is waiting (the base screen's
/// road button and the footer's bubble) and keeps the cups value last shown on the road.
///
/// A main-scene singleton; the claims live in the player record, the handler keeps no state.
#include <cstdint>
#include <vector>

#include "playerdata/PlayerDataStore.h"
#include "runtime/MessageBroker.h"
#include "runtime/Task.h"
#include "ui/framework/atlas/AssetReferenceAddress.h"
#include "ui/screens/base/AchievementRoadTypes.h"
#include "values/Currency.h"

namespace Game::Services {
class IPopupCommandListener;
class PlayerCurrencyService;
class GameConfigService;
} // namespace Game::Services
namespace Game::Services::Telemetry {
class Telemetry;
}
namespace Game::UI::Windows {
class UiRoot;
}

namespace Game::UI::Handlers {

class AchievementRoadHandler final {
public:
    using AchievementClaimed = Windows::AchievementRoad::AchievementClaimed;
    using TierData = Windows::AchievementRoad::TierData;
    using TierState = Windows::AchievementRoad::TierState;

    static constexpr std::string_view RewardAtlas = "shop_currency";

    AchievementRoadHandler(Windows::UiRoot& uiRoot, Services::PlayerData::PlayerDataStore& playerDataStore,
                           Services::PlayerCurrencyService& playerCurrencyService,
                           Services::GameConfigService& gameConfigService,
                           Runtime::IPublisher<AchievementClaimed>& claimedPublisher,
                           Services::IPopupCommandListener& popupCommandListener,
                           Services::Telemetry::Telemetry& telemetry);
    AchievementRoadHandler(const AchievementRoadHandler&) = delete;
    AchievementRoadHandler& operator=(const AchievementRoadHandler&) = delete;

    /// True when the tier is among the record's claims.
    [[nodiscard]] bool IsTierClaimed(std::int32_t id) const;

    /// Pays the tier's reward and records the claim, then opens the reward window and marks the
    /// tier on the road (both launched, not awaited), announces the claim and records it. A tier
    /// already claimed or not in the table is left alone. The cups are not checked here: the road
    /// offers a claim only for a reached tier.
    void ClaimTier(std::int32_t id);

    /// Fills the reward window with the reward and shows it.
    Runtime::Task<> OpenRewardClaim(Game::Currency::PlayerCurrency reward);
    /// Shows the tier as claimed on the road window.
    Runtime::Task<> SetTierClaimed(std::int32_t id);

    /// Every tier, highest first; `previous` is the goal under the lowest tier.
    [[nodiscard]] std::vector<TierData> GetTierList(std::int32_t previous, std::int64_t currentCups) const;

    /// True when a reached tier waits to be claimed at the player's cups.
    [[nodiscard]] bool ClaimAvailable() const;

    /// The cups value last shown on the road.
    [[nodiscard]] std::int64_t GetLastSeenProgress() const;
    void SetLastSeenProgress(std::int64_t progress);

    /// The reward's picture in the "shop_currency" atlas; an empty sprite name for a type that has
    /// none (cups, units, none).
    [[nodiscard]] static Atlas::AssetReferenceAddress GetRewardVisual(Game::Currency::CurrencyType type);

private:
    Windows::UiRoot& _uiRoot;
    Services::PlayerData::PlayerDataStore& _playerDataStore;
    Services::PlayerCurrencyService& _playerCurrencyService;
    Services::GameConfigService& _gameConfigService;
    Runtime::IPublisher<AchievementClaimed>& _claimedPublisher;
    Services::IPopupCommandListener& _popupCommandListener;
    Services::Telemetry::Telemetry& _telemetry;
};

} // namespace Game::UI::Handlers

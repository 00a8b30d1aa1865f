/*
 * Turns the tier table, the player's cups and the claims in the player record into the state of
 * the achievement road, and carries out a claim. The claim list in the record is the one source
 * for what is claimed: claiming appends to it, and both the tier list and the waiting-claim check
 * read it back. A claim changes the wallet and the record first, then launches the window work and
 * sends out the news, so that whoever reacts finds the tier already recorded.
 */
#include "ui/handlers/AchievementRoadHandler.h"

#include <algorithm>

#include "config/ConfigTables.h"
#include "online/telemetry/Telemetry.h"
#include "online/telemetry/TelemetryKey.h"
#include "services/config/GameConfigService.h"
#include "services/wallet/PlayerCurrencyService.h"
#include "ui/flows/IPopupCommandListener.h"
#include "ui/screens/UiRoot.h"

namespace Game::UI::Handlers {

using Currency::CurrencyType;
using Currency::PlayerCurrency;
using Services::Telemetry::TelemetryKey;

AchievementRoadHandler::AchievementRoadHandler(Windows::UiRoot& uiRoot,
                                               Services::PlayerData::PlayerDataStore& playerDataStore,
                                               Services::PlayerCurrencyService& playerCurrencyService,
                                               Services::GameConfigService& gameConfigService,
                                               Runtime::IPublisher<AchievementClaimed>& claimedPublisher,
                                               Services::IPopupCommandListener& popupCommandListener,
                                               Services::Telemetry::Telemetry& telemetry)
    : _uiRoot(uiRoot),
      _playerDataStore(playerDataStore),
      _playerCurrencyService(playerCurrencyService),
      _gameConfigService(gameConfigService),
      _claimedPublisher(claimedPublisher),
      _popupCommandListener(popupCommandListener),
      _telemetry(telemetry) {}

bool AchievementRoadHandler::IsTierClaimed(std::int32_t id) const {
    const auto& record = _playerDataStore.PlayerData();
    // The record, its achievement part and the claim list can each be absent, and each absence
    // reads as not claimed.
    if (!record || !record->AchievementData || !record->AchievementData->ClaimedTiers) return false;
    const auto& claimed = *record->AchievementData->ClaimedTiers;
    return std::find(claimed.begin(), claimed.end(), id) != claimed.end();
}

void AchievementRoadHandler::ClaimTier(std::int32_t id) {
    const auto& record = _playerDataStore.PlayerData();
    // The record is tested separately because IsTierClaimed also answers false without one, and
    // the claim below needs somewhere to be written.
    if (!record || IsTierClaimed(id)) return;
    const auto* row = _gameConfigService.Database().Get<Config::AchievementTierConfigTable>().TryFindById(id);
    if (!row) return;

    const PlayerCurrency reward{row->Reward, row->RewardCount};
    // A reward the wallet refuses still counts as claimed: the tier pays once, whatever it pays.
    (void)_playerCurrencyService.TryDeposit(row->Reward, row->RewardCount,
                                            Currency::CurrencyOperationContext::AchievementRoadClaim(id));
    // Both optional parts are created on the first claim: claiming tier 3 on a fresh record leaves
    // the list holding just 3.
    if (!record->AchievementData) record->AchievementData.emplace();
    auto& claimed = record->AchievementData->ClaimedTiers;
    if (!claimed) claimed.emplace();
    claimed->push_back(id);

    // Neither task is awaited, so a window that is still loading delays neither the other window
    // nor the announcement. The reward is passed by value because the task may outlive this call.
    Runtime::Forget(OpenRewardClaim(reward));
    Runtime::Forget(SetTierClaimed(id));
    _claimedPublisher.Publish(AchievementClaimed{.Id = id});
    _telemetry.Enqueue(TelemetryKey::AchievementClaimed,
                       TelemetryKey::AchievementClaimedEvent{.Id = id, .Reward = reward});
}

Runtime::Task<> AchievementRoadHandler::OpenRewardClaim(PlayerCurrency reward) {
    Engine::Ref<Windows::RewardWindow> window = co_await _uiRoot.RewardWindow.GetAsync();
    // Without a window only the display is lost; the reward was handled before this task began.
    if (!window) co_return;
    // A loaded window gets its services when it is first shown, so it is shown before it is filled.
    _popupCommandListener.OpenPopup(window);
    window->SetUp(reward);
}

Runtime::Task<> AchievementRoadHandler::SetTierClaimed(std::int32_t id) {
    Engine::Ref<Windows::AchievementRoad::AchievementRoadWindow> road =
        co_await _uiRoot.AchievementRoad.GetAsync();
    if (road) road->SetTierClaimed(id);
}

std::vector<AchievementRoadHandler::TierData>
AchievementRoadHandler::GetTierList(std::int32_t previous, std::int64_t currentCups) const {
    std::vector<TierData> tiers;
    for (const auto& row : _gameConfigService.Database().Get<Config::AchievementTierConfigTable>().All()) {
        TierState state = TierState::None;
        // Claims are looked up only for reached tiers; a tier above the current cups stays None
        // even if its id is in the list.
        if (currentCups >= row.Goal) state = IsTierClaimed(row.Id) ? TierState::Claimed : TierState::Claim;
        tiers.push_back(TierData{.Id = row.Id,
                                 .TierAmount = row.Goal,
                                 .MinAmount = previous,
                                 .State = state,
                                 .Reward = PlayerCurrency{row.Reward, row.RewardCount},
                                 .Next = previous <= currentCups && row.Goal >= currentCups});
        // Each tier's lower bound is the goal of the row before it, so the bounds follow the
        // table's row order and the reversal has to wait until the loop is done.
        previous = row.Goal;
    }
    // The road lists its highest tier first.
    std::reverse(tiers.begin(), tiers.end());
    return tiers;
}

bool AchievementRoadHandler::ClaimAvailable() const {
    // The starting 0 affects just the lower bound and the Next flag of the first tier, neither of
    // which the test below reads.
    const auto tiers = GetTierList(0, _playerCurrencyService.GetCount(CurrencyType::Cups));
    return std::any_of(tiers.begin(), tiers.end(),
                       [](const TierData& tier) { return tier.State == TierState::Claim; });
}

std::int64_t AchievementRoadHandler::GetLastSeenProgress() const {
    const auto& record = _playerDataStore.PlayerData();
    // A player without a record or achievement part gets 0, the same answer as a stored 0.
    return record && record->AchievementData ? record->AchievementData->LastSeenProgress : 0;
}

void AchievementRoadHandler::SetLastSeenProgress(std::int64_t progress) {
    const auto& record = _playerDataStore.PlayerData();
    // Without a record the value is dropped; otherwise the achievement part is created on demand,
    // with its claim list left as it is.
    if (!record) return;
    if (!record->AchievementData) record->AchievementData.emplace();
    record->AchievementData->LastSeenProgress = progress;
}

Atlas::AssetReferenceAddress AchievementRoadHandler::GetRewardVisual(CurrencyType type) {
    std::string_view suffix;
    switch (type) {
    case CurrencyType::Coins:
    case CurrencyType::Gems:
    case CurrencyType::Energy:
        suffix = "_2";
        break;
    case CurrencyType::SummonRegular:
    case CurrencyType::SummonSpecial:
        suffix = "_1";
        break;
    default:
        // Returns before the name is put together, so these types get an empty sprite name and not
        // a bare address without a suffix.
        return {std::string(RewardAtlas), ""};
    }
    return {std::string(RewardAtlas), std::string(Currency::CurrencyAddress(type)) + std::string(suffix)};
}

} // namespace Game::UI::Handlers

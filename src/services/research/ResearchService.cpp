/*
 * Reads research rows by exact level and derives from them the next cost, the base levels open in
 * battle and the rows the popup compares. Upgrade is the one method that changes the research
 * level, and it does so only after the wallet has given up the coins. The tutorial is moved on
 * both when the popup opens and when a level is bought.
 */
#include "services/research/ResearchService.h"

namespace Game::Services {

using Game::Services::Telemetry::TelemetryKey;

ResearchService::ResearchService(Game::Services::PlayerData::PlayerDataStore& store,
                                 GameConfigService& gameConfig, PlayerCurrencyService& wallet,
                                 TutorialService& tutorial, Game::Services::Telemetry::Telemetry& telemetry,
                                 IResearchPopupView& popup)
    : _store(store),
      _gameConfig(gameConfig),
      _wallet(wallet),
      _tutorial(tutorial),
      _telemetry(telemetry),
      _popup(popup) {}

const Game::Config::ResearchUpgradeConfig* ResearchService::GetResearchConfig(std::int32_t level) const {
    return _gameConfig.Database().Get<Game::Config::ResearchUpgradeConfigTable>().TryFindByLevel(level);
}

std::int32_t ResearchService::GetUpgradeCost(std::int32_t currentLevel) const {
    // The largest level has no successor, and adding 1 would overflow. CanUpgrade relies on −1
    // meaning that there is no next level.
    if (currentLevel == std::numeric_limits<std::int32_t>::max()) return -1;
    const auto* next = GetResearchConfig(currentLevel + 1);
    return next ? next->Cost : -1;
}

bool ResearchService::Upgrade() {
    const auto& record = _store.PlayerData();
    if (!record || record->ResearchLevel == std::numeric_limits<std::int32_t>::max()) return false;
    // Looked up before the withdrawal, so no coins are taken for a level that does not exist.
    const auto* next = GetResearchConfig(record->ResearchLevel + 1);
    if (!next) return false;
    if (!_wallet.TryWithdraw(
            {CurrencyOperationContext::UpgradeResearch(), PlayerCurrency::Coins(next->Cost)}))
        return false;
    record->ResearchLevel += 1;
    // Queued after the increment, so UpgradedTo is the level just reached.
    _telemetry.Enqueue(
        TelemetryKey::FusionUpgrade,
        TelemetryKey::FusionUpgradeEvent{.UpgradedTo = record->ResearchLevel, .Cost = next->Cost});
    _tutorial.ProceedToNextStep(Tutorials::FusionUpgrade);
    return true;
}

std::int32_t ResearchService::GetBaseInitialLevel() const {
    const auto& record = _store.PlayerData();
    const auto* row = record ? GetResearchConfig(record->ResearchLevel) : nullptr;
    return row ? row->UpgradeMin : 0;
}

std::int32_t ResearchService::GetBaseMaxLevel() const {
    const auto& record = _store.PlayerData();
    const auto* row = record ? GetResearchConfig(record->ResearchLevel) : nullptr;
    if (!row) return Unlimited;
    // A row with UpgradeMin 4 and Upgrades 3 starts battles at 4 and ends at 7. The 64-bit sum is
    // held between 0 and Unlimited.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{row->UpgradeMin} + row->Upgrades, 0, Unlimited));
}

const Game::Config::BaseUpgradeConfig* ResearchService::TopOfWindow(std::int32_t researchLevel) const {
    const auto* row = GetResearchConfig(researchLevel);
    if (!row) return nullptr;
    const std::int64_t top = std::int64_t{row->UpgradeMin} + row->Upgrades;
    // A top outside the 32-bit range gives no row here, where GetBaseMaxLevel clamps instead; the
    // cast below needs a value that fits.
    if (top < std::numeric_limits<std::int32_t>::min() || top > std::numeric_limits<std::int32_t>::max())
        return nullptr;
    return _gameConfig.Database().Get<Game::Config::BaseUpgradeConfigTable>().TryFindByLevel(
        static_cast<std::int32_t>(top));
}

EnergyBaseConfigs ResearchService::GetEnergyBaseConfigs(std::int32_t currentLevel) const {
    // Current and Next are each null when their research row or base row is missing, as Next is at
    // the last research level.
    EnergyBaseConfigs configs{.Current = TopOfWindow(currentLevel)};
    if (currentLevel != std::numeric_limits<std::int32_t>::max())
        configs.Next = TopOfWindow(currentLevel + 1);
    return configs;
}

Runtime::Task<> ResearchService::OpenResearchPopup() {
    // The popup must be loaded before SetUpAndOpen can fill it, and the tutorial moves on only
    // once loading has finished.
    co_await _popup.Obtain();
    _tutorial.ProceedToNextStep(Tutorials::FusionUpgrade);
    _popup.SetUpAndOpen();
}

} // namespace Game::Services

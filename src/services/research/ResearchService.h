#pragma once
/// Research (called fusion in telemetry and tutorial names) is a player level bought with coins at
/// the base screen's research house. Each research level opens a window of base upgrade levels
/// for battles: the player's base starts at the window's lowest level and can be upgraded up to
/// its highest. The research level lives in PlayerData::ResearchLevel; rows are found by exact level.
#include "online/telemetry/Telemetry.h"
#include "runtime/Container.h"
#include "runtime/Task.h"
#include "services/config/GameConfigService.h"
#include "services/tutorial/TutorialService.h"
#include "services/wallet/PlayerCurrencyService.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Game::Services {

/// The research popup of the base screen, as the research service drives it.
class IResearchPopupView {
public:
    virtual ~IResearchPopupView() = default;
    /// Loads the popup window on first use.
    virtual Runtime::Task<> Obtain() = 0;
    /// Fills the obtained popup with the current research and opens it through the popup presenter.
    virtual void SetUpAndOpen() = 0;
};

/// The base-upgrade rows the research popup compares: the top of the current window and of the next.
struct EnergyBaseConfigs {
    const Game::Config::BaseUpgradeConfig* Current = nullptr;
    const Game::Config::BaseUpgradeConfig* Next = nullptr;
};

class ResearchService final : public Runtime::IInitializable {
public:
    /// The top of the window when the current research level has no row: no limit.
    static constexpr std::int32_t Unlimited = std::numeric_limits<std::int32_t>::max();

    ResearchService(Game::Services::PlayerData::PlayerDataStore& store, GameConfigService& gameConfig,
                    PlayerCurrencyService& wallet, TutorialService& tutorial,
                    Game::Services::Telemetry::Telemetry& telemetry, IResearchPopupView& popup);

    void Initialize() override {}

    /// The coins that research level `currentLevel` + 1 costs; −1 when there is none.
    [[nodiscard]] std::int32_t GetUpgradeCost(std::int32_t currentLevel) const;
    [[nodiscard]] bool CanUpgrade(std::int32_t currentLevel) const {
        return GetUpgradeCost(currentLevel) != -1;
    }
    /// Buys the next research level: false when there is none or the coins do not cover it.
    bool Upgrade();

    /// The base level a battle starts at: the current row's UpgradeMin, 0 without a row.
    [[nodiscard]] std::int32_t GetBaseInitialLevel() const;
    /// The highest base level in a battle: UpgradeMin + Upgrades, Unlimited without a row.
    [[nodiscard]] std::int32_t GetBaseMaxLevel() const;
    [[nodiscard]] const Game::Config::ResearchUpgradeConfig* GetResearchConfig(std::int32_t level) const;
    [[nodiscard]] EnergyBaseConfigs GetEnergyBaseConfigs(std::int32_t currentLevel) const;

    /// Opens the research popup, moving the research tutorial on by one step on the way.
    Runtime::Task<> OpenResearchPopup();

private:
    const Game::Config::BaseUpgradeConfig* TopOfWindow(std::int32_t researchLevel) const;

    Game::Services::PlayerData::PlayerDataStore& _store;
    GameConfigService& _gameConfig;
    PlayerCurrencyService& _wallet;
    TutorialService& _tutorial;
    Game::Services::Telemetry::Telemetry& _telemetry;
    IResearchPopupView& _popup;
};

} // namespace Game::Services

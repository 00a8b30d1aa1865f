#pragma once
/// The developer panel: a developer sets the balances and the total level, jumps to a campaign
/// level, replays the level-finished sequence, unlocks every troop, replays a tutorial, spawns a
/// troop in the running battle, stops the opponent's spawning and shows the unit card's debug
/// upgrade buttons. It lives in the main scene, closed, and is reached only through its toggle
/// (DebugButton), which a normal run hides.
///
/// Every control is a small view (DebugViews.h) that the panel names with its event when it wakes;
/// the views report to UpdateValue, which acts on the events it knows and ignores any other. The
/// panel keeps no state of its own: the balances and the campaign position are written straight
/// into the live record (not through the wallet, so no currency message is sent), and the
/// switches live in the services they steer.
///
/// Numbers are read as signed 32-bit whole numbers; a text that is not one, or that overflows,
/// changes nothing.
///
/// Scene fields: `coins`, `cups`, `gems`, `energy`, `summonRegular`, `summonSpecial`,
/// `totalLevel` (DebugInputView); `unlockAllTroops`, `deleteUser`, `connectWallet`,
/// `disconnectWallet` (DebugButtonView); `level`, `levelAnimation` (DebugMultipleInputView);
/// `spawnTroop` (DebugToggleNInputView); `enableEnemySpawn`, `enableUpgrade` (DebugToggleView);
/// `playTutorial` (DebugOneInputView); `close` (a button that hides the panel).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "battle/simulation/BattleCommands.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Controls.h"
#include "runtime/Subscription.h"
#include "values/BattleValues.h"

namespace Game::Services {
class GameConfigService;
class PlayerCurrencyService;
class TutorialService;
} // namespace Game::Services
namespace Game::Services::PlayerData {
class PlayerDataStore;
class PlayerDataService;
} // namespace Game::Services::PlayerData
namespace Game::Services::OpenVessel {
class OpenVesselService;
}
namespace Game::Battle {
class BattleSimulationRunner;
class BattleBotRunner;
} // namespace Game::Battle
namespace Game::UI::Handlers {
class HomeHandler;
class TroopsHandler;
} // namespace Game::UI::Handlers

namespace Game::UI::Windows::Debug {

class DebugButtonView;
class DebugInputView;
class DebugOneInputView;
class DebugMultipleInputView;
class DebugToggleNInputView;
class DebugToggleView;

/// What the panel steers beyond the record, the configuration, the wallet and the tutorials: the
/// running battle, the opponent, the home screen's level-finished sequence, the troops handler's
/// debug switch, the device save and the wallet connection. DebugPanelTargets is the game's.
class IDebugPanelTargets {
public:
    virtual ~IDebugPanelTargets() = default;
    /// Spawns the unit of the player's deck slot `command.Index` for `command.Team`, free.
    virtual void SpawnUnit(Shared::Simulation::Commands::SpawnUnitCommand command) = 0;
    virtual void SetEnemySpawning(bool spawn) = 0;
    /// Starts the home screen's level-finished sequence for `location`; not awaited.
    virtual void PlayLevelFinished(Shared::Entities::Game::LocationId location) = 0;
    virtual void SetUnitUpgradeButtons(bool shown) = 0;
    /// Writes the record to the device; not awaited.
    virtual void SaveLocal() = 0;
    virtual void DeletePlayer() = 0;
    virtual void ConnectWallet() = 0;
    virtual void DisconnectWallet() = 0;
};

/// The panel's targets in the main scene: the battle runner, the bot, the home and troops
/// handlers, the save service and the wallet connection.
class DebugPanelTargets final : public IDebugPanelTargets {
public:
    DebugPanelTargets(Game::Battle::BattleSimulationRunner& battleSimulation,
                      Game::Battle::BattleBotRunner& botRunner, Handlers::HomeHandler& homeHandler,
                      Handlers::TroopsHandler& troopsHandler,
                      Game::Services::PlayerData::PlayerDataService& playerDataService,
                      Game::Services::OpenVessel::OpenVesselService& vesselService);

    void SpawnUnit(Shared::Simulation::Commands::SpawnUnitCommand command) override;
    void SetEnemySpawning(bool spawn) override;
    void PlayLevelFinished(Shared::Entities::Game::LocationId location) override;
    void SetUnitUpgradeButtons(bool shown) override;
    void SaveLocal() override;
    void DeletePlayer() override;
    void ConnectWallet() override;
    void DisconnectWallet() override;

private:
    Game::Battle::BattleSimulationRunner& _battleSimulation;
    Game::Battle::BattleBotRunner& _botRunner;
    Handlers::HomeHandler& _homeHandler;
    Handlers::TroopsHandler& _troopsHandler;
    Game::Services::PlayerData::PlayerDataService& _playerDataService;
    Game::Services::OpenVessel::OpenVesselService& _vesselService;
};

class DebugWindow final : public Engine::Component {
public:
    static constexpr std::string_view EventCoinsUpdated = "COINS_UPDATED";
    static constexpr std::string_view EventCupsUpdated = "CUPS_UPDATED";
    static constexpr std::string_view EventGemsUpdated = "GEMS_UPDATED";
    static constexpr std::string_view EventEnergyUpdated = "ENERGY_UPDATED";
    static constexpr std::string_view EventSummonRegularUpdated = "SUMMON_REGULAR_UPDATED";
    static constexpr std::string_view EventSummonSpecialUpdated = "SUMMON_SPECIAL_UPDATED";
    static constexpr std::string_view EventTotalLevelUpdated = "TOTAL_LEVEL_UPDATED";
    static constexpr std::string_view EventLevelSelected = "LEVEL_SELECTED";
    static constexpr std::string_view EventLevelAnimation = "LEVEL_COMPLETE_ANIMATION";
    static constexpr std::string_view EventUnlockAllTroops = "UNLOCK_ALL_TROOPS";
    static constexpr std::string_view EventDeleteUser = "DELETE_USER";
    static constexpr std::string_view EventSpawnTroop = "SPAWN_TROOP";
    static constexpr std::string_view EventEnableEnemySpawn = "ENABLE_ENEMY_SPAWN";
    static constexpr std::string_view EventPlayTutorial = "PLAY_TUTORIAL";
    static constexpr std::string_view EventConnectWallet = "CONNECT_WALLET";
    static constexpr std::string_view EventDisconnectWallet = "DISCONNECT_WALLET";
    static constexpr std::string_view EventEnableUnitUpgrade = "ENABLE_UNIT_UPGRADE";

    [[nodiscard]] std::string_view TypeName() const override { return "DebugWindow"; }

    void Construct(Game::Services::PlayerData::PlayerDataStore& playerDataStore,
                   Game::Services::GameConfigService& gameConfigService,
                   Game::Services::PlayerCurrencyService& playerCurrencyService,
                   Game::Services::TutorialService& tutorialService, IDebugPanelTargets& targets);

    /// The buttons.
    void UpdateValue(std::string_view event);
    /// The single text fields, and the tutorial's name.
    void UpdateValue(std::string_view event, const std::string& text);
    /// A chapter and a level.
    void UpdateValue(std::string_view event, const std::string& first, const std::string& second);
    /// A deck slot from 1 and the side (on: the player's).
    void UpdateValue(std::string_view event, const std::string& text, bool toggleState);
    /// The switches.
    void UpdateValue(std::string_view event, bool toggleState);

    /// A signed 32-bit whole number written in full ("120", "-5"), else nothing.
    [[nodiscard]] static std::optional<std::int32_t> ParseNumber(std::string_view text);

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    /// The panel's collaborators, or a logic error naming what is missing.
    void RequireConstructed() const;
    void Hide();
    void UnlockAllTroops();
    void SelectLevel(std::int32_t chapter, std::int32_t level);
    void PlayTutorial(const std::string& tutorial);

    Game::Services::PlayerData::PlayerDataStore* _playerDataStore = nullptr;
    Game::Services::GameConfigService* _gameConfigService = nullptr;
    Game::Services::PlayerCurrencyService* _playerCurrencyService = nullptr;
    Game::Services::TutorialService* _tutorialService = nullptr;
    IDebugPanelTargets* _targets = nullptr;

    Engine::Ref<DebugInputView> _coins;
    Engine::Ref<DebugInputView> _cups;
    Engine::Ref<DebugInputView> _gems;
    Engine::Ref<DebugInputView> _energy;
    Engine::Ref<DebugInputView> _summonRegular;
    Engine::Ref<DebugInputView> _summonSpecial;
    Engine::Ref<DebugInputView> _totalLevel;
    Engine::Ref<DebugButtonView> _unlockAllTroops;
    Engine::Ref<DebugButtonView> _deleteUser;
    Engine::Ref<DebugMultipleInputView> _level;
    Engine::Ref<DebugMultipleInputView> _levelAnimation;
    Engine::Ref<DebugToggleNInputView> _spawnTroop;
    Engine::Ref<DebugToggleView> _enableEnemySpawn;
    Engine::Ref<DebugOneInputView> _playTutorial;
    Engine::Ref<DebugButtonView> _connectWallet;
    Engine::Ref<DebugButtonView> _disconnectWallet;
    Engine::Ref<DebugToggleView> _enableUpgrade;
    Engine::Ref<Engine::Button> _close;
    Runtime::Subscription _closeClick;
};

} // namespace Game::UI::Windows::Debug

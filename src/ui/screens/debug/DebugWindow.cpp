/*
 * Carries out the debug panel's events. Awake hands every view its event name; a view later calls
 * the UpdateValue overload that fits its control, which picks the action by comparing the name.
 * Actions either change the live player record directly or go to a service or to the targets
 * interface, whose implementation here forwards each call to a game object. Construct must have
 * run and a player record must exist before a known event arrives, otherwise RequireConstructed
 * throws.
 */
#include "ui/screens/debug/DebugWindow.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>
#include <utility>

#include "battle/runner/BattleBotRunner.h"
#include "battle/runner/BattleSimulationRunner.h"
#include "config/ConfigTables.h"
#include "online/save/PlayerDataService.h"
#include "online/shared/OpenVesselService.h"
#include "playerdata/PlayerDataStore.h"
#include "runtime/Task.h"
#include "services/config/GameConfigService.h"
#include "services/tutorial/TutorialService.h"
#include "services/wallet/PlayerCurrencyService.h"
#include "ui/handlers/HomeHandler.h"
#include "ui/handlers/TroopsHandler.h"
#include "ui/screens/debug/DebugViews.h"

namespace Game::UI::Windows::Debug {

namespace {

namespace pd = Shared::Entities::PlayerData;
using Shared::Entities::Game::UnitType;

} // namespace

// ---- the game's targets -----------------------------------------------------------------------

DebugPanelTargets::DebugPanelTargets(Game::Battle::BattleSimulationRunner& battleSimulation,
                                     Game::Battle::BattleBotRunner& botRunner,
                                     Handlers::HomeHandler& homeHandler,
                                     Handlers::TroopsHandler& troopsHandler,
                                     Game::Services::PlayerData::PlayerDataService& playerDataService,
                                     Game::Services::OpenVessel::OpenVesselService& vesselService)
    : _battleSimulation(battleSimulation),
      _botRunner(botRunner),
      _homeHandler(homeHandler),
      _troopsHandler(troopsHandler),
      _playerDataService(playerDataService),
      _vesselService(vesselService) {}

void DebugPanelTargets::SpawnUnit(Shared::Simulation::Commands::SpawnUnitCommand command) {
    _battleSimulation.DebugSpawnUnit(command);
}

void DebugPanelTargets::SetEnemySpawning(bool spawn) { _botRunner.SetEnemySpawning(spawn); }

void DebugPanelTargets::PlayLevelFinished(Shared::Entities::Game::LocationId location) {
    // The animation is a task; Forget lets it run on while the click handler returns.
    Runtime::Forget(_homeHandler.DebugMoveAnim(location));
}

void DebugPanelTargets::SetUnitUpgradeButtons(bool shown) { _troopsHandler.DebugUnitUpgrade = shown; }

void DebugPanelTargets::SaveLocal() { _playerDataService.SaveLocal(); }

// Detached as well, so the caller returns without knowing whether the deletion has succeeded.
void DebugPanelTargets::DeletePlayer() { Runtime::Forget(_playerDataService.DeletePlayer()); }

void DebugPanelTargets::ConnectWallet() { _vesselService.Connect(); }

void DebugPanelTargets::DisconnectWallet() { _vesselService.Disconnect(); }

// ---- the panel --------------------------------------------------------------------------------

void DebugWindow::Construct(Game::Services::PlayerData::PlayerDataStore& playerDataStore,
                            Game::Services::GameConfigService& gameConfigService,
                            Game::Services::PlayerCurrencyService& playerCurrencyService,
                            Game::Services::TutorialService& tutorialService, IDebugPanelTargets& targets) {
    // Only addresses are stored, so the services and the targets have to outlive the panel.
    _playerDataStore = &playerDataStore;
    _gameConfigService = &gameConfigService;
    _playerCurrencyService = &playerCurrencyService;
    _tutorialService = &tutorialService;
    _targets = &targets;
}

void DebugWindow::Awake() {
    // Generic because the references point to different view classes. A control absent from the
    // scene is skipped, and the others still work.
    const auto setUp = [this](const auto& view, std::string_view event) {
        if (auto* found = view.Get()) found->SetUp(std::string(event), *this);
    };
    setUp(_coins, EventCoinsUpdated);
    setUp(_cups, EventCupsUpdated);
    setUp(_gems, EventGemsUpdated);
    setUp(_energy, EventEnergyUpdated);
    setUp(_summonRegular, EventSummonRegularUpdated);
    setUp(_summonSpecial, EventSummonSpecialUpdated);
    setUp(_totalLevel, EventTotalLevelUpdated);
    setUp(_level, EventLevelSelected);
    setUp(_levelAnimation, EventLevelAnimation);
    setUp(_unlockAllTroops, EventUnlockAllTroops);
    setUp(_deleteUser, EventDeleteUser);
    setUp(_spawnTroop, EventSpawnTroop);
    setUp(_enableEnemySpawn, EventEnableEnemySpawn);
    setUp(_playTutorial, EventPlayTutorial);
    setUp(_connectWallet, EventConnectWallet);
    setUp(_disconnectWallet, EventDisconnectWallet);
    setUp(_enableUpgrade, EventEnableUnitUpgrade);
    if (Engine::Button* close = _close.Get()) _closeClick = close->Clicked.Subscribe([this] { Hide(); });
}

// The whole text has to be consumed: "120" gives 120 and "-5" gives -5, while "12a", "+5", " 5"
// and empty text give nothing. So does "2147483648", which is one above the 32-bit maximum.
std::optional<std::int32_t> DebugWindow::ParseNumber(std::string_view text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Called before the collaborators or the record are used, which is why the helpers below
// dereference them without tests of their own.
void DebugWindow::RequireConstructed() const {
    if (!_playerDataStore || !_gameConfigService || !_playerCurrencyService || !_tutorialService || !_targets)
        throw std::logic_error("DebugWindow was not given its collaborators");
    if (!_playerDataStore->PlayerData())
        throw std::logic_error("DebugWindow: there is no live player record");
}

void DebugWindow::Hide() { Owner().SetActive(false); }

void DebugWindow::UpdateValue(std::string_view event) {
    RequireConstructed();
    if (event == EventDeleteUser) {
        // Leaves before the save at the end, which would otherwise write out the record that is
        // being deleted.
        _targets->DeletePlayer();
        return;
    }
    if (event == EventUnlockAllTroops)
        UnlockAllTroops();
    else if (event == EventConnectWallet)
        _targets->ConnectWallet();
    else if (event == EventDisconnectWallet)
        _targets->DisconnectWallet();
    // Stores what the unlock changed; the wallet events pass through here too.
    _targets->SaveLocal();
}

void DebugWindow::UpdateValue(std::string_view event, const std::string& text) {
    RequireConstructed();
    pd::PlayerData& record = *_playerDataStore->PlayerData();
    // Handled ahead of the number parsing, since a tutorial's name is not a number and would be
    // refused there.
    if (event == EventPlayTutorial) {
        PlayTutorial(text);
        return;
    }
    // Points at the balance to overwrite. It stays null for the total level alone, because an
    // unknown event returns before the text is parsed.
    std::int64_t* balance = nullptr;
    // The balances are optional in the record; they are created first so that the pointer has
    // something to point at.
    if (!record.Currencies) record.Currencies.emplace();
    pd::Currencies& currencies = *record.Currencies;
    if (event == EventCoinsUpdated)
        balance = &currencies.Coins;
    else if (event == EventCupsUpdated)
        balance = &currencies.Cups;
    else if (event == EventGemsUpdated)
        balance = &currencies.Gems;
    else if (event == EventEnergyUpdated)
        balance = &currencies.Energy;
    else if (event == EventSummonRegularUpdated)
        balance = &currencies.SummonRegular;
    else if (event == EventSummonSpecialUpdated)
        balance = &currencies.SummonSpecial;
    else if (event != EventTotalLevelUpdated)
        return;
    // The number replaces the old value and is not added to it: "120" for the coins event makes
    // Coins 120, whatever it was. Negative numbers are accepted as well. The view reports every
    // change of the text, so typing 120 sets 1, then 12, then 120.
    const std::optional<std::int32_t> number = ParseNumber(text);
    if (!number) return;
    if (balance)
        *balance = *number;
    else
        record.TotalLevel = *number;
}

void DebugWindow::UpdateValue(std::string_view event, const std::string& first, const std::string& second) {
    // Events are filtered before the collaborators are checked, so an unknown event is ignored
    // even on a panel that was never constructed. The overloads for a bare event and for a single
    // text check first and throw.
    if (event != EventLevelSelected && event != EventLevelAnimation) return;
    RequireConstructed();
    const std::optional<std::int32_t> chapter = ParseNumber(first);
    const std::optional<std::int32_t> level = ParseNumber(second);
    // Both parts have to parse; a chapter without a valid level changes nothing.
    if (!chapter || !level) return;
    if (event == EventLevelSelected) {
        SelectLevel(*chapter, *level);
        return;
    }
    // The location takes the chapter first, then the level. This event leaves the record's
    // position alone and closes the panel, whereas selecting a level changes the record and keeps
    // the panel open.
    _targets->PlayLevelFinished({*chapter, *level});
    Hide();
}

void DebugWindow::UpdateValue(std::string_view event, const std::string& text, bool toggleState) {
    if (event != EventSpawnTroop) return;
    RequireConstructed();
    const std::optional<std::int32_t> slot = ParseNumber(text);
    // Slot 1 is index 0; the smallest number has no slot before it.
    if (!slot || *slot == std::numeric_limits<std::int32_t>::min()) return;
    using Shared::Simulation::Entities::Team;
    // Developers count slots from 1 and the command from 0: "3" with the toggle on spawns index 2
    // for the left team, with it off for the right.
    _targets->SpawnUnit({.Index = *slot - 1, .Team = toggleState ? Team::Left : Team::Right});
}

void DebugWindow::UpdateValue(std::string_view event, bool toggleState) {
    // Just these two events pass, so the else branch below can only mean the upgrade buttons.
    if (event != EventEnableEnemySpawn && event != EventEnableUnitUpgrade) return;
    RequireConstructed();
    if (event == EventEnableEnemySpawn)
        _targets->SetEnemySpawning(toggleState);
    else
        _targets->SetUnitUpgradeButtons(toggleState);
}

// Troops go through the currency service, unlike the balances, which are written straight into the
// record. Each deposit has a count of 0 and names its troop by the row's id. Rows of other types
// are skipped, so the general is added separately afterwards.
void DebugWindow::UnlockAllTroops() {
    using Game::Currency::CurrencyType;
    const auto& units = _gameConfigService->Database().Get<Game::Config::UnitConfigTable>();
    for (const Game::Config::UnitConfig& row : units.Rows())
        if (row.Type == UnitType::Troop)
            _playerCurrencyService->TryDeposit(Game::Currency::CurrencyOperation(
                {"", ""}, Game::Currency::PlayerCurrency(CurrencyType::Unit, 0, row.Id)));
    pd::PlayerData& record = *_playerDataStore->PlayerData();
    if (!record.Units) record.Units.emplace();
    // Id and type are compared together, so a troop that also has id 1 does not pass for the
    // general. The test keeps a second press from adding a duplicate, and a general already owned
    // keeps its upgrade.
    const bool hasGeneral = std::ranges::any_of(*record.Units, [](const pd::UnitData& unit) {
        return unit.Id == 1 && unit.Type == UnitType::General;
    });
    if (!hasGeneral)
        record.Units->push_back(
            {.Id = 1, .Type = UnitType::General, .Upgrade = 1, .UnlockedState = pd::UnitUnlockedState::Seen});
}

// Moves the campaign position and keeps the total level in step with it. The chapter and level are
// written even when the table has no such row; the total level then keeps its old value.
void DebugWindow::SelectLevel(std::int32_t chapter, std::int32_t level) {
    pd::PlayerData& record = *_playerDataStore->PlayerData();
    record.Chapter = chapter;
    record.Level = level;
    const auto rows = _gameConfigService->Database().Get<Game::Config::LevelConfigTable>().Rows();
    const auto found = std::ranges::find_if(rows, [&](const Game::Config::LevelConfig& row) {
        return row.Chapter == chapter && row.Level == level;
    });
    // The total level is the row's place in the table counted from 1: a match at index 10 gives
    // 11. This relies on the rows standing in campaign order.
    if (found != rows.end()) record.TotalLevel = static_cast<std::int32_t>(found - rows.begin()) + 1;
    if (!record.Stats) record.Stats.emplace();
    // Attempts counted on the level left behind must not carry over to the one selected.
    record.Stats->AttemptsToBeatCurrentCampaignLevel = 0;
}

void DebugWindow::PlayTutorial(const std::string& tutorial) {
    pd::PlayerData& record = *_playerDataStore->PlayerData();
    // The name is taken off the completed list before the tutorial is requested, so the record no
    // longer lists it as done. A record without that list needs no change.
    if (record.TutorialData && record.TutorialData->Completed)
        std::erase(*record.TutorialData->Completed, tutorial);
    _tutorialService->TryShowTutorial(tutorial, true);
    Hide();
}

void DebugWindow::Register(Engine::ComponentRegistry& registry) {
    // These keys tie the scene's controls to the members that Awake names. A new control needs a
    // member, a key here and a setUp line there; without the last its view has no panel and
    // reports nothing.
    registry.Register<DebugWindow>("DebugWindow", [](Engine::FieldList<DebugWindow>& f) {
        f.Add("coins", &DebugWindow::_coins);
        f.Add("cups", &DebugWindow::_cups);
        f.Add("gems", &DebugWindow::_gems);
        f.Add("energy", &DebugWindow::_energy);
        f.Add("summonRegular", &DebugWindow::_summonRegular);
        f.Add("summonSpecial", &DebugWindow::_summonSpecial);
        f.Add("totalLevel", &DebugWindow::_totalLevel);
        f.Add("unlockAllTroops", &DebugWindow::_unlockAllTroops);
        f.Add("deleteUser", &DebugWindow::_deleteUser);
        f.Add("level", &DebugWindow::_level);
        f.Add("levelAnimation", &DebugWindow::_levelAnimation);
        f.Add("spawnTroop", &DebugWindow::_spawnTroop);
        f.Add("enableEnemySpawn", &DebugWindow::_enableEnemySpawn);
        f.Add("playTutorial", &DebugWindow::_playTutorial);
        f.Add("connectWallet", &DebugWindow::_connectWallet);
        f.Add("disconnectWallet", &DebugWindow::_disconnectWallet);
        f.Add("enableUpgrade", &DebugWindow::_enableUpgrade);
        f.Add("close", &DebugWindow::_close);
    });
}

} // namespace Game::UI::Windows::Debug

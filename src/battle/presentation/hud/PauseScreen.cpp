/*
 * Turns the popup's two buttons into calls on the battle runner. Awake attaches the handlers, and
 * each handler returns at once while Construct has not supplied a runner. Giving up also queues a
 * telemetry event, but missing start data, telemetry or player data skips only that event, not the
 * surrender.
 */
#include "battle/presentation/hud/PauseScreen.h"

#include "battle/runner/BattleSimulationRunner.h"
#include "online/telemetry/Telemetry.h"
#include "online/telemetry/TelemetryKey.h"
#include "playerdata/PlayerDataStore.h"

namespace Game::Battle::Hud {

using Game::Services::Telemetry::TelemetryKey;

void PauseScreen::Construct(BattleSimulationRunner& battleSimulationRunner,
                            Services::PlayerData::PlayerDataStore& playerDataStore,
                            Services::Telemetry::Telemetry& telemetry) {
    _battleSimulationRunner = &battleSimulationRunner;
    _playerDataStore = &playerDataStore;
    _telemetry = &telemetry;
}

void PauseScreen::Awake() {
    if (UI::CustomButton* button = GiveUp.Get()) button->OnClick().AddPermanent([this] { OnGiveUp(); });
    if (UI::CustomButton* button = Resume.Get()) button->OnClick().AddPermanent([this] { OnResume(); });
}

void PauseScreen::OnGiveUp() {
    if (!_battleSimulationRunner) return;
    // The start data is read before GiveUp is called, while the battle being left is still the
    // runner's current one.
    if (const auto command = _battleSimulationRunner->GetStartData();
        command && _telemetry && _playerDataStore) {
        // Arena battles too are recorded at the player's campaign position.
        if (const auto& player = _playerDataStore->PlayerData())
            _telemetry->Enqueue(TelemetryKey::LevelExited,
                                TelemetryKey::LevelStartedEvent{.Level = {player->Chapter, player->Level},
                                                                .Difficulty = command->LevelDifficulty});
    }
    Owner().SetActive(false);
    _battleSimulationRunner->GiveUp();
}

void PauseScreen::OnResume() {
    if (!_battleSimulationRunner) return;
    // Only a Pvp answer hides the popup here; for other battles its visibility follows the
    // runner's pause state.
    if (_battleSimulationRunner->PauseGame(false, PauseReason::PausePressed) == PauseType::Pvp)
        Owner().SetActive(false);
}

} // namespace Game::Battle::Hud

#pragma once
/// The pause popup of a battle, inside the HUD: resume, or give the battle up. Giving up records
/// the abandonment, hides the popup and tells the runner, which stops the battle at its next pass;
/// the battle flow then closes it as a loss.
#include <string_view>

#include "engine/assets/ComponentRegistry.h"
#include "ui/framework/widgets/CustomButton.h"

namespace Game::Battle {
class BattleSimulationRunner;
}
namespace Game::Services::PlayerData {
class PlayerDataStore;
}
namespace Game::Services::Telemetry {
class Telemetry;
}

namespace Game::Battle::Hud {

class PauseScreen final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "PauseScreen"; }
    void Construct(BattleSimulationRunner& battleSimulationRunner,
                   Services::PlayerData::PlayerDataStore& playerDataStore,
                   Services::Telemetry::Telemetry& telemetry);

    Engine::Ref<UI::CustomButton> GiveUp;
    Engine::Ref<UI::CustomButton> Resume;

    void OnGiveUp();
    void OnResume();

protected:
    void Awake() override;

private:
    BattleSimulationRunner* _battleSimulationRunner = nullptr;
    Services::PlayerData::PlayerDataStore* _playerDataStore = nullptr;
    Services::Telemetry::Telemetry* _telemetry = nullptr;
};

} // namespace Game::Battle::Hud

#pragma once
/// The energy readout beside the play button: the balance out of the cap ("Full" at the cap), the
/// countdown to the next refill while below it, and the "-5" that flashes when a battle is paid.
/// The play button has one per variant (regular and boss); both show the same.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "runtime/Cancellation.h"
#include "runtime/FrameLoop.h"
#include "runtime/Task.h"
#include "services/energy/UpdateEnergyService.h"
#include "services/wallet/PlayerCurrencyService.h"
#include "ui/framework/localization/Localization.h"

namespace Game::UI::Windows {

class HudEnergyPanel final : public Engine::Component {
public:
    /// How long the cost stays up after a battle is paid.
    static constexpr std::int64_t ReduceMilliseconds = 2000;

    [[nodiscard]] std::string_view TypeName() const override { return "HudEnergyPanel"; }
    void Construct(Services::PlayerCurrencyService& playerCurrencyService,
                   Services::UpdateEnergyService& updateEnergyService, ILocalization& localization,
                   Runtime::FrameLoop& loop);

    /// "Full" at or above the cap, else "57/200".
    void RenderEnergy(std::int64_t amount);
    /// Restarts the refill countdown from the wallet's real balance, or hides it at the cap.
    void CheckIfRefillNeedsUpdate();
    /// Shows "-cost" for two seconds of game time.
    Runtime::Task<> ReduceEnergyAnim(std::int32_t cost);

    [[nodiscard]] bool IsCountingDown() const noexcept {
        return _energyRefillCancellationTokenSource.has_value();
    }

    Engine::Ref<Engine::Label> Energy;
    Engine::Ref<Engine::Label> EnergyReduce;
    Engine::Ref<Engine::Label> EnergyRefill;
    /// The tank's fill (a Filled image), balance over cap.
    Engine::Ref<Engine::Image> Bar;

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Runtime::Task<> UpdateEnergyRefillText(Runtime::CancellationToken token);
    void CancelCountdown();

    Services::PlayerCurrencyService* _playerCurrencyService = nullptr;
    Services::UpdateEnergyService* _updateEnergyService = nullptr;
    ILocalization* _localization = nullptr;
    Runtime::FrameLoop* _loop = nullptr;
    std::optional<Runtime::CancellationTokenSource> _energyRefillCancellationTokenSource;
    Runtime::TaskGroup _countdowns;
};

} // namespace Game::UI::Windows

/*
 * Draws the energy balance as text and a bar, and runs a per-frame countdown coroutine while the
 * wallet is below the cap. CheckIfRefillNeedsUpdate is the one place that starts a countdown, and
 * it cancels the previous one first, so the optional token source doubles as the counting flag.
 * Construct has to come before Awake for the first countdown to start. RenderEnergy draws the
 * amount its caller passes, while the countdown check reads the wallet itself.
 */
#include "ui/screens/home/HudEnergyPanel.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/extensions/DateTimeExtensions.h"
#include "runtime/Log.h"
#include "ui/framework/widgets/UiExtensions.h"
#include "ui/screens/home/HomeTexts.h"

namespace Game::UI::Windows {

using mox::core::extensions::ToPrettySimpleTime;
using Services::UpdateEnergyService;

void HudEnergyPanel::Construct(Services::PlayerCurrencyService& playerCurrencyService,
                               Services::UpdateEnergyService& updateEnergyService,
                               ILocalization& localization, Runtime::FrameLoop& loop) {
    _localization = &localization;
    _playerCurrencyService = &playerCurrencyService;
    _updateEnergyService = &updateEnergyService;
    _loop = &loop;
}

void HudEnergyPanel::Awake() {
    TrySetActive(EnergyReduce ? Engine::Ref<Engine::SceneObject>(&EnergyReduce->Owner()) : nullptr, false);
    CheckIfRefillNeedsUpdate();
}

void HudEnergyPanel::OnDestroy() {
    CancelCountdown();
    _countdowns.DestroyAll();
}

// The cast comes before the division so the ratio stays fractional. With a cap of 200, 57 fills
// 0.285 of the bar, while 230 is clamped to 1 and reads as full.
void HudEnergyPanel::RenderEnergy(std::int64_t amount) {
    if (Bar)
        Bar->SetFillAmount(
            std::clamp(static_cast<float>(amount) / UpdateEnergyService::MaxEnergy, 0.0f, 1.0f));
    if (amount >= UpdateEnergyService::MaxEnergy) {
        TrySetText(Energy, HomeTexts::Get(_localization, HomeTexts::EnergyFull));
        return;
    }
    TrySetText(Energy, std::to_string(amount) + "/" + std::to_string(UpdateEnergyService::MaxEnergy));
}

// The cancel must precede the reset: the running coroutine holds a token of this source and stops
// on it, while the reset turns IsCountingDown false. With no countdown running, nothing happens.
void HudEnergyPanel::CancelCountdown() {
    if (!_energyRefillCancellationTokenSource) return;
    _energyRefillCancellationTokenSource->Cancel();
    _energyRefillCancellationTokenSource.reset();
}

void HudEnergyPanel::CheckIfRefillNeedsUpdate() {
    // A panel under an inactive object (the boss level's, on a regular level) has not woken yet:
    // it has nothing on screen to update and reads the balance when it first wakes.
    if (!_playerCurrencyService || !_updateEnergyService || !_loop) return;
    const std::int64_t balance = _playerCurrencyService->GetCount(Currency::CurrencyType::Energy);
    // Runs before the cap test, so reaching the cap stops the old countdown and staying below it
    // replaces the old one instead of adding a second writer to the label.
    CancelCountdown();
    Engine::Ref<Engine::SceneObject> refill = EnergyRefill ? &EnergyRefill->Owner() : nullptr;
    if (balance >= UpdateEnergyService::MaxEnergy) {
        TrySetActive(refill, false);
        return;
    }
    TrySetActive(refill, true);
    _energyRefillCancellationTokenSource.emplace();
    _countdowns.Forget(UpdateEnergyRefillText(_energyRefillCancellationTokenSource->Token()));
}

Runtime::Task<> HudEnergyPanel::UpdateEnergyRefillText(Runtime::CancellationToken token) {
    Runtime::FrameLoop& loop = *_loop;
    Services::UpdateEnergyService& energy = *_updateEnergyService;
    Engine::Ref<Engine::Label> refill = EnergyRefill;
    // Looked up once per countdown, so a changed translation shows only after a restart.
    const std::string format = HomeTexts::Get(_localization, HomeTexts::RefillIn);
    while (true) {
        // Reaching zero does not end the loop; it keeps showing no wait until the token is
        // cancelled.
        if (token.IsCancellationRequested()) {
            Runtime::Log::Message("Energy cancellation requested.");
            co_return;
        }
        // A refill already due (or a clock that has not started) reads as no wait, never as a negative time.
        const mox::core::TimeSpan wait = std::max(energy.TimeTillNextEnergy(), mox::core::TimeSpan::Zero());
        const std::string left = ToPrettySimpleTime(wait);
        TrySetText(refill, FillPlaceholders(format, std::array<std::string_view, 1>{left}));
        co_await loop.NextFrame(Runtime::Phase::Update, token);
    }
}

Runtime::Task<> HudEnergyPanel::ReduceEnergyAnim(std::int32_t cost) {
    if (!_loop) co_return; // not woken: not on screen

    Runtime::FrameLoop& loop = *_loop;
    // The handles are held locally, so the code after the delay reads no member of the panel.
    Engine::Ref<Engine::Label> label = EnergyReduce;
    Engine::Ref<Engine::SceneObject> shown = label ? &label->Owner() : nullptr;
    TrySetText(label, "-" + std::to_string(cost));
    TrySetActive(shown, true);
    co_await loop.DelayMilliseconds(ReduceMilliseconds, Runtime::TimeKind::Scaled);
    TrySetActive(shown, false);
}

void HudEnergyPanel::Register(Engine::ComponentRegistry& registry) {
    registry.Register<HudEnergyPanel>("HudEnergyPanel", [](Engine::FieldList<HudEnergyPanel>& f) {
        f.Add("energy", &HudEnergyPanel::Energy);
        f.Add("energyReduce", &HudEnergyPanel::EnergyReduce);
        f.Add("energyRefill", &HudEnergyPanel::EnergyRefill);
        f.Add("bar", &HudEnergyPanel::Bar);
    });
}

} // namespace Game::UI::Windows

/*
 * Carries out the safe's display requests on other windows, fetching each one asynchronously from
 * the UiRoot and skipping the step when none comes back. Freezing the coin count goes straight to
 * the currency tweens.
 */
#include "ui/screens/home/HomeSafeView.h"

#include "ui/screens/UiRoot.h"
#include "ui/screens/menu/CurrencyTweens.h"

namespace Game::UI::Windows {

using Currency::CurrencyType;

void HomeSafeView::FreezeCoinDisplay(bool frozen) {
    _currencyTweens.FreezeDisplayValue(CurrencyType::Coins, frozen);
}

Runtime::Task<> HomeSafeView::SpawnCoinParticles() {
    // The top bar is the coins' target: make sure it is there before they leave.
    Engine::Ref<UIAnimationView> animation = co_await _uiRoot.UIAnimation.GetAsync();
    Engine::Ref<HudWindow> hud = co_await _uiRoot.Hud.GetAsync();
    if (animation && hud) animation->SpawnParticles(CurrencyType::Coins);
}

void HomeSafeView::ShowCoinGain(std::int32_t amount) {
    // The detached task captures the UiRoot instead of this view, so the UiRoot has to outlive the
    // animation.
    UiRoot& uiRoot = _uiRoot;
    Runtime::Forget([&uiRoot, amount]() -> Runtime::Task<> {
        Engine::Ref<HudWindow> hud = co_await uiRoot.Hud.GetAsync();
        if (hud) co_await hud->CoinChangeAnimation(amount);
    });
}

Runtime::Task<> HomeSafeView::RedrawSafeButton() {
    Engine::Ref<HomeWindow> home = co_await _uiRoot.Home.GetAsync();
    if (home) home->SetSafeButtonView();
}

} // namespace Game::UI::Windows

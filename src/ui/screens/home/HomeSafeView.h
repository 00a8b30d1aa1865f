#pragma once
/// What the idle-coin safe shows beyond its own button, over the main menu's windows: the top
/// bar's coin count held while the coins fly, the coins flying to the top bar, the "+n" beside
/// it, and the safe button redrawn with its new fill time. A main-scene service.
#include <cstdint>

#include "runtime/Task.h"
#include "services/idle/IdleSafeService.h"

namespace Game::UI::Windows {

class CurrencyTweens;
class UiRoot;

class HomeSafeView final : public Services::IIdleSafeView {
public:
    HomeSafeView(UiRoot& uiRoot, CurrencyTweens& currencyTweens)
        : _uiRoot(uiRoot), _currencyTweens(currencyTweens) {}

    void FreezeCoinDisplay(bool frozen) override;
    Runtime::Task<> SpawnCoinParticles() override;
    void ShowCoinGain(std::int32_t amount) override;
    Runtime::Task<> RedrawSafeButton() override;

private:
    UiRoot& _uiRoot;
    CurrencyTweens& _currencyTweens;
};

} // namespace Game::UI::Windows

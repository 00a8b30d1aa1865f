/*
 * Small adapters that let the ad and social services act on the interface without knowing its
 * windows.
 */
#include "ui/screens/settings/OutsideViews.h"

#include <string>

#include "engine/ui/UiSystem.h"
#include "ui/flows/IPopupCommandListener.h"
#include "ui/framework/common/CommonTasks.h"
#include "ui/screens/UiRoot.h"

namespace Game::UI::Windows {

void RewardedAdScreen::BlockInput(bool block) {
    Runtime::Forget(Common::CommonTasks::BlockInput(_uiRoot, block));
}

void RewardedAdScreen::ReleaseFrozenCoins() {
    _currencyDisplay.FreezeDisplayValue(Game::Currency::CurrencyType::Coins, false);
}

Runtime::Task<> AvatarChangeOpener::OpenAvatarChange() {
    // Taken before the wait, so that after it only locals are used.
    Game::Services::IPopupCommandListener& popups = _popupCommandListener;
    Engine::Ref<AvatarChangeWindow> window = co_await _uiRoot.AvatarChange.GetAsync();
    if (!window) co_return;
    window->SetUp();
    popups.OpenPopup(Engine::Ref<Engine::Component>(window.Get()));
}

bool WorldKeyboardShortcuts::WasReleased(std::string_view keyName) const {
    // SDL wants a null-terminated string, hence the copy. A name it doesn't know gives
    // SDLK_UNKNOWN, which counts as not released.
    const SDL_Keycode key = SDL_GetKeyFromName(std::string(keyName).c_str());
    return key != SDLK_UNKNOWN && _world.Extension<Engine::UiSystem>().WasKeyReleased(key);
}

} // namespace Game::UI::Windows

#pragma once
/// What the outside services need of the screen, over the main scene's windows: the touch blocker
/// and the top bar's coins for the rewarded ads, the avatar popup and the keyboard for the social
/// service.
#include <string_view>

#include "engine/scene/World.h"
#include "outside/ads/AdServiceRewarded.h"
#include "outside/social/FacebookService.h"
#include "runtime/Task.h"
#include "ui/flows/IHudCurrencyDisplay.h"

namespace Game::Services {
class IPopupCommandListener;
}

namespace Game::UI::Windows {

class UiRoot;

class RewardedAdScreen final : public Outside::Ads::IRewardedAdScreen {
public:
    RewardedAdScreen(UiRoot& uiRoot, Game::Services::IHudCurrencyDisplay& currencyDisplay)
        : _uiRoot(uiRoot), _currencyDisplay(currencyDisplay) {}
    void BlockInput(bool block) override;
    void ReleaseFrozenCoins() override;

private:
    UiRoot& _uiRoot;
    Game::Services::IHudCurrencyDisplay& _currencyDisplay;
};

class AvatarChangeOpener final : public Outside::Social::IAvatarChangeOpener {
public:
    AvatarChangeOpener(UiRoot& uiRoot, Game::Services::IPopupCommandListener& popupCommandListener)
        : _uiRoot(uiRoot), _popupCommandListener(popupCommandListener) {}
    Runtime::Task<> OpenAvatarChange() override;

private:
    UiRoot& _uiRoot;
    Game::Services::IPopupCommandListener& _popupCommandListener;
};

/// The keys the interface saw released this frame.
class WorldKeyboardShortcuts final : public Outside::Social::IKeyboardShortcuts {
public:
    explicit WorldKeyboardShortcuts(Engine::World& world) : _world(world) {}
    [[nodiscard]] bool WasReleased(std::string_view keyName) const override;

private:
    Engine::World& _world;
};

} // namespace Game::UI::Windows

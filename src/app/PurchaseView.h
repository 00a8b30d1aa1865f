#pragma once
/// The purchase flow's view in the main scene: the touch blocker of the UI root and the popup
/// queue's purchase-success popup.
#include "outside/purchase/PurchaseView.h"

namespace Game::UI::Windows {
class UiRoot;
}
namespace Game::Services {
class PopupQueueService;
}

namespace Game::App {

class MainScenePurchaseView final : public Game::Outside::Purchase::IPurchaseView {
public:
    MainScenePurchaseView(Game::UI::Windows::UiRoot& uiRoot, Game::Services::PopupQueueService& popups)
        : _uiRoot(uiRoot), _popups(popups) {}

    void BlockInput(bool block) override;
    void ShowPurchaseSuccess(std::vector<Game::Currency::PlayerCurrency> received) override;

private:
    Game::UI::Windows::UiRoot& _uiRoot;
    Game::Services::PopupQueueService& _popups;
};

} // namespace Game::App

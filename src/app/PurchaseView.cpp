/*
 * Adapts the purchase flow's view calls to the main scene's UI; each hands its task to Forget and
 * returns without waiting for it to finish.
 */
#include "app/PurchaseView.h"

#include "runtime/Task.h"
#include "ui/flows/PopupQueueService.h"
#include "ui/framework/common/CommonTasks.h"
#include "ui/screens/UiRoot.h"

namespace Game::App {

void MainScenePurchaseView::BlockInput(bool block) {
    Runtime::Forget(Game::UI::Common::CommonTasks::BlockInput(_uiRoot, block));
}

void MainScenePurchaseView::ShowPurchaseSuccess(std::vector<Game::Currency::PlayerCurrency> received) {
    Runtime::Forget(_popups.ShowPurchaseSuccess(std::move(received)));
}

} // namespace Game::App

/*
 * Fills the reward popup and, on a claim, runs two things that part ways: the popup closes at once
 * while a detached task flies the reward to the top bar. SetUp has to come before Close, because
 * the flight takes its currency from the stored reward. Both coroutines copy what they need before
 * they wait.
 */
#include "ui/screens/base/RewardWindow.h"

#include <string>

#include "ui/flows/IPopupCommandListener.h"
#include "ui/framework/widgets/UiExtensions.h"
#include "ui/handlers/AchievementRoadHandler.h"
#include "ui/screens/UiRoot.h"
#include "ui/screens/menu/CurrencyTweens.h"
#include "ui/screens/menu/UIAnimationView.h"

namespace Game::UI::Windows {

void RewardWindow::Construct(UiRoot& uiRoot, CurrencyTweens& currencyTweens,
                             Services::IPopupCommandListener& popupCommandListener,
                             Atlas::SpriteAtlasRegistry& atlases, Runtime::FrameLoop& loop) {
    _uiRoot = &uiRoot;
    _currencyTweens = &currencyTweens;
    _popupCommandListener = &popupCommandListener;
    _atlases = &atlases;
    _loop = &loop;
}

void RewardWindow::Awake() {
    // Bound once here and not in SetUp, which runs for every claim and would add one more handler
    // each time.
    if (ClaimButton) ClaimButton->OnClick().AddPermanent([this] { Close(); });
}

void RewardWindow::SetUp(Currency::PlayerCurrency reward) {
    _reward = reward;
    Runtime::Forget(SetSprite(reward.Type));
    TrySetText(RewardAmount, std::to_string(reward.Count));
}

Runtime::Task<> RewardWindow::SetSprite(Currency::CurrencyType type) {
    if (!_atlases) co_return;
    // The image reference is copied before the wait, so nothing of the window is read once the
    // sprite arrives.
    Engine::Ref<Engine::Image> image = RewardImage;
    Engine::SpritePtr sprite =
        co_await _atlases->LoadSprite(Handlers::AchievementRoadHandler::GetRewardVisual(type));
    TrySetSprite(image, sprite);
}

void RewardWindow::Close() {
    // The flight is started ahead of the close and gets the type by value, so closing the popup
    // cannot take it away.
    Runtime::Forget(TryAnimateReward(_reward.Type));
    if (_popupCommandListener) _popupCommandListener->ClosePopup(this);
}

Runtime::Task<> RewardWindow::TryAnimateReward(Currency::CurrencyType type) {
    if (!_uiRoot || !_loop) co_return;
    // Held in locals: the popup may be gone before the fly-in ends.
    Runtime::FrameLoop& loop = *_loop;
    CurrencyTweens* tweens = _currencyTweens;
    Engine::Ref<UIAnimationView> view = co_await _uiRoot->UIAnimation.GetAsync();
    // Without a view only the particles are skipped: the number in the top bar is still released
    // below.
    if (UIAnimationView* flyIn = view.Get()) flyIn->SpawnParticles(type);
    co_await loop.DelayMilliseconds(static_cast<std::int64_t>(FlyInMilliseconds));
    if (tweens) tweens->FreezeDisplayValue(type, false);
    co_await loop.DelayMilliseconds(static_cast<std::int64_t>(FlyInMilliseconds));
}

void RewardWindow::Register(Engine::ComponentRegistry& registry) {
    registry.Register<RewardWindow>("RewardWindow", [](Engine::FieldList<RewardWindow>& f) {
        f.Add("claimButton", &RewardWindow::ClaimButton);
        f.Add("rewardImage", &RewardWindow::RewardImage);
        f.Add("rewardAmount", &RewardWindow::RewardAmount);
    });
}

} // namespace Game::UI::Windows

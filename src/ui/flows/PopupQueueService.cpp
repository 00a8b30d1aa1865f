#include "ui/flows/PopupQueueService.h"

#include <algorithm>
#include <string>

#include "ui/framework/widgets/UiExtensions.h"
#include "ui/screens/UiRoot.h"

namespace Game::Services {

namespace {

using Game::UI::TrySetComponentActive;

/// Hides a curtain when the opening step that holds it ends, however it ends, so a failed
/// opening never leaves the screen covered.
struct HideWhenDone {
    explicit HideWhenDone(Engine::Ref<Engine::Component> curtain) : Curtain(curtain) {}
    HideWhenDone(const HideWhenDone&) = delete;
    HideWhenDone& operator=(const HideWhenDone&) = delete;
    ~HideWhenDone() { TrySetComponentActive(Curtain, false); }
    Engine::Ref<Engine::Component> Curtain;
};

} // namespace

PopupQueueService::PopupQueueService(Game::UI::Windows::UiRoot& uiRoot, Audio::AudioHandler& audioHandler,
                                     TutorialService& tutorialService, Telemetry::Telemetry& telemetry,
                                     PlayerData::PlayerDataStore& playerDataStore,
                                     PlayerCurrencyService& playerCurrencyService,
                                     IHudCurrencyDisplay& currencyTweens, Runtime::FrameLoop& loop,
                                     Runtime::IRandom& random)
    : _uiRoot(uiRoot),
      _audioHandler(audioHandler),
      _tutorialService(tutorialService),
      _telemetry(telemetry),
      _playerDataStore(playerDataStore),
      _playerCurrencyService(playerCurrencyService),
      _currencyTweens(currencyTweens),
      _loop(loop),
      _random(random) {}

void PopupQueueService::OpenPopup(Engine::Ref<Engine::Component> window) {
    TrySetComponentActive(window, true);
    _audioHandler.PlaySound(PopupSound, 0);
}

void PopupQueueService::ClosePopup(Engine::Ref<Engine::Component> window) {
    TrySetComponentActive(window, false);
    _audioHandler.PlaySound(PopupSound, 0);
    _telemetry.Enqueue(Telemetry::TelemetryKey::WindowClosed, window->Owner().Name());
}

Runtime::Task<> PopupQueueService::CloseWithTextTransition() {
    Engine::Ref<Game::UI::Transitions::BattleTransition> curtain =
        co_await _uiRoot.BattleTransition.GetAsync();
    _audioHandler.PlayTheme(LevelTheme);
    TrySetComponentActive(curtain, true);
    co_await curtain->CloseWithText();
}

Runtime::Task<> PopupQueueService::CloseWithTextArenaTransition() {
    Engine::Ref<Game::UI::Transitions::ArenaBattleTransition> curtain =
        co_await _uiRoot.ArenaBattleTransition.GetAsync();
    _audioHandler.PlayTheme(LevelTheme);
    const auto& player = _playerDataStore.PlayerData();
    const std::int64_t cups = player && player->Currencies ? player->Currencies->Cups : 0;
    curtain->SetUserData(std::to_string(cups));
    TrySetComponentActive(curtain, true);
    // The generator's own ends are trusted no further than the curtain's promise to the player.
    const float wait =
        std::clamp(_random.Range(MinOpponentWait, MaxOpponentWait), MinOpponentWait, MaxOpponentWait);
    co_await curtain->CloseWithText();
    co_await curtain->WaitingForOpponent(wait);
}

Runtime::Task<> PopupQueueService::OpenCountdownTransition() {
    Engine::Ref<Game::UI::Transitions::BattleTransition> curtain =
        co_await _uiRoot.BattleTransition.GetAsync();
    HideWhenDone hide{curtain};
    co_await curtain->OpenWithCountdown();
}

Runtime::Task<> PopupQueueService::OpenArenaWithCountdownTransition() {
    Engine::Ref<Game::UI::Transitions::ArenaBattleTransition> curtain =
        co_await _uiRoot.ArenaBattleTransition.GetAsync();
    HideWhenDone hide{curtain};
    co_await curtain->OpenWithCountdown();
}

Runtime::Task<> PopupQueueService::OpenWithTutorial() {
    Engine::Ref<Game::UI::Transitions::BattleTransition> curtain =
        co_await _uiRoot.BattleTransition.GetAsync();
    HideWhenDone hide{curtain};
    // The first battle opens through the battle curtain whatever kind it is; an arena curtain
    // closed for it would stay over the tutorial.
    TrySetComponentActive(co_await _uiRoot.ArenaBattleTransition.GetAsync(), false);
    co_await curtain->Open();
    co_await curtain->ResetOpen();
    if (_tutorialService.TryShowTutorial(Tutorials::FirstLevel, false)) co_await WaitingForTutorial();
    co_await curtain->CountdownOnly();
}

Runtime::Task<> PopupQueueService::WaitingForTutorial() {
    // Also ends when the tutorial is over or another one took its place before the countdown step,
    // so a short or interrupted script never holds the battle back.
    co_await _loop.WaitWhile([this] {
        return _tutorialService.ActiveTutorial() == Tutorials::FirstLevel &&
               !_tutorialService.IsTutorialCompleted(Tutorials::FirstLevel) &&
               _tutorialService.GetTutorialActiveStep() < FirstLevelCountdownStep;
    });
}

Runtime::Task<> PopupQueueService::CloseTransition() {
    Engine::Ref<Game::UI::Transitions::BattleTransition> curtain =
        co_await _uiRoot.BattleTransition.GetAsync();
    _audioHandler.PlayTheme(HomeTheme);
    TrySetComponentActive(curtain, true);
    co_await curtain->Close();
}

Runtime::Task<> PopupQueueService::OpenTransition() {
    Engine::Ref<Game::UI::Transitions::BattleTransition> curtain =
        co_await _uiRoot.BattleTransition.GetAsync();
    HideWhenDone hide{curtain};
    co_await curtain->Open();
}

Runtime::Task<> PopupQueueService::UncoverScreen() {
    _audioHandler.PlayTheme(HomeTheme);
    TrySetComponentActive(co_await _uiRoot.ArenaBattleTransition.GetAsync(), false);
    if (_uiRoot.BattleTransition.IsOpen()) co_await OpenTransition();
}

Runtime::Task<> PopupQueueService::ShowChapterCompleted() {
    TrySetComponentActive(co_await _uiRoot.ChapterCompleted.GetAsync(), true);
}

Runtime::Task<> PopupQueueService::TryShowPvpFirstBonus() {
    const auto& player = _playerDataStore.PlayerData();
    if (!player || !player->Stats || player->Stats->FirstPvpBonus) co_return;
    // The flag, the frozen number and the deposit change together, before any wait: a save taken
    // at any moment holds either none of them or all of them.
    player->Stats->FirstPvpBonus = true;
    std::vector<Game::Currency::PlayerCurrency> rewards{
        Game::Currency::PlayerCurrency::Coins(Game::UI::Windows::Pvp::PvpBonusWindow::PVP_BONUS)};
    for (const Game::Currency::PlayerCurrency& reward : rewards) {
        _currencyTweens.FreezeDisplayValue(reward.Type, true);
        _playerCurrencyService.TryDeposit(reward, Game::Currency::CurrencyOperationContext::FirstPvpBonus());
    }
    Engine::Ref<Game::UI::Windows::Pvp::PvpBonusWindow> window = co_await _uiRoot.PvpBonus.GetAsync();
    if (!window) {
        // Without its popup nobody would ask for the fly-in that releases the number.
        for (const Game::Currency::PlayerCurrency& reward : rewards)
            _currencyTweens.FreezeDisplayValue(reward.Type, false);
        co_return;
    }
    window->SetUp(rewards, "+" + std::to_string(Game::UI::Windows::Pvp::PvpBonusWindow::PVP_BONUS));
    OpenPopup(window);
}

Runtime::Task<> PopupQueueService::ShowPurchaseSuccess(std::vector<Game::Currency::PlayerCurrency> rewards) {
    Engine::Ref<Game::UI::Windows::PurchaseSuccess> window = co_await _uiRoot.PurchaseSuccess.GetAsync();
    if (window) window->ShowPurchases(rewards);
}

} // namespace Game::Services

#pragma once
/// The main scene's presenter of popups and of the full-screen curtains between the menu and a
/// battle. Windows, handlers and services show and hide popups through IPopupCommandListener; the
/// battle flow and the post-battle flow play the curtain steps, each with the music that belongs
/// to what comes next ("LevelTheme" into a battle, "HomeTheme" out of it); and it shows the popups
/// whose contents it prepares itself: the chapter-completed popup and the one-time first-arena
/// bonus of PvpBonusWindow::PVP_BONUS coins.
///
/// Curtain steps pair up, the callers keeping the order: a closing step leaves its curtain shown
/// and closed, the matching opening step hides it, so a curtain is active exactly in between.
///   into a campaign battle: CloseWithTextTransition ... OpenWithTutorial or OpenCountdownTransition
///   into an arena battle:   CloseWithTextArenaTransition ... OpenWithTutorial or
///                           OpenArenaWithCountdownTransition
///   back to the menu:       CloseTransition ... OpenTransition
/// A step whose curtain is not there fails with Engine::MissingObjectError; one that fails leaves
/// a curtain it activated active, and UncoverScreen takes it away.
///
/// It keeps no state between calls. Main thread only.
#include <vector>

#include "online/telemetry/Telemetry.h"
#include "playerdata/PlayerDataStore.h"
#include "runtime/FrameLoop.h"
#include "runtime/Random.h"
#include "runtime/Task.h"
#include "services/audio/AudioHandler.h"
#include "services/tutorial/TutorialService.h"
#include "services/wallet/PlayerCurrencyService.h"
#include "ui/flows/IHudCurrencyDisplay.h"
#include "ui/flows/IPopupCommandListener.h"

namespace Game::UI::Windows {
class UiRoot;
}

namespace Game::Services {

class PopupQueueService final : public IPopupCommandListener {
public:
    static constexpr std::string_view PopupSound = "Popup";
    static constexpr std::string_view LevelTheme = "LevelTheme";
    static constexpr std::string_view HomeTheme = "HomeTheme";
    /// How long the arena curtain pretends to look for an opponent, in game seconds, both included.
    static constexpr float MinOpponentWait = 1;
    static constexpr float MaxOpponentWait = 5;
    /// The first battle's tutorial shows its steps before this one over the opened curtain; the
    /// countdown starts when it reaches it.
    static constexpr std::int32_t FirstLevelCountdownStep = 5;

    PopupQueueService(Game::UI::Windows::UiRoot& uiRoot, Audio::AudioHandler& audioHandler,
                      TutorialService& tutorialService, Telemetry::Telemetry& telemetry,
                      PlayerData::PlayerDataStore& playerDataStore,
                      PlayerCurrencyService& playerCurrencyService, IHudCurrencyDisplay& currencyTweens,
                      Runtime::FrameLoop& loop, Runtime::IRandom& random);

    void OpenPopup(Engine::Ref<Engine::Component> window) override;
    void ClosePopup(Engine::Ref<Engine::Component> window) override;

    /// Into a campaign battle: "LevelTheme", then the battle curtain closes with its caption.
    Runtime::Task<> CloseWithTextTransition();
    /// Into an arena battle: "LevelTheme", then the arena curtain closes showing the player's cups
    /// and stays closed while an opponent is "found", for MinOpponentWait to MaxOpponentWait seconds.
    Runtime::Task<> CloseWithTextArenaTransition();
    /// The battle curtain opens with the countdown.
    Runtime::Task<> OpenCountdownTransition();
    /// The arena curtain opens with the countdown.
    Runtime::Task<> OpenArenaWithCountdownTransition();
    /// The very first battle: the battle curtain opens, "tutorial_first_level" starts, and the
    /// countdown plays once the tutorial reaches FirstLevelCountdownStep. When the tutorial cannot
    /// start, the countdown plays at once.
    Runtime::Task<> OpenWithTutorial();
    /// Out of a battle: "HomeTheme", then the battle curtain closes.
    Runtime::Task<> CloseTransition();
    /// The battle curtain opens over the menu.
    Runtime::Task<> OpenTransition();
    /// After a flow that failed half way: whichever curtain is shown goes away (the battle curtain
    /// opens, the arena curtain, which has no plain opening, is hidden) and "HomeTheme" plays.
    Runtime::Task<> UncoverScreen();

    /// Shows the chapter-completed popup by activating it, without the popup sound.
    Runtime::Task<> ShowChapterCompleted();
    /// Once per player record, after an arena battle: marks the bonus as granted, freezes the top
    /// bar's coins and deposits the coins, all at once, so that a save taken at any moment has
    /// either none of it or all of it; then opens the bonus popup, whose closing flies the coins in.
    Runtime::Task<> TryShowPvpFirstBonus();
    /// Opens the purchase-success popup listing what a purchase gave.
    Runtime::Task<> ShowPurchaseSuccess(std::vector<Game::Currency::PlayerCurrency> rewards);

private:
    Runtime::Task<> WaitingForTutorial();

    Game::UI::Windows::UiRoot& _uiRoot;
    Audio::AudioHandler& _audioHandler;
    TutorialService& _tutorialService;
    Telemetry::Telemetry& _telemetry;
    PlayerData::PlayerDataStore& _playerDataStore;
    PlayerCurrencyService& _playerCurrencyService;
    IHudCurrencyDisplay& _currencyTweens;
    Runtime::FrameLoop& _loop;
    Runtime::IRandom& _random;
};

} // namespace Game::Services

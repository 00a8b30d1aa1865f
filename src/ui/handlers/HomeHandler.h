#pragma once
/// The rules behind the home screen's buttons. Every campaign battle starts here: a play request
/// is checked against the deck and paid in energy, then the launch is queued as one flow that
/// blocks the screen, flashes the cost on the energy panels, builds and opens the battle, and
/// unblocks. A battle that cannot be prepared gives the energy back and returns to the menu. The
/// arena button checks the lock and the arena tutorials first. It also opens the chapter map.
///
/// It also tells a new player the intro story, and says whether that story is still to come or on
/// screen: the first start's other windows wait for it.
///
/// A main-scene singleton and entry point.
#include <cstdint>
#include <memory>

#include "config/CampaignRecords.h"
#include "playerdata/PlayerDataStore.h"
#include "runtime/Container.h"
#include "runtime/MessageBroker.h"
#include "runtime/Subscription.h"
#include "runtime/Task.h"
#include "services/alerts/AlertService.h"
#include "services/arena/ArenaService.h"
#include "services/config/LevelDataService.h"
#include "services/messages/MenuMessages.h"
#include "services/tutorial/TutorialService.h"
#include "services/units/DeckService.h"
#include "services/wallet/PlayerCurrencyService.h"
#include "ui/framework/localization/Localization.h"
#include "ui/framework/queue/AnimationQueueService.h"
#include "values/BattleValues.h"

namespace Game::Services {
class IPopupCommandListener;
}
namespace Game::UI::Windows {
class UiRoot;
}

namespace Game::UI::Handlers {

class OutOfOffersHandler;

/// What the home screen's launches need of the battle flow: build a battle behind the curtain,
/// open it and start it. Each answers once the battle has started; a battle that could not be
/// prepared answers false or fails.
class IBattleStarter {
public:
    virtual ~IBattleStarter() = default;
    virtual Runtime::Task<bool> PrepareBattle(Shared::Entities::Game::LocationId location) = 0;
    virtual Runtime::Task<bool> PrepareBattle(std::int32_t opponentId,
                                              Game::Configs::Player::OpponentLocationId location,
                                              PvpAdditionalData data) = 0;
};

class HomeHandler final : public Runtime::IInitializable {
public:
    using BattlePlay = Services::Messages::BattlePlay;

    static constexpr std::string_view TutorialArenaSuggestion = "tutorial_arena_suggestion";
    static constexpr std::string_view TutorialArena = "tutorial_arena";
    static constexpr float AlertSeconds = 3;

    HomeHandler(Runtime::ISubscriber<BattlePlay>& playBattleSubscriber, IBattleStarter& warfrayTracker,
                Services::TutorialService& tutorialService, Windows::UiRoot& uiRoot,
                Services::PlayerCurrencyService& playerCurrencyService,
                Services::LevelDataService& levelDataService,
                Services::PlayerData::PlayerDataStore& playerDataStore,
                Queue::AnimationQueueService& animationQueueService, Services::AlertService& alertService,
                Services::DeckService& deckService, Services::IPopupCommandListener& popupCommandListener,
                Services::ArenaService& arenaService, ILocalization& localization,
                OutOfOffersHandler& outOfOffersHandler);
    HomeHandler(const HomeHandler&) = delete;
    HomeHandler& operator=(const HomeHandler&) = delete;
    ~HomeHandler() override;

    /// Subscribes to the play button's requests for the life of the scope.
    void Initialize() override;

    /// A play request: the deck is checked, the energy paid, the launch queued.
    void OnPlayBattle(const BattlePlay& message);
    /// The arena button: the lock, the arena tutorials, then the arena battle.
    void OnPlayArenaBattle();
    /// The next arena opponent's battle, without the lock check (also the arena tutorial's start).
    void PlayArenaBattle();
    /// Opens the chapter map on the record's chapter.
    Runtime::Task<> OpenMap();
    /// The developer panel's preview of the level-finished sequence.
    Runtime::Task<> DebugMoveAnim(Shared::Entities::Game::LocationId location);
    /// True while the intro story is on its way to this record's first start or on screen.
    [[nodiscard]] bool IsIntroStoryDue() const;

private:
    void PrepareBattle(Shared::Entities::Game::LocationId location, std::int32_t cost);
    void PrepareArenaBattle(std::int32_t opponentId, Game::Configs::Player::OpponentLocationId location,
                            PvpAdditionalData data);
    Runtime::Task<> ReduceEnergyAnim(std::int32_t cost);
    /// Tells the intro story once per player record, on its first start.
    Runtime::Task<> TryShowIntroStory();
    /// A launch that did not reach its battle: the menu comes back and the curtains open.
    Runtime::Task<> ReturnToMenu();
    void ShowAlert(std::string text);

    Runtime::ISubscriber<BattlePlay>& _playBattleSubscriber;
    IBattleStarter& _warfrayTracker;
    Services::TutorialService& _tutorialService;
    Windows::UiRoot& _uiRoot;
    Services::PlayerCurrencyService& _playerCurrencyService;
    Services::LevelDataService& _levelDataService;
    Services::PlayerData::PlayerDataStore& _playerDataStore;
    Queue::AnimationQueueService& _animationQueueService;
    Services::AlertService& _alertService;
    Services::DeckService& _deckService;
    Services::IPopupCommandListener& _popupCommandListener;
    Services::ArenaService& _arenaService;
    ILocalization& _localization;
    OutOfOffersHandler& _outOfOffersHandler;
    Runtime::Subscription _playBattle;
    /// From the initialise step until the story is shown or known not to come.
    bool _introComing = false;
};

} // namespace Game::UI::Handlers

#pragma once
/// The home section of the main menu, where a campaign battle starts: the play button for the
/// player's current level (regular or boss, with its energy cost and energy panels), the arena
/// button with its lock, the idle-coin safe, the chapter map button and the campaign path with
/// the pin. The play button only asks for a battle (BattlePlay); the home handler decides. After a
/// won level the post-battle flow plays MoveToNextLevelSequence, which walks the pin on.
///
/// Its subscriptions are made once when it wakes and last as long as the main scene.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ReactiveValue.h"
#include "engine/animation/Animation.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "playerdata/PlayerDataStore.h"
#include "runtime/FrameLoop.h"
#include "runtime/MessageBroker.h"
#include "runtime/Subscription.h"
#include "runtime/Task.h"
#include "services/arena/ArenaService.h"
#include "services/config/LevelDataService.h"
#include "services/idle/IdleSafeService.h"
#include "services/messages/MenuMessages.h"
#include "services/wallet/PlayerCurrencyService.h"
#include "ui/framework/localization/Localization.h"
#include "ui/framework/widgets/CustomButton.h"
#include "ui/screens/home/ChapterCompletedWindow.h"
#include "ui/screens/home/HomeButtonViews.h"
#include "ui/screens/home/LandsWindow.h"
#include "values/BattleValues.h"

namespace Game::UI::Handlers {
class HomeHandler;
}

namespace Game::UI::Windows {

class CurrencyTweens;

class HomeWindow final : public Engine::Component {
public:
    /// The play button was pressed, for the record's chapter and level.
    using BattlePlay = Services::Messages::BattlePlay;
    using IdleCoinsChanged = Services::IdleCoinsChanged;

    static constexpr std::string_view ANIM_AFTER_LEVEL_COMPLETED = "AfterLevelCompletedRegular";
    static constexpr std::string_view ANIM_AFTER_LEVEL_COMPLETED_TO_BOSS = "AfterLevelCompletedToBoss";
    static constexpr std::string_view ANIM_AFTER_LEVEL_COMPLETED_TO_REGULAR = "AfterLevelCompletedToRegular";
    static constexpr std::string_view ANIM_USER_PIN_MOVING = "UserPinMoving";
    /// The pin's resting clip, played when its walk ends.
    static constexpr std::string_view ANIM_USER_PIN_IDLE = "Idle";

    [[nodiscard]] std::string_view TypeName() const override { return "HomeWindow"; }
    void Construct(Runtime::IPublisher<BattlePlay>& playBattlePublisher,
                   Runtime::ISubscriber<IdleCoinsChanged>& idleCoinsSubscriber,
                   Runtime::ISubscriber<ChapterChanged>& chapterChangedSubscriber,
                   Services::PlayerData::PlayerDataStore& playerDataStore,
                   Services::LevelDataService& levelDataService, Services::IdleSafeService& idleSafeService,
                   Handlers::HomeHandler& homeHandler, CurrencyTweens& currencyTweens,
                   Runtime::ISubscriber<Services::CurrencyChanged>& currencyChangedSubscriber,
                   Services::ArenaService& arenaService, Services::PlayerCurrencyService& playerCurrency,
                   ILocalization& localization, Runtime::FrameLoop& loop);

    /// The play button for `level`; past the last configured level, the end of the campaign.
    void SetPlayButtonView(Shared::Entities::Game::LocationId level);
    void SetArenaButtonView();
    /// Redraws the safe from the safe service and restarts its countdown.
    void SetSafeButtonView();
    void InitializeEnergy();
    void RenderEnergy(std::int64_t energy);

    void OnPlay();
    void OnArena();
    /// The arena tutorial's own start: the battle without the unlock check.
    void OnArenaTutorial();
    void OnSafeClicked();
    void OnMap();

    /// After a won level that did not finish its chapter: the finished cell's clip, the pin's
    /// walk to the next cell, that cell's clip, then the play button for the next level.
    Runtime::Task<> MoveToNextLevelSequence(Shared::Entities::Game::LocationId levelFrom);

    Engine::Ref<PlayButtonView> PlayButton;
    Engine::Ref<SafeButtonView> SafeButton;
    Engine::Ref<ArenaPlayButtonView> ArenaPlayButton;
    Engine::Ref<CustomButton> MapButton;
    Engine::Ref<LandsWindow> Lands;
    Engine::Ref<Engine::Animator> UserPinAnimation;
    /// Shown in place of the play button when no further campaign level exists.
    Engine::Ref<Engine::SceneObject> ReachedEnd;

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnCurrencyChanged(const Services::CurrencyChanged& changed);
    void OnChapterChanged();
    void OnIdleSafeUpdate(const IdleCoinsChanged& message);
    [[nodiscard]] Shared::Entities::Game::LocationId CurrentLocation() const;
    [[nodiscard]] std::string Text(std::string_view key) const;

    Runtime::IPublisher<BattlePlay>* _playBattlePublisher = nullptr;
    Runtime::ISubscriber<IdleCoinsChanged>* _idleCoinsSubscriber = nullptr;
    Runtime::ISubscriber<ChapterChanged>* _chapterChangedSubscriber = nullptr;
    Services::PlayerData::PlayerDataStore* _playerDataStore = nullptr;
    Services::LevelDataService* _levelDataService = nullptr;
    Services::IdleSafeService* _idleSafeService = nullptr;
    Handlers::HomeHandler* _homeHandler = nullptr;
    CurrencyTweens* _currencyTweens = nullptr;
    Runtime::ISubscriber<Services::CurrencyChanged>* _currencyChangedSubscriber = nullptr;
    Services::ArenaService* _arenaService = nullptr;
    Services::PlayerCurrencyService* _playerCurrency = nullptr;
    ILocalization* _localization = nullptr;
    Runtime::FrameLoop* _loop = nullptr;

    std::vector<Runtime::Subscription> _subscriptions;
    std::optional<ReactiveValue<std::int64_t>::Unsubscriber> _energyObserver;
};

} // namespace Game::UI::Windows

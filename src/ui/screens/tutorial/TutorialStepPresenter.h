#pragma once
/// Turns a tutorial step into what the player sees and may touch: finds the element each of the
/// step's keys names on the screens, places the overlay's hand, frames and arrow on them, fills the
/// speech bubble, lets only the step's button click, and hands the finished view to the overlay
/// through the animation queue. A step with an action key performs it instead.
///
/// Two things keep a step from locking the game:
/// - a step's view that is overtaken (a later step began, or the tutorial ended, while it was still
///   finding its targets) is dropped whole: it sets no click gate and shows nothing;
/// - a step whose button is not on screen, or cannot be pressed, ends its tutorial as completed
///   rather than letting no button work; so does a step whose button, once tapped, did not move
///   the tutorial on (the coins it needed were spent, the troop it sends is not ready).
/// The battle's outcome screen, and its pause screen after a trip to the background, always take
/// taps: the click gate is lifted while they are up. A step begun while the intro story is up
/// waits for the story to close before it gates or shows anything.
///
/// The director (TutorialService) calls it; it reaches the director back through an accessor,
/// because the director is made with it. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/runner/BattleRunnerMessages.h"
#include "config/MetaGameRecords.h"
#include "runtime/FrameLoop.h"
#include "runtime/MessageBroker.h"
#include "runtime/Subscription.h"
#include "services/tutorial/TutorialPresenter.h"
#include "ui/screens/tutorial/TutorialOverlay.h"

namespace Game::Services {
class HomeAnimationService;
class TutorialService;
} // namespace Game::Services

namespace Game::UI::Windows {

class UiRoot;

/// The on-screen names that tutorial steps point at.
namespace TutorialKeys {
inline constexpr std::string_view KEY_BATTLE_PLAY = "battle_play";
inline constexpr std::string_view KEY_AFK_INCOME = "afk_income";
inline constexpr std::string_view KEY_BATTLE_ARENA = "battle_arena";
inline constexpr std::string_view KEY_ENEMY_BASE = "enemy_base";
inline constexpr std::string_view KEY_SEND_TROOP = "send_troop";
inline constexpr std::string_view KEY_SEND_TROOP_ENERGY_BAR = "send_troop_energy_bar";
inline constexpr std::string_view KEY_ENERGY_TANK = "energy_tank";
inline constexpr std::string_view KEY_ENERGY_TANK_LEVEL = "energy_tank_level";
inline constexpr std::string_view KEY_ENERGY_FILL = "energy_fill";
inline constexpr std::string_view KEY_ENERGY_FILL_ICON = "energy_fill_icon";
inline constexpr std::string_view KEY_GENERAL_USE = "general_use";
inline constexpr std::string_view KEY_GENERAL_USE_FIRE = "general_use_fire";
inline constexpr std::string_view KEY_GENERAL_USE_BAR = "general_use_bar";
inline constexpr std::string_view KEY_TROOP_SECTION = "troop_section";
inline constexpr std::string_view KEY_PLAY_SECTION = "play_section";
inline constexpr std::string_view KEY_BASE_SECTION = "base_section";
inline constexpr std::string_view KEY_BASE_SECTION_LEFT = "base_section_left";
inline constexpr std::string_view KEY_SELECT_NEW_UNIT = "select_new_unit";
inline constexpr std::string_view KEY_SELECT_NEW_UNIT_BOTTOM = "select_new_unit_bottom";
inline constexpr std::string_view KEY_SELECT_NEW_UNIT_NOTIFICATION = "select_new_unit_notification";
inline constexpr std::string_view KEY_UPGRADE_UNIT_2 = "upgrade_deck_unit_2";
inline constexpr std::string_view KEY_UPGRADE_UNIT_3 = "upgrade_deck_unit_3";
inline constexpr std::string_view KEY_SELECT_UPGRADE_UNIT = "select_upgrade_unit";
inline constexpr std::string_view KEY_SELECT_UPGRADE_UNIT_2 = "select_upgrade_unit2";
inline constexpr std::string_view KEY_SELECT_UPGRADE_UNIT_3 = "select_upgrade_unit3";
inline constexpr std::string_view KEY_UPGRADE_UNIT_INFO = "upgrade_unit_info";
inline constexpr std::string_view KEY_SUMMON_PORTAL = "summon_portal";
inline constexpr std::string_view KEY_SUMMON_PORTAL_BUTTON = "summon_portal_button";
inline constexpr std::string_view KEY_SUMMON_PORTAL_NOTIFICATION = "summon_portal_notification";
inline constexpr std::string_view KEY_FUSION_GENERATOR = "fusion_generator";
inline constexpr std::string_view KEY_FUSION_GENERATOR_BUTTON = "fusion_generator_button";
/// Declared with the others, but no screen offers it yet: it names nothing.
inline constexpr std::string_view KEY_FUSION_GENERATOR_NOTIFICATION = "fusion_generator_notification";
inline constexpr std::string_view KEY_REGULAR_SUMMON = "regular_summon";
inline constexpr std::string_view KEY_CLOSE_SUMMON = "close_summon";
inline constexpr std::string_view KEY_CLAIM_TROOP = "claim_troop";
inline constexpr std::string_view KEY_USE_TROOP = "use_troop";
inline constexpr std::string_view KEY_UPGRADE_UNIT = "upgrade_unit";
inline constexpr std::string_view KEY_CLOSE_UPGRADE = "close_upgrade";
inline constexpr std::string_view KEY_UPGRADE_FUSION_GENERATOR = "upgrade_fusion";

inline constexpr std::string_view ACTION_OPEN_ENTER_NAME = "open_enter_name";
inline constexpr std::string_view ACTION_PLAY_ARENA = "play_arena";
} // namespace TutorialKeys

class TutorialStepPresenter final : public Game::Services::ITutorialPresenter {
public:
    /// The hand is always this size, whatever its target's.
    static constexpr glm::vec2 PointerSize{500, 500};
    /// How long a step waits for its button to be on screen and pressable before it gives up.
    static constexpr int ButtonWaitFrames = 60;
    /// How long a tap on a step's button may take to move the tutorial on.
    static constexpr double TapAdvanceSeconds = 5;
    /// How long a target may take to come to rest (a popup's opening) before it is read as it is.
    static constexpr int StillWaitFrames = 60;

    using DirectorAccess = std::function<Game::Services::TutorialService*()>;

    TutorialStepPresenter(UiRoot& uiRoot, Game::Services::HomeAnimationService& animations,
                          Runtime::FrameLoop& loop, Runtime::ISubscriber<Game::Battle::GamePaused>& paused,
                          Runtime::ISubscriber<Game::Battle::LocationBattleOutcome>& outcome,
                          DirectorAccess director);
    TutorialStepPresenter(const TutorialStepPresenter&) = delete;
    TutorialStepPresenter& operator=(const TutorialStepPresenter&) = delete;
    ~TutorialStepPresenter() override;

    // What the director asks.
    Runtime::Task<std::unique_ptr<Game::Services::IPreparedTutorialStep>>
    PrepareStep(Game::Configs::Tutorial::TutorialStep step) override;
    void Hide() override;
    Runtime::Task<> RunAction(std::string key) override;
    void SetEnergyUpgradeArrow(bool shown) override;

    /// The speech bubble's placement; absent when the step gives it no width or no height.
    [[nodiscard]] static ObjectPosition
    ConvertTutorialData(const Game::Configs::Tutorial::TutorialData& data);
    /// The element a key names, once its window is there (and, for some, laid out); null for a key
    /// that names nothing.
    Runtime::Task<Engine::Ref<Engine::RectTransform>> GetTutorialRectTransform(std::string key);
    Runtime::Task<ObjectPosition> SetTutorialPointer(std::string key, Engine::Ref<TutorialWindow> window);
    Runtime::Task<std::optional<std::vector<ObjectPosition>>>
    SetTutorialHighlight(std::vector<Game::Configs::Tutorial::HighlightTutorialData> highlight,
                         Engine::Ref<TutorialWindow> window);
    Runtime::Task<ObjectPosition> GetTutorialHighlightPosition(std::string key,
                                                               Engine::Ref<TutorialWindow> window);
    Runtime::Task<ObjectPosition> SetTutorialArrow(std::string key, Engine::Ref<TutorialWindow> window);

    [[nodiscard]] static ObjectPosition ConvertPointerRectToObjectPosition(const Engine::RectTransform* rect,
                                                                           const TutorialWindow& window);
    [[nodiscard]] static ObjectPosition
    ConvertHighlightRectToObjectPosition(const Engine::RectTransform* rect, const TutorialWindow& window);
    [[nodiscard]] static ObjectPosition ConvertArrowRectToObjectPosition(const Engine::RectTransform* rect,
                                                                         const TutorialWindow& window);

private:
    class PreparedStep;

    Runtime::Task<Engine::Ref<Engine::RectTransform>> FindTutorialRectTransform(std::string key);
    Runtime::Task<> WaitUntilStill(Engine::Ref<Engine::RectTransform> rect);
    /// The shown button named `name`: on screen and pressable, or null.
    [[nodiscard]] CustomButton* FindButton(std::string_view name) const;
    Runtime::Task<bool> WaitForButton(std::string name);
    /// Lifts the gate and the picture of view `view` until the intro story closes; throws when the
    /// view was overtaken meanwhile.
    Runtime::Task<> WaitForTheStory(std::uint64_t view);
    /// Lets only `button` answer taps from now on (unless the pause screen is up).
    void CloseGate(const std::string& button);
    /// Watches the taps on the gate's button of view `view`.
    void WatchGateButton(CustomButton& button, std::uint64_t view);
    Runtime::Task<> EndIfNotMovedOn(std::uint64_t view);
    void EndTheActiveTutorial();
    void OnPaused(const Game::Battle::GamePaused& paused);
    void ShowEmptyOverlay(const Engine::Ref<TutorialWindow>& window);

    UiRoot& _uiRoot;
    Game::Services::HomeAnimationService& _animations;
    Runtime::FrameLoop& _loop;
    DirectorAccess _director;
    /// Bumped by every step begun and every hide: a view whose number is not the current one has
    /// been overtaken.
    std::uint64_t _view = 0;
    /// The click gate of the step on screen, to set again when the pause screen goes.
    std::string _gate;
    bool _gateLifted = false;
    Runtime::Subscription _pausedSubscription;
    Runtime::Subscription _outcomeSubscription;
    Runtime::Subscription _gateTap;
    /// Last, so that the watches end before anything they use.
    Runtime::TaskGroup _watches;
};

} // namespace Game::UI::Windows

#pragma once
/// The three big buttons of the home screen: play (a regular and a boss variant, each with the
/// level, its energy cost and an energy panel), the arena (open or locked with the level that
/// opens it) and the safe (its coins out of its cap, the hourly income and the time until full).
/// Each is a plain view: the home screen fills it.
#include <cstdint>
#include <string_view>

#include "core/DateTime.h"
#include "engine/animation/Animation.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "online/clock/ServerTime.h"
#include "runtime/FrameLoop.h"
#include "ui/framework/widgets/CustomButton.h"
#include "ui/screens/home/HudEnergyPanel.h"

namespace Game::UI::Windows {

class PlayButtonView final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "PlayButtonView"; }

    /// Shows the boss or the regular variant; both variants' labels are always filled.
    void SetButtonState(bool boss, std::string_view energyCost, std::string_view level);
    /// Hides the whole button.
    void DisablePlayButton();

    Engine::Ref<CustomButton> PlayButton;
    /// The button's clips ("AfterLevelCompletedRegular", ...), played after a won level.
    Engine::Ref<Engine::Animator> ButtonAnimation;
    Engine::Ref<HudEnergyPanel> EnergyRegular;
    Engine::Ref<HudEnergyPanel> EnergyBoss;
    /// Where the tutorial points at the button.
    Engine::Ref<Engine::SceneObject> TutorialTarget;

    Engine::Ref<Engine::SceneObject> BossButton;
    Engine::Ref<Engine::SceneObject> RegularButton;
    Engine::Ref<Engine::Label> EnergyCostBoss;
    Engine::Ref<Engine::Label> EnergyCostRegular;
    Engine::Ref<Engine::Label> LevelText;
    Engine::Ref<Engine::Label> LevelTextBoss;

    static void Register(Engine::ComponentRegistry& registry);
};

class ArenaPlayButtonView final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "ArenaPlayButtonView"; }

    /// The open or the locked face; the caption is written in both cases.
    void SetButtonState(bool unlocked, std::string_view unlocksIn);

    Engine::Ref<CustomButton> PlayArenaButton;
    Engine::Ref<Engine::SceneObject> TutorialArena;

    Engine::Ref<Engine::SceneObject> Unlocked;
    Engine::Ref<Engine::SceneObject> Locked;
    Engine::Ref<Engine::Label> UnlocksInText;

    static void Register(Engine::ComponentRegistry& registry);
};

class SafeButtonView final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "SafeButtonView"; }
    void Construct(::ServerTime& serverTime, Runtime::FrameLoop& loop);

    /// Hidden while the safe holds nothing (a cap of 0); the full face at the cap.
    void UpdateVisuals(std::int32_t amount, std::int32_t max);
    /// The moment the safe is full; the smallest moment stops the countdown.
    void SetFillTime(mox::core::DateTime fillFinishTime) { _fillFinishTime = fillFinishTime; }

    Engine::Ref<CustomButton> SafeButton;
    Engine::Ref<Engine::SceneObject> TutorialIncome;
    Engine::Ref<Engine::SceneObject> TutorialIncomeArrow;

    Engine::Ref<Engine::SceneObject> NormalState;
    Engine::Ref<Engine::SceneObject> FullState;
    Engine::Ref<Engine::Label> Amount;
    Engine::Ref<Engine::Label> AdditionalAmount;
    Engine::Ref<Engine::Label> FillTime;
    /// The fill bar's image (Filled), amount over cap.
    Engine::Ref<Engine::Image> FillBar;

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Update() override;

private:
    ::ServerTime* _serverTime = nullptr;
    Runtime::FrameLoop* _loop = nullptr;
    mox::core::DateTime _fillFinishTime = mox::core::DateTime::MinValue();
    std::int32_t _lastSecond = -1;
};

} // namespace Game::UI::Windows

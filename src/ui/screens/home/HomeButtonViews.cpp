/*
 * Writes the values it is given into the scene objects of three buttons, switching between paired
 * faces by activating one and deactivating the other. The play and arena views change only when
 * their methods are called. The safe view also runs a countdown from Update, built from the moment
 * stored by SetFillTime and the clock and frame loop stored by Construct, so Construct has to come
 * before the first Update that has a real finish moment.
 */
#include "ui/screens/home/HomeButtonViews.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/extensions/DateTimeExtensions.h"
#include "ui/framework/widgets/UiExtensions.h"

namespace Game::UI::Windows {

// ---- Play

void PlayButtonView::SetButtonState(bool boss, std::string_view energyCost, std::string_view level) {
    // DisablePlayButton may have hidden the owner earlier, so showing a level has to bring it back
    // before the faces are chosen.
    TrySetActive(&Owner(), true);
    TrySetActive(BossButton, boss);
    TrySetActive(RegularButton, !boss);
    TrySetText(EnergyCostBoss, energyCost);
    TrySetText(EnergyCostRegular, energyCost);
    TrySetText(LevelText, level);
    TrySetText(LevelTextBoss, level);
}

void PlayButtonView::DisablePlayButton() { TrySetActive(&Owner(), false); }

void PlayButtonView::Register(Engine::ComponentRegistry& registry) {
    registry.Register<PlayButtonView>("PlayButtonView", [](Engine::FieldList<PlayButtonView>& f) {
        f.Add("playButton", &PlayButtonView::PlayButton);
        f.Add("buttonAnimation", &PlayButtonView::ButtonAnimation);
        f.Add("energyRegular", &PlayButtonView::EnergyRegular);
        f.Add("energyBoss", &PlayButtonView::EnergyBoss);
        f.Add("tutorialTarget", &PlayButtonView::TutorialTarget);
        f.Add("bossButton", &PlayButtonView::BossButton);
        f.Add("regularButton", &PlayButtonView::RegularButton);
        f.Add("energyCostBoss", &PlayButtonView::EnergyCostBoss);
        f.Add("energyCostRegular", &PlayButtonView::EnergyCostRegular);
        f.Add("levelText", &PlayButtonView::LevelText);
        f.Add("levelTextBoss", &PlayButtonView::LevelTextBoss);
    });
}

// ---- Arena

void ArenaPlayButtonView::SetButtonState(bool unlocked, std::string_view unlocksIn) {
    TrySetActive(Unlocked, unlocked);
    TrySetActive(Locked, !unlocked);
    TrySetText(UnlocksInText, unlocksIn);
}

void ArenaPlayButtonView::Register(Engine::ComponentRegistry& registry) {
    registry.Register<ArenaPlayButtonView>(
        "ArenaPlayButtonView", [](Engine::FieldList<ArenaPlayButtonView>& f) {
            f.Add("playArenaButton", &ArenaPlayButtonView::PlayArenaButton);
            f.Add("tutorialArena", &ArenaPlayButtonView::TutorialArena);
            f.Add("unlocked", &ArenaPlayButtonView::Unlocked);
            f.Add("locked", &ArenaPlayButtonView::Locked);
            f.Add("unlocksInText", &ArenaPlayButtonView::UnlocksInText);
        });
}

// ---- Safe

void SafeButtonView::Construct(::ServerTime& serverTime, Runtime::FrameLoop& loop) {
    _serverTime = &serverTime;
    _loop = &loop;
}

void SafeButtonView::UpdateVisuals(std::int32_t amount, std::int32_t max) {
    // A cap of 0 hides the whole button, although the faces and labels below it are still written.
    TrySetActive(&Owner(), max > 0);
    TrySetActive(NormalState, amount != max);
    TrySetActive(FullState, amount == max);
    TrySetText(Amount, std::to_string(amount) + "/" + std::to_string(max));
    TrySetText(AdditionalAmount, "+" + std::to_string(max));
    // The test on max prevents a division by zero, and the clamp keeps the bar in range: 50 of 200
    // gives 0.25, while 250 of 200 gives 1.
    if (FillBar && max > 0)
        FillBar->SetFillAmount(std::clamp(static_cast<float>(amount) / static_cast<float>(max), 0.0f, 1.0f));
}

void SafeButtonView::Update() {
    // The smallest moment means no countdown. It is tested before the injected pointers, so a view
    // without a finish time can update before Construct.
    if (_fillFinishTime == mox::core::DateTime::MinValue()) return;
    if (!_serverTime || !_loop) throw std::logic_error("SafeButtonView was used before it was injected");
    // Frame times 12.1 and 12.9 both floor to 12, so the text is rebuilt once per whole second
    // instead of every frame. The initial -1 lets the first update at time 0 through.
    const auto second = static_cast<std::int32_t>(std::floor(_loop->Time()));
    if (second == _lastSecond) return;
    _lastSecond = second;
    // The remaining time is measured on the server clock; the frame loop's time only paces the
    // redraw.
    TrySetText(FillTime,
               mox::core::extensions::ToShortTimeString(_fillFinishTime - _serverTime->Now(), true));
}

void SafeButtonView::Register(Engine::ComponentRegistry& registry) {
    registry.Register<SafeButtonView>("SafeButtonView", [](Engine::FieldList<SafeButtonView>& f) {
        f.Add("safeButton", &SafeButtonView::SafeButton);
        f.Add("tutorialIncome", &SafeButtonView::TutorialIncome);
        f.Add("tutorialIncomeArrow", &SafeButtonView::TutorialIncomeArrow);
        f.Add("normalState", &SafeButtonView::NormalState);
        f.Add("fullState", &SafeButtonView::FullState);
        f.Add("amount", &SafeButtonView::Amount);
        f.Add("additionalAmount", &SafeButtonView::AdditionalAmount);
        f.Add("fillTime", &SafeButtonView::FillTime);
        f.Add("fillBar", &SafeButtonView::FillBar);
    });
}

} // namespace Game::UI::Windows

/*
 * Most curtain operations fetch the frame loop and hand it, with the animator, a trigger and a
 * frame count, to CurtainTiming::Play(), which waits out the state that the trigger led to.
 * ResetOpen() uses fixed delays instead, and the arena's wait for an opponent is a plain delay.
 * Construct() must have supplied the loop before any of these is called, since Loop() throws
 * otherwise. The arena's curtain shares this timing and switches its two panels before the
 * animation or delay begins.
 */
#include "ui/framework/transitions/BattleTransition.h"

#include <stdexcept>

#include "ui/framework/common/CommonTasks.h"
#include "ui/framework/transitions/ArenaBattleTransition.h"
#include "ui/framework/widgets/UiExtensions.h"

namespace Game::UI::Transitions {

std::int64_t CurtainTiming::StateMilliseconds(const Engine::Animator* animator) {
    if (!animator) return 0;
    const std::optional<float> length = animator->StateLength(animator->CurrentState());
    // The negated comparison also catches NaN, which must not reach the integer cast below. A
    // length of 1.2345 seconds gives 1234.
    if (!length || !(*length > 0)) return 0;
    return static_cast<std::int64_t>(*length * 1000.0f);
}

// The animator reference is copied into the task, but the loop and the trigger's text are not, so
// both must outlive their use here; the curtains pass constants as triggers.
Runtime::Task<> CurtainTiming::Play(Runtime::FrameLoop& loop, Engine::Ref<Engine::Animator> animator,
                                    std::string_view trigger, int frames) {
    animator->SetTrigger(trigger);
    // The state may be read only after the animator has acted on the trigger; read sooner, the
    // length would be that of the state being left.
    if (frames == 0)
        co_await loop.Yield(Runtime::Phase::PostLateUpdate);
    else
        co_await loop.DelayFrames(frames, Runtime::Phase::PostLateUpdate);
    // The reference is asked again after the pause: if the animator is gone by now, the null
    // pointer gives a wait of 0.
    const std::int64_t wait = StateMilliseconds(animator.Get());
    co_await loop.DelayMilliseconds(wait, Runtime::TimeKind::Scaled, Runtime::Phase::Update);
}

namespace {

Runtime::FrameLoop& Checked(Runtime::FrameLoop* loop, std::string_view curtain) {
    // A curtain used before Construct() fails here with its type name in the message, instead of
    // dereferencing a null loop.
    if (!loop) throw std::logic_error(std::string(curtain) + " was used before it was injected");
    return *loop;
}

} // namespace

Runtime::FrameLoop& BattleTransition::Loop() const { return Checked(_loop, TypeName()); }

Runtime::Task<> BattleTransition::Close() { return CurtainTiming::Play(Loop(), Animator, AnimClose, 1); }
Runtime::Task<> BattleTransition::CloseWithText() {
    return CurtainTiming::Play(Loop(), Animator, AnimCloseText, 0);
}
Runtime::Task<> BattleTransition::Open() { return CurtainTiming::Play(Loop(), Animator, AnimOpen, 1); }
Runtime::Task<> BattleTransition::OpenWithCountdown() {
    return CurtainTiming::Play(Loop(), Animator, AnimOpenCountdown, 1);
}
Runtime::Task<> BattleTransition::CountdownOnly() {
    return CurtainTiming::Play(Loop(), Animator, AnimCountdown, 1);
}

Runtime::Task<> BattleTransition::ResetOpen() {
    Runtime::FrameLoop& loop = Loop();
    // After the first delay the body uses only these locals and a static constant, so it does not
    // reach back into the curtain's members.
    Engine::Ref<Engine::Animator> animator = Animator;
    co_await loop.DelayMilliseconds(50);
    animator->SetTrigger(AnimReset);
    co_await loop.DelayMilliseconds(50);
}

void BattleTransition::Register(Engine::ComponentRegistry& registry) {
    registry.Register<BattleTransition>("BattleTransition", [](Engine::FieldList<BattleTransition>& f) {
        f.Add("animator", &BattleTransition::Animator);
    });
    // The arena's curtain is registered along with the campaign's, so one call makes both types
    // known.
    registry.Register<ArenaBattleTransition>(
        "ArenaBattleTransition", [](Engine::FieldList<ArenaBattleTransition>& f) {
            f.Add("animator", &ArenaBattleTransition::Animator);
            f.Add("userPanel", &ArenaBattleTransition::UserPanel);
            f.Add("userTrophies", &ArenaBattleTransition::UserTrophies);
            f.Add("opponentPanel", &ArenaBattleTransition::OpponentPanel);
        });
}

// ---- The arena's curtain

Runtime::FrameLoop& ArenaBattleTransition::Loop() const { return Checked(_loop, TypeName()); }

void ArenaBattleTransition::ShowPanels(bool shown) {
    TrySetActive(UserPanel, shown);
    TrySetActive(OpponentPanel, shown);
}

Runtime::Task<> ArenaBattleTransition::CloseWithText() {
    // This runs in the call itself, before Play() is entered, so the panels are already active
    // when the trigger fires.
    ShowPanels(true);
    return CurtainTiming::Play(Loop(), Animator, AnimCloseText, 0);
}

Runtime::Task<> ArenaBattleTransition::OpenWithCountdown() {
    // The panels go at the start of the opening, not at its end.
    ShowPanels(false);
    return CurtainTiming::Play(Loop(), Animator, AnimOpenCountdown, 1);
}

void ArenaBattleTransition::SetUserData(std::string_view trophies) { TrySetText(UserTrophies, trophies); }

Runtime::Task<> ArenaBattleTransition::WaitingForOpponent(float seconds) {
    // The end of the delay does not hide the panels; they stay active until OpenWithCountdown()
    // switches them off.
    ShowPanels(true);
    return Common::CommonTasks::Delay(Loop(), seconds);
}

} // namespace Game::UI::Transitions

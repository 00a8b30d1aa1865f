#pragma once
/// The curtain that covers the screen while the game goes into a campaign battle and back to the
/// menu. Its animator holds the curtain's states; every operation fires one trigger and ends once
/// the state it started has had time to play: its length is read once, on the frame after the
/// trigger (the same frame for CloseWithText, after the late update), and waited in game time.
/// The closing operations cover the screen, the opening ones uncover it; "OpenCountdown" and
/// "Countdown" count 3, 2, 1 inside their animations. The popup presenter activates the curtain
/// before closing it and deactivates it once it is open.
#include <cstdint>
#include <string_view>

#include "engine/animation/Animation.h"
#include "engine/assets/ComponentRegistry.h"
#include "runtime/FrameLoop.h"

namespace Game::UI::Transitions {

/// The state-length wait shared by both curtains.
class CurtainTiming {
public:
    /// Whole milliseconds of the animator's current state, truncated; 0 without a state.
    [[nodiscard]] static std::int64_t StateMilliseconds(const Engine::Animator* animator);
    /// Fires `trigger`, waits `frames` frames (0: this frame) to the post-late update, then the state's
    /// length.
    static Runtime::Task<> Play(Runtime::FrameLoop& loop, Engine::Ref<Engine::Animator> animator,
                                std::string_view trigger, int frames);
};

class BattleTransition final : public Engine::Component {
public:
    static constexpr std::string_view AnimReset = "Reset";
    static constexpr std::string_view AnimOpen = "Open";
    static constexpr std::string_view AnimClose = "Close";
    static constexpr std::string_view AnimOpenCountdown = "OpenCountdown";
    static constexpr std::string_view AnimCloseText = "CloseText";
    static constexpr std::string_view AnimCountdown = "Countdown";

    [[nodiscard]] std::string_view TypeName() const override { return "BattleTransition"; }
    void Construct(Runtime::FrameLoop& loop) { _loop = &loop; }

    Engine::Ref<Engine::Animator> Animator;

    Runtime::Task<> Close();
    /// Covers the screen with the "get ready" text; reads the state's length in this same frame.
    Runtime::Task<> CloseWithText();
    Runtime::Task<> Open();
    Runtime::Task<> OpenWithCountdown();
    /// Only the countdown, over an open screen (after the first battle's tutorial).
    Runtime::Task<> CountdownOnly();
    /// Puts the curtain back to open at once, 50 ms either side, without waiting for the state.
    Runtime::Task<> ResetOpen();

    /// The scene field `animator`.
    static void Register(Engine::ComponentRegistry& registry);

private:
    Runtime::FrameLoop& Loop() const;
    Runtime::FrameLoop* _loop = nullptr;
};

} // namespace Game::UI::Transitions

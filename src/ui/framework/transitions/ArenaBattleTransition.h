#pragma once
/// The arena's curtain: as the campaign's, and while it is closed it shows the player's panel with
/// their cups and the opponent's panel, for as long as the opponent is being "found".
#include <string_view>

#include "engine/ui/Label.h"
#include "ui/framework/transitions/BattleTransition.h"

namespace Game::UI::Transitions {

class ArenaBattleTransition final : public Engine::Component {
public:
    static constexpr std::string_view AnimOpen = "Open";
    static constexpr std::string_view AnimClose = "Close";
    static constexpr std::string_view AnimOpenCountdown = "OpenCountdown";
    static constexpr std::string_view AnimCloseText = "CloseText";
    static constexpr std::string_view AnimCountdown = "Countdown";

    [[nodiscard]] std::string_view TypeName() const override { return "ArenaBattleTransition"; }
    void Construct(Runtime::FrameLoop& loop) { _loop = &loop; }

    Engine::Ref<Engine::Animator> Animator;
    Engine::Ref<Engine::SceneObject> UserPanel;
    Engine::Ref<Engine::Label> UserTrophies;
    Engine::Ref<Engine::SceneObject> OpponentPanel;

    /// Shows both panels and covers the screen; reads the state's length in this same frame.
    Runtime::Task<> CloseWithText();
    /// Hides the panels and uncovers the screen with the countdown.
    Runtime::Task<> OpenWithCountdown();
    /// The player's cups, as the decimal number the presenter passes; shown as plain text.
    void SetUserData(std::string_view trophies);
    /// Shows both panels for `seconds` of game time.
    Runtime::Task<> WaitingForOpponent(float seconds);

    /// The scene fields `animator`, `userPanel`, `userTrophies`, `opponentPanel`.
    static void Register(Engine::ComponentRegistry& registry);

private:
    Runtime::FrameLoop& Loop() const;
    void ShowPanels(bool shown);
    Runtime::FrameLoop* _loop = nullptr;
};

} // namespace Game::UI::Transitions

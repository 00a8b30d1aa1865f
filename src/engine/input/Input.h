#pragma once
/// The frame's input: pointers (the mouse is pointer 0, fingers count from 1), keys, typed text
/// and the wheel. Positions are output pixels of the window, top-left origin. The host feeds SDL
/// events in; the play driver and the tests feed the same calls directly.
#include <SDL2/SDL_events.h>

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class PointerPhase : std::uint8_t {
    Down = 0,
    Move = 1,
    Up = 2
};

struct PointerEvent {
    int Id = 0;
    PointerPhase Phase = PointerPhase::Down;
    SDL_FPoint Position{0, 0};
};

class Input {
public:
    /// Forgets the last frame's presses, releases, text and wheel.
    void BeginFrame();

    void AddPointer(PointerEvent event) { _pointerEvents.push_back(event); }
    void AddText(std::string_view utf8) { _text += utf8; }
    void AddKey(SDL_Keycode key, bool down, Uint16 modifiers = 0);
    void AddWheel(float dy) { _wheel += dy; }

    [[nodiscard]] const std::vector<PointerEvent>& PointerEvents() const noexcept { return _pointerEvents; }
    [[nodiscard]] const std::string& Text() const noexcept { return _text; }
    [[nodiscard]] float Wheel() const noexcept { return _wheel; }
    [[nodiscard]] bool IsHeld(SDL_Keycode key) const;
    [[nodiscard]] bool WasPressed(SDL_Keycode key) const;
    [[nodiscard]] bool WasReleased(SDL_Keycode key) const;
    /// Keys pressed this frame, in order, with the modifiers held.
    struct KeyPress {
        SDL_Keycode Key;
        Uint16 Modifiers;
    };
    [[nodiscard]] const std::vector<KeyPress>& Presses() const noexcept { return _presses; }
    /// Keys released this frame, in order.
    [[nodiscard]] const std::vector<SDL_Keycode>& Releases() const noexcept { return _released; }
    /// Where the mouse is (the last pointer position seen), for the wheel's target.
    [[nodiscard]] SDL_FPoint MousePosition() const noexcept { return _mouse; }
    void SetMousePosition(SDL_FPoint at) { _mouse = at; }

private:
    std::vector<PointerEvent> _pointerEvents;
    std::vector<KeyPress> _presses;
    std::vector<SDL_Keycode> _released;
    std::vector<SDL_Keycode> _held;
    std::string _text;
    float _wheel = 0;
    SDL_FPoint _mouse{-1, -1};
};

} // namespace Engine

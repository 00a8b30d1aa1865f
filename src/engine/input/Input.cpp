/*
 * Collects one frame's input for polling; BeginFrame must run before the frame's events are added,
 * while held keys and the mouse position carry over between frames.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace Engine {

void Input::BeginFrame() {
    _pointerEvents.clear();
    _presses.clear();
    _released.clear();
    _text.clear();
    _wheel = 0;
}

void Input::AddKey(SDL_Keycode key, bool down, Uint16 modifiers) {
    if (down) {
        _presses.push_back({key, modifiers});
        // A repeated down for a held key records another press but no second held entry.
        if (!IsHeld(key)) _held.push_back(key);
    } else {
        _released.push_back(key);
        std::erase(_held, key);
    }
}

bool Input::IsHeld(SDL_Keycode key) const {
    return std::find(_held.begin(), _held.end(), key) != _held.end();
}
bool Input::WasPressed(SDL_Keycode key) const {
    return std::any_of(_presses.begin(), _presses.end(), [&](const KeyPress& p) { return p.Key == key; });
}
bool Input::WasReleased(SDL_Keycode key) const {
    return std::find(_released.begin(), _released.end(), key) != _released.end();
}

} // namespace Engine

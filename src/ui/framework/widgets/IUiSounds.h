#pragma once
/// The interface's sounds as the buttons ask for them, by sound type ("Click"). The audio layer
/// implements it; a button that has none is silent.
#include <string_view>

namespace Game::UI {

class IUiSounds {
public:
    virtual ~IUiSounds() = default;
    /// Plays the sound of `type` after `delaySeconds` of real time.
    virtual void PlaySound(std::string_view type, float delaySeconds) = 0;
};

} // namespace Game::UI

#pragma once
/// Marks the touch blocker: an invisible full-screen raycast target placed above every other
/// window, so that while its object is active no press reaches anything below it. No behaviour.
#include "engine/scene/Component.h"

namespace Game::UI::Windows {

class TouchBlockerWindow final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "TouchBlockerWindow"; }
};

} // namespace Game::UI::Windows

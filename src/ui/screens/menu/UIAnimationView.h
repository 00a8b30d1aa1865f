#pragma once
/// The layer over the menu where rewards fly into the top bar.
#include <string_view>

#include "engine/scene/Component.h"

namespace Game::UI::Windows {

class UIAnimationView final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "UIAnimationView"; }
};

} // namespace Game::UI::Windows

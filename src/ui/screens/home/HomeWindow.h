#pragma once
/// The home section: the campaign path, the play and arena buttons, the safe.
#include <string_view>

#include "engine/scene/Component.h"

namespace Game::UI::Windows {

class HomeWindow final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "HomeWindow"; }
};

} // namespace Game::UI::Windows

#pragma once
/// The top bar of the main menu: the player, the balances and the settings button.
#include <string_view>

#include "engine/scene/Component.h"

namespace Game::UI::Windows {

class HudWindow final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "HudWindow"; }
};

} // namespace Game::UI::Windows

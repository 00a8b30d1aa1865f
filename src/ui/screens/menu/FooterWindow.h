#pragma once
/// The main menu's footer: one tab per section.
#include <string_view>

#include "engine/scene/Component.h"

namespace Game::UI::Windows {

class FooterWindow final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "FooterWindow"; }
};

} // namespace Game::UI::Windows

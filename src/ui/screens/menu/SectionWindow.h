#pragma once
/// The main menu's sections (shop, base, home, troops), one shown at a time.
#include <string_view>

#include "engine/scene/Component.h"

namespace Game::UI::Windows {

class SectionWindow final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "SectionWindow"; }
};

} // namespace Game::UI::Windows

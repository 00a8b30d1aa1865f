#pragma once
/// The chapter map popup.
#include <string_view>

#include "engine/scene/Component.h"

namespace Game::UI::Windows {

class MapWindow final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "MapWindow"; }
};

} // namespace Game::UI::Windows

#pragma once
/// The battle scene: its camera, the unit views, the level scenery and the generals' scenery.
#include <string_view>

#include "engine/scene/Component.h"

namespace Game::Battle {

class Warfray final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "Warfray"; }
};

} // namespace Game::Battle

#pragma once
/// The battle HUD: troop buttons, base upgrade, the general's ability, pause and the outcome.
#include <string_view>

#include "engine/scene/Component.h"

namespace Game::Battle::Hud {

class WarfrayHud final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "WarfrayHud"; }
};

} // namespace Game::Battle::Hud

#pragma once
/// The popup that shows a unit won in a battle.
#include <string_view>

#include "engine/scene/Component.h"

namespace Game::Battle {

class UnitUnlocked final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "UnitUnlocked"; }
};

} // namespace Game::Battle

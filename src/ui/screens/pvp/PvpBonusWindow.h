#pragma once
/// The one-time popup of the first arena battle's bonus.
#include <string_view>

#include "engine/scene/Component.h"

namespace Game::UI::Windows::Pvp {

class PvpBonusWindow final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "PvpBonusWindow"; }
};

} // namespace Game::UI::Windows::Pvp

#pragma once
/// The toast that shows a short alert over everything.
#include <string_view>

#include "engine/scene/Component.h"

namespace Game::UI::Windows::Alert {

class AlertWindow final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "AlertWindow"; }
};

} // namespace Game::UI::Windows::Alert

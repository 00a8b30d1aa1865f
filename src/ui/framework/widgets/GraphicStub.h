#pragma once
/// An invisible touch target: a canvas graphic that draws nothing and still catches presses on its
/// rectangle (the touch blocker, a tap-anywhere area). Scene field: `raycastTarget`.
#include "engine/ui/Canvas.h"

namespace Game::UI {

class GraphicStub final : public Engine::Graphic {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "GraphicStub"; }
    void EmitUi(Engine::UiDrawContext&) override {}
};

} // namespace Game::UI

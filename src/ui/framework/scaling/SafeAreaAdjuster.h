#pragma once
/// Fits rectangles to the screen's safe area, once, when it starts: each listed rectangle still
/// alive is anchored to the safe area with its left edge moved to 0 (see
/// CanvasScaling::SafeAreaAnchors), against the pixel rectangle of its canvas (the screen when the
/// canvas is left out). An empty list changes nothing.
///
/// Scene fields: canvas, areasToAdjust (a list of rectangles).
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Game::UI {

class SafeAreaAdjuster final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "SafeAreaAdjuster"; }

    Engine::Ref<Engine::Canvas> Canvas;
    std::vector<Engine::Ref<Engine::RectTransform>> AreasToAdjust;

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Start() override;
};

} // namespace Game::UI

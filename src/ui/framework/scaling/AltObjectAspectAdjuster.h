#pragma once
/// Brings a scene object outside the canvas (a scenery piece drawn by a camera) to the interface's
/// scale, once, when it starts: its local scale and position are divided by the factors of
/// CanvasScaling::ObjectFactors, against the scale of CanvasReference's scaler. Without a main
/// camera, or without a canvas reference, the object is left as it is.
///
/// Scene fields: unifiedScaling, ignoreSafeArea, customReference, customReferenceSize.
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "ui/framework/scaling/CanvasScaling.h"

namespace Game::UI {

class AltObjectAspectAdjuster final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "AltObjectAspectAdjuster"; }

    CanvasScaling::ObjectSettings Settings;

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Start() override;
};

} // namespace Game::UI

/*
 * Two measurements feed the work done on waking: the screen's pixel size gives the scale factor,
 * and the main camera's aspect gives the width of the section pages. GetScale() measures the
 * screen again on each call, while the width and the aspect correction are stored in Awake() and
 * only read back afterwards. Scene values count only if they are in the registered fields before
 * Awake() runs.
 */
#include "ui/framework/scaling/MOXCanvasScaler.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiSystem.h"
#include "ui/framework/scaling/SceneScaling.h"

namespace Game::UI {

float MOXCanvasScaler::GetScale() const {
    return CanvasScaling::Scale(SceneScaling::ScreenPixels(GetWorld().Extension<Engine::UiSystem>()),
                                ReferenceResolution);
}

void MOXCanvasScaler::Awake() {
    // A scaler named by the scene wins, then the object's own; one is added only when both are
    // missing, so the dereference below has a target.
    if (!Scaler) Scaler = Owner().GetComponent<Engine::CanvasScaler>();
    if (!Scaler) Scaler = &Owner().AddComponent<Engine::CanvasScaler>();
    Engine::CanvasScaler& scaler = *Scaler;
    scaler.ReferencePixelsPerUnit = ReferencePixelsPerUnit;
    scaler.SetScaleFactor(GetScale());
    scaler.SetMode(Engine::CanvasScaler::ScaleMode::ConstantPixelSize);

    // The correction comes first because PreferredWidth() takes it as input. The width belongs to
    // this instance, while _diff is shared by all.
    _diff = CanvasScaling::AspectCorrection(SceneScaling::CameraAspect(GetWorld()));
    _preferedWidth = CanvasScaling::PreferredWidth(ReferenceResolution.x, _diff);
    SceneScaling::SetSectionWidths(Sections, _preferedWidth);
}

void MOXCanvasScaler::Register(Engine::ComponentRegistry& registry) {
    registry.Register<MOXCanvasScaler>("MOXCanvasScaler", [](Engine::FieldList<MOXCanvasScaler>& f) {
        f.Add("scaler", &MOXCanvasScaler::Scaler);
        f.Add("referencePixelsPerUnit", &MOXCanvasScaler::ReferencePixelsPerUnit);
        f.Add("shouldUseSafeLayoutOffset", &MOXCanvasScaler::ShouldUseSafeLayoutOffset);
        f.Add("referenceResolution", &MOXCanvasScaler::ReferenceResolution);
        f.Add("sections", &MOXCanvasScaler::Sections);
    });
}

void CanvasReference::Register(Engine::ComponentRegistry& registry) {
    registry.Register<CanvasReference>("CanvasReference", [](Engine::FieldList<CanvasReference>& f) {
        f.Add("canvasScaler", &CanvasReference::CanvasScaler);
    });
}

} // namespace Game::UI

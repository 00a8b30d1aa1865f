/*
 * Collects the camera's pixel size, the canvas scale and the object's settings on start and hands
 * them to SceneScaling, which does the adjusting.
 */
#include "ui/framework/scaling/AltObjectAspectAdjuster.h"

#include "engine/ui/UiSystem.h"
#include "runtime/Log.h"
#include "ui/framework/scaling/MOXCanvasScaler.h"
#include "ui/framework/scaling/SceneScaling.h"

namespace Game::UI {

void AltObjectAspectAdjuster::Start() {
    const std::optional<glm::vec2> camera = SceneScaling::CameraPixels(GetWorld());
    if (!camera) return;
    const CanvasReference* reference = CanvasReference::Instance();
    // A missing canvas reference and one without a scaler both end as null here and share one
    // warning.
    const MOXCanvasScaler* scaler = reference ? reference->CanvasScaler.Get() : nullptr;
    if (!scaler) {
        Runtime::Log::Warning(Owner().Name() + " follows the interface's scale, but no canvas gives one");
        return;
    }
    // With a UI scale of 1.25, the default 2560 x 1440 reference and a 1280 x 720 camera whose
    // safe area is ignored, both factors are 2.5, so a local scale of 1 becomes 0.4.
    SceneScaling::AdjustObject(Owner(), Settings, scaler->GetScale(),
                               GetWorld().Extension<Engine::UiSystem>(), camera);
}

void AltObjectAspectAdjuster::Register(Engine::ComponentRegistry& registry) {
    registry.Register<AltObjectAspectAdjuster>(
        "AltObjectAspectAdjuster", [](Engine::FieldList<AltObjectAspectAdjuster>& f) {
            // Generic because the settings mix bool and vector fields; the reader copies the
            // member pointer, as it runs later on its own target.
            const auto setting = [&f](std::string name, auto member) {
                f.Custom(std::move(name), [member](AltObjectAspectAdjuster& target, const YAML::Node& node,
                                                   Engine::ReadContext& context) {
                    using Value = std::remove_cvref_t<decltype(target.Settings.*member)>;
                    target.Settings.*member = Engine::ValueReader<Value>::Read(node, context, target.Owner());
                });
            };
            setting("unifiedScaling", &CanvasScaling::ObjectSettings::UnifiedScaling);
            setting("ignoreSafeArea", &CanvasScaling::ObjectSettings::IgnoreSafeArea);
            setting("customReference", &CanvasScaling::ObjectSettings::CustomReference);
            // Counts only while customReference is on.
            setting("customReferenceSize", &CanvasScaling::ObjectSettings::CustomReferenceSize);
        });
}

} // namespace Game::UI

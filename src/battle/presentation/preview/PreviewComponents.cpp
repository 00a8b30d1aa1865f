/*
 * Ties the type names and field names used in templates to the preview's classes and members; a
 * name changed here must change in the template as well, and the HUD adds its own types through
 * its Register.
 */
#include "battle/presentation/preview/PreviewComponents.h"

#include "battle/presentation/preview/UnitPreviewScope.h"
#include "battle/presentation/preview/WarfrayPreview.h"
#include "battle/presentation/preview/WarfrayPreviewHud.h"

namespace Game::Battle::Preview {

void RegisterPreviewComponents(Engine::ComponentRegistry& registry) {
    registry.Register<UnitPreviewScope>("UnitPreviewScope", [](Engine::FieldList<UnitPreviewScope>& f) {
        f.Add("warfrayCamera", &UnitPreviewScope::_warfrayCamera);
    });
    registry.Register<WarfrayPreview>("WarfrayPreview", [](Engine::FieldList<WarfrayPreview>& f) {
        f.Add("camera", &WarfrayPreview::_camera);
    });
    WarfrayPreviewHud::Register(registry);
}

} // namespace Game::Battle::Preview

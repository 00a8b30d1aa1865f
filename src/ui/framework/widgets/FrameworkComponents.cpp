/*
 * Passes one component registry through a fixed list of registrations, so that a single call makes
 * the framework's components known to the template reader. The two simplest types are described
 * inline with their field lists, and the others receive the registry in a register function of
 * their own.
 */
#include "ui/framework/widgets/FrameworkComponents.h"

#include "ui/framework/atlas/AtlasImage.h"
#include "ui/framework/localization/LocalizationInitializer.h"
#include "ui/framework/localization/LocalizationString.h"
#include "ui/framework/scaling/AltObjectAspectAdjuster.h"
#include "ui/framework/scaling/MOXCanvasScaler.h"
#include "ui/framework/scaling/SafeAreaAdjuster.h"
#include "ui/framework/transitions/BattleTransition.h"
#include "ui/framework/widgets/CommonWidgets.h"
#include "ui/framework/widgets/CustomButton.h"
#include "ui/framework/widgets/GraphicStub.h"
#include "ui/framework/windows/TestWindow1.h"
#include "ui/framework/windows/TouchBlockerWindow.h"

namespace Game::UI {

void RegisterFrameworkComponents(Engine::ComponentRegistry& registry) {
    registry.Register<Windows::TouchBlockerWindow>("TouchBlockerWindow",
                                                   [](Engine::FieldList<Windows::TouchBlockerWindow>&) {});
    // The field is inherited from the graphic base, since the stub declares no data itself; it is
    // listed here so that a scene can set it.
    registry.Register<GraphicStub>("GraphicStub", [](Engine::FieldList<GraphicStub>& f) {
        f.Add("raycastTarget", &GraphicStub::RaycastTarget);
    });
    // This type binds private references, which only its own static member can name.
    Windows::TestWindow1::Register(registry);
    Transitions::BattleTransition::Register(registry);
    CustomButton::Register(registry);
    LocalizationString::Register(registry);
    LocalizationInitializer::Register(registry);
    MOXCanvasScaler::Register(registry);
    CanvasReference::Register(registry);
    AltObjectAspectAdjuster::Register(registry);
    SafeAreaAdjuster::Register(registry);
    Atlas::AtlasImage::Register(registry);
    Common::RegisterCommonWidgets(registry);
}

} // namespace Game::UI

#include "ui/framework/widgets/FrameworkComponents.h"

#include "ui/framework/localization/LocalizationString.h"
#include "ui/framework/transitions/BattleTransition.h"
#include "ui/framework/widgets/CommonWidgets.h"
#include "ui/framework/widgets/CustomButton.h"
#include "ui/framework/windows/TouchBlockerWindow.h"

namespace Game::UI {

void RegisterFrameworkComponents(Engine::ComponentRegistry& registry) {
    registry.Register<Windows::TouchBlockerWindow>("TouchBlockerWindow",
                                                   [](Engine::FieldList<Windows::TouchBlockerWindow>&) {});
    Transitions::BattleTransition::Register(registry);
    CustomButton::Register(registry);
    LocalizationString::Register(registry);
    Common::RegisterCommonWidgets(registry);
}

} // namespace Game::UI

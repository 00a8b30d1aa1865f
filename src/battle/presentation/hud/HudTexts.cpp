/*
 * Passes the localizer, key and arguments straight to UI::Translate, which does the lookup and
 * fills the placeholders.
 */
#include "battle/presentation/hud/HudTexts.h"

namespace Game::Battle::Hud::Texts {

std::string Format(const UI::ILocalization* localization, std::string_view key,
                   std::initializer_list<std::string_view> arguments) {
    return UI::Translate(localization, key, arguments);
}

} // namespace Game::Battle::Hud::Texts

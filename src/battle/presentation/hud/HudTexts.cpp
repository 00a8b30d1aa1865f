#include "battle/presentation/hud/HudTexts.h"

namespace Game::Battle::Hud::Texts {

std::string Format(const UI::ILocalization* localization, std::string_view key,
                   std::initializer_list<std::string_view> arguments) {
    std::string text = localization ? localization->GetValue(key) : std::string(key);
    std::size_t index = 0;
    for (const std::string_view argument : arguments) {
        const std::string placeholder = "{" + std::to_string(index++) + "}";
        for (std::size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + argument.size()))
            text.replace(at, placeholder.size(), argument);
    }
    return text;
}

} // namespace Game::Battle::Hud::Texts

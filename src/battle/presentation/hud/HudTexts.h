#pragma once
/// The HUD's own texts, by key, with their numbers put in.
#include <initializer_list>
#include <string>
#include <string_view>

#include "ui/framework/localization/Localization.h"

namespace Game::Battle::Hud::Texts {

inline constexpr std::string_view LevelTitle = "battleHud_level";        // "Level {0}-{1}"
inline constexpr std::string_view LevelNumber = "battleHud_levelNumber"; // "Level {0}"
inline constexpr std::string_view BaseLevel = "battleHud_baseLevel";     // "Level: {0}"
inline constexpr std::string_view Max = "battleHud_max";                 // "MAX"

/// The translation of `key` (the key itself without a localizer) with {0}, {1}, ... replaced by
/// `arguments` in order.
[[nodiscard]] std::string Format(const UI::ILocalization* localization, std::string_view key,
                                 std::initializer_list<std::string_view> arguments = {});

} // namespace Game::Battle::Hud::Texts

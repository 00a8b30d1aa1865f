#pragma once
/// The home screen's fixed texts: translated by key, with {0}, {1}, ... filled in order.
#include <initializer_list>
#include <string>
#include <string_view>

#include "ui/framework/localization/Localization.h"

namespace Game::UI::Windows::HomeTexts {

inline constexpr std::string_view EnergyFull = "home_energyFull";
inline constexpr std::string_view RefillIn = "home_refillIn";
inline constexpr std::string_view LevelName = "home_level";
inline constexpr std::string_view ArenaUnlocksAfter = "home_arenaUnlocksAfter";
inline constexpr std::string_view AlertNeedsHero = "alert_deckNeedsHero";
inline constexpr std::string_view AlertNeedsTroop = "alert_deckNeedsTroop";
inline constexpr std::string_view AlertArenaLocked = "alert_arena_locked";

/// The translation of `key`, with {0}, {1}, ... filled in order.
[[nodiscard]] inline std::string Get(const ILocalization* localization, std::string_view key,
                                     std::initializer_list<std::string_view> arguments = {}) {
    return Translate(localization, key, arguments);
}

} // namespace Game::UI::Windows::HomeTexts

#pragma once
/// Where each currency's icon lives: the "currency" atlas, a prefix per currency and a version
/// number ("icon_coins_1"). Units and None have no icon: their sprite name is empty.
#include <string>

#include "ui/framework/atlas/AssetReferenceAddress.h"
#include "values/Currency.h"

namespace Game::UI::Atlas {

inline constexpr std::string_view CurrencyAtlas = "currency";

inline AssetReferenceAddress CurrencyIconAddress(Game::Currency::CurrencyType type, int version) {
    using Game::Currency::CurrencyType;
    std::string_view prefix;
    switch (type) {
    case CurrencyType::Coins:
        prefix = "icon_coins_";
        break;
    case CurrencyType::Cups:
        prefix = "icon_cups_";
        break;
    case CurrencyType::Gems:
        prefix = "icon_gems_";
        break;
    case CurrencyType::SummonRegular:
        prefix = "icon_common_";
        break;
    case CurrencyType::SummonSpecial:
        prefix = "icon_special_";
        break;
    case CurrencyType::Energy:
        prefix = "icon_energy_";
        break;
    case CurrencyType::None:
    case CurrencyType::Unit:
        return {std::string(CurrencyAtlas), ""};
    }
    if (prefix.empty()) return {std::string(CurrencyAtlas), ""};
    return {std::string(CurrencyAtlas), std::string(prefix) + std::to_string(version)};
}

} // namespace Game::UI::Atlas

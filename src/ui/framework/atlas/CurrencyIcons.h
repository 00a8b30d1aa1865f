#pragma once
/// Where each currency's icon lives: the "currency" atlas, a prefix per currency and a version
/// number ("icon_coins_1"). Units and None have no icon: their sprite name is empty.
#include <string>

#include "ui/framework/atlas/AssetReferenceAddress.h"
#include "values/Currency.h"

namespace Game::UI::Atlas {

using Game::Currency::CurrencyAtlas;

inline AssetReferenceAddress CurrencyIconAddress(Game::Currency::CurrencyType type, int version) {
    return {std::string(CurrencyAtlas), Game::Currency::CurrencySpriteName({type, 0}, version)};
}

} // namespace Game::UI::Atlas

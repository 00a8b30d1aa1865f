#pragma once
/// The saved form of currencies in the purchase bookkeeping, converted one to one.
#include "playerdata/PlayerData.h"
#include "values/Currency.h"

#include <vector>

namespace Game::Services {

/// Appends one CurrencyItems per currency (type as its number, count, ID).
void ConvertToCurrencyItems(const std::vector<Game::Currency::PlayerCurrency>& buffer,
                            std::vector<::CurrencyItems>& items);
/// Appends one PlayerCurrency per item.
void ConvertToCurrencies(const std::vector<::CurrencyItems>& items,
                         std::vector<Game::Currency::PlayerCurrency>& buffer);

} // namespace Game::Services

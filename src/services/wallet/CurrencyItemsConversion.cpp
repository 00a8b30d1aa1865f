/*
 * Copies type, count and ID field by field in both directions, appending after whatever the target
 * already holds; types travel as plain numbers, so saved items depend on the CurrencyType values
 * staying unchanged.
 */
#include "services/wallet/CurrencyItemsConversion.h"

namespace Game::Services {

void ConvertToCurrencyItems(const std::vector<Game::Currency::PlayerCurrency>& buffer,
                            std::vector<::CurrencyItems>& items) {
    for (const auto& currency : buffer)
        items.emplace_back(static_cast<std::int32_t>(currency.Type), currency.Count, currency.ID);
}

void ConvertToCurrencies(const std::vector<::CurrencyItems>& items,
                         std::vector<Game::Currency::PlayerCurrency>& buffer) {
    for (const auto& item : items)
        buffer.emplace_back(static_cast<Game::Currency::CurrencyType>(item.Type), item.Count, item.ID);
}

} // namespace Game::Services

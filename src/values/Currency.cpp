#include "values/Currency.h"

namespace Game::Currency {

std::optional<std::string_view> AsString(CurrencyType type) {
    switch (type) {
    case CurrencyType::Coins:
        return "coins";
    case CurrencyType::Cups:
        return "cups";
    case CurrencyType::Unit:
        return "unit";
    case CurrencyType::Gems:
        return "gems";
    case CurrencyType::SummonRegular:
        return "summon_regular";
    case CurrencyType::SummonSpecial:
        return "summon_special";
    case CurrencyType::Energy:
        return "energy";
    case CurrencyType::None:
        break;
    }
    return std::nullopt;
}

} // namespace Game::Currency

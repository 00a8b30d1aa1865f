#pragma once
/// The numbers of the top bar as the reward flows see them. A flow that deposits rewards freezes a
/// number at what it shows, so the balance can change beneath it, and releases it when the coins
/// of that currency have flown in; the number then counts up to the balance. The top bar's
/// currency tweens stand behind it (CurrencyTweensDisplay).
#include <vector>

#include "values/Currency.h"

namespace Game::Services {

class IHudCurrencyDisplay {
public:
    virtual ~IHudCurrencyDisplay() = default;

    virtual void FreezeDisplayValue(Game::Currency::CurrencyType type, bool frozen) = 0;
    /// Appends every currency of the top bar (coins, cups, energy, gems, in that order) whose
    /// balance differs from the number shown; true when it appended any.
    virtual bool GetChangedHudCurrencies(std::vector<Game::Currency::CurrencyType>& currencies) = 0;
    /// Whether the top bar shows a number for this currency.
    [[nodiscard]] static constexpr bool IsHudCurrency(Game::Currency::CurrencyType type) {
        using enum Game::Currency::CurrencyType;
        return type == Coins || type == Cups || type == Energy || type == Gems;
    }
};

} // namespace Game::Services

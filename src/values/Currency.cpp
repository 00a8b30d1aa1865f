/*
 * Does the arithmetic on currency amounts, gives currencies and the reasons for changing them
 * their text names, and keeps balances as a list of typed entries. Whole-number sums and products
 * stop at the ends of the 64-bit range instead of wrapping. A type may stand in a list more than
 * once: reads add its entries up, and a change through Merge folds them into one. Reads of a
 * collection go through QuickCurrencyCollection, which works on the list in place. A change may
 * take a balance below zero, so callers that need the funds must check them first.
 */
#include "values/Currency.h"

#include "core/Rounding.h"

#include <limits>
#include <string>

namespace Game::Currency {

// None and values outside the enumeration give nullopt, which lets GetCurrencyType fall back to
// another name.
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

namespace {
constexpr std::int64_t Lowest = std::numeric_limits<std::int64_t>::lowest();
constexpr std::int64_t Highest = std::numeric_limits<std::int64_t>::max();

std::string Decimal(std::int64_t value) { return std::to_string(value); }
} // namespace

std::int64_t SaturatingAdd(std::int64_t count, std::int64_t n) {
    std::int64_t sum = 0;
    // An addition overflows only when both operands have the same sign, so the sign of n alone
    // tells which end was passed.
    if (__builtin_add_overflow(count, n, &sum)) return n > 0 ? Highest : Lowest;
    return sum;
}

std::int64_t SaturatingSubtract(std::int64_t count, std::int64_t n) {
    std::int64_t difference = 0;
    // Here the sign test is reversed, because subtracting a negative number moves the count
    // upwards.
    if (__builtin_sub_overflow(count, n, &difference)) return n < 0 ? Highest : Lowest;
    return difference;
}

PlayerCurrency operator*(const PlayerCurrency& currency, std::int64_t factor) {
    std::int64_t product = 0;
    // Equal signs mean the true product is positive. A zero operand never overflows, so it needs
    // no case of its own.
    if (__builtin_mul_overflow(currency.Count, factor, &product))
        product = (currency.Count < 0) == (factor < 0) ? Highest : Lowest;
    return {currency.Type, product};
}

// Rounds a half to the even neighbour: 5 * 0.5f is 2.5 and gives 2, while 7 * 0.5f is 3.5 and
// gives 4. The result is cast to 32 bits, and a float holds whole numbers exactly only up to
// 16,777,216, so large counts lose precision.
PlayerCurrency operator*(const PlayerCurrency& currency, float factor) {
    const float product = static_cast<float>(currency.Count) * factor;
    return {currency.Type, mox::core::SaturatingCast<std::int32_t>(mox::core::RoundHalfToEven(product))};
}

// Unlike the float overload, this one has no rounding step and casts to 64 bits, so the factor's
// type decides which rule applies.
PlayerCurrency operator*(const PlayerCurrency& currency, double factor) {
    return {currency.Type,
            mox::core::SaturatingCast<std::int64_t>(static_cast<double>(currency.Count) * factor)};
}

PlayerCurrency operator+(const PlayerCurrency& currency, std::int64_t n) {
    return {currency.Type, SaturatingAdd(currency.Count, n)};
}

PlayerCurrency operator-(const PlayerCurrency& currency, std::int64_t n) {
    return {currency.Type, SaturatingSubtract(currency.Count, n)};
}

PlayerCurrency Positive(const PlayerCurrency& currency) {
    if (currency.Count < 0) return {currency.Type, 0};
    return currency;
}

std::string GetCurrencyType(const PlayerCurrency& currency) {
    if (const auto name = AsString(currency.Type)) return std::string(*name);
    if (const auto member = mox::core::EnumName(currency.Type)) return std::string(*member);
    return std::to_string(static_cast<std::int32_t>(currency.Type));
}

std::string ToString(const PlayerCurrency& currency) {
    return "PlayerCurrency Type:" + GetCurrencyType(currency) + " Count:" + Decimal(currency.Count);
}

// These names are not interchangeable with those of AsString: coins are "coin" here and "coins"
// there. None gives an empty view.
std::string_view CurrencyAddress(CurrencyType type) {
    switch (type) {
    case CurrencyType::Coins:
        return "coin";
    case CurrencyType::Cups:
        return "cup";
    case CurrencyType::Unit:
        return "unit";
    case CurrencyType::Gems:
        return "gem";
    case CurrencyType::SummonRegular:
        return "summon_regular";
    case CurrencyType::SummonSpecial:
        return "summon_special";
    case CurrencyType::Energy:
        return "energy";
    case CurrencyType::None:
        break;
    }
    return {};
}

// Joins a prefix and the version, so gems with version 2 give "icon_gems_2". Unit and None have no
// such sprite name and give an empty string.
std::string CurrencySpriteName(const PlayerCurrency& currency, std::int32_t currencyVersion) {
    std::string_view prefix;
    switch (currency.Type) {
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
    case CurrencyType::Unit:
    case CurrencyType::None:
        return {};
    }
    // Reached with an empty prefix only by a value that matches no case above; without this the
    // result would be a bare version number.
    if (prefix.empty()) return {};
    return std::string(prefix) + std::to_string(currencyVersion);
}

// Each context pairs a reason with a detail, such as an id or outcome; the detail is empty where
// the reason says enough.
CurrencyOperationContext CurrencyOperationContext::IdleCoins() { return {"idle_coins", ""}; }
CurrencyOperationContext CurrencyOperationContext::SPOutcome(Game::Configs::Player::BattleOutcome outcome) {
    const auto name = mox::core::EnumName(outcome);
    return {"sp_battle_outcome",
            name ? std::string(*name) : std::to_string(static_cast<std::int32_t>(outcome))};
}
CurrencyOperationContext CurrencyOperationContext::UpgradeTroop(std::int32_t troopId) {
    return {"upgrade_troop", std::to_string(troopId)};
}
CurrencyOperationContext CurrencyOperationContext::SummonRegular(std::int32_t sequenceIndex) {
    return {"summon_regular", std::to_string(sequenceIndex)};
}
CurrencyOperationContext CurrencyOperationContext::SummonSpecial(std::int32_t sequenceIndex) {
    return {"summon_special", std::to_string(sequenceIndex)};
}
CurrencyOperationContext CurrencyOperationContext::AchievementRoadClaim(std::int32_t id) {
    return {"achievement_road_claim", std::to_string(id)};
}
CurrencyOperationContext CurrencyOperationContext::StartBattle(std::int32_t sequenceIndex) {
    return {"start_battle", std::to_string(sequenceIndex)};
}
CurrencyOperationContext CurrencyOperationContext::TimedEnergyIncrement() {
    return {"timed_energy_increment", ""};
}
CurrencyOperationContext CurrencyOperationContext::Iap(std::string productId) {
    return {std::string(InAppPurchase), std::move(productId)};
}
CurrencyOperationContext CurrencyOperationContext::AdReward() { return {std::string(AdRewardContext), ""}; }
CurrencyOperationContext CurrencyOperationContext::BuyOutOfBullets() { return {"out_of_bullets", ""}; }
CurrencyOperationContext CurrencyOperationContext::UpgradeResearch() { return {"upgrade_research", ""}; }
CurrencyOperationContext CurrencyOperationContext::FirstPvpBonus() { return {"first_pvp_bonus", ""}; }

std::string CurrencyOperationContext::ToString() const {
    return "CurrencyOperationContext: " + Context + " " + SubContext;
}

// Nullopt means that no entry of the type exists, which differs from an entry whose count is zero.
std::optional<std::int64_t> PlayerCurrencyCollection::TryGetCount(CurrencyType type) const {
    return QuickCurrencyCollection(&Currencies).TryGetCount(type);
}

std::int64_t PlayerCurrencyCollection::GetCount(CurrencyType type) const {
    return TryGetCount(type).value_or(0);
}

// Replaces all entries of the type by one at the end of the list. With Coins 5, Gems 2, Coins 3
// and a change of 4, the list becomes Gems 2, Coins 12. The result tells whether the type was
// present before, not whether the balance covers the change.
bool PlayerCurrencyCollection::Merge(CurrencyType type, std::int64_t change) {
    std::int64_t sum = 0;
    bool found = false;
    // Walks backwards so that an erase shifts only entries already visited.
    for (auto i = Currencies.size(); i-- > 0;) {
        if (Currencies[i].Type != type) continue;
        sum = SaturatingAdd(sum, Currencies[i].Count);
        Currencies.erase(Currencies.begin() + static_cast<std::ptrdiff_t>(i));
        found = true;
    }
    Currencies.emplace_back(type, SaturatingAdd(sum, change));
    return found;
}

bool PlayerCurrencyCollection::Add(const PlayerCurrency& currency) {
    return Merge(currency.Type, currency.Count);
}

bool PlayerCurrencyCollection::Remove(const PlayerCurrency& currency) {
    // Negates through the saturating subtraction because the lowest 64-bit value has no positive
    // counterpart.
    return Merge(currency.Type, SaturatingSubtract(0, currency.Count));
}

// Appends without clearing the buffer, and the result speaks of this collection, not of the
// buffer. The buffer must not be this collection's own list, since a vector cannot insert a range
// of itself.
bool PlayerCurrencyCollection::GetCurrencies(std::vector<PlayerCurrency>& buffer) const {
    buffer.insert(buffer.end(), Currencies.begin(), Currencies.end());
    return !Currencies.empty();
}

// Adds first minus second to the difference for each type that differs: 10 against 7 adds 3. The
// caller should pass an empty difference, as existing entries are kept and merged. A missing type
// counts as zero.
std::int32_t PlayerCurrencyCollection::Compare(const PlayerCurrencyCollection& first,
                                               const PlayerCurrencyCollection& second,
                                               PlayerCurrencyCollection& difference) {
    std::int32_t differing = 0;
    for (const CurrencyType type : CurrencyTypes) {
        const std::int64_t a = first.GetCount(type);
        const std::int64_t b = second.GetCount(type);
        if (a == b) continue;
        difference.Add({type, SaturatingSubtract(a, b)});
        ++differing;
    }
    return differing;
}

std::optional<std::int64_t> QuickCurrencyCollection::TryGetCount(CurrencyType type) const {
    if (_currencies == nullptr) return std::nullopt;
    // Stays empty until the first match, so that absence and a zero total remain distinct.
    std::optional<std::int64_t> sum;
    for (const PlayerCurrency& entry : *_currencies)
        if (entry.Type == type) sum = SaturatingAdd(sum.value_or(0), entry.Count);
    return sum;
}

std::int64_t QuickCurrencyCollection::GetCount(CurrencyType type) const {
    return TryGetCount(type).value_or(0);
}

} // namespace Game::Currency

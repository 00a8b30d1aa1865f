#pragma once
/// Every amount of value the player owns or pays, and every unit grant, is one PlayerCurrency.
/// Prices, rewards, shop products and telemetry payloads are lists of them.
#include "core/Fields.h"
#include "values/BattleValues.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Game::Currency {

/// Unit is a pseudo-currency: its amount grants the troop named by PlayerCurrency::ID and has no balance.
enum class CurrencyType : std::int32_t {
    None = 0,
    Coins = 1,
    Cups = 2,
    Unit = 3,
    Gems = 4,
    SummonRegular = 5,
    SummonSpecial = 6,
    Energy = 7
};

/// The seven real types, in the order code that walks all currencies walks them.
inline constexpr CurrencyType CurrencyTypes[] = {
    CurrencyType::Coins,         CurrencyType::Cups,          CurrencyType::Unit,  CurrencyType::Gems,
    CurrencyType::SummonRegular, CurrencyType::SummonSpecial, CurrencyType::Energy};

/// The text name of a type ("coins", "summon_regular", ...); None has none.
std::optional<std::string_view> AsString(CurrencyType type);

struct PlayerCurrency {
    CurrencyType Type = CurrencyType::None;
    std::int64_t Count = 0;
    /// The unit's configuration id for a Unit entry, else 0.
    std::int32_t ID = 0;

    constexpr PlayerCurrency() = default;
    constexpr PlayerCurrency(CurrencyType type, std::int64_t count) : Type(type), Count(count) {}
    constexpr PlayerCurrency(CurrencyType type, std::int64_t count, std::int32_t id)
        : Type(type), Count(count), ID(id) {}

    static constexpr PlayerCurrency Coins(std::int64_t n) { return {CurrencyType::Coins, n}; }
    static constexpr PlayerCurrency Cups(std::int64_t n) { return {CurrencyType::Cups, n}; }
    static constexpr PlayerCurrency Gems(std::int64_t n) { return {CurrencyType::Gems, n}; }
    static constexpr PlayerCurrency SummonRegular(std::int64_t n) { return {CurrencyType::SummonRegular, n}; }
    static constexpr PlayerCurrency SummonSpecial(std::int64_t n) { return {CurrencyType::SummonSpecial, n}; }
    static constexpr PlayerCurrency Energy(std::int64_t n) { return {CurrencyType::Energy, n}; }
    static constexpr PlayerCurrency Empty() { return {}; }

    /// True when the type is None; the count is not looked at.
    [[nodiscard]] constexpr bool IsEmpty() const { return Type == CurrencyType::None; }

    constexpr bool operator==(const PlayerCurrency&) const = default;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("Type", &PlayerCurrency::Type), Field("Count", &PlayerCurrency::Count),
                          Field("ID", &PlayerCurrency::ID)};
    }
};

// ---- Arithmetic ---------------------------------------------------------------------------------
// Every result keeps the type and drops ID. Counts saturate at the bounds of a signed 64-bit
// number instead of wrapping, so no price or reward, however large, turns negative.

/// `count` + `n`, held at the bounds.
std::int64_t SaturatingAdd(std::int64_t count, std::int64_t n);
/// `count` − `n`, held at the bounds.
std::int64_t SaturatingSubtract(std::int64_t count, std::int64_t n);

PlayerCurrency operator*(const PlayerCurrency& currency, std::int64_t factor);
/// The count as single precision times the factor, rounded half to even, kept within 32 bits.
PlayerCurrency operator*(const PlayerCurrency& currency, float factor);
/// The product truncated toward zero.
PlayerCurrency operator*(const PlayerCurrency& currency, double factor);
PlayerCurrency operator+(const PlayerCurrency& currency, std::int64_t n);
PlayerCurrency operator-(const PlayerCurrency& currency, std::int64_t n);
// An int argument would be ambiguous between the 64-bit and the floating-point forms.
inline PlayerCurrency operator*(const PlayerCurrency& currency, std::int32_t factor) {
    return currency * static_cast<std::int64_t>(factor);
}
inline PlayerCurrency operator+(const PlayerCurrency& currency, std::int32_t n) {
    return currency + static_cast<std::int64_t>(n);
}
inline PlayerCurrency operator-(const PlayerCurrency& currency, std::int32_t n) {
    return currency - static_cast<std::int64_t>(n);
}

/// A negative count becomes 0 (and ID 0); any other currency is returned unchanged.
PlayerCurrency Positive(const PlayerCurrency& currency);

/// The text name of the currency's type, or the enumeration member's name when it has none
/// ("None"; a number for a value outside the enumeration).
std::string GetCurrencyType(const PlayerCurrency& currency);
/// "PlayerCurrency Type:coins Count:15".
std::string ToString(const PlayerCurrency& currency);

/// The sprite-name word of a type in the shop's and the achievement road's sprite names ("coin",
/// "cup", "gem", ...); empty for None and unknown values.
std::string_view CurrencyAddress(CurrencyType type);
/// The sprite of a currency in the atlas CurrencyAtlas: its prefix followed by the version
/// ("icon_gems_2"); empty for Unit, None and unknown types.
inline constexpr std::string_view CurrencyAtlas = "currency";
std::string CurrencySpriteName(const PlayerCurrency& currency, std::int32_t currencyVersion);

// ---- Why a balance changes ----------------------------------------------------------------------

/// Why a balance changes: a context and a detail (an id, an index, an outcome). Made by the
/// named factories; the two-text constructor is for developer tools.
struct CurrencyOperationContext {
    static constexpr std::string_view InAppPurchase = "in_app_purchase";
    static constexpr std::string_view AdRewardContext = "ad_reward";

    std::string Context;
    std::string SubContext;

    CurrencyOperationContext() = default;
    CurrencyOperationContext(std::string context, std::string subContext)
        : Context(std::move(context)), SubContext(std::move(subContext)) {}

    static CurrencyOperationContext IdleCoins();
    /// The detail is the outcome member's name ("Win", "Lose", "Tie", "Unknown").
    static CurrencyOperationContext SPOutcome(Game::Configs::Player::BattleOutcome outcome);
    static CurrencyOperationContext UpgradeTroop(std::int32_t troopId);
    static CurrencyOperationContext SummonRegular(std::int32_t sequenceIndex);
    static CurrencyOperationContext SummonSpecial(std::int32_t sequenceIndex);
    static CurrencyOperationContext AchievementRoadClaim(std::int32_t id);
    static CurrencyOperationContext StartBattle(std::int32_t sequenceIndex);
    static CurrencyOperationContext TimedEnergyIncrement();
    static CurrencyOperationContext Iap(std::string productId);
    static CurrencyOperationContext AdReward();
    static CurrencyOperationContext BuyOutOfBullets();
    static CurrencyOperationContext UpgradeResearch();
    static CurrencyOperationContext FirstPvpBonus();

    bool operator==(const CurrencyOperationContext&) const = default;
    /// "CurrencyOperationContext: upgrade_troop 7".
    [[nodiscard]] std::string ToString() const;
};

/// One change of a balance and its reason; every deposit and withdrawal takes one.
struct CurrencyOperation {
    CurrencyOperationContext Context;
    PlayerCurrency Currency;

    CurrencyOperation() = default;
    CurrencyOperation(CurrencyOperationContext context, PlayerCurrency currency)
        : Context(std::move(context)), Currency(currency) {}
    bool operator==(const CurrencyOperation&) const = default;
};

// ---- Lists of currencies ------------------------------------------------------------------------

/// Currencies received or bought, merged per type: after Add or Remove it holds at most one
/// entry of that type, at the end, and the merged entry loses its ID.
class PlayerCurrencyCollection {
public:
    PlayerCurrencyCollection() = default;
    explicit PlayerCurrencyCollection(std::vector<PlayerCurrency> currencies)
        : Currencies(std::move(currencies)) {}

    /// The sum over every entry of the type; nullopt when no entry has it.
    [[nodiscard]] std::optional<std::int64_t> TryGetCount(CurrencyType type) const;
    /// The same sum, 0 when none.
    [[nodiscard]] std::int64_t GetCount(CurrencyType type) const;
    /// Merges every entry of the currency's type with it; true when one was present.
    bool Add(const PlayerCurrency& currency);
    /// The same merge with the count taken away; the entry is appended even when none was
    /// present, so a count may become negative. True when one was present.
    bool Remove(const PlayerCurrency& currency);
    /// Appends every entry to `buffer`; true when there was one.
    bool GetCurrencies(std::vector<PlayerCurrency>& buffer) const;

    /// For each type of CurrencyTypes whose totals differ, adds (type, first − second) to
    /// `difference`; answers how many types differ.
    static std::int32_t Compare(const PlayerCurrencyCollection& first, const PlayerCurrencyCollection& second,
                                PlayerCurrencyCollection& difference);

    std::vector<PlayerCurrency> Currencies;

private:
    bool Merge(CurrencyType type, std::int64_t change);
};

/// A view of someone else's list of currencies, which may be absent: nothing is copied.
class QuickCurrencyCollection {
public:
    QuickCurrencyCollection() = default;
    explicit QuickCurrencyCollection(const std::vector<PlayerCurrency>* currencies)
        : _currencies(currencies) {}

    [[nodiscard]] const std::vector<PlayerCurrency>* Currencies() const { return _currencies; }
    [[nodiscard]] std::optional<std::int64_t> TryGetCount(CurrencyType type) const;
    [[nodiscard]] std::int64_t GetCount(CurrencyType type) const;

private:
    const std::vector<PlayerCurrency>* _currencies = nullptr;
};

} // namespace Game::Currency

template <>
inline constexpr auto mox::core::EnumMembers<Game::Currency::CurrencyType> =
    std::array{EnumMember{Game::Currency::CurrencyType::None, "None"},
               EnumMember{Game::Currency::CurrencyType::Coins, "Coins"},
               EnumMember{Game::Currency::CurrencyType::Cups, "Cups"},
               EnumMember{Game::Currency::CurrencyType::Unit, "Unit"},
               EnumMember{Game::Currency::CurrencyType::Gems, "Gems"},
               EnumMember{Game::Currency::CurrencyType::SummonRegular, "SummonRegular"},
               EnumMember{Game::Currency::CurrencyType::SummonSpecial, "SummonSpecial"},
               EnumMember{Game::Currency::CurrencyType::Energy, "Energy"}};

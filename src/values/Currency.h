#pragma once
/// Every amount of value the player owns or pays, and every unit grant, is one PlayerCurrency.
/// Prices, rewards, shop products and telemetry payloads are lists of them.
#include "core/Fields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

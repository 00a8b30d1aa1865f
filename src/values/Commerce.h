#pragma once
/// How a shop offer is named: its product group and two numbers that tell offers of a group apart.
#include "core/Fields.h"

#include <compare>
#include <cstdint>

namespace Game::Commerce {

/// The product groups of the shop.
enum class ProductType : std::int32_t {
    None = 0,
    Coins = 1,
    Gems = 2,
    Energy = 3,
    SummonRegular = 4,
    SummonSpecial = 5
};

struct CommerceTarget {
    ProductType Type = ProductType::None;
    std::int32_t Target = 0;
    std::int64_t SubTarget = 0;

    static constexpr CommerceTarget None() { return {}; }
    static constexpr CommerceTarget Coins() { return {ProductType::Coins, 0, 0}; }

    /// Ordered by Type (by value), then Target, then SubTarget: the catalogue's sort order and key.
    constexpr auto operator<=>(const CommerceTarget&) const = default;
    [[nodiscard]] constexpr int CompareTo(const CommerceTarget& other) const {
        const auto order = *this <=> other;
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("Type", &CommerceTarget::Type), Field("Target", &CommerceTarget::Target),
                          Field("SubTarget", &CommerceTarget::SubTarget)};
    }
};

} // namespace Game::Commerce

template <>
inline constexpr auto mox::core::EnumMembers<Game::Commerce::ProductType> =
    std::array{EnumMember{Game::Commerce::ProductType::None, "None"},
               EnumMember{Game::Commerce::ProductType::Coins, "Coins"},
               EnumMember{Game::Commerce::ProductType::Gems, "Gems"},
               EnumMember{Game::Commerce::ProductType::Energy, "Energy"},
               EnumMember{Game::Commerce::ProductType::SummonRegular, "SummonRegular"},
               EnumMember{Game::Commerce::ProductType::SummonSpecial, "SummonSpecial"}};

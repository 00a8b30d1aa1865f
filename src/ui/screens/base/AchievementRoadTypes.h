#pragma once
/// The values the achievement road shows and announces: one tier as a row of the road, its state,
/// and the message that a tier has been claimed.
#include <cstdint>

#include "values/Currency.h"

namespace Game::UI::Windows::AchievementRoad {

enum class TierState : std::int32_t {
    /// The cups are below the goal.
    None = 0,
    /// The goal is reached and the reward waits to be claimed.
    Claim = 1,
    Claimed = 2
};

/// One tier as the road shows it.
struct TierData {
    std::int32_t Id = 0;
    /// The cups goal.
    std::int32_t TierAmount = 0;
    /// The goal of the tier below, 0 under the first.
    std::int32_t MinAmount = 0;
    TierState State = TierState::None;
    Game::Currency::PlayerCurrency Reward;
    /// The tier whose range holds the cups (both tiers, when the cups equal a goal exactly).
    bool Next = false;
    /// Filled by the road's list: the lowest and the highest tier.
    bool First = false;
    bool Last = false;

    bool operator==(const TierData&) const = default;
};

/// A tier was claimed; the base screen and the footer refresh their claim marks.
struct AchievementClaimed {
    std::int32_t Id = 0;
};

} // namespace Game::UI::Windows::AchievementRoad

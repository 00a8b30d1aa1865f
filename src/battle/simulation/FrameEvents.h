#pragma once
/// What one simulation tick reports: the units' actions, the hits, and whether the battle ended.
/// The battle presentation replays these in order; nothing reads the simulation's state directly.
#include "core/Fields.h"
#include "values/BattleValues.h"

#include <cstdint>
#include <string>

namespace Shared::Simulation::Entities {

/// Whether a tick decided the battle.
struct FrameResult {
    enum class Type : std::int32_t {
        None = 0,
        LeftWin = 1,
        RightWin = 2
    };
    Type EventType = Type::None;

    constexpr bool operator==(const FrameResult&) const = default;

    static constexpr auto Fields() {
        return std::tuple{mox::core::Field("EventType", &FrameResult::EventType)};
    }
};

/// One thing a unit did. The meaning of Position and Destination depends on the action:
///   Spawned   where it stands, 0
///   Movement  where it stood before this tick's step, the new meeting point (2 decimals)
///   Attack    the attacker's position, the target's position
///   Stun      where the knock-back put it (a general stunned with its base: the base's spot), 0
///   Death     0, 0
///   Ability   the general's position, the chosen target's position
struct UnitEvent {
    enum class UnitAction : std::int32_t {
        Spawned = 0,
        Movement = 1,
        Attack = 2,
        Stun = 3,
        Death = 4,
        Ability = 5
    };

    ::Shared::Simulation::Entities::UnitId UnitId;
    UnitAction Action = UnitAction::Spawned;
    double Position = 0;
    double Destination = 0;

    bool operator==(const UnitEvent&) const = default;
    /// "UnitEvent: Unit Team:Left Id:2 Action: Movement Position 7 Destination: 14.5"
    [[nodiscard]] std::string ToString() const;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("UnitId", &UnitEvent::UnitId), Field("Action", &UnitEvent::Action),
                          Field("Position", &UnitEvent::Position),
                          Field("Destination", &UnitEvent::Destination)};
    }
};

/// One hit on one unit.
struct DamageEvent {
    /// The struck unit.
    ::Shared::Simulation::Entities::UnitId UnitId;
    double DamageReceived = 0;
    /// The struck unit's health after the hit; 0 or less when the hit killed it.
    double HealthNow = 0;
    /// What struck: General for a general's area hit.
    ::Shared::Entities::Game::UnitType SourceUnitType = ::Shared::Entities::Game::UnitType::None;

    bool operator==(const DamageEvent&) const = default;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("UnitId", &DamageEvent::UnitId),
                          Field("DamageReceived", &DamageEvent::DamageReceived),
                          Field("HealthNow", &DamageEvent::HealthNow),
                          Field("SourceUnitType", &DamageEvent::SourceUnitType)};
    }
};

} // namespace Shared::Simulation::Entities

namespace mox::core {
template <>
inline constexpr auto EnumMembers<::Shared::Simulation::Entities::FrameResult::Type> =
    std::array{EnumMember{::Shared::Simulation::Entities::FrameResult::Type::None, "None"},
               EnumMember{::Shared::Simulation::Entities::FrameResult::Type::LeftWin, "LeftWin"},
               EnumMember{::Shared::Simulation::Entities::FrameResult::Type::RightWin, "RightWin"}};
template <>
inline constexpr auto EnumMembers<::Shared::Simulation::Entities::UnitEvent::UnitAction> =
    std::array{EnumMember{::Shared::Simulation::Entities::UnitEvent::UnitAction::Spawned, "Spawned"},
               EnumMember{::Shared::Simulation::Entities::UnitEvent::UnitAction::Movement, "Movement"},
               EnumMember{::Shared::Simulation::Entities::UnitEvent::UnitAction::Attack, "Attack"},
               EnumMember{::Shared::Simulation::Entities::UnitEvent::UnitAction::Stun, "Stun"},
               EnumMember{::Shared::Simulation::Entities::UnitEvent::UnitAction::Death, "Death"},
               EnumMember{::Shared::Simulation::Entities::UnitEvent::UnitAction::Ability, "Ability"}};
} // namespace mox::core

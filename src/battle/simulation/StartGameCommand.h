#pragma once
/// Everything one battle starts from, as the battle set-up builds it from configuration and the
/// player record. The runner keeps the command for the whole battle and hands it out in its
/// messages; both it and its two sides are shared by reference and not changed once the battle
/// has been created.
#include "battle/simulation/Simulation.h"
#include "battle/simulation/UnitData.h"
#include "core/Fields.h"
#include "values/BattleValues.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Shared::Simulation::Commands {

/// How the battle presentation draws one side's units.
struct UnitVisualSetup {
    UnitVisualType Type = UnitVisualType::Player;
    /// The visual family.
    std::int32_t TypeId = 0;
    /// The vertical band in which the side's units are placed.
    double LowestSpawnY = 0;
    double HighestSpawnY = 0;
    /// Whether the units show their upgrade level.
    bool UpgradeVisuals = false;

    bool operator==(const UnitVisualSetup&) const = default;

    static constexpr auto Fields() {
        using mox::core::Field;
        using V = UnitVisualSetup;
        return std::tuple{Field("Type", &V::Type), Field("TypeId", &V::TypeId),
                          Field("LowestSpawnY", &V::LowestSpawnY), Field("HighestSpawnY", &V::HighestSpawnY),
                          Field("UpgradeVisuals", &V::UpgradeVisuals)};
    }
};

/// One side of a battle: its base levels, its base, its general and its deck.
struct GamePlayerSetup {
    /// Indexed by base level.
    std::vector<BaseUpgrade> Upgrades;
    Commands::UnitVisualSetup UnitVisualSetup;
    Entities::UnitSpawnSetup MainBuilding;
    /// The all-zero set-up (Data.UnitType None) for a side without a general.
    Entities::UnitSpawnSetup General;
    /// The spawnable troops in deck-slot order, empty slots left out: a spawn's index points here.
    std::vector<Entities::UnitSpawnSetup> Units;
    std::int32_t InitialEnergy = 0;
    std::int32_t InitialBaseLevel = 0;
    /// The highest base level the side may buy during the battle.
    std::int32_t MaxBaseLevel = 0;

    [[nodiscard]] bool HasGeneral() const {
        return General.Data.UnitType == Shared::Entities::Game::UnitType::General;
    }

    static constexpr auto Fields() {
        using mox::core::Field;
        using G = GamePlayerSetup;
        return std::tuple{Field("Upgrades", &G::Upgrades),
                          Field("UnitVisualSetup", &G::UnitVisualSetup),
                          Field("MainBuilding", &G::MainBuilding),
                          Field("General", &G::General),
                          Field("Units", &G::Units),
                          Field("InitialEnergy", &G::InitialEnergy),
                          Field("InitialBaseLevel", &G::InitialBaseLevel),
                          Field("MaxBaseLevel", &G::MaxBaseLevel)};
    }
};

/// A whole battle's starting point. Created empty and filled field by field by the set-up.
struct StartGameCommand {
    /// The campaign level, or for an arena battle the location whose map it uses.
    Shared::Entities::Game::LocationId LocationId;
    Simulation::MapSettings MapSettings;
    std::shared_ptr<GamePlayerSetup> Left;
    std::shared_ptr<GamePlayerSetup> Right;
    Game::Battle::WarfrayType GameType = Game::Battle::WarfrayType::Regular;
    /// The bot row's difficulty in the campaign; 0 in the arena.
    std::int32_t LevelDifficulty = 0;
    /// The arena opponent's row id; 0 in the campaign.
    std::int32_t OpponentId = 0;
    ::Game::UI::Handlers::PvpAdditionalData PvpAdditionalData;

    static constexpr auto Fields() {
        using mox::core::Field;
        using S = StartGameCommand;
        return std::tuple{Field("LocationId", &S::LocationId),
                          Field("MapSettings", &S::MapSettings),
                          Field("Left", &S::Left),
                          Field("Right", &S::Right),
                          Field("GameType", &S::GameType),
                          Field("LevelDifficulty", &S::LevelDifficulty),
                          Field("OpponentId", &S::OpponentId),
                          Field("PvpAdditionalData", &S::PvpAdditionalData)};
    }
};

} // namespace Shared::Simulation::Commands

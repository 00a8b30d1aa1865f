#pragma once
/// The records that travel between the battle HUD, the bonus popup and the post-battle flow.
#include <vector>

#include "values/BattleValues.h"
#include "values/Currency.h"

namespace Game::Battle::Hud {

/// Leave a finished (or given-up) battle and go back to the menu. Made by the outcome screen, the
/// unit-unlocked popup and the battle flow's give-up; aliased as WarfrayHud::WarfrayClose.
struct WarfrayClose {
    Game::Configs::Player::BattleOutcome Outcome = Game::Configs::Player::BattleOutcome::Unknown;
    /// The battle's chapter and level.
    Shared::Entities::Game::LocationId LocationId;
    /// The win completed the chapter.
    bool NextChapter = false;
    Game::Battle::WarfrayType Type = Game::Battle::WarfrayType::Regular;
};

} // namespace Game::Battle::Hud

namespace Game::Services {

/// Fly these currencies into the top bar, one after the other. Whoever publishes it has already
/// deposited them and frozen their numbers in the top bar; each fly-in releases its number.
struct AnimateHudCurrency {
    std::vector<Game::Currency::PlayerCurrency> Currencies;
};

} // namespace Game::Services

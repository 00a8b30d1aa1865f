#pragma once
/// Prepared records for the end-to-end games.
#include <string>
#include <vector>

#include "playerdata/NewPlayer.h"

namespace Game::Testing {

/// A player past the first run: the intro seen, consent given and every tutorial completed, so
/// that nothing but what a test plays stands between its taps.
inline Shared::Entities::PlayerData::PlayerData PastTheFirstRun() {
    namespace pd = Shared::Entities::PlayerData;
    pd::PlayerData record = pd::NewPlayerRecord();
    record.IntroCompleted = true;
    record.Stats->PrivacyPolicyAccepted = true;
    record.TutorialData = pd::Tutorial{std::vector<std::string>{
        "tutorial_welcome", "tutorial_first_level", "tutorial_afk_income", "tutorial_upgrade_troops",
        "tutorial_upgrade_next", "tutorial_upgrade_reminder", "tutorial_summon", "tutorial_summon_next",
        "tutorial_use_new_troop", "tutorial_achievement_road", "tutorial_arena", "tutorial_arena_suggestion",
        "tutorial_fusion_upgrade"}};
    return record;
}

} // namespace Game::Testing

#pragma once
/// Prepared records for the end-to-end games.
#include <string>
#include <vector>

#include "playerdata/NewPlayer.h"

namespace Game::Testing {

/// The names of all the tutorials.
inline const std::vector<std::string>& EveryTutorial() {
    static const std::vector<std::string> names{
        "tutorial_welcome",          "tutorial_first_level",    "tutorial_summon",
        "tutorial_use_new_troop",    "tutorial_upgrade_troops", "tutorial_afk_income",
        "tutorial_achievement_road", "tutorial_arena",          "tutorial_arena_suggestion",
        "tutorial_upgrade_reminder", "tutorial_fusion_upgrade", "tutorial_summon_next",
        "tutorial_upgrade_next",     "tutorial_upgrade_next2"};
    return names;
}

/// A player past the first run: the intro seen, consent given and every tutorial completed, so
/// that nothing but what a test plays stands between its taps.
inline Shared::Entities::PlayerData::PlayerData PastTheFirstRun() {
    namespace pd = Shared::Entities::PlayerData;
    pd::PlayerData record = pd::NewPlayerRecord();
    record.IntroCompleted = true;
    record.Stats->PrivacyPolicyAccepted = true;
    record.TutorialData = pd::Tutorial{EveryTutorial()};
    return record;
}

} // namespace Game::Testing

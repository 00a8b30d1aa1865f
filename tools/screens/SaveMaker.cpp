/*
 * Writes a save file for a player at a chosen point in the game. The options of the `save` command
 * fill a Progress, which the closure stored in `run` shares. When that closure is called, Build
 * starts from the new player's record and lays the progress over it, and the encoded result
 * replaces the save in the data folder. Without --veteran the record stays that of a new player,
 * whatever the other progress options say.
 */
#include "Screens.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "playerdata/NewPlayer.h"
#include "playerdata/SaveFormat.h"

namespace Tools::Screens {
namespace {

namespace pd = Shared::Entities::PlayerData;

// Every tutorial the game has; a veteran has completed those not left open.
const std::vector<std::string> Tutorials{
    "tutorial_welcome",          "tutorial_first_level",    "tutorial_summon",
    "tutorial_use_new_troop",    "tutorial_upgrade_troops", "tutorial_afk_income",
    "tutorial_achievement_road", "tutorial_arena",          "tutorial_arena_suggestion",
    "tutorial_upgrade_reminder", "tutorial_fusion_upgrade", "tutorial_summon_next",
    "tutorial_upgrade_next",     "tutorial_upgrade_next2"};

// The values are taken as given and not checked against one another: Chapter and Level do not set
// TotalLevel, so a save for a later chapter needs its own --total-level.
struct Progress {
    std::string DataDir;
    bool Veteran = false;
    std::vector<std::string> Open;
    int Chapter = 1, Level = 1, TotalLevel = 1;
    int Upgrade = 1;
    int Deck = 1;  // troops 1..Deck in the deck's first slots
    int Owned = 1; // troops 1..Owned owned
    int Generals = 1;
    long long Coins = 0, Gems = 0, Energy = 200, Cups = 0, Summons = 0, SpecialSummons = 0;
    std::string Name;
    bool NewUnits = false;
};

// Makes one unit entry; `fresh` marks it as not yet shown to the player.
pd::UnitData Owned(pd::UnitType type, int id, int upgrade, bool fresh) {
    return {.Id = id,
            .Type = type,
            .Upgrade = upgrade,
            .UnlockedState = fresh ? pd::UnitUnlockedState::New : pd::UnitUnlockedState::Seen};
}

pd::PlayerData Build(const Progress& progress) {
    pd::PlayerData record = pd::NewPlayerRecord();
    if (!progress.Veteran) return record;
    record.IntroCompleted = true;
    record.Stats->PrivacyPolicyAccepted = true;
    std::vector<std::string> completed;
    // Keeps the tutorials not named in Open, in the list's order. Names are compared whole:
    // opening `tutorial_arena` leaves `tutorial_arena_suggestion` completed. A name that is not in
    // the list changes nothing.
    std::ranges::copy_if(Tutorials, std::back_inserter(completed), [&](const std::string& name) {
        return std::ranges::find(progress.Open, name) == progress.Open.end();
    });
    record.TutorialData->Completed = completed;
    record.Chapter = progress.Chapter;
    record.Level = progress.Level;
    record.TotalLevel = progress.TotalLevel;
    // The total level is stored in two places, the record and its stats; both are set so that they
    // agree.
    record.Stats->Level = progress.TotalLevel;
    record.Currencies->Coins = progress.Coins;
    record.Currencies->Gems = progress.Gems;
    record.Currencies->Energy = progress.Energy;
    record.Currencies->Cups = progress.Cups;
    record.Currencies->SummonRegular = progress.Summons;
    record.Currencies->SummonSpecial = progress.SpecialSummons;
    // Without --name the new player's name stays.
    if (!progress.Name.empty()) record.Identity->Name = progress.Name;

    // The list starts afresh and replaces the new player's units at the end. Its order matters:
    // the building takes index 0, so general 1 is at index 1, where the deck's general is read
    // from. --generals is at least 1, so that entry exists.
    std::vector<pd::UnitData> units{Owned(pd::UnitType::Building, 1, progress.Upgrade, false)};
    for (int id = 1; id <= progress.Generals; ++id)
        units.push_back(Owned(pd::UnitType::General, id, progress.Upgrade, false));
    // A reference into the record, so the changes below land in its first deck; other decks are
    // left as they were.
    pd::Deck& deck = record.DeckData->Decks->front();
    deck.General = units[1];
    // Troops in the deck are owned too, even if --owned is smaller: --deck 5 --owned 2 gives
    // troops 1 to 5.
    for (int id = 1; id <= std::max(progress.Owned, progress.Deck); ++id) {
        // With --deck 3 --owned 5 --new-units, troops 4 and 5 are new and 1 to 3 already seen.
        units.push_back(
            Owned(pd::UnitType::Troop, id, progress.Upgrade, progress.NewUnits && id > progress.Deck));
        // Troop ids start at 1 and slots at 0. Troops beyond the deck's slots are owned but not
        // placed, and slots past --deck keep what the new player's record had in them.
        if (id <= progress.Deck && static_cast<std::size_t>(id) <= deck.Units->size())
            (*deck.Units)[static_cast<std::size_t>(id - 1)] = units.back();
    }
    record.Units = units;
    return record;
}

} // namespace

void AddSaveCommand(CLI::App& app, std::function<int()>& run) {
    auto progress = std::make_shared<Progress>();
    CLI::App* save = app.add_subcommand("save", "write a prepared save into a data folder");
    save->add_option("--data-dir", progress->DataDir, "the data folder (made if missing)")->required();
    save->add_flag("--veteran", progress->Veteran, "past the first run; without it, a brand-new player");
    // Takes several names in one argument, separated by commas.
    save->add_option("--open", progress->Open, "tutorials still to meet (a veteran's)")->delimiter(',');
    save->add_option("--chapter", progress->Chapter, "campaign chapter")->check(CLI::Range(1, 5));
    save->add_option("--level", progress->Level, "level within the chapter")->check(CLI::Range(1, 10));
    save->add_option("--total-level", progress->TotalLevel, "levels reached in all")
        ->check(CLI::Range(1, 60));
    save->add_option("--upgrade", progress->Upgrade, "every unit's upgrade")->check(CLI::Range(1, 60));
    save->add_option("--deck", progress->Deck, "troops 1..N in the deck")->check(CLI::Range(0, 8));
    save->add_option("--owned", progress->Owned, "troops 1..N owned")->check(CLI::Range(0, 12));
    save->add_option("--generals", progress->Generals, "generals 1..N owned")->check(CLI::Range(1, 4));
    save->add_flag("--new-units", progress->NewUnits, "owned troops outside the deck are not yet shown");
    save->add_option("--coins", progress->Coins, "coins")->check(CLI::NonNegativeNumber);
    save->add_option("--gems", progress->Gems, "gems")->check(CLI::NonNegativeNumber);
    save->add_option("--energy", progress->Energy, "energy")->check(CLI::NonNegativeNumber);
    save->add_option("--cups", progress->Cups, "cups")->check(CLI::NonNegativeNumber);
    save->add_option("--summons", progress->Summons, "regular summons")->check(CLI::NonNegativeNumber);
    save->add_option("--special-summons", progress->SpecialSummons, "special summons")
        ->check(CLI::NonNegativeNumber);
    save->add_option("--name", progress->Name, "the player's name");
    // Runs during parsing and just stores the work. Sharing `progress` keeps the parsed values
    // alive until `run` is called.
    save->callback([progress, &run] {
        run = [progress] {
            const std::filesystem::path folder = progress->DataDir;
            std::filesystem::create_directories(folder);
            // Encoded before the file is opened, because opening truncates it: if building or
            // encoding throws, the earlier save is still there.
            const std::vector<std::uint8_t> bytes = pd::EncodeSave(Build(*progress));
            std::ofstream file(folder / std::string(pd::SaveFileName), std::ios::binary | std::ios::trunc);
            file.write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
            // A failed open leaves the stream in a failed state in which the write does nothing,
            // so a folder that cannot be written to is reported here as well.
            if (!file) throw std::runtime_error("cannot write the save in " + folder.string());
            return 0;
        };
    });
}

} // namespace Tools::Screens

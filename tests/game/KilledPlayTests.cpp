// The game killed at random moments of random play, some of them right after a move that saves
// (a purchase, a win, an upgrade, a trip to the background): every next start must load to a
// screen with something to tap, with no fault, and hold what the last whole save on the device
// held: nothing of it lost, nothing the player never had.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "GameSession.h"
#include "RandomPlayer.h"
#include "playerdata/SaveFormat.h"

namespace Game::Testing {
namespace {

namespace fs = std::filesystem;
namespace pd = Shared::Entities::PlayerData;

/// What a save must keep: the progress, which only grows, and the balances.
using Essentials = std::map<std::string, std::int64_t>;

// Each name here has to be a key that both Of overloads fill, since PlayLane looks them up with
// at(), which throws on a missing key. These values are compared as a range: not below the save,
// not above the highest value seen.
const std::vector<std::string>& ProgressNames() {
    static const std::vector<std::string> names{"TotalLevel", "Campaign",     "ResearchLevel",
                                                "Tutorials",  "UnitUpgrades", "Units",
                                                "Summons",    "ArenaGames",   "Tiers"};
    return names;
}
// Balances rise and fall, so no range can bound them and PlayLane compares them for equality with
// known states. The strings also serve as the keys under "Currencies" in the live record, so the
// spelling must match it.
const std::vector<std::string>& BalanceNames() {
    static const std::vector<std::string> names{"Coins", "Gems", "SummonRegular", "SummonSpecial", "Cups"};
    return names;
}

// Reduces a decoded save file to the same numbers that the JSON overload takes from the running
// game. The two must stay in step, key by key and formula by formula, or a restart would be
// reported as a loss or a gain. Stats and Currencies must be present, while the other sections may
// be missing.
Essentials Of(const pd::PlayerData& record) {
    Essentials e;
    e["TotalLevel"] = record.TotalLevel;
    // Folds two numbers into one that grows with the campaign: chapter 2, level 5 gives 205, above
    // chapter 1, level 99 at 199. The order holds while Level stays below 100.
    e["Campaign"] = record.Chapter * 100 + record.Level;
    e["ResearchLevel"] = record.ResearchLevel;
    e["Tutorials"] = record.TutorialData && record.TutorialData->Completed
                         ? static_cast<std::int64_t>(record.TutorialData->Completed->size())
                         : 0;
    e["UnitUpgrades"] = 0;
    e["Units"] = record.Units ? static_cast<std::int64_t>(record.Units->size()) : 0;
    // The upgrades are summed over the units, so two units at 1 and 4 give 5. The entry was set to
    // 0 first and therefore exists even without a unit list.
    if (record.Units)
        for (const pd::UnitData& unit : *record.Units)
            e["UnitUpgrades"] += unit.Upgrade;
    e["Summons"] = record.Stats->SummonedRegularUses + record.Stats->SummonedSpecialUses;
    e["ArenaGames"] = record.Stats->ArenaGamesPlayed;
    e["Tiers"] = record.AchievementData && record.AchievementData->ClaimedTiers
                     ? static_cast<std::int64_t>(record.AchievementData->ClaimedTiers->size())
                     : 0;
    e["Coins"] = record.Currencies->Coins;
    e["Gems"] = record.Currencies->Gems;
    e["SummonRegular"] = record.Currencies->SummonRegular;
    e["SummonSpecial"] = record.Currencies->SummonSpecial;
    e["Cups"] = record.Currencies->Cups;
    return e;
}

Essentials Of(const Json& record) {
    Essentials e;
    e["TotalLevel"] = record["TotalLevel"];
    e["Campaign"] = record["Chapter"].get<std::int64_t>() * 100 + record["Level"].get<std::int64_t>();
    e["ResearchLevel"] = record["ResearchLevel"];
    // A null section or list counts as 0, just as an empty optional does in the other overload,
    // and the && keeps the inner key from being read on a null section.
    e["Tutorials"] = record["TutorialData"].is_object() && record["TutorialData"]["Completed"].is_array()
                         ? static_cast<std::int64_t>(record["TutorialData"]["Completed"].size())
                         : 0;
    e["UnitUpgrades"] = 0;
    e["Units"] = record["Units"].is_array() ? static_cast<std::int64_t>(record["Units"].size()) : 0;
    if (record["Units"].is_array())
        for (const Json& unit : record["Units"])
            e["UnitUpgrades"] += unit["Upgrade"].get<std::int64_t>();
    e["Summons"] = record["Stats"]["SummonedRegularUses"].get<std::int64_t>() +
                   record["Stats"]["SummonedSpecialUses"].get<std::int64_t>();
    e["ArenaGames"] = record["Stats"]["ArenaGamesPlayed"];
    e["Tiers"] = record["AchievementData"].is_object() && record["AchievementData"]["ClaimedTiers"].is_array()
                     ? static_cast<std::int64_t>(record["AchievementData"]["ClaimedTiers"].size())
                     : 0;
    for (const std::string& name : BalanceNames())
        e[name] = record["Currencies"][name];
    return e;
}

std::string Show(const Essentials& e) {
    std::string text;
    for (const auto& [name, value] : e)
        text += name + "=" + std::to_string(value) + " ";
    return text;
}

/// Moves after which the game saves at once: a kill there cuts into the save.
bool SavesNow(const std::string& tapped) {
    // The match is a case-sensitive substring search, hence the two spellings of most words.
    // "purchaseSuccess_close" matches through "purchase", while "footer_shop" matches nothing.
    for (const char* part : {"buy", "Buy", "upgrade", "Upgrade", "summon", "Summon", "claim", "Claim",
                             "collect", "Collect", "outcome_close", "purchase", "open", "Open"})
        if (tapped.find(part) != std::string::npos) return true;
    return false;
}

/// The merge's choice at the last start, from the log: true when the server's copy won.
bool ServerCopyWon(const fs::path& logFile) {
    // A log that cannot be opened reads as empty text, so the answer is false and the caller keeps
    // to the stricter balance check.
    std::ifstream in(logFile);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // The last mention of each line is what counts, and the later of the two decides. With neither
    // line present the result is false.
    const auto server = text.rfind("applying server save");
    const auto local = text.rfind("applying local save");
    return server != std::string::npos && (local == std::string::npos || server > local);
}

struct Lane {
    StartingSave Save;
    std::uint64_t Seed;
    int Kills;
};

// Runs one lane in a loop of start, check, play, kill and read the save file. What the file holds
// after one kill is the baseline for the next start. Lanes run on parallel threads, and their
// folders are told apart only by save name and seed, so no two lanes may share both.
void PlayLane(const fs::path& root, const Lane& lane) {
    const std::string where = std::string("killed play from save ") + SaveName(lane.Save) + ", seed " +
                              std::to_string(lane.Seed) +
                              " (alone: VARNOX_KILL_SEED=" + std::to_string(lane.Seed) +
                              " VARNOX_KILL_SAVE=" + SaveName(lane.Save) + ")";
    const fs::path folder = root / (std::string(SaveName(lane.Save)) + "-" + std::to_string(lane.Seed));
    const fs::path data = folder / "data";
    const fs::path savePath = data / std::string(pd::SaveFileName);
    fs::remove_all(folder);
    PrepareStartingSave(data, lane.Save);
    std::mt19937_64 random(lane.Seed);
    std::int64_t clock = 1'767'225'600;
    // Empty until the first kill, so start 0 has nothing to be compared with.
    std::optional<Essentials> saved; // the device save as the kill left it
    std::vector<Essentials> held;    // the live record after each move since the last start
    bool failed = false;
    // The bound is inclusive because the last start is only checked and then quit: with Kills at 7
    // there are starts 0 to 7, and the first seven end in a kill.
    for (int kill = 0; kill <= lane.Kills && !failed; ++kill) {
        const std::string at = where + ", start " + std::to_string(kill);
        try {
            GameSession game(data, GameLaunch{.Seed = lane.Seed + static_cast<std::uint64_t>(kill),
                                              .ClockUnixSeconds = clock,
                                              // Store purchases are cancelled: one the store still
                                              // holds would rightly be granted at the next start.
                                              .Environment = {{"VARNOX_STORE_SANDBOX_PURCHASE", "cancel"}}});
            RandomPlayer player(game, lane.Seed * 7919 + static_cast<std::uint64_t>(kill), at, folder);
            if (!player.WaitForSomethingToTap(60)) {
                failed = true;
                break;
            }
            const Json first = player.CheckRecord();
            if (saved) {
                const Essentials now = Of(first);
                const bool serverWon = ServerCopyWon(data.string() + ".log");
                std::string problems;
                for (const std::string& name : ProgressNames()) {
                    // The ceiling starts at the saved value and rises to the highest seen in the
                    // killed session. With 4 saved and 6 reached before the kill, a restart at 4,
                    // 5 or 6 passes, while 3 or 7 is a problem.
                    std::int64_t most = saved->at(name);
                    for (const Essentials& e : held)
                        most = std::max(most, e.at(name));
                    if (now.at(name) < saved->at(name)) problems += name + " went back behind the save; ";
                    if (now.at(name) > most) problems += name + " is beyond anything the player had; ";
                }
                // Each balance is judged by itself. With 100 coins saved and 80 held after a later
                // move, a restart at 80 passes only if the server's copy won.
                for (const std::string& name : BalanceNames()) {
                    // When the server's copy won, it came from a full save whose file write the
                    // kill cut: it holds a state the player had since.
                    const bool had = now.at(name) == saved->at(name) ||
                                     (serverWon && std::ranges::any_of(held, [&](const Essentials& e) {
                                          return e.at(name) == now.at(name);
                                      }));
                    if (!had) problems += name + " is neither the saved one nor one the player had; ";
                }
                if (!problems.empty()) {
                    ADD_FAILURE() << at << ": " << problems << "\nsaved:   " << Show(*saved)
                                  << "\nrestart: " << Show(now) << "\nlog:\n"
                                  << game.Log();
                    failed = true;
                    break;
                }
            }
            if (kill == lane.Kills) {
                EXPECT_EQ(game.Quit(), 0) << at;
                break;
            }
            // The history starts over with the record as loaded, before any move, because that
            // state too may be the one the next start comes back to.
            held = {Of(first)};
            const int moves = std::uniform_int_distribution<int>(1, 40)(random);
            while (player.Moves() < moves) {
                if (!player.Move()) {
                    failed = true;
                    break;
                }
                // Recorded before the decision to kill, so that the state a cut save was writing
                // is among those the next start may show.
                held.push_back(Of(player.CheckRecord()));
                // Now and then the kill comes right on a move that saves.
                if (SavesNow(player.LastTapped()) && random() % 2 == 0) break;
            }
            if (failed) break;
            if (random() % 6 == 0) (void)game.Send("background"); // its save is on its way
            game.Kill();
            // The cast drops the fraction, and the added second makes up for it: 16.3 seconds
            // played move the clock on by 17, so the next start never begins before the moment of
            // the kill.
            clock += static_cast<std::int64_t>(player.GameSeconds() + player.ClockSeconds()) + 1;
        } catch (const std::exception& error) {
            // An exception that left this function would end the whole test process, since it runs
            // as a thread's body; here it fails just this lane.
            ADD_FAILURE() << at << ": " << error.what();
            failed = true;
            break;
        }
        std::ifstream file(savePath, std::ios::binary);
        if (!file) {
            // With no file on the device, the baseline is a default-constructed record.
            saved = Of(pd::PlayerData{});
            continue;
        }
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        try {
            const std::shared_ptr<pd::PlayerData> record = pd::DecodeSave(bytes);
            // A null result is turned into an exception so that it is reported the same way as a
            // save that fails to decode.
            if (!record) throw std::runtime_error("the save holds nothing");
            saved = Of(*record);
        } catch (const std::exception& error) {
            ADD_FAILURE() << where << ", kill " << kill
                          << ": the save on the device is not whole: " << error.what();
            failed = true;
        }
    }
    if (!failed) fs::remove_all(folder);
}

TEST(KilledPlay, EveryStartAfterAKillLoadsAndHoldsTheLastSave) {
    const int kills = static_cast<int>(EnvironmentNumber("VARNOX_KILLS", FullPlay() ? 200 : 20));
    std::vector<Lane> lanes;
    for (StartingSave save : {StartingSave::NewPlayer, StartingSave::MidCampaign, StartingSave::ArenaOpen})
        lanes.push_back({save, 600 + static_cast<std::uint64_t>(save), 0});
    const std::int64_t onlySeed = EnvironmentNumber("VARNOX_KILL_SEED", 0);
    // Either variable alone narrows the run to one lane: a save without a seed gets seed 600, and
    // a seed without a save, or with an unknown save name, plays NewPlayer.
    if (const char* onlySave = std::getenv("VARNOX_KILL_SAVE"); onlySave || onlySeed != 0) {
        StartingSave save = StartingSave::NewPlayer;
        for (StartingSave each : EveryStartingSave())
            if (onlySave && std::string(onlySave) == SaveName(each)) save = each;
        lanes = {{save, static_cast<std::uint64_t>(onlySeed != 0 ? onlySeed : 600), 0}};
    }
    // The total is split evenly and the first lanes take the remainder: 20 kills over three lanes
    // give 7, 7 and 6.
    for (std::size_t i = 0; i < lanes.size(); ++i)
        lanes[i].Kills = kills / static_cast<int>(lanes.size()) +
                         (static_cast<int>(i) < kills % static_cast<int>(lanes.size()) ? 1 : 0);

    const fs::path root = fs::temp_directory_path() / ("varnox-killed-" + std::to_string(::getpid()));
    std::vector<std::thread> threads;
    // The threads hold references to root and to the elements of lanes, so neither may change or
    // go away before the joins below.
    for (const Lane& lane : lanes)
        threads.emplace_back([&root, &lane] { PlayLane(root, lane); });
    for (std::thread& thread : threads)
        thread.join();
    if (!::testing::Test::HasFailure()) fs::remove_all(root);
}

} // namespace
} // namespace Game::Testing

// Trouble in mid-play: the game server stops, freezes, hangs on every call or answers nonsense,
// and the disk fills. The player still plays a battle and gets its reward, and the last good save
// survives: a start with a healthy server and disk holds at least what it held.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "GameSession.h"
#include "OutsideServer.h"
#include "PlayFolder.h"
#include "PlayRecords.h"
#include "RandomPlayer.h"
#include "playerdata/SaveFormat.h"

namespace Game::Testing {
namespace {

namespace fs = std::filesystem;
namespace pd = Shared::Entities::PlayerData;

/// Long enough for two local saves.
constexpr double SaveSeconds = 12;
/// Long enough for a full save, which also goes to the server.
constexpr double FullSaveSeconds = 70;

/// The faults beyond the ones this trouble must cause. Work nobody waits for ends with the
/// failure left unobserved on purpose: a gameplay-events batch the server did not take is
/// dropped, and a save sent on a pause or a purchase still writes the file when its server part
/// fails (no connection, no answer in time, an answer that is no message).
std::vector<std::string> Unexpected(const std::vector<std::string>& faults, bool diskFull = false) {
    std::vector<std::string> left;
    for (const std::string& fault : faults) {
        const bool serverPart = fault.find("telemetry batch lost") != std::string::npos ||
                                fault.find("IPlayerSaveService/SetPlayerSave") != std::string::npos ||
                                fault.find("MessagePack:") != std::string::npos;
        // The save made on the way to the background reports its failed write like any save
        // nobody waits for; when it is reported depends on the writer thread.
        const bool diskPart = diskFull && fault.find("File too large") != std::string::npos;
        if (!serverPart && !diskPart) left.push_back(fault);
    }
    return left;
}

enum class Trouble {
    Stops,
    Freezes,
    Hangs,
    AnswersGarbage
};

class ServerTrouble : public PlayFolder {
protected:
    ServerTrouble() : PlayFolder("trouble") {}

    /// A folder of its own for one game and its server, with a save at 1-2 and strong troops, so
    /// that a battle is soon won.
    [[nodiscard]] fs::path Place(const std::string& name) const {
        const fs::path place = Root() / name;
        pd::PlayerData record = PastTheFirstRun();
        record.Chapter = 1;
        record.Level = 2;
        record.TotalLevel = 2;
        for (pd::UnitData& unit : *record.Units)
            unit.Upgrade = 12;
        for (pd::UnitData& unit : *record.DeckData->Decks->front().Units)
            if (unit.Id != 0) unit.Upgrade = 12;
        record.DeckData->Decks->front().General.Upgrade = 12;
        GameSession::PrepareSave(DataDir(place), record);
        return place;
    }
    [[nodiscard]] static fs::path DataDir(const fs::path& place) { return place / "data"; }
    [[nodiscard]] static fs::path ServerData(const fs::path& place) { return place / "server.sqlite"; }
    [[nodiscard]] static fs::path FaultFile(const fs::path& place) { return place / "server-fault"; }

    static GameSession Start(const fs::path& data, const OutsideServer* server, std::int64_t clock) {
        GameLaunch launch{.ClockUnixSeconds = clock};
        if (server) launch.Arguments = {"--server", server->Grpc, "--web", server->Web};
        return GameSession(data, launch);
    }
    static void ReachHome(GameSession& game) {
        ASSERT_TRUE(game.StepUntil(HomeReady, StartSeconds)) << game.Look().dump() << "\n" << game.Log();
    }

    /// The save on the device, as the next start reads it; fails when it is not whole.
    [[nodiscard]] static pd::PlayerData SavedRecord(const fs::path& place) {
        std::ifstream file(DataDir(place) / std::string(pd::SaveFileName), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        const std::shared_ptr<pd::PlayerData> record = pd::DecodeSave(bytes);
        if (!record) throw std::runtime_error("the save holds nothing");
        return *record;
    }

    /// Plays the next campaign level to its win and back home; answers the record then.
    static Json WinABattle(GameSession& game) {
        const Json before = game.Record();
        const std::int64_t level = before["TotalLevel"];
        (void)game.PlayAlong(
            [&](const Json& look) { return HomeReady(look) && game.Record()["TotalLevel"] == level + 1; },
            3000);
        Json after = game.Record();
        EXPECT_EQ(after["TotalLevel"], level + 1) << "the battle is won";
        EXPECT_GT(after["Currencies"]["Coins"].get<std::int64_t>(),
                  before["Currencies"]["Coins"].get<std::int64_t>())
            << "and pays";
        EXPECT_TRUE(NegativeBalances(after).empty()) << after.dump();
        return after;
    }

    static void PlayThrough(Trouble trouble, const fs::path& place) {
        constexpr std::int64_t Clock = 1'767'225'600;
        Json won;
        {
            auto server = std::make_unique<OutsideServer>(ServerData(place), FaultFile(place));
            GameSession game = Start(DataDir(place), server.get(), Clock);
            ReachHome(game);
            game.Do("step " + std::to_string(SaveSeconds));
            switch (trouble) {
            case Trouble::Stops:
                server->Stop();
                break;
            case Trouble::Freezes:
                server->Freeze();
                break;
            case Trouble::Hangs:
                server->SetFault("hang");
                break;
            case Trouble::AnswersGarbage:
                server->SetFault("garbage");
                break;
            }
            won = WinABattle(game);
            ASSERT_EQ(won["TotalLevel"], 3) << game.Log();
            // The device saves on, whatever the server does, and a full save's push to it does not
            // hold the game.
            game.Do("step " + std::to_string(SaveSeconds));
            EXPECT_EQ(SavedRecord(place).TotalLevel, won["TotalLevel"].get<std::int32_t>()) << game.Log();
            game.Do("step " + std::to_string(FullSaveSeconds));
            game.Do("background");
            game.Do("foreground");
            ASSERT_TRUE(game.StepUntil(HomeReady, 5))
                << "the home screen still answers: " << game.Look().dump();
            // A second battle while the trouble lasts.
            won = WinABattle(game);
            game.Do("step " + std::to_string(SaveSeconds));
            EXPECT_EQ(game.Quit(), 0) << game.Log();
            EXPECT_TRUE(Unexpected(game.Faults()).empty()) << ::testing::PrintToString(game.Faults()) << "\n"
                                                           << game.Log();
            server->Thaw();
        }
        // A healthy server on the same data, and the device's save has all of it.
        OutsideServer healthy(ServerData(place), FaultFile(place));
        GameSession again = Start(DataDir(place), &healthy, Clock + 3600);
        ReachHome(again);
        const Json kept = again.Record();
        EXPECT_EQ(kept["TotalLevel"], won["TotalLevel"]);
        EXPECT_EQ(kept["Currencies"]["Coins"], won["Currencies"]["Coins"]);
        EXPECT_EQ(again.Quit(), 0);
        EXPECT_TRUE(again.Faults().empty()) << ::testing::PrintToString(again.Faults());
    }
};

TEST_F(ServerTrouble, PlayGoesOnWhenTheServerStopsFreezesHangsOrAnswersGarbage) {
    // Side by side: a server that holds its calls costs real seconds, not game time.
    const std::vector<std::pair<Trouble, std::string>> troubles{{Trouble::Stops, "stops"},
                                                                {Trouble::Freezes, "freezes"},
                                                                {Trouble::Hangs, "hangs"},
                                                                {Trouble::AnswersGarbage, "garbage"}};
    std::vector<std::thread> games;
    for (const auto& [trouble, name] : troubles)
        games.emplace_back([this, trouble, name] {
            SCOPED_TRACE("the server " + name);
            try {
                PlayThrough(trouble, Place(name));
            } catch (const std::exception& error) {
                ADD_FAILURE() << error.what();
            }
        });
    for (std::thread& game : games)
        game.join();
}

TEST_F(ServerTrouble, AFullDiskKeepsTheLastGoodSaveAndSavingResumesWhenThereIsRoom) {
    constexpr std::int64_t Clock = 1'767'225'600;
    // Smaller than any save: every write of the device file fails part way.
    constexpr std::uint64_t Full = 64;
    const fs::path place = Place("disk");
    std::int32_t lastGood = 0;
    {
        GameSession game(DataDir(place), GameLaunch{.ClockUnixSeconds = Clock});
        ReachHome(game);
        game.Do("step " + std::to_string(SaveSeconds));
        lastGood = SavedRecord(place).TotalLevel;
        game.LimitFileSize(Full);
        const Json won = WinABattle(game);
        ASSERT_EQ(won["TotalLevel"], lastGood + 1) << game.Log();
        game.Do("step " + std::to_string(FullSaveSeconds));
        game.Do("background");
        game.Do("foreground");
        EXPECT_EQ(SavedRecord(place).TotalLevel, lastGood) << "the last good save stays whole";
        EXPECT_TRUE(Unexpected(game.Faults(), true).empty()) << ::testing::PrintToString(game.Faults());
        ASSERT_TRUE(game.StepUntil(HomeReady, 5)) << "the home screen still answers: " << game.Look().dump();
        game.Kill();
    }
    {
        // Room again: the start finds the last good save, and the next win is saved.
        GameSession game(DataDir(place), GameLaunch{.ClockUnixSeconds = Clock + 3600});
        ReachHome(game);
        EXPECT_EQ(game.Record()["TotalLevel"], lastGood);
        game.LimitFileSize(Full);
        const Json won = WinABattle(game);
        game.Do("step " + std::to_string(SaveSeconds));
        EXPECT_EQ(SavedRecord(place).TotalLevel, lastGood);
        game.LimitFileSize(std::nullopt);
        game.Do("step " + std::to_string(SaveSeconds));
        EXPECT_EQ(SavedRecord(place).TotalLevel, won["TotalLevel"].get<std::int32_t>()) << "saving resumes";
        EXPECT_EQ(SavedRecord(place).Currencies->Coins, won["Currencies"]["Coins"].get<std::int64_t>());
        EXPECT_EQ(game.Quit(), 0);
        EXPECT_TRUE(Unexpected(game.Faults(), true).empty())
            << ::testing::PrintToString(game.Faults()) << "\n"
            << game.Log();
    }
    GameSession again(DataDir(place), GameLaunch{.ClockUnixSeconds = Clock + 7200});
    ReachHome(again);
    EXPECT_EQ(again.Record()["TotalLevel"], lastGood + 1);
    EXPECT_EQ(again.Quit(), 0);
}

} // namespace
} // namespace Game::Testing

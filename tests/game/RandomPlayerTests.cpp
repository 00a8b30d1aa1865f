// A player who does anything at all, from a first start and from saves at several stages: taps on
// buttons and beside them, drags, typing, keys, trips to the background and the device clock moved
// both ways by up to days. The game must never crash or report a fault, never show a balance below
// zero, and never leave the player with nothing to tap for half a minute.
//
// VARNOX_FULL_PLAY=1 plays the whole amount. A failure names its seed and save; to play that run
// alone: VARNOX_RANDOM_SEED=N VARNOX_RANDOM_SAVE=NAME (and VARNOX_RANDOM_MOVES for its length).
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "GameSession.h"
#include "RandomPlayer.h"

namespace Game::Testing {
namespace {

namespace fs = std::filesystem;

struct PlayRun {
    StartingSave Save;
    std::uint64_t Seed;
    int Moves;
};

/// Moves between two looks at the live record.
constexpr int RecordEvery = 20;

void PlayOne(const fs::path& root, const PlayRun& run) {
    const std::string where = std::string("seed ") + std::to_string(run.Seed) + ", save " +
                              SaveName(run.Save) + " (alone: VARNOX_RANDOM_SEED=" + std::to_string(run.Seed) +
                              " VARNOX_RANDOM_SAVE=" + SaveName(run.Save) + ")";
    const fs::path folder = root / (std::string(SaveName(run.Save)) + "-" + std::to_string(run.Seed));
    fs::remove_all(folder);
    PrepareStartingSave(folder / "data", run.Save);
    bool passed = false;
    try {
        GameSession game(folder / "data", GameLaunch{.Seed = run.Seed});
        RandomPlayer player(game, run.Seed, where, folder);
        if (!player.WaitForSomethingToTap(60)) return;
        while (player.Moves() < run.Moves && player.Move())
            if (player.Moves() % RecordEvery == 0) (void)player.CheckRecord();
        if (player.Failed()) return;
        (void)player.CheckRecord();
        const int status = game.Quit();
        EXPECT_EQ(status, 0) << where << ": closing the game";
        // The faults of the whole run.
        const std::vector<std::string> faults = game.Faults();
        EXPECT_TRUE(faults.empty()) << where << ": " << ::testing::PrintToString(faults);
        passed = status == 0 && faults.empty() && !player.Failed();
    } catch (const std::exception& error) {
        // The game died or stopped answering.
        ADD_FAILURE() << where << ": " << error.what();
    }
    if (passed) fs::remove_all(folder);
}

TEST(RandomPlayer, PlaysOnFromEveryKindOfSaveWithoutCrashFaultDebtOrDeadEnd) {
    const bool full = FullPlay();
    const int seeds = full ? 6 : 1;
    const int totalMoves = static_cast<int>(EnvironmentNumber("VARNOX_RANDOM_MOVES", full ? 100'000 : 4'000));
    std::vector<PlayRun> runs;
    const std::int64_t onlySeed = EnvironmentNumber("VARNOX_RANDOM_SEED", 0);
    const char* onlySave = std::getenv("VARNOX_RANDOM_SAVE");
    for (StartingSave save : EveryStartingSave())
        for (int seed = 1; seed <= seeds; ++seed)
            runs.push_back({save, static_cast<std::uint64_t>(seed * 1000 + static_cast<int>(save)), 0});
    if (onlySeed != 0 || onlySave) {
        StartingSave save = StartingSave::NewPlayer;
        for (StartingSave each : EveryStartingSave())
            if (onlySave && std::string(onlySave) == SaveName(each)) save = each;
        runs = {{save, static_cast<std::uint64_t>(onlySeed != 0 ? onlySeed : 1), 0}};
    }
    for (PlayRun& run : runs)
        run.Moves = totalMoves / static_cast<int>(runs.size());

    const fs::path root = fs::temp_directory_path() / ("varnox-random-" + std::to_string(::getpid()));
    // Runs go to a few processes at a time; each run is one game of its own.
    const int workers = static_cast<int>(EnvironmentNumber("VARNOX_PLAY_PROCESSES", 3));
    std::atomic<std::size_t> next = 0;
    std::vector<std::thread> threads;
    for (int worker = 0; worker < workers; ++worker)
        threads.emplace_back([&] {
            for (std::size_t index = next++; index < runs.size(); index = next++)
                PlayOne(root, runs[index]);
        });
    for (std::thread& thread : threads)
        thread.join();
    if (!::testing::Test::HasFailure()) fs::remove_all(root);
}

} // namespace
} // namespace Game::Testing

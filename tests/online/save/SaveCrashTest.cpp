/*
 * Starts a separate writer program two hundred times, kills it at a random moment and checks that
 * the save file still decodes. StartWriter returns only after the writer has reported a save, so a
 * file must exist after every kill. The coin count found in one round is passed to the next
 * writer, which exposes a return to an older save as well as a torn one.
 */
#include "online/save/SaveFiles.h"
#include "playerdata/SaveFormat.h"

#include "platform/files/TestFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves this declaration to the program; it hands the test's environment on to the writer.
extern char** environ;

namespace {

namespace Records = Shared::Entities::PlayerData;

// Starts from the running executable, so the working directory does not matter: <build>/tests/x
// gives <build>/bin/varnox-savecrash.
std::filesystem::path WriterProgram() {
    // Tests are built into <build>/tests, programs into <build>/bin.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" /
           "varnox-savecrash";
}

/// Starts the writer and waits for its first whole save; answers its process id.
pid_t StartWriter(const std::filesystem::path& program, const std::filesystem::path& folder,
                  std::int64_t coins) {
    int pipe[2];
    // Close-on-exec keeps both pipe ends out of the writer, apart from the copy made as its
    // standard output. Once the parent closes its own write end, a writer that dies early ends the
    // read below instead of blocking it.
    if (::pipe2(pipe, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    // Named strings, because argv points into them until the spawn returns.
    const std::string programText = program.string(), folderText = folder.string(),
                      coinText = std::to_string(coins);
    char* const argv[] = {const_cast<char*>(programText.c_str()), const_cast<char*>(folderText.c_str()),
                          const_cast<char*>(coinText.c_str()), nullptr};
    pid_t child = -1;
    const int spawned = posix_spawn(&child, programText.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    char ready[6] = {};
    const bool ok = spawned == 0 && ::read(pipe[0], ready, 5) == 5;
    ::close(pipe[0]);
    return ok ? child : -1;
}

TEST(SaveCrash, AWriterKilledAtRandomMomentsAlwaysLeavesAWholeSave) {
    const auto program = WriterProgram();
    ASSERT_TRUE(std::filesystem::exists(program)) << program << " is built with the online tests";
    mox::testing::TestFolder folder;
    const auto path = folder / std::string(Records::SaveFileName);
    std::mt19937 random(20250601);
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
    Game::Services::PlayerData::DiskSaveFiles files;

    std::int64_t lastCoins = 0;
    int advanced = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int kill = 0; kill < 200; ++kill) {
        const pid_t writer = StartWriter(program, folder.Path(), lastCoins);
        // This must stop the test before the kill: a process id of -1 would signal every process
        // the user may signal.
        ASSERT_GT(writer, 0) << "the writer did not start";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(writer, SIGKILL);
        // Waiting also makes sure that the writer is gone before its file is read.
        int status = 0;
        ::waitpid(writer, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself";

        const auto bytes = files.Read(path);
        ASSERT_TRUE(bytes.has_value()) << "kill " << kill << " left no save";
        std::shared_ptr<Records::PlayerData> save;
        ASSERT_NO_THROW(save = Records::DecodeSave(*bytes)) << "kill " << kill << " left a broken save";
        ASSERT_NE(save, nullptr);
        ASSERT_GT(save->Currencies->Coins, lastCoins) << "kill " << kill << " brought back an older save";
        // With lastCoins at 10, a save of 11 is only the writer's first; 12 or more shows that the
        // kill came after later saves.
        advanced += save->Currencies->Coins > lastCoins + 1;
        lastCoins = save->Currencies->Coins;
    }
    EXPECT_GT(advanced, 0) << "no kill came after more than one save: the moments were not random";
    // Generous: two hundred starts of a sanitized program on a loaded machine; a hang would take for ever.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(150));
}

} // namespace

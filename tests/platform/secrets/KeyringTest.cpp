// The token store against a real keyring: a private session bus with its own gnome-keyring, in a
// temporary home, so the user's own keyring is never touched.
#include "platform/secrets/SecretStore.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

namespace {

using mox::platform::secrets::KeyringSecretStore;
using mox::platform::secrets::OpenSecretStore;

std::string Shell(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 256> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe))
            out += buffer.data();
        ::pclose(pipe);
    }
    return out;
}

class KeyringTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        home = std::filesystem::temp_directory_path() / ("varnox-keyring-" + std::to_string(::getpid()));
        std::filesystem::create_directories(home / "data" / "keyrings");
        ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
        // Prints the bus address, then the daemon's process id.
        const auto bus = Shell("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null");
        const auto newline = bus.find('\n');
        if (newline == std::string::npos) {
            why = "dbus-daemon could not start a session bus";
            return;
        }
        ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.substr(0, newline).c_str(), 1);
        busPid = std::atoi(bus.c_str() + newline + 1);
        // An empty password (one empty line) unlocks, and the first time creates, the login keyring.
        const auto keyring = Shell("echo '' | gnome-keyring-daemon --unlock --components=secrets 2>&1");
        std::string reason;
        store = OpenSecretStore("/probe", &reason);
        if (!store->Persistent()) why = "no keyring answers on the private bus: " + reason + " " + keyring;
    }

    static void TearDownTestSuite() {
        store.reset();
        // The keyring daemon leaves with the bus it serves.
        if (busPid > 0) ::kill(busPid, SIGTERM);
        // The daemon removes its own sockets as it goes, perhaps while the folder is being emptied.
        std::error_code error;
        for (int attempt = 0; attempt < 50; ++attempt) {
            std::filesystem::remove_all(home, error);
            if (!error) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ADD_FAILURE() << "could not remove " << home << ": " << error.message();
    }

    void SetUp() override {
        if (!why.empty()) GTEST_SKIP() << why;
    }

    static inline std::filesystem::path home;
    static inline int busPid = 0;
    static inline std::string why;
    static inline std::unique_ptr<mox::platform::secrets::ISecretStore> store;
};

TEST_F(KeyringTest, KeepsOneEntryPerNameAndDataFolder) {
    KeyringSecretStore first("/data/one");
    KeyringSecretStore second("/data/two");
    EXPECT_EQ(first.Read("token"), std::nullopt);

    first.Write("token", "abc.def");
    second.Write("token", "");
    first.Write("token", "ghi.jkl");

    // A new store object reads what survives in the keyring, not in memory.
    EXPECT_EQ(KeyringSecretStore("/data/one").Read("token"), "ghi.jkl");
    EXPECT_EQ(KeyringSecretStore("/data/two").Read("token"), "");
    EXPECT_EQ(KeyringSecretStore("/data/three").Read("token"), std::nullopt);
}

TEST(SecretStoreDeathTest, WithoutAKeyringTheTokenIsHeldInMemoryOnly) {
    // In a child process of its own: the bus connection of this one is made once and kept.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/varnox-bus", 1);
            std::string why;
            const auto fallback = OpenSecretStore("/data", &why);
            fallback->Write("token", "t");
            const bool memoryOnly = !fallback->Persistent() && fallback->Read("token") == "t" && !why.empty();
            std::exit(memoryOnly ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(SecretStoreDeathTest, ABusThatNeverAnswersIsGivenUpAndTheTokenIsHeldInMemory) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // A socket that takes the connection and then says nothing, like a bus whose secret
            // service hangs.
            const std::string path = "/tmp/varnox-silent-bus-" + std::to_string(::getpid());
            const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
            ::unlink(path.c_str());
            if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
                ::listen(listener, 4) != 0)
                std::exit(2);
            ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + path).c_str(), 1);
            const auto started = std::chrono::steady_clock::now();
            std::string why;
            const auto fallback = OpenSecretStore("/data", &why);
            const auto waited = std::chrono::steady_clock::now() - started;
            ::unlink(path.c_str());
            const bool gaveUp = !fallback->Persistent() && !why.empty() &&
                                waited < KeyringSecretStore::CallLimit + std::chrono::seconds(3);
            std::exit(gaveUp ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace

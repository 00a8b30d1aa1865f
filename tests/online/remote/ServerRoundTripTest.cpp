// The game's client against the stand-in server over real sockets on 127.0.0.1.
#include "online/clock/ServerTime.h"
#include "online/identity/IdentityService.h"
#include "online/remote/Clients.h"
#include "online/remote/GrpcRemoteChannel.h"
#include "online/remote/PlayerSaveClient.h"
#include "online/remote/RemoteCallError.h"
#include "online/status/GameStatusService.h"
#include "online/support/RunTask.h"
#include "platform/secrets/SecretStore.h"
#include "server/GameServer.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using namespace Game::Services::Connection;
using Game::Services::Connection::Testing::RunToEnd;
using Game::Services::Identity::IdentityService;
namespace Storage = Shared::Communication::DataStorage;
using Clock = std::chrono::system_clock;

class NamedDevice final : public mox::platform::device::IDeviceId {
public:
    explicit NamedDevice(std::string id) : _id(std::move(id)) {}
    std::string GetDeviceId() override { return _id; }

private:
    std::string _id;
};

/// One installation of the game: its token store, device and identity.
struct Player {
    explicit Player(std::string deviceId) : device(std::move(deviceId)) {}
    mox::platform::secrets::MemorySecretStore secrets;
    // Works on the secrets above, so that member must be declared first; identities built for a
    // player point back into it, and the player must outlive them.
    AuthTokenStorage tokens{secrets};
    NamedDevice device;
};

class ServerRoundTrip : public ::testing::Test {
protected:
    // Port 0 lets the system pick a free one, so the endpoint can be put together only after the
    // server has started. The low reconnect limit keeps the outage test short.
    void SetUp() override {
        server = Start(0);
        connection = std::make_unique<ConnectionService>(
            ConnectionSettings{.Endpoint = "http://127.0.0.1:" + std::to_string(server->GrpcPort()),
                               .MaxReconnectBackoffMs = 200},
            loop);
    }

    // The clock function captures this fixture and reads now whenever it is asked for the time, so
    // a test can move the server's time without waiting.
    std::unique_ptr<mox::server::GameServer> Start(std::uint16_t port) {
        return mox::server::GameServer::Start(
            {.DataFile = ":memory:",
             .GrpcPort = port,
             .TokenLifetime = std::chrono::hours(1),
             .Clock = [this] { return Clock::time_point(Clock::duration(now.load())); }});
    }

    IdentityService Identity(Player& player) {
        return IdentityService(*connection, player.tokens, player.device);
    }

    // Drives the frame loop until the task ends and passes on its result or its exception, which
    // the tests below catch. A temporary task stays alive for the whole of this call.
    template <class T>
    T Run(Runtime::Task<T>&& task) {
        return RunToEnd(loop, task);
    }

    // Counted in clock ticks and atomic, since the test changes it while the server may be reading
    // it. Being declared first, it is destroyed after the server whose clock reads it.
    std::atomic<Clock::rep> now{Clock::now().time_since_epoch().count()};
    Runtime::FrameLoop loop;
    std::unique_ptr<mox::server::GameServer> server;
    std::unique_ptr<ConnectionService> connection;
};

Storage::Models::SetPlayerSaveRequest Save(std::vector<std::uint8_t> bytes) {
    return {.Contents = std::move(bytes)};
}

TEST_F(ServerRoundTrip, FirstStartCreatesTheProfileAndAKnownDeviceOnlyAuthorises) {
    Player player("device-first");
    auto identity = Identity(player);
    player.tokens.Load();
    ASSERT_FALSE(player.tokens.HasToken());

    Run(identity.Authorize());
    ASSERT_TRUE(identity.PlayerId());
    ASSERT_TRUE(player.tokens.HasToken());
    EXPECT_EQ(player.secrets.Read("token"), player.tokens.Token());

    Run(CreatePlayerSaveClient(*connection, identity).SetPlayerSave(Save({0x91, 0x01})));
    const auto save = Run(CreatePlayerSaveClient(*connection, identity).GetPlayerSave());
    EXPECT_EQ(save.Contents, (std::vector<std::uint8_t>{0x91, 0x01}));

    // The same device on a second start: the same player, a new token.
    Player again("device-first");
    // This player has its own empty token store; the device id is the one thing the two starts
    // share.
    auto second = Identity(again);
    Run(second.Authorize());
    EXPECT_EQ(second.PlayerId(), identity.PlayerId());
    EXPECT_NE(again.tokens.Token(), player.tokens.Token());
}

TEST_F(ServerRoundTrip, ExpiredTokenIsRenewedByTheFilter) {
    Player player("device-expiring");
    auto identity = Identity(player);
    Run(identity.Authorize());
    Run(CreatePlayerSaveClient(*connection, identity).SetPlayerSave(Save({0x01})));
    const auto before = player.tokens.Token();

    // Two hours exceed the one-hour token lifetime. The client is not told, so it sends the old
    // token, gets refused and renews it.
    now += std::chrono::duration_cast<Clock::duration>(std::chrono::hours(2)).count();
    const auto save = Run(CreatePlayerSaveClient(*connection, identity).GetPlayerSave());
    EXPECT_EQ(save.Contents, (std::vector<std::uint8_t>{0x01}));
    EXPECT_NE(player.tokens.Token(), before);
}

TEST_F(ServerRoundTrip, OnePlayersTokenNeverReachesAnothersSave) {
    Player alice("device-alice");
    Player bob("device-bob");
    auto aliceId = Identity(alice);
    auto bobId = Identity(bob);
    Run(aliceId.Authorize());
    Run(bobId.Authorize());
    ASSERT_NE(aliceId.PlayerId(), bobId.PlayerId());
    Run(CreatePlayerSaveClient(*connection, aliceId).SetPlayerSave(Save({0xaa})));

    try {
        Run(CreatePlayerSaveClient(*connection, bobId).GetPlayerSave());
        FAIL() << "bob has no save";
    } catch (const RemoteCallError& error) {
        EXPECT_EQ(error.Code(), StatusCode::NotFound);
    }

    // A token that is not one the server gave: refused, whatever save it aims at.
    const auto forged = [&](std::string token) {
        return CreateClient<Storage::IPlayerSaveService>(connection->StorageChannel())
            .WithHeaders({{"x-mox-server", "storage"}, {"Authorization", "Bearer " + token}})
            .GetPlayerSave();
    };
    for (const std::string& token :
         std::vector<std::string>{"", "not-a-token", *alice.tokens.Token() + "x"}) {
        try {
            Run(forged(token));
            FAIL() << "accepted token \"" << token << "\"";
        } catch (const RemoteCallError& error) {
            EXPECT_EQ(error.Code(), StatusCode::Unauthenticated);
        }
    }
    // The control case: the same hand-made call succeeds with a genuine token, so the refusals
    // above come from the tokens and nothing else.
    EXPECT_EQ(Run(forged(*alice.tokens.Token())).Contents, (std::vector<std::uint8_t>{0xaa}));
}

// A server stopped the moment it has started (a game closed while still loading) must not wait
// for ever on its web side, which had not begun to listen.
TEST_F(ServerRoundTrip, AServerStoppedRightAfterItsStartStops) {
    // The moment at which Stop meets the start-up can vary from run to run, so the round is
    // repeated. There is nothing to check but that Stop returns.
    for (int round = 0; round < 20; ++round) {
        auto quick = Start(0);
        quick->Stop();
    }
}

TEST_F(ServerRoundTrip, OutageFailsWithATypedErrorAndTheSameChannelRecovers) {
    ServerTime clock([] { return mox::core::DateTime::FromSystemClock(Clock::now()); });
    GameStatusService status(*connection, clock);
    Run(status.ProcessServerStatus());
    // Read while the server exists: the channel keeps its address, so the new server must take the
    // same port.
    const auto port = server->GrpcPort();

    server->Stop();
    server.reset();
    try {
        Run(status.ProcessServerStatus());
        FAIL() << "no server";
    } catch (const RemoteCallError& error) {
        EXPECT_EQ(error.Code(), StatusCode::Unavailable);
    }

    server = Start(port);
    // Holds because this connection was built from settings, as opposed to channels handed in; the
    // cast is unchecked, and with another channel type its use would be undefined behaviour.
    auto& channel = static_cast<GrpcRemoteChannel&>(*connection->MainChannel());
    // Without this wait the call could run into the reconnect backoff and fail with Unavailable
    // although the server is up again.
    ASSERT_TRUE(channel.Connection().WaitForConnected(5000));
    EXPECT_NO_THROW(Run(status.ProcessServerStatus()));
}

TEST_F(ServerRoundTrip, StatusReplyStartsTheClockAtTheServersTime) {
    // The server runs an hour ahead of this device.
    const auto device = mox::core::DateTime(2030, 5, 6, 7, 8, 9, mox::core::DateTimeKind::Utc);
    // Device time is 07:08:09, so the server's is 08:08:09; with the zone function's two hours,
    // local time becomes 10:08:09.
    now = (device + mox::core::TimeSpan(1, 0, 0)).ToSystemClock().time_since_epoch().count();
    ServerTime clock([&] { return device; },
                     [](mox::core::DateTime) { return mox::core::TimeSpan(2, 0, 0); });
    GameStatusService status(*connection, clock);
    // Before the first status reply the clock reports the zero moment and not the device time.
    EXPECT_EQ(clock.Now(), mox::core::DateTime());

    Run(status.ProcessServerStatus());
    ASSERT_TRUE(clock.Initialized());
    EXPECT_EQ(clock.Now(), device + mox::core::TimeSpan(1, 0, 0));
    EXPECT_EQ(clock.LocalNow(), device + mox::core::TimeSpan(3, 0, 0));
}

TEST_F(ServerRoundTrip, CallsWithoutTheServerHeaderAreRefused) {
    try {
        // A bare client has no filter to add x-mox-server, so the request lacks it.
        Run(CreateClient<Shared::Communication::Status::IStatusService>(connection->MainChannel())
                .GetServerStatus());
        FAIL();
    } catch (const RemoteCallError& error) {
        EXPECT_EQ(error.Code(), StatusCode::InvalidArgument);
    }
}

TEST(ConnectionSettings, PlainHttpIsOnlyForThisMachine) {
    Runtime::FrameLoop loop;
    EXPECT_THROW(ConnectionService({.Endpoint = "http://example.com:5000"}, loop), std::invalid_argument);
    EXPECT_THROW(ConnectionService({.Endpoint = "http://10.0.0.1:5000"}, loop), std::invalid_argument);
    EXPECT_NO_THROW(ConnectionService({.Endpoint = "http://127.0.0.1:1"}, loop));
    EXPECT_NO_THROW(ConnectionService({.Endpoint = "https://game.example.com"}, loop));
}

} // namespace

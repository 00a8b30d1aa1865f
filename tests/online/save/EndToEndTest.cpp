// The whole save path over real sockets: the player-data service with the real player-save
// client, identity service, token store and connection, against the stand-in server on 127.0.0.1,
// on a stepped frame loop. Only the device clock and the server's clock are the test's.
#include "online/identity/IdentityService.h"
#include "online/remote/GrpcRemoteChannel.h"
#include "online/remote/PlayerSaveClient.h"
#include "online/remote/RemoteCallError.h"
#include "online/save/PlayerDataService.h"
#include "online/support/RunTask.h"
#include "platform/files/TestFolder.h"
#include "platform/secrets/SecretStore.h"
#include "playerdata/SaveFormat.h"
#include "runtime/Log.h"
#include "server/GameServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace {

namespace Records = ::Shared::Entities::PlayerData;
using namespace Game::Services;
using Connection::Testing::StepUntil;
using mox::core::DateTime;
using mox::core::DateTimeKind;
using Pause = Utility::ApplicationFlow::Pause;
using SystemClock = std::chrono::system_clock;

/// The longest wait before an owed server save is sent again.
constexpr double OwedWait() { return PlayerData::PlayerDataService::OwedWriteLongestWait; }

class NamedDevice final : public mox::platform::device::IDeviceId {
public:
    explicit NamedDevice(std::string id) : _id(std::move(id)) {}
    std::string GetDeviceId() override { return _id; }

private:
    std::string _id;
};

struct Quiet final : Runtime::IPublisher<PlayerData::Events::PlayerDataLoaded>,
                     Runtime::IPublisher<PlayerData::Events::PlayerDataCreatedNew> {
    void Publish(const PlayerData::Events::PlayerDataLoaded&) override {}
    void Publish(const PlayerData::Events::PlayerDataCreatedNew&) override {}
};

/// A keyring in memory that tells the test of every write (each one a sign-in's new token).
class WatchedKeyring final : public mox::platform::secrets::ISecretStore {
public:
    std::optional<std::string> Read(std::string_view name) override { return _entries.Read(name); }
    void Write(std::string_view name, std::string_view secret) override {
        _entries.Write(name, secret);
        if (OnWrite) OnWrite();
    }
    [[nodiscard]] bool Persistent() const override { return false; }

    std::function<void()> OnWrite;

private:
    mox::platform::secrets::MemorySecretStore _entries;
};

/// What stays on a device between runs of the game: its id, its keyring and its data folder.
struct Device {
    explicit Device(std::string id) : Id(std::move(id)) {}
    NamedDevice Id;
    WatchedKeyring Keyring;
    mox::testing::TestFolder Data;
};

/// One run of the game on a device, built as the project-wide scope builds it.
struct GameRun {
    GameRun(Device& device, std::uint16_t port, const DateTime& now)
        : connection({.Endpoint = "http://127.0.0.1:" + std::to_string(port), .MaxReconnectBackoffMs = 200},
                     loop),
          tokens(device.Keyring),
          identity(connection, tokens, device.Id),
          clock([&now] { return now; }, [](DateTime) { return mox::core::TimeSpan::Zero(); }),
          service(store, connection, identity, pause, loop, clock, {.DataFolder = device.Data.Path()},
                  saved) {
        clock.Update(now);
        tick = loop.Add(Runtime::Phase::Update, [this] { clock.Tick(); });
    }
    ~GameRun() { loop.Shutdown(); }

    /// The start-up load as the loading scene drives it; answers the yielded values.
    std::vector<std::shared_ptr<Records::PlayerData>> Load() {
        auto values = std::make_shared<std::vector<std::shared_ptr<Records::PlayerData>>>();
        auto done = std::make_shared<bool>(false);
        auto failure = std::make_shared<std::exception_ptr>();
        Runtime::Forget([this, values, done, failure]() -> Runtime::Task<> {
            try {
                auto sequence = service.LoadPlayerDataGameStart();
                while (co_await sequence.MoveNext())
                    values->push_back(sequence.Current());
            } catch (...) {
                *failure = std::current_exception();
            }
            *done = true;
        });
        StepUntil(loop, [done] { return *done; });
        if (*failure) std::rethrow_exception(*failure);
        return *values;
    }

    template <class T>
    T Await(Runtime::Task<T> task) {
        return Connection::Testing::RunToEnd(loop, task);
    }

    /// The server's copy of this player, fetched through the game's own client.
    std::shared_ptr<Records::PlayerData> ServerCopy() {
        const auto reply = Await(Connection::CreatePlayerSaveClient(connection, identity).GetPlayerSave());
        return Records::DecodeSave(*reply.Contents);
    }

    /// Game time in half-second frames; each frame's file work and server saves end before the
    /// next frame.
    void PlaySeconds(double seconds) {
        for (double t = 0; t < seconds; t += 0.5) {
            loop.RunFrame(0.5);
            StepUntil(loop, [this] { return !service.IsWriting() && !service.IsPushing(); });
        }
    }

    Records::PlayerData& Live() { return *store.PlayerData(); }

    Runtime::FrameLoop loop;
    Quiet quiet;
    Runtime::MessageBroker<Pause> pause;
    Runtime::MessageBroker<PlayerData::Events::PlayerDataSaved> saved;
    PlayerData::PlayerDataStore store{quiet, quiet};
    Connection::ConnectionService connection;
    Connection::AuthTokenStorage tokens;
    Identity::IdentityService identity;
    ServerTime clock;
    PlayerData::PlayerDataService service;
    Runtime::Subscription tick;
};

class EndToEnd : public ::testing::Test {
protected:
    EndToEnd() { Runtime::UnobservedFailures::Clear(); }
    ~EndToEnd() override { Runtime::UnobservedFailures::Clear(); }

    void StartServer(std::uint16_t port = 0) {
        server = mox::server::GameServer::Start({.DataFile = (serverData / "server.sqlite").string(),
                                                 .GrpcPort = port,
                                                 .TokenLifetime = std::chrono::hours(1),
                                                 .Clock = [this] { return serverNow.load(); }});
        _port = server->GrpcPort();
    }
    [[nodiscard]] std::uint16_t Port() const { return _port; }

    /// The local save file's record.
    static std::shared_ptr<Records::PlayerData> LocalCopy(const Device& device) {
        auto bytes = PlayerData::DiskSaveFiles{}.Read(device.Data / std::string(Records::SaveFileName));
        return bytes ? Records::DecodeSave(*bytes) : nullptr;
    }

    Runtime::LogCapture log;
    mox::testing::TestFolder serverData;
    std::atomic<SystemClock::time_point> serverNow{SystemClock::now()};
    DateTime now = DateTime(2031, 3, 4, 10, 0, 0, DateTimeKind::Utc);
    std::unique_ptr<mox::server::GameServer> server;

private:
    std::uint16_t _port = 0;
};

TEST_F(EndToEnd, AFirstStartAuthorisesCreatesTheProfileAndPushesTheNewPlayer) {
    StartServer();
    Device phone("phone-first");
    GameRun game(phone, Port(), now);

    const auto values = game.Load();
    ASSERT_EQ(values.size(), 2U);
    EXPECT_EQ(values[0], game.store.PlayerData()) << "the new player is the live record";
    EXPECT_EQ(values[1], nullptr) << "the server has no copy yet";
    EXPECT_TRUE(log.Contains("Local save file not found, creating new."));
    EXPECT_TRUE(log.Contains("Save not found on server."));

    ASSERT_TRUE(game.identity.PlayerId());
    EXPECT_EQ(game.Live().Identity->PlayerId, game.identity.PlayerId());
    ASSERT_TRUE(game.tokens.HasToken());
    EXPECT_EQ(phone.Keyring.Read("token"), game.tokens.Token());
    EXPECT_EQ(*game.ServerCopy(), game.Live()) << "the new player is on the server";
    EXPECT_EQ(LocalCopy(phone), nullptr) << "the load itself writes no file";
}

TEST_F(EndToEnd, AKnownDeviceKeepsTheStrictlyNewerCopy) {
    StartServer();
    Device phone("phone-known");
    std::optional<std::string> playerId;
    {
        GameRun first(phone, Port(), now);
        first.Load();
        playerId = first.Live().Identity->PlayerId;
        first.Live().Currencies->Coins = 500;
        now = now.AddMinutes(1);
        first.Await(first.service.SaveLocalAsync()); // stamps the record
        first.Await(first.service.SaveAsync());      // the same stamp to the file and the server
    }
    const auto older = LocalCopy(phone);
    ASSERT_EQ(older->Currencies->Coins, 500);

    // Equal stamps: the device's copy wins and is pushed again.
    {
        now = now.AddMinutes(10);
        GameRun second(phone, Port(), now);
        log.Clear();
        const auto values = second.Load();
        ASSERT_EQ(values.size(), 2U);
        ASSERT_NE(values[1], nullptr) << "the server's copy is found with the stored token";
        EXPECT_TRUE(log.Contains("Local save is newer, applying local save."));
        EXPECT_EQ(second.Live().Identity->PlayerId, playerId);

        // The player goes on; the server gets the newer progress.
        second.Live().Currencies->Coins = 900;
        now = now.AddMinutes(1);
        second.Await(second.service.SaveLocalAsync());
        second.Await(second.service.SaveToServer());
    }

    // The device's file is put back to the older copy (a restored backup): the server's is newer.
    PlayerData::DiskSaveFiles{}.Write(phone.Data / std::string(Records::SaveFileName),
                                      Records::EncodeSave(*older));
    {
        now = now.AddMinutes(10);
        GameRun third(phone, Port(), now);
        log.Clear();
        third.Load();
        EXPECT_TRUE(log.Contains("Server save is newer, applying server save."));
        EXPECT_EQ(third.Live().Currencies->Coins, 900);
        EXPECT_EQ(third.Live().Identity->PlayerId, playerId);
    }
}

TEST_F(EndToEnd, AnExpiredTokenIsRenewedOnceAndTheSaveGoesThrough) {
    StartServer();
    Device phone("phone-expiring");
    GameRun game(phone, Port(), now);
    game.Load();
    const auto firstToken = game.tokens.Token();

    serverNow = serverNow.load() + std::chrono::hours(2);
    game.Live().Currencies->Coins = 321;
    EXPECT_NO_THROW(game.Await(game.service.SaveAsync()));
    EXPECT_NE(game.tokens.Token(), firstToken) << "the filter authorised again";
    EXPECT_EQ(phone.Keyring.Read("token"), game.tokens.Token());
    EXPECT_EQ(game.ServerCopy()->Currencies->Coins, 321);
    EXPECT_EQ(LocalCopy(phone)->Currencies->Coins, 321);
}

TEST_F(EndToEnd, OnePlayersTokenNeverReachesAnothersSave) {
    StartServer();
    Device alicePhone("phone-alice");
    Device bobPhone("phone-bob");
    std::string aliceToken;
    {
        GameRun alice(alicePhone, Port(), now);
        alice.Load();
        alice.Live().Currencies->Coins = 111;
        alice.Await(alice.service.SaveAsync());
        aliceToken = *alice.tokens.Token();
    }
    {
        GameRun bob(bobPhone, Port(), now);
        bob.Load();
        bob.Live().Currencies->Coins = 222;
        bob.Await(bob.service.SaveAsync());
    }

    // Bob's keyring ends up with a token made from Alice's: the server refuses it, and Bob's
    // game authorises as Bob's device and keeps to Bob's save.
    bobPhone.Keyring.Write("token", aliceToken + "x");
    {
        now = now.AddMinutes(5);
        GameRun bob(bobPhone, Port(), now);
        bob.Load();
        EXPECT_EQ(bob.Live().Currencies->Coins, 222);
        EXPECT_NE(bob.tokens.Token(), aliceToken + "x");
        bob.Live().Currencies->Coins = 223;
        bob.Await(bob.service.SaveAsync());
        EXPECT_EQ(bob.ServerCopy()->Currencies->Coins, 223);
    }
    {
        GameRun alice(alicePhone, Port(), now);
        alice.Load();
        EXPECT_EQ(alice.ServerCopy()->Currencies->Coins, 111) << "Bob's saves never reached Alice's";
    }
}

TEST_F(EndToEnd, AnOutageCostsOnlyTheServerSavesAndTheNextFullSaveAfterItSucceeds) {
    StartServer();
    Device phone("phone-outage");
    GameRun game(phone, Port(), now);
    game.Load();
    Runtime::Forget(game.service.StartAsync({}));

    server->Stop();
    server.reset();
    game.Live().Currencies->Coins = 404;
    game.pause.Publish(Pause{true}); // to the background: a full save, which fails at the server
    StepUntil(game.loop, [&] { return log.Contains("trying again later"); });
    StepUntil(game.loop, [&] { return !game.service.IsWriting(); });
    EXPECT_EQ(LocalCopy(phone)->Currencies->Coins, 404) << "the file is written all the same";
    EXPECT_TRUE(game.service.ServerWriteOwed());

    game.Live().Currencies->Coins = 405;
    game.PlaySeconds(65);
    StepUntil(game.loop, [&] { return log.Contains("Autosave: unable to save the player on the server"); });
    EXPECT_EQ(LocalCopy(phone)->Currencies->Coins, 405) << "autosaving goes on";

    StartServer(Port());
    auto& storage = static_cast<Connection::GrpcRemoteChannel&>(*game.connection.StorageChannel());
    ASSERT_TRUE(storage.Connection().WaitForConnected(5000));
    game.Live().Currencies->Coins = 406;
    game.PlaySeconds(65);
    StepUntil(game.loop, [&] { return game.ServerCopy()->Currencies->Coins == 406; });
    EXPECT_EQ(LocalCopy(phone)->Currencies->Coins, 406);
    EXPECT_FALSE(game.service.ServerWriteOwed());
    EXPECT_EQ(Runtime::UnobservedFailures::Count(), 0U) << "a save sent again later is no fault";
}

// The device clock moves on by hours while each sign-in's token is being stored, as when the
// player sets the clock forward during a save: the server refuses the save, signs the device in,
// and refuses the resend too, the new token having expired on its way. The save is written later,
// once a token lasts, and the refusals in between cost a sign-in only now and then.
TEST_F(EndToEnd, ASaveRefusedAgainAfterASignInIsWrittenLaterWithoutHammeringTheServer) {
    StartServer();
    Device phone("phone-clock-jumps");
    GameRun game(phone, Port(), now);
    game.Load();
    int signIns = 0;
    phone.Keyring.OnWrite = [&] {
        ++signIns;
        serverNow = serverNow.load() + std::chrono::hours(2);
    };
    serverNow = serverNow.load() + std::chrono::hours(2); // the stored token has expired

    game.Live().Currencies->Coins = 777;
    game.pause.Publish(Pause{true});
    StepUntil(game.loop, [&] { return !game.service.IsWriting() && !game.service.IsPushing(); });
    EXPECT_EQ(signIns, 1) << "one sign-in per refused call";
    EXPECT_EQ(LocalCopy(phone)->Currencies->Coins, 777);
    EXPECT_TRUE(game.service.ServerWriteOwed());

    // Ten minutes in which every new token is refused: attempts, but ever further apart.
    game.PlaySeconds(600);
    EXPECT_GE(signIns, 4) << "the owed save is sent again";
    EXPECT_LE(signIns, 10) << "and not over and over";
    EXPECT_TRUE(game.service.ServerWriteOwed());

    phone.Keyring.OnWrite = [&] { ++signIns; };
    game.PlaySeconds(OwedWait());
    EXPECT_FALSE(game.service.ServerWriteOwed());
    EXPECT_EQ(game.ServerCopy()->Currencies->Coins, 777);
    EXPECT_EQ(Runtime::UnobservedFailures::Count(), 0U)
        << ::testing::PrintToString(Runtime::UnobservedFailures::Texts());
}

} // namespace

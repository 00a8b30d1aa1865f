// The start-up step: once per process for the frame rate and the serializer's chain, a fresh
// channel provider every time.
#include "app/Startup.h"

#include <gtest/gtest.h>

#include "config/UnitRecords.h"
#include "online/remote/Messages.h"
#include "playerdata/PlayerData.h"
#include "serialization/Serializer.h"

namespace {

using Game::App::Startup;

// Runs the start-up step and looks at what it leaves behind: first by comparing the state around a
// second call, then by sending one object from each of three areas through the serializer options.
// That state is shared by the whole process, so neither test counts on being the first caller, and
// each calls Initialize itself so that it can run alone.
TEST(StartupTest, ASecondCallKeepsTheChainAndFrameRateButInstallsAFreshChannelProvider) {
    Startup::Initialize();
    ASSERT_TRUE(Startup::SerializerRegistered());
    EXPECT_EQ(Startup::FrameRate(), 100);
    // The pointer is copied out before the second call, so the old value is still there to compare
    // with.
    const auto* resolver = Startup::SerializerOptions().Resolver;
    const auto channels = Startup::Channels();
    ASSERT_NE(channels, nullptr);

    Startup::Initialize();
    EXPECT_EQ(Startup::SerializerOptions().Resolver, resolver);
    EXPECT_EQ(Startup::FrameRate(), 100);
    const auto fresh = Startup::Channels();
    EXPECT_NE(fresh, channels) << "a new provider";
    EXPECT_EQ(fresh->Options(), channels->Options());
    EXPECT_EQ(fresh->Value(Startup::KeepAliveTime, 0), 5000);
    EXPECT_EQ(fresh->Value(Startup::KeepAliveTimeout, 0), 5000);
    // Both times must also arrive in the settings built for a single address, not only in the
    // provider's own options.
    const auto settings = fresh->SettingsFor("http://127.0.0.1:1");
    EXPECT_EQ(settings.KeepAliveTimeMs, 5000);
    EXPECT_EQ(settings.KeepAliveTimeoutMs, 5000);
}

TEST(StartupTest, TheDefaultChainReachesTheConfigurationThePlayerAndTheRemoteCalls) {
    Startup::Initialize();
    // The same options write and read each object, so a type has to be resolved in both
    // directions.
    const auto& options = Startup::SerializerOptions();
    Game::Configs::Player::UnitConfig unit;
    unit.Id = 7;
    EXPECT_EQ(mox::serialization::Deserialize<Game::Configs::Player::UnitConfig>(
                  mox::serialization::Serialize(unit, options), options)
                  .Id,
              7);
    Shared::Entities::PlayerData::PlayerData player;
    player.Level = 4;
    EXPECT_EQ(mox::serialization::Deserialize<Shared::Entities::PlayerData::PlayerData>(
                  mox::serialization::Serialize(player, options), options)
                  .Level,
              4);
    Shared::Communication::Status::Models::GetServerStatusResponse status;
    status.DataVersion = 3;
    EXPECT_EQ(mox::serialization::Deserialize<Shared::Communication::Status::Models::GetServerStatusResponse>(
                  mox::serialization::Serialize(status, options), options)
                  .DataVersion,
              3);
}

} // namespace

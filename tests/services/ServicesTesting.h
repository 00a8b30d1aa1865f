#pragma once
/// The pieces every service test stands on: a brand-new player as the live record, brokers that
/// remember what was published, a configuration database made of the rows a test lists, a server
/// clock the test moves, and telemetry that only collects.
#include "config/MemoryDatabase.h"
#include "online/clock/ServerTime.h"
#include "online/shared/ApplicationFlow.h"
#include "online/shared/MenuMessages.h"
#include "online/telemetry/Telemetry.h"
#include "platform/net/HttpPoster.h"
#include "playerdata/PlayerDataStore.h"
#include "runtime/MessageBroker.h"
#include "runtime/Random.h"
#include "services/config/GameConfigService.h"
#include "services/wallet/PlayerCurrencyService.h"

#include "runtime/RuntimeTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace Game::Services::Testing {

namespace Records = ::Shared::Entities::PlayerData;
namespace Events = ::Game::Services::PlayerData::Events;
using Game::Services::Telemetry::TelemetryKey;
using mox::core::DateTime;
using mox::core::TimeSpan;
using UnitType = ::Shared::Entities::Game::UnitType;

struct SilentLoads final : Runtime::IPublisher<Events::PlayerDataLoaded>,
                           Runtime::IPublisher<Events::PlayerDataCreatedNew> {
    void Publish(const Events::PlayerDataLoaded&) override {}
    void Publish(const Events::PlayerDataCreatedNew&) override {}
};

/// A broker that keeps a copy of every message, in order.
template <class M>
class Recorded {
public:
    Recorded() : _subscription(Broker.Subscribe([this](const M& message) { Messages.push_back(message); })) {}
    Runtime::MessageBroker<M> Broker;
    std::vector<M> Messages;

private:
    Runtime::Subscription _subscription;
};

/// Tables for a test database, each sorted by its key as the image stores it.
class Tables {
public:
    template <class Table>
    Tables& Set(std::vector<typename Table::Row> rows) {
        std::ranges::stable_sort(
            rows, [](const auto& a, const auto& b) { return Table::PrimaryKeyType::Compare(a, b) < 0; });
        std::get<std::shared_ptr<const Table>>(_set) = std::make_shared<const Table>(std::move(rows));
        return *this;
    }
    [[nodiscard]] std::shared_ptr<const Game::Config::MemoryDatabase> Build() const {
        return std::make_shared<const Game::Config::MemoryDatabase>(_set);
    }

private:
    Game::Config::MemoryDatabase::TableSet _set;
};

/// The server clock, driven by a device clock the test moves.
class TestClock {
public:
    explicit TestClock(DateTime start = DateTime(2025, 3, 1, 12, 0, 0)) : _device(start) {
        Clock.Update(start);
    }
    [[nodiscard]] DateTime Now() const { return Clock.Now(); }
    /// Moves the device clock, also backwards, and lets the frame's tick read it.
    void Move(TimeSpan span) {
        _device = _device + span;
        Clock.Tick();
    }

    ServerTime Clock{[this] { return _device; }, [](DateTime) { return TimeSpan::Zero(); }};

private:
    DateTime _device;
};

/// A live brand-new player, a wallet over it and recording brokers for the wallet's messages.
class ServiceTest : public RuntimeTesting::LoopTest {
protected:
    ServiceTest() { store.CreateEmpty(); }

    Records::PlayerData& Player() { return *store.PlayerData(); }
    void SetCoins(std::int64_t coins) { Player().Currencies->Coins = coins; }
    void Own(std::vector<Records::UnitData> units) { Player().Units = std::move(units); }

    /// The keys of the events waiting in telemetry, in order.
    [[nodiscard]] std::string PendingTelemetry() const { return telemetry.PendingEvents(); }

    SilentLoads silent;
    Game::Services::PlayerData::PlayerDataStore store{silent, silent};
    Recorded<CurrencyChanged> changes;
    Recorded<UnlockedNewUnit> unlocks;
    PlayerCurrencyService wallet{store, changes.Broker, unlocks.Broker};
    TestClock clock;
    mox::platform::net::HttpPoster poster{loop};
    Runtime::MessageBroker<Game::Services::Utility::ApplicationFlow::Pause> pauses;
    Runtime::AsyncMessageBroker<Game::Services::Menu::ToggleSection> sections;
    Runtime::MessageBroker<Game::Services::Menu::MainSceneLoaded> sceneLoads;
    Game::Services::Telemetry::Telemetry telemetry{
        store, clock.Clock, poster,   {.Url = "http://127.0.0.1:9/proc/", .Version = "test"},
        loop,  pauses,      sections, sceneLoads};
};

inline Records::UnitData Troop(std::int32_t id, std::int32_t upgrade = 1,
                               Records::UnitUnlockedState state = Records::UnitUnlockedState::Seen) {
    return {.Id = id, .Type = UnitType::Troop, .Upgrade = upgrade, .UnlockedState = state};
}
inline Records::UnitData General(std::int32_t id, std::int32_t upgrade = 1) {
    return {.Id = id, .Type = UnitType::General, .Upgrade = upgrade};
}

/// Draws a test chooses: NextInt and Range answer from their lists in order (the last repeats).
class ScriptedRandom final : public Runtime::IRandom {
public:
    std::vector<std::int32_t> Ints{0};
    std::vector<float> Floats{0};

    float Value() override { return Next(Floats, _float); }
    float Range(float, float) override { return Next(Floats, _float); }
    std::int32_t NextInt(std::int32_t count) override { return std::min(Next(Ints, _int), count - 1); }

private:
    template <class T>
    static T Next(const std::vector<T>& values, std::size_t& at) {
        const T value = values[std::min(at, values.size() - 1)];
        ++at;
        return value;
    }
    std::size_t _int = 0;
    std::size_t _float = 0;
};

} // namespace Game::Services::Testing

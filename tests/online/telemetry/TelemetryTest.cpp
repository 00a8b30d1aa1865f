// Telemetry against a small HTTP receiver on 127.0.0.1 that records every batch and answers with
// the statuses it is told.
#include "online/telemetry/Telemetry.h"
#include "runtime/Log.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

namespace {

using namespace Game::Services::Telemetry;
using Game::Services::PlayerData::PlayerDataStore;
using Pause = Game::Services::Utility::ApplicationFlow::Pause;
namespace Menu = Game::Services::Menu;
namespace Events = Game::Services::PlayerData::Events;

// One object fills both publisher parameters of the store and drops what it is given, as no test
// here listens for loading messages.
struct Silent final : Runtime::IPublisher<Events::PlayerDataLoaded>,
                      Runtime::IPublisher<Events::PlayerDataCreatedNew> {
    void Publish(const Events::PlayerDataLoaded&) override {}
    void Publish(const Events::PlayerDataCreatedNew&) override {}
};

// The server runs on its own thread while the test thread queues statuses and reads bodies, so
// _mutex guards both _bodies and _statuses.
class Receiver {
public:
    Receiver() {
        _server.Post("/proc/", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(_mutex);
            // The body is recorded before the answer goes out. A body count alone therefore does
            // not show that the client has finished its send, which is why RunUntilReceived also
            // looks at SendsInFlight.
            _bodies.push_back(request.body);
            // Each request uses up one queued status, oldest first; with none queued the answer is
            // 200.
            response.status = _statuses.empty() ? 200 : _statuses.front();
            if (!_statuses.empty()) _statuses.pop_front();
            EXPECT_EQ(request.get_header_value("Content-Type"), "application/json");
        });
        // Binding happens here, before the thread starts, so _port is already set when Url() is
        // first read. Only the blocking accept loop moves to the thread.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
    }
    ~Receiver() {
        // Stopping makes listen_after_bind return; without it the join would wait forever, and
        // without the join the std::thread destructor would end the process.
        _server.stop();
        _thread.join();
    }
    void AnswerNext(int status) {
        std::lock_guard lock(_mutex);
        _statuses.push_back(status);
    }
    // Returns a copy made under the lock, so the caller can read it while the handler appends
    // more.
    std::vector<std::string> Bodies() {
        std::lock_guard lock(_mutex);
        return _bodies;
    }
    [[nodiscard]] std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/proc/"; }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::vector<std::string> _bodies;
    std::deque<int> _statuses;
};

/// Telemetry as the project-wide scope holds it: built by the container over real brokers, started
/// by its initialise hook and ticked by the frame loop.
class TelemetryTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto record = store.CreateEmpty();
        // Four different amounts, so that two currencies swapped in the posted JSON would fail the
        // comparison.
        record->Currencies =
            Shared::Entities::PlayerData::Currencies{.Coins = 1, .Cups = 2, .Gems = 3, .Energy = 4};
        record->Identity->PlayerId = "p-1";
        store.SetFromLocal(record);

        Runtime::ContainerBuilder builder;
        builder.RegisterInstance(store);
        builder.RegisterInstance(clock);
        builder.RegisterInstance(settings);
        builder.Register<mox::platform::net::HttpPoster>();
        builder.RegisterMessageBroker<Pause>();
        builder.RegisterMessageBroker<Menu::MainSceneLoaded>();
        builder.RegisterAsyncMessageBroker<Menu::ToggleSection>();
        builder.Register<Telemetry>();
        scope = std::move(builder).Build(loop);
        // A borrowed pointer: the scope holds the service, so this must not be used after
        // TearDown.
        telemetry = &scope->Resolve<Telemetry>();
    }

    // Disposes the scope while the loop, the store and the receiver, all fixture members, are
    // still alive.
    void TearDown() override { scope->Dispose(); }

    /// Runs one frame of `seconds`, then frames of no time until the receiver holds `count`
    /// batches and every send has ended.
    void RunUntilReceived(std::size_t count, double seconds = 0) {
        // The limit is wall-clock time because the waiting frames carry no game time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Only this frame moves game time forward, so waiting below cannot bring on the next
        // 25-second batch. With a count of 0 the loop merely lets running sends end.
        loop.RunFrame(seconds);
        while (receiver.Bodies().size() < count || telemetry->SendsInFlight() > 0) {
            // A fatal assertion returns from this helper only, not from the test, and needs the
            // helper to return void.
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no batch arrived";
            loop.RunFrame(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    template <class M>
    void Publish(const M& message) {
        scope->Resolve<Runtime::IPublisher<M>>().Publish(message);
    }

    // Declaration order matters here: settings reads receiver.Url() in its initialiser and store
    // takes silent, so both sources must be built first.
    Receiver receiver;
    Silent silent;
    PlayerDataStore store{silent, silent};
    ServerTime clock{[] { return mox::core::DateTime(2024, 1, 1); }};
    TelemetrySettings settings{.Url = receiver.Url(),
                               .Version = "1.2",
                               .Device = {.Model = "m", .OperatingSystem = "os", .Language = "English"},
                               .UtcOffsetMilliseconds = [] { return 3'600'000.0; }};
    Runtime::FrameLoop loop;
    std::shared_ptr<Runtime::LifetimeScope> scope;
    Telemetry* telemetry = nullptr;
};

TEST_F(TelemetryTest, ABatchIsTheHeaderWithTheEventsInEnqueueOrder) {
    RunUntilReceived(0, 25);
    EXPECT_TRUE(receiver.Bodies().empty()) << "nothing pending, nothing posted";

    telemetry->Enqueue(TelemetryKey::TroopSelected, TelemetryKey::TroopInfoData{.Id = 5, .Upgrade = 1});
    telemetry->Enqueue(TelemetryKey::WindowClosed, std::string("Shop"));
    telemetry->Enqueue(TelemetryKey::LevelStarted,
                       TelemetryKey::LevelStartedEvent{.Level = {.Chapter = 1, .Level = 2}, .Difficulty = 3});
    // This event is not enqueued by the test. It goes through the async broker and must come out
    // as the fourth entry, section_changed with "Troops".
    scope->Resolve<Runtime::IAsyncPublisher<Menu::ToggleSection>>().Publish({.Section = SectionType::Troops});
    // The wait starts over after the 25-second frame above. 24.9 s leaves it 0.1 s short, and the
    // next frame of 0.1 s completes it.
    RunUntilReceived(0, 24.9);
    EXPECT_TRUE(receiver.Bodies().empty()) << "the loop waits 25 seconds of frame time";

    RunUntilReceived(1, 0.1);
    ASSERT_EQ(receiver.Bodies().size(), 1u);
    const std::string events =
        R"([{"Key":"troop_selected","Cups":2,"Coins":1,"Energy":4,"Gems":3,"Data":{"Type":"","Id":5,"Upgrade":1}},)"
        R"({"Key":"window_closed","Cups":2,"Coins":1,"Energy":4,"Gems":3,"Data":"Shop"},)"
        R"({"Key":"level_started","Cups":2,"Coins":1,"Energy":4,"Gems":3,"Data":{"Level":{"Chapter":1,"Level":2},"Difficulty":3}},)"
        R"({"Key":"section_changed","Cups":2,"Coins":1,"Energy":4,"Gems":3,"Data":"Troops"}])";
    // The comparison is byte for byte, so key order, the 3600000.0 form of the one-hour offset and
    // the space before "Events" all count.
    EXPECT_EQ(receiver.Bodies()[0],
              R"({"UserId":"p-1","Version":"1.2","DeviceModel":"m","OperatingSystem":"os",)"
              R"("SystemLanguage":"English","UtcOffset":3600000.0, "Events":)" +
                  events + "}");
    // A sent batch leaves the queue; otherwise the same events would go out again 25 seconds
    // later.
    EXPECT_EQ(telemetry->PendingEvents(), "[]");
}

TEST_F(TelemetryTest, AFailedBatchIsDroppedAndLogged) {
    Runtime::LogCapture log;
    // Only the first request gets the 500; the second finds the queue empty and is answered with
    // 200.
    receiver.AnswerNext(500);
    telemetry->Enqueue(TelemetryKey::GameFPS, 60);
    RunUntilReceived(1, 25);
    EXPECT_TRUE(log.Contains("telemetry batch lost"));

    telemetry->Enqueue(TelemetryKey::GameFPS, 59);
    // The receiver keeps the refused body too, so the second batch is number 2 and sits at index
    // 1.
    RunUntilReceived(2, 25);
    const auto second = receiver.Bodies()[1];
    EXPECT_EQ(second.find(R"("Data":60)"), std::string::npos) << "the lost batch is not sent again";
    EXPECT_NE(second.find(R"("Data":59)"), std::string::npos);
}

TEST_F(TelemetryTest, GoingToTheBackgroundSendsOnlyOnceTheGameHasLoaded) {
    Publish(Pause{true});
    EXPECT_EQ(telemetry->PendingCount(), 0);

    Publish(Menu::MainSceneLoaded{});
    Publish(Pause{true});
    // No game time passes here, so the batch can only come from the pause itself and not from the
    // 25-second wait. Data is the opposite of the pause state: paused gives false.
    RunUntilReceived(1);
    EXPECT_NE(receiver.Bodies()[0].find(
                  R"({"Key":"app-focused","Cups":2,"Coins":1,"Energy":4,"Gems":3,"Data":false})"),
              std::string::npos);

    // Coming back only queues its event; the receiver still holds the one earlier batch.
    Publish(Pause{false});
    EXPECT_EQ(telemetry->PendingEvents(),
              R"([{"Key":"app-focused","Cups":2,"Coins":1,"Energy":4,"Gems":3,"Data":true}])");
    EXPECT_EQ(receiver.Bodies().size(), 1u);
}

} // namespace

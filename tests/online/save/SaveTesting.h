#pragma once
/// A player-data service on a stepped frame loop, over a real data folder, with a stand-in server
/// and identity, a clock the test sets, and files that can be made to fail or to hold a write.
#include "online/remote/RemoteCallError.h"
#include "online/save/PlayerDataService.h"
#include "platform/files/FileError.h"
#include "playerdata/NewPlayer.h"
#include "runtime/Log.h"

#include "platform/files/TestFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Game::Services::PlayerData::Testing {

namespace Records = ::Shared::Entities::PlayerData;
using Game::Services::Connection::RemoteCallError;
using Game::Services::Connection::StatusCode;
using mox::core::DateTime;
using mox::core::DateTimeKind;
using Bytes = std::vector<std::uint8_t>;
namespace Models = Shared::Communication::DataStorage::Models;

/// The real disk, with faults on demand. Called on worker threads.
class TestFiles final : public ISaveFiles {
public:
    std::optional<Bytes> Read(const std::filesystem::path& path) override { return _disk.Read(path); }

    void Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) override {
        {
            std::unique_lock lock(_mutex);
            _released.wait(lock, [this] { return !_holding; });
        }
        ++_writes;
        if (FailWrites)
            throw mox::platform::FileError(mox::platform::FileErrorKind::NoSpace, ENOSPC,
                                           "writing " + path.string() + ".tmp: No space left on device");
        _disk.Write(path, bytes);
    }

    std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view tag) override {
        return _disk.MoveAside(path, tag);
    }

    void HoldWrites() {
        std::lock_guard lock(_mutex);
        _holding = true;
    }
    void ReleaseWrites() {
        {
            std::lock_guard lock(_mutex);
            _holding = false;
        }
        _released.notify_all();
    }
    [[nodiscard]] int Writes() const { return _writes; }

    std::atomic<bool> FailWrites{false};

private:
    DiskSaveFiles _disk;
    std::mutex _mutex;
    std::condition_variable _released;
    bool _holding = false;
    std::atomic<int> _writes{0};
};

/// The server's player-save calls. A call made while `Hang` is set waits until it is cleared.
class TestServer final : public Shared::Communication::DataStorage::IPlayerSaveService {
public:
    explicit TestServer(Runtime::FrameLoop& loop) : _loop(loop) {}

    Runtime::Task<Models::GetPlayerSaveResponse> GetPlayerSave() override {
        ++Gets;
        if (Hang) co_await _loop.WaitUntil([this] { return !Hang; });
        if (GetFailure) throw RemoteCallError(*GetFailure, "stand-in server");
        co_return Models::GetPlayerSaveResponse{Stored};
    }

    Runtime::Task<Models::SetPlayerSaveResponse>
    SetPlayerSave(Models::SetPlayerSaveRequest request) override {
        ++Sets;
        if (Hang) co_await _loop.WaitUntil([this] { return !Hang; });
        if (SetFailure) throw RemoteCallError(*SetFailure, "stand-in server");
        Stored = request.Contents;
        co_return Models::SetPlayerSaveResponse{};
    }

    /// NotFound until something is stored.
    std::optional<Bytes> Stored;
    std::optional<StatusCode> GetFailure = StatusCode::NotFound;
    std::optional<StatusCode> SetFailure;
    bool Hang = false;
    int Gets = 0;
    int Sets = 0;

private:
    Runtime::FrameLoop& _loop;
};

class TestIdentity final : public ISaveIdentity {
public:
    Runtime::Task<> EnsureAuthorized() override {
        ++Authorizations;
        co_return;
    }
    [[nodiscard]] std::optional<std::string> PlayerId() const override { return Id; }

    std::optional<std::string> Id = "server-player-7";
    int Authorizations = 0;
};

inline Records::PlayerData RecordStampedAt(DateTime stamp, std::int64_t coins) {
    Records::PlayerData data = Records::NewPlayerRecord();
    data.SerializedAt = stamp;
    data.Currencies->Coins = coins;
    return data;
}

class SaveTest : public ::testing::Test {
protected:
    SaveTest() {
        Runtime::UnobservedFailures::Clear();
        _loadedSubscription = _loadBroker.Subscribe([this](const Events::PlayerDataLoaded& message) {
            Messages.push_back(message.Source == PlayerDataLoadSource::Local ? "loaded local"
                                                                             : "loaded server");
        });
        _createdSubscription = _createBroker.Subscribe(
            [this](const Events::PlayerDataCreatedNew&) { Messages.push_back("created"); });
        MakeService();
    }

    ~SaveTest() override {
        // Waiting tasks go with the loop, before the service they point into.
        Files->ReleaseWrites();
        Loop.Shutdown();
        Loop.RunFrame(0);
        Service.reset();
        Runtime::UnobservedFailures::Clear();
    }

    void MakeService() {
        Service.emplace(PlayerDataService::Dependencies{
            .DataStore = Store,
            .Loop = Loop,
            .PauseSubscriber = PauseBroker,
            .Identity = std::shared_ptr<TestIdentity>(&Identity, [](TestIdentity*) {}),
            .PlayerSaveService = [this] { return std::shared_ptr<TestServer>(&Server, [](auto*) {}); },
            .Now = [this] { return Now; },
            .DataFolder = Folder.Path(),
            .Files = Files});
    }

    [[nodiscard]] std::filesystem::path SavePath() const { return Folder / "player_save.bytes"; }

    void WriteLocalSave(const Records::PlayerData& data) {
        DiskSaveFiles{}.Write(SavePath(), Records::EncodeSave(data));
    }
    void WriteLocalBytes(const Bytes& bytes) { DiskSaveFiles{}.Write(SavePath(), bytes); }

    /// The record in the save file now.
    std::shared_ptr<Records::PlayerData> LocalSave() const {
        auto bytes = DiskSaveFiles{}.Read(SavePath());
        return bytes ? Records::DecodeSave(*bytes) : nullptr;
    }
    std::shared_ptr<Records::PlayerData> ServerSave() const {
        return Server.Stored ? Records::DecodeSave(*Server.Stored) : nullptr;
    }

    /// Steps frames that take no game time until `done` holds: background work finishes on its
    /// own threads, and only this waits for it. Bounded, so a hang fails instead of blocking.
    void RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "background work did not finish";
            Loop.RunFrame(0);
            std::this_thread::yield();
        }
    }
    void Settle() {
        RunUntil([this] { return !Service->IsWriting(); });
    }
    /// Advances game time frame by frame, letting each frame's file work finish before the next.
    void RunSeconds(double seconds, double frame = 0.5) {
        for (double t = 0; t < seconds; t += frame) {
            Loop.RunFrame(frame);
            Settle();
        }
    }

    struct LoadResult {
        std::vector<std::shared_ptr<Records::PlayerData>> Values;
        /// Each value's player id at the moment it was yielded, as the loading screen sees it.
        std::vector<std::optional<std::string>> IdsAtYield;
        std::exception_ptr Failure;
    };

    /// Runs the whole start-up load as the loading scene does.
    LoadResult Load() {
        auto result = std::make_shared<LoadResult>();
        auto done = std::make_shared<bool>(false);
        Runtime::Forget([this, result, done]() -> Runtime::Task<> {
            try {
                auto sequence = Service->LoadPlayerDataGameStart();
                while (co_await sequence.MoveNext()) {
                    const auto& value = sequence.Current();
                    result->Values.push_back(value);
                    result->IdsAtYield.push_back(value ? value->Identity->PlayerId : std::nullopt);
                }
            } catch (...) {
                result->Failure = std::current_exception();
            }
            *done = true;
        });
        RunUntil([done] { return *done; });
        Settle();
        return *result;
    }

    std::string FailureText(const LoadResult& result) {
        return Runtime::Log::DescribeFailure(result.Failure);
    }

    Runtime::LogCapture Log;
    Runtime::FrameLoop Loop;
    mox::testing::TestFolder Folder;
    std::shared_ptr<TestFiles> Files = std::make_shared<TestFiles>();
    TestServer Server{Loop};
    TestIdentity Identity;
    DateTime Now = DateTime(2025, 6, 1, 12, 0, 0, DateTimeKind::Utc);
    Runtime::MessageBroker<Events::PlayerDataLoaded> _loadBroker;
    Runtime::MessageBroker<Events::PlayerDataCreatedNew> _createBroker;
    Runtime::MessageBroker<Game::Services::Utility::ApplicationFlow::Pause> PauseBroker;
    PlayerDataStore Store{_loadBroker, _createBroker};
    std::vector<std::string> Messages;
    std::optional<PlayerDataService> Service;

private:
    Runtime::Subscription _loadedSubscription;
    Runtime::Subscription _createdSubscription;
};

} // namespace Game::Services::PlayerData::Testing

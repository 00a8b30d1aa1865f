#pragma once
/// Moves the player record between memory, the device file and the game server.
///
/// At start-up it loads the device's record (or makes a new player), makes it live, fetches the
/// server's copy and keeps whichever is newer by SerializedAt, pushing the device's copy to the
/// server when the device wins or ties. Afterwards it saves on a fixed schedule (a local save every
/// 5 seconds of game time, a full save after every twelfth), whenever the game goes to the
/// background, and when another part of the game asks.
///
/// Rules that keep the player's progress safe:
/// - Nothing is saved or stamped before a start-up load has succeeded, apart from the merge's own
///   push: a save made earlier would restamp the device's record and win the merge by accident.
/// - The file is replaced atomically, off the main thread, one write at a time, the newest last.
/// - A device save that does not decode is moved aside before anything can overwrite it; a save
///   that cannot be read at all fails the load and is left alone.
/// - Only "no save on the server" (NotFound) and contents that do not decode count as no server
///   copy; any other failure of the fetch fails the load, so a device record never overwrites a
///   server copy that merely could not be reached.
/// - A failed save is logged; autosaving goes on, and the file never waits for the server.
/// - A save the server did not take (an outage, or a sign-in whose new token the server refused
///   too) is owed: the newest record is sent again after OwedWriteFirstWait seconds of game time,
///   the wait doubling up to OwedWriteLongestWait while the server keeps refusing, one attempt at
///   a time. Any later push that the server takes settles it. A debt left at the end of a run is
///   settled by the next start-up load, whose merge pushes the device's newer copy.
///
/// All operations run on the main thread; file work runs on the frame loop's worker threads.
#include "online/clock/ServerTime.h"
#include "online/remote/ConnectionService.h"
#include "online/remote/Services.h"
#include "online/save/SaveFiles.h"
#include "online/save/SaveIdentity.h"
#include "online/shared/ApplicationFlow.h"
#include "playerdata/PlayerDataStore.h"
#include "playerdata/SaveFormat.h"
#include "runtime/AsyncSequence.h"
#include "runtime/Container.h"
#include "runtime/FrameLoop.h"

#include <concepts>
#include <filesystem>
#include <functional>
#include <memory>

namespace Game::Services::Identity {
class IdentityService;
}

namespace Game::Services::PlayerData {

/// Where the game keeps its files: the persistent data folder.
struct PlayerDataSettings {
    std::filesystem::path DataFolder;
};

class PlayerDataService final : public Runtime::IAsyncStartable {
public:
    /// Seconds of game time between two autosaves, and local saves per full save.
    static constexpr double AutosaveInterval = 5.0;
    static constexpr int LocalSavesPerFullSave = 12;
    /// Seconds of game time before an owed server save is sent again, and the longest such wait.
    static constexpr double OwedWriteFirstWait = 5.0;
    static constexpr double OwedWriteLongestWait = 300.0;

    /// A new player-save client for each use (on the storage channel, with the token filter).
    using PlayerSaveClientFactory =
        std::function<std::shared_ptr<Shared::Communication::DataStorage::IPlayerSaveService>()>;
    /// The game clock's current moment (ServerTime::Now).
    using Clock = std::function<mox::core::DateTime()>;

    struct Dependencies {
        PlayerDataStore& DataStore;
        Runtime::FrameLoop& Loop;
        Runtime::ISubscriber<Game::Services::Utility::ApplicationFlow::Pause>& PauseSubscriber;
        std::shared_ptr<ISaveIdentity> Identity;
        PlayerSaveClientFactory PlayerSaveService;
        Clock Now;
        /// The persistent data folder; the save is DataFolder / "player_save.bytes".
        std::filesystem::path DataFolder;
        std::shared_ptr<ISaveFiles> Files = std::make_shared<DiskSaveFiles>();
        /// The save's options: the game's resolver chain with LZ4 block framing.
        mox::serialization::SerializerOptions SaveOptions = ::Shared::Entities::PlayerData::SaveOptions();
        /// Hears every successful write of the device file; none when null.
        Runtime::IPublisher<Events::PlayerDataSaved>* SavedPublisher = nullptr;
    };

    /// The container's choice: the real player-save client (on the storage channel, with the
    /// bearer-token filter of `identity`), the identity service and the game clock.
    PlayerDataService(PlayerDataStore& dataStore, Game::Services::Connection::ConnectionService& connection,
                      Game::Services::Identity::IdentityService& identity,
                      Runtime::ISubscriber<Game::Services::Utility::ApplicationFlow::Pause>& pauseSubscriber,
                      Runtime::FrameLoop& loop, ServerTime& serverTime, const PlayerDataSettings& settings,
                      Runtime::IPublisher<Events::PlayerDataSaved>& savedPublisher);
    /// Over any collaborators (tests, tools). A template, so that the container never takes it.
    template <std::same_as<Dependencies> D>
    explicit PlayerDataService(D dependencies) : PlayerDataService(Taken{}, std::move(dependencies)) {}
    PlayerDataService(const PlayerDataService&) = delete;
    PlayerDataService& operator=(const PlayerDataService&) = delete;

    /// The start-up load, once per process. Yields the device's record (already live), then the
    /// server's copy or null when it has none; the merge runs when the third value is asked for,
    /// and the sequence then ends. Fails when the device save cannot be read, when the server
    /// cannot be asked, or when the push of the device's record fails.
    Runtime::AsyncSequence<std::shared_ptr<PlayerDataRecord>> LoadPlayerDataGameStart();

    /// The device's record, or a new player (made live by the store) when there is no usable save.
    Runtime::Task<std::shared_ptr<PlayerDataRecord>> LoadOrCreateLocalAsync();
    /// The device's record as it is: null for a save that holds nil. Every failure, a missing
    /// file included (FileError NotFound), goes to the caller; nothing is logged or moved.
    Runtime::Task<std::shared_ptr<PlayerDataRecord>> LoadLocalAsync();
    /// A new player, made live by the store.
    std::shared_ptr<PlayerDataRecord> CreateEmptySave();
    /// The server's copy; null when it has none or when its contents do not decode.
    Runtime::Task<std::shared_ptr<PlayerDataRecord>> LoadServerAsync();

    /// Stamps the live record with the game clock and writes it to the device. Never fails; a
    /// failed write is logged.
    Runtime::Task<> SaveLocalAsync();
    void SaveLocal();
    /// Sends the live record to the server as it is (no stamp). Failures reach the caller.
    Runtime::Task<> SaveToServer();
    /// The full save: the same bytes to the device file and to the server, together; fails with
    /// the first failure of either once both have ended. A server failure leaves the save owed.
    Runtime::Task<> SaveAsync();
    /// The full save without waiting: a failure of the file is left unobserved; one of the server
    /// is logged and the save is owed.
    void Save();
    /// Completes at once; deleting a player is not offered.
    Runtime::Task<> DeletePlayer();

    /// The autosave loop, until `cancellation` is seen at the start of a cycle.
    Runtime::Task<> StartAsync(Runtime::CancellationToken cancellation) override;

    /// True once a start-up load has merged; until then saves do nothing.
    [[nodiscard]] bool IsLoaded() const { return _loaded; }
    /// True while a device write runs or waits.
    [[nodiscard]] bool IsWriting() const { return _writer.IsBusy(); }
    /// True while a save is on its way to the server.
    [[nodiscard]] bool IsPushing() const { return _pushesInFlight > 0; }
    /// True while the server lacks a save that it refused or never received.
    [[nodiscard]] bool ServerWriteOwed() const { return _serverWriteOwed; }
    [[nodiscard]] const std::filesystem::path& LocalSavePath() const { return _writer.Path(); }
    /// Counts the states of the live record encoded for saving so far. A change made now is in
    /// every device write that a PlayerDataSaved with a greater Generation reports.
    [[nodiscard]] std::uint64_t EncodedGeneration() const { return _generation; }

private:
    enum class LocalRead {
        Missing,
        Found
    };

    struct Taken {};
    PlayerDataService(Taken, Dependencies dependencies);
    std::shared_ptr<PlayerDataRecord> TryDecode(std::span<const std::uint8_t> bytes,
                                                std::string& problem) const;
    Runtime::Task<> MoveDamagedSaveAside();
    std::shared_ptr<const std::vector<std::uint8_t>> EncodeLive() const;
    /// Sends the bytes of the `generation`th encoding; a failure leaves them owed and reaches the
    /// caller, a success settles every debt up to them.
    Runtime::Task<> PushToServer(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                 std::uint64_t generation);
    Runtime::Task<> FullSave(bool raiseServerFailure);
    void OweServerWrite(std::uint64_t generation);
    /// Sends the newest record until the server takes one, waiting longer after each refusal.
    Runtime::Task<> WriteOwedSave();
    Runtime::Task<> AutosaveFull();
    Runtime::Task<> PushForAutosave(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                    std::uint64_t generation);
    /// Writes the device file and announces it; failures reach the caller.
    Runtime::Task<> WriteLocal(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                               std::uint64_t generation);

    PlayerDataStore& _dataStore;
    Runtime::FrameLoop& _loop;
    std::shared_ptr<ISaveIdentity> _identity;
    PlayerSaveClientFactory _playerSaveService;
    Clock _now;
    std::shared_ptr<ISaveFiles> _files;
    mox::serialization::SerializerOptions _saveOptions;
    SerialSaveWriter _writer;
    Runtime::Subscription _pauseSubscription;
    bool _loaded = false;
    bool _autosavePushRunning = false;
    int _pushesInFlight = 0;
    bool _serverWriteOwed = false;
    bool _owedWriteRunning = false;
    /// The newest encoding the server refused, and the newest it took.
    std::uint64_t _owedGeneration = 0;
    std::uint64_t _pushedGeneration = 0;
    Runtime::IPublisher<Events::PlayerDataSaved>* _savedPublisher = nullptr;
    mutable std::uint64_t _generation = 0;
};

} // namespace Game::Services::PlayerData

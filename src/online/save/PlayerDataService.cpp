/*
 * Loads the player record from the device and the server at start-up, keeps the newer one, and
 * afterwards saves it to both. A save encodes the live record under a rising generation number; a
 * full save hands the same bytes to the file writer and the server push. Until the start-up load
 * has set _loaded, local and full saves return without writing. After that, a failed push leaves
 * its generation owed, and one background loop retries until that generation or a later one gets
 * through.
 */
#include "online/save/PlayerDataService.h"

#include "online/remote/PlayerSaveClient.h"
#include "online/remote/RemoteCallError.h"
#include "platform/files/FileError.h"
#include "runtime/Log.h"
#include "serialization/SerializationError.h"

#include <algorithm>
#include <cerrno>

namespace Game::Services::PlayerData {

namespace Records = ::Shared::Entities::PlayerData;
using Game::Services::Connection::RemoteCallError;
using Game::Services::Connection::StatusCode;
using Runtime::Log;
using Runtime::Task;
using SaveBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

namespace {

bool IsNullOrEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }

/// Gives a record without a player id the one the server knows this player by.
void FillPlayerId(PlayerDataRecord& record, const std::optional<std::string>& playerId) {
    if (!record.Identity) record.Identity.emplace();
    if (IsNullOrEmpty(record.Identity->PlayerId)) record.Identity->PlayerId = playerId;
}

} // namespace

// Wires the real services into the constructor below. The client factory and the clock hold
// references to connection, identity and serverTime, so these must outlive the service.
PlayerDataService::PlayerDataService(
    PlayerDataStore& dataStore, Game::Services::Connection::ConnectionService& connection,
    Game::Services::Identity::IdentityService& identity,
    Runtime::ISubscriber<Game::Services::Utility::ApplicationFlow::Pause>& pauseSubscriber,
    Runtime::FrameLoop& loop, ServerTime& serverTime, const PlayerDataSettings& settings,
    Runtime::IPublisher<Events::PlayerDataSaved>& savedPublisher)
    : PlayerDataService(
          Taken{},
          Dependencies{.DataStore = dataStore,
                       .Loop = loop,
                       .PauseSubscriber = pauseSubscriber,
                       .Identity = std::make_shared<IdentityServiceSaveIdentity>(identity),
                       .PlayerSaveService = [&connection, &identity]()
                           -> std::shared_ptr<Shared::Communication::DataStorage::IPlayerSaveService> {
                           return std::make_shared<Game::Services::Connection::PlayerSaveServiceClient>(
                               Game::Services::Connection::CreatePlayerSaveClient(connection, identity));
                       },
                       .Now = [&serverTime] { return serverTime.Now(); },
                       .DataFolder = settings.DataFolder,
                       .SavedPublisher = &savedPublisher}) {}

// _writer takes the members _loop and _files, as dependencies.Files has been moved from; both must
// be declared before _writer.
PlayerDataService::PlayerDataService(Taken, Dependencies dependencies)
    : _dataStore(dependencies.DataStore),
      _loop(dependencies.Loop),
      _identity(std::move(dependencies.Identity)),
      _playerSaveService(std::move(dependencies.PlayerSaveService)),
      _now(std::move(dependencies.Now)),
      _files(std::move(dependencies.Files)),
      _saveOptions(dependencies.SaveOptions),
      _writer(_loop, _files, dependencies.DataFolder / Records::SaveFileName),
      _savedPublisher(dependencies.SavedPublisher) {
    // Subscribed from the start, so that a trip to the background saves as soon as there is a
    // loaded record to save, even before the autosave's first wait has passed.
    _pauseSubscription = dependencies.PauseSubscriber.Subscribe([this](const auto& pause) {
        // Only entering the pause saves. The handler uses this, so the subscription must not
        // outlive the service.
        if (pause.State) Save();
    });
}

// ---- Start-up load -------------------------------------------------------------------------------

Runtime::AsyncSequence<std::shared_ptr<PlayerDataRecord>> PlayerDataService::LoadPlayerDataGameStart() {
    // The local record is yielded before any server call, the server's one second, null if there
    // is none usable. The choice between them comes after the second yield, so the sequence must
    // be carried on to its end; a failure on the way leaves _loaded unset.
    const std::shared_ptr<PlayerDataRecord> local = co_await LoadOrCreateLocalAsync();
    co_yield local;

    _dataStore.SetFromLocal(local);
    co_await _identity->EnsureAuthorized();
    const std::shared_ptr<PlayerDataRecord> server = co_await LoadServerAsync();
    co_yield server;

    // Ticks decide; the kinds of the two moments do not.
    if (server && server->SerializedAt > local->SerializedAt) {
        // The server must be strictly later: stamps 200 against 100 choose it, while 200 against
        // 200, or no server record, choose the local one.
        Log::Message("Server save is newer, applying server save.");
        FillPlayerId(*server, _identity->PlayerId());
        _dataStore.SetFromServer(server);
    } else {
        FillPlayerId(*local, _identity->PlayerId());
        Log::Message("Local save is newer, applying local save.");
        _dataStore.SetFromLocal(local);
        // Pushes directly, because a full save would return at once while _loaded is false. A
        // failed push makes the load fail too.
        co_await SaveToServer();
    }
    _loaded = true;
}

Task<std::shared_ptr<PlayerDataRecord>> PlayerDataService::LoadOrCreateLocalAsync() {
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = co_await _loop.RunOnThreadPool(
            [files = _files, path = _writer.Path()] { return files->Read(path); });
    } catch (const std::exception& failure) {
        // Unreadable is not damaged: the save may be whole on a disk that is failing for now.
        // Starting over would overwrite it at the next save.
        Log::Exception(failure, "Unable to read the local player save; leaving it untouched");
        throw;
    }
    if (!bytes) {
        Log::Error("Local save file not found, creating new.");
        co_return _dataStore.CreateEmpty();
    }

    std::string problem;
    std::shared_ptr<PlayerDataRecord> record = TryDecode(*bytes, problem);
    if (record) co_return record;
    if (problem.empty()) co_return _dataStore.CreateEmpty(); // the save holds nil: no record at all

    Log::Error("Unable to deserialize local player save, creating new.");
    Log::Error("The local save " + problem);
    co_await MoveDamagedSaveAside();
    co_return _dataStore.CreateEmpty();
}

// Three outcomes: a record; null with problem still empty when the bytes hold nil; null with
// problem filled when they do not decode or MendLoadedRecord reports damage. Callers tell the last
// two apart by problem, so it must be empty on entry.
std::shared_ptr<PlayerDataRecord> PlayerDataService::TryDecode(std::span<const std::uint8_t> bytes,
                                                               std::string& problem) const {
    try {
        std::shared_ptr<PlayerDataRecord> record = Records::DecodeSave(bytes, _saveOptions);
        if (!record) return nullptr;
        if (auto damage = Records::MendLoadedRecord(*record)) {
            problem = "is incomplete: " + *damage;
            return nullptr;
        }
        return record;
    } catch (const mox::serialization::SerializationError& error) {
        problem = std::string("does not decode: ") + error.what();
        return nullptr;
    }
}

Task<> PlayerDataService::MoveDamagedSaveAside() {
    // If it cannot be moved, the load fails: a new player would overwrite it five seconds later.
    const std::filesystem::path movedTo = co_await _loop.RunOnThreadPool(
        [files = _files, path = _writer.Path()] { return files->MoveAside(path, Records::DamagedSaveTag); });
    Log::Warning("Kept the damaged save as " + movedTo.string());
}

// Replaces nothing, unlike the start-up load: a missing file raises NotFound, a decoding error
// reaches the caller, and the record is returned unmended.
Task<std::shared_ptr<PlayerDataRecord>> PlayerDataService::LoadLocalAsync() {
    const std::optional<std::vector<std::uint8_t>> bytes =
        co_await _loop.RunOnThreadPool([files = _files, path = _writer.Path()] { return files->Read(path); });
    if (!bytes)
        throw mox::platform::FileError(mox::platform::FileErrorKind::NotFound, ENOENT,
                                       "reading " + _writer.Path().string() + ": No such file or directory");
    co_return Records::DecodeSave(*bytes, _saveOptions);
}

std::shared_ptr<PlayerDataRecord> PlayerDataService::CreateEmptySave() { return _dataStore.CreateEmpty(); }

// Null means no usable save: NotFound, absent or damaged contents, or nil. Start-up then pushes
// the local record, whereas a raised failure stops it before that push.
Task<std::shared_ptr<PlayerDataRecord>> PlayerDataService::LoadServerAsync() {
    Shared::Communication::DataStorage::Models::GetPlayerSaveResponse response;
    try {
        auto client = _playerSaveService();
        response = co_await client->GetPlayerSave();
    } catch (const RemoteCallError& error) {
        if (error.Code() == StatusCode::NotFound) {
            Log::Error("Save not found on server.");
            co_return nullptr;
        }
        // The server may hold a newer copy that it could not give now: pushing ours would lose it.
        Log::Exception(error, "Unable to fetch the server save");
        throw;
    } catch (const std::exception& error) {
        Log::Exception(error, "Unable to fetch the server save");
        throw;
    }

    std::string problem;
    // The comma expression fills problem for absent contents, so they are handled like damage. A
    // nil save leaves it empty and comes back as null.
    std::shared_ptr<PlayerDataRecord> record =
        response.Contents ? TryDecode(*response.Contents, problem) : (problem = "is absent", nullptr);
    if (!problem.empty()) {
        Log::Error("Save on server is not deserializable");
        co_return nullptr;
    }
    Log::Message("Successfully obtained server save.");
    co_return record;
}

// ---- Saves ---------------------------------------------------------------------------------------

SaveBytes PlayerDataService::EncodeLive() const {
    // Each encoding gets its own number, so a higher generation is a later copy. Callers must read
    // _generation before they next suspend, as another save may raise it meanwhile. The store must
    // hold a record here, since it is dereferenced unchecked.
    ++_generation;
    return std::make_shared<const std::vector<std::uint8_t>>(
        Records::EncodeSave(*_dataStore.PlayerData(), _saveOptions));
}

// A failed write leaves at the co_await, so no event is published for it. Data is the live record,
// which may have changed since encoding; Generation identifies the bytes written.
Task<> PlayerDataService::WriteLocal(SaveBytes bytes, std::uint64_t generation) {
    co_await _writer.Write(std::move(bytes));
    if (_savedPublisher)
        _savedPublisher->Publish(Events::PlayerDataSaved{.Destination = PlayerDataSaveDestination::Local,
                                                         .Data = _dataStore.PlayerData(),
                                                         .Generation = generation});
}

Task<> PlayerDataService::SaveLocalAsync() {
    if (!_loaded || !_dataStore.PlayerData()) co_return;
    try {
        // Never earlier than the stamp the record already has: the device's clock may have been
        // set back, and a save stamped behind an earlier copy would lose the start-up merge to it.
        PlayerDataRecord& record = *_dataStore.PlayerData();
        // With a stamp of 100 and a clock set back to 90, the record keeps 100; at 120 it takes
        // 120. This precedes the encoding so that the bytes carry the stamp.
        record.SerializedAt = std::max(_now(), record.SerializedAt);
        SaveBytes bytes = EncodeLive();
        co_await WriteLocal(std::move(bytes), _generation);
    } catch (const std::exception& failure) {
        Log::Exception(failure, "Unable to save the player on this device");
    }
}

void PlayerDataService::SaveLocal() { Runtime::Forget(SaveLocalAsync()); }

// Does the bookkeeping for every push: the in-flight count, the newest delivered generation and
// the owed flag. A failure is noted first and then raised, so callers only choose how to report
// it.
Task<> PlayerDataService::PushToServer(SaveBytes bytes, std::uint64_t generation) {
    ++_pushesInFlight;
    struct InFlight {
        int& Count;
        ~InFlight() { --Count; }
    } inFlight{_pushesInFlight};
    try {
        auto client = _playerSaveService();
        co_await client->SetPlayerSave({.Contents = *bytes});
    } catch (...) {
        OweServerWrite(generation);
        throw;
    }
    // Pushes may finish out of order, hence the maximum: if 8 is delivered before 7, the value
    // stays 8. With 7 owed, delivering 8 settles it and delivering 6 does not.
    _pushedGeneration = std::max(_pushedGeneration, generation);
    if (_pushedGeneration >= _owedGeneration) _serverWriteOwed = false;
}

Task<> PlayerDataService::SaveToServer() {
    SaveBytes bytes = EncodeLive();
    co_await PushToServer(std::move(bytes), _generation);
    Log::Message("Saved to server");
}

Task<> PlayerDataService::SaveAsync() { co_await FullSave(true); }

void PlayerDataService::Save() { Runtime::Forget(FullSave(false)); }

// Each task is awaited under its own catch, so a failed file write does not keep the push from
// being awaited. A local failure is raised whatever raiseServerFailure says, and goes first if
// both fail; PushToServer has handled the owing by then.
Task<> PlayerDataService::FullSave(bool raiseServerFailure) {
    if (!_loaded || !_dataStore.PlayerData()) co_return;
    const SaveBytes bytes = EncodeLive();
    const std::uint64_t generation = _generation;
    // The file first: it is written whatever the server does.
    Task<> local = WriteLocal(bytes, generation);
    Task<> server = PushToServer(bytes, generation);
    std::exception_ptr localFailure;
    std::exception_ptr serverFailure;
    try {
        co_await std::move(local);
    } catch (...) {
        localFailure = std::current_exception();
    }
    try {
        co_await std::move(server);
    } catch (...) {
        serverFailure = std::current_exception();
    }
    if (localFailure) std::rethrow_exception(localFailure);
    if (!serverFailure) co_return;
    if (raiseServerFailure) std::rethrow_exception(serverFailure);
    // Owed by now, and sent again later: nothing is lost.
    Log::Exception(serverFailure, "Unable to save the player on the server; trying again later");
}

// If 5 fails after 6 was delivered, nothing is owed; if 7 then fails, 7 is.
void PlayerDataService::OweServerWrite(std::uint64_t generation) {
    // Before the start-up load nothing may be pushed; and a newer copy may have got through since.
    if (!_loaded || generation <= _pushedGeneration) return;
    _owedGeneration = std::max(_owedGeneration, generation);
    _serverWriteOwed = true;
    // One loop is enough: if it is already running, even when its own push has just failed, it
    // sees the flag and goes round again.
    if (!_owedWriteRunning) Runtime::Forget(WriteOwedSave());
}

// Waits longer after each attempt: if the first wait were 10 and the longest 60, the waits would
// run 10, 20, 40, 60, 60.
Task<> PlayerDataService::WriteOwedSave() {
    _owedWriteRunning = true;
    struct Done {
        bool& Running;
        ~Done() { Running = false; }
    } done{_owedWriteRunning};
    double wait = OwedWriteFirstWait;
    while (_serverWriteOwed && _dataStore.PlayerData()) {
        co_await _loop.Delay(wait);
        if (!_serverWriteOwed) break; // another push got through meanwhile
        wait = std::min(wait * 2, OwedWriteLongestWait);
        // The live record is encoded anew instead of resending the failed bytes, so the retry
        // carries later changes and a generation above those owed so far.
        const SaveBytes bytes = EncodeLive();
        try {
            co_await PushToServer(bytes, _generation);
            Log::Message("Saved to server");
        } catch (const std::exception& failure) {
            Log::Exception(failure, "Unable to save the player on the server; trying again later");
        }
    }
}

Task<> PlayerDataService::DeletePlayer() { co_return; }

// ---- Autosave ------------------------------------------------------------------------------------

Task<> PlayerDataService::StartAsync(Runtime::CancellationToken cancellation) {
    // A round is LocalSavesPerFullSave local saves and then a full one, each followed by
    // AutosaveInterval; with 2 local saves it spans three intervals. The token is read once a
    // round, so a cancellation takes effect at the round's end.
    co_await _loop.Delay(AutosaveInterval);
    while (!cancellation.IsCancellationRequested()) {
        for (int i = 0; i < LocalSavesPerFullSave; ++i) {
            SaveLocal();
            co_await _loop.Delay(AutosaveInterval);
        }
        co_await AutosaveFull();
        co_await _loop.Delay(AutosaveInterval);
    }
}

// Waits for the file only, while the push runs by itself. If the push is skipped, this generation
// goes to the file alone.
Task<> PlayerDataService::AutosaveFull() {
    if (!_loaded || !_dataStore.PlayerData()) co_return;
    const SaveBytes bytes = EncodeLive();
    const std::uint64_t generation = _generation;
    // A server that never answers must not hold up the local saves that follow; and while one
    // push still waits, another would only queue behind it.
    if (_autosavePushRunning)
        Log::Warning("The previous autosave is still on its way to the server");
    else
        Runtime::Forget(PushForAutosave(bytes, generation));
    try {
        co_await WriteLocal(bytes, generation);
    } catch (const std::exception& failure) {
        Log::Exception(failure, "Autosave: unable to save the player on this device");
    }
}

// The task is not awaited, so it logs the failure itself. AutosaveFull tests the flag set here,
// and Done clears it on success and failure alike.
Task<> PlayerDataService::PushForAutosave(SaveBytes bytes, std::uint64_t generation) {
    _autosavePushRunning = true;
    struct Done {
        bool& Running;
        ~Done() { Running = false; }
    } done{_autosavePushRunning};
    try {
        co_await PushToServer(std::move(bytes), generation);
    } catch (const std::exception& failure) {
        Log::Exception(failure, "Autosave: unable to save the player on the server");
    }
}

} // namespace Game::Services::PlayerData

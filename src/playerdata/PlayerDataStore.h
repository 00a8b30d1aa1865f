#pragma once
/// Holds the one live player record for the life of the process, remembers where it came from,
/// builds a brand-new player, and announces every replacement of the live record. Services read
/// the record through PlayerData() whenever they need it and change it in place; only the loading
/// service replaces it. Main thread only; publishing is synchronous.
#include "playerdata/PlayerData.h"
#include "runtime/MessageBroker.h"

#include <memory>

namespace Game::Services::PlayerData {

using PlayerDataRecord = ::Shared::Entities::PlayerData::PlayerData;

enum class PlayerDataLoadSource : std::int32_t {
    None = 0,
    Local = 1,
    Server = 2
};

enum class PlayerDataSaveDestination : std::int32_t {
    None = 0,
    Local = 1,
    Server = 2
};

namespace Events {

/// The live record was replaced. Data is the live record itself, not a copy.
struct PlayerDataLoaded {
    PlayerDataLoadSource Source = PlayerDataLoadSource::None;
    std::shared_ptr<PlayerDataRecord> Data;
};

/// A brand-new player was made live (just before its PlayerDataLoaded).
struct PlayerDataCreatedNew {
    std::shared_ptr<PlayerDataRecord> Data;
};

/// A save of the live record has reached its destination. The device's file publishes it after
/// each successful write; Generation then says how recent the written bytes are: every record
/// state encoded for saving up to that generation (PlayerDataService::EncodedGeneration) is on the
/// device.
struct PlayerDataSaved {
    PlayerDataSaveDestination Destination = PlayerDataSaveDestination::None;
    std::shared_ptr<PlayerDataRecord> Data;
    std::uint64_t Generation = 0;
};

} // namespace Events

class PlayerDataStore {
public:
    PlayerDataStore(Runtime::IPublisher<Events::PlayerDataLoaded>& loadPublisher,
                    Runtime::IPublisher<Events::PlayerDataCreatedNew>& createPublisher);

    /// The live record; null until the start-up load has made one live.
    [[nodiscard]] const std::shared_ptr<PlayerDataRecord>& PlayerData() const { return _playerData; }
    [[nodiscard]] PlayerDataLoadSource DataSource() const { return _dataSource; }

    void SetFromLocal(std::shared_ptr<PlayerDataRecord> playerData);
    void SetFromServer(std::shared_ptr<PlayerDataRecord> playerData);
    /// Makes a brand-new player live, replacing any live record, announces it as created and then
    /// as loaded from the device, and returns it.
    std::shared_ptr<PlayerDataRecord> CreateEmpty();

private:
    void Set(std::shared_ptr<PlayerDataRecord> playerData, PlayerDataLoadSource source);

    std::shared_ptr<PlayerDataRecord> _playerData;
    PlayerDataLoadSource _dataSource = PlayerDataLoadSource::None;
    Runtime::IPublisher<Events::PlayerDataLoaded>& _loadPublisher;
    Runtime::IPublisher<Events::PlayerDataCreatedNew>& _createPublisher;
};

} // namespace Game::Services::PlayerData

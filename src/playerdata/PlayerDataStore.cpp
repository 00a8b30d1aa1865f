/*
 * Swaps the live record and tells subscribers about it. The pointer and its source are stored
 * before anything is published, so a subscriber that asks the store during the event already sees
 * the new record. CreateEmpty assigns both itself instead of going through Set, since its created
 * event must go out ahead of the loaded one.
 */
#include "playerdata/PlayerDataStore.h"

#include "playerdata/NewPlayer.h"

namespace Game::Services::PlayerData {

PlayerDataStore::PlayerDataStore(Runtime::IPublisher<Events::PlayerDataLoaded>& loadPublisher,
                                 Runtime::IPublisher<Events::PlayerDataCreatedNew>& createPublisher)
    : _loadPublisher(loadPublisher), _createPublisher(createPublisher) {}

void PlayerDataStore::SetFromLocal(std::shared_ptr<PlayerDataRecord> playerData) {
    Set(std::move(playerData), PlayerDataLoadSource::Local);
}

void PlayerDataStore::SetFromServer(std::shared_ptr<PlayerDataRecord> playerData) {
    Set(std::move(playerData), PlayerDataLoadSource::Server);
}

std::shared_ptr<PlayerDataRecord> PlayerDataStore::CreateEmpty() {
    _playerData = std::make_shared<PlayerDataRecord>(::Shared::Entities::PlayerData::NewPlayerRecord());
    _dataSource = PlayerDataLoadSource::Local;
    // Keep the record alive through both publishes even if a subscriber replaces it.
    const auto created = _playerData;
    _createPublisher.Publish(Events::PlayerDataCreatedNew{created});
    // Carries the record made here even if a subscriber to the first event has since made another
    // one live.
    _loadPublisher.Publish(Events::PlayerDataLoaded{PlayerDataLoadSource::Local, created});
    return created;
}

void PlayerDataStore::Set(std::shared_ptr<PlayerDataRecord> playerData, PlayerDataLoadSource source) {
    _playerData = std::move(playerData);
    _dataSource = source;
    // The parameter is empty after the move, so the event takes its pointer from the member.
    _loadPublisher.Publish(Events::PlayerDataLoaded{source, _playerData});
}

} // namespace Game::Services::PlayerData

#pragma once
/// Records that the player agreed to the privacy policy, with both consents the settings can later
/// switch off again, and has the record saved at once.
#include "online/save/PlayerDataService.h"
#include "playerdata/PlayerDataStore.h"

namespace Game::Services {

/// Asks for a full save of the live record without waiting. PlayerDataService does it; the app
/// registers the adapter.
class IPlayerDataSaver {
public:
    virtual ~IPlayerDataSaver() = default;
    virtual void Save() = 0;
};

/// The saver of the running game: a full save to the device and the server.
class PlayerDataServiceSaver final : public IPlayerDataSaver {
public:
    explicit PlayerDataServiceSaver(Game::Services::PlayerData::PlayerDataService& service)
        : _service(service) {}
    void Save() override { _service.Save(); }

private:
    Game::Services::PlayerData::PlayerDataService& _service;
};

class PrivacyPolicyService final {
public:
    PrivacyPolicyService(Game::Services::PlayerData::PlayerDataStore& store, IPlayerDataSaver& saver)
        : _store(store), _saver(saver) {}

    /// Sets the agreement and both consents, then asks for a save.
    void AcceptPrivacyPolicy();

private:
    Game::Services::PlayerData::PlayerDataStore& _store;
    IPlayerDataSaver& _saver;
};

} // namespace Game::Services

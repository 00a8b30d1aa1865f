#include "online/identity/AuthTokenStorage.h"

namespace Game::Services::Connection {

void AuthTokenStorage::Load() {
    std::optional<std::string> stored;
    try {
        stored = _store.Read(EntryName);
    } catch (const mox::platform::secrets::SecretStoreError&) {
        // An unreadable keyring is a device without a stored token: it authorises again.
        stored.reset();
    }
    if (stored) {
        _token = std::move(stored);
        _hasToken = true;
    } else {
        _hasToken = false;
    }
}

void AuthTokenStorage::Set(std::optional<std::string> token) {
    _token = std::move(token);
    _store.Write(EntryName, _token.value_or(""));
    _hasToken = true;
}

} // namespace Game::Services::Connection

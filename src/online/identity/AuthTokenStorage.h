#pragma once
/// The bearer token that the player-save calls carry. It is held in memory and kept between runs
/// in the platform's secret store (the desktop keyring) as the entry "token", which holds the whole
/// token text and nothing else. Where no keyring can be reached the store is memory only and the
/// device authorises again at every start. The token is never written to a file or to the log.
#include "platform/secrets/SecretStore.h"

#include <optional>
#include <string>
#include <string_view>

namespace Game::Services::Connection {

class AuthTokenStorage {
public:
    static constexpr std::string_view EntryName = "token";

    explicit AuthTokenStorage(mox::platform::secrets::ISecretStore& store) : _store(store) {}

    /// Holds the stored token when there is one (HasToken true); otherwise HasToken turns false
    /// and Token stays as it was. A store that cannot be read counts as holding none.
    void Load();
    /// Holds the new token, replaces the stored one (an absent token is stored as empty text), then
    /// sets HasToken. A failed write raises after the token is already held, and HasToken keeps
    /// its previous value.
    void Set(std::optional<std::string> token);

    /// Absent until Load finds a stored token or Set is called.
    [[nodiscard]] const std::optional<std::string>& Token() const { return _token; }
    [[nodiscard]] bool HasToken() const { return _hasToken; }

private:
    mox::platform::secrets::ISecretStore& _store;
    std::optional<std::string> _token;
    bool _hasToken = false;
};

} // namespace Game::Services::Connection

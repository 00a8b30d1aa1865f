#pragma once
/// Who the player is to the server, as far as loading and saving need it: the start-up load makes
/// sure that a token is held before it fetches the server's copy, and writes the server's player
/// id into a record that has none.
#include "runtime/Task.h"

#include <optional>
#include <string>

namespace Game::Services::Identity {
class IdentityService;
}

namespace Game::Services::PlayerData {

class ISaveIdentity {
public:
    virtual ~ISaveIdentity() = default;
    /// Loads the stored token and authorises the device when none is stored.
    virtual Runtime::Task<> EnsureAuthorized() = 0;
    /// The server's id of this player from this run's authorisation, if any.
    [[nodiscard]] virtual std::optional<std::string> PlayerId() const = 0;
};

/// The identity service and its token store.
class IdentityServiceSaveIdentity final : public ISaveIdentity {
public:
    explicit IdentityServiceSaveIdentity(Game::Services::Identity::IdentityService& identity)
        : _identity(identity) {}

    Runtime::Task<> EnsureAuthorized() override;
    [[nodiscard]] std::optional<std::string> PlayerId() const override;

private:
    Game::Services::Identity::IdentityService& _identity;
};

} // namespace Game::Services::PlayerData

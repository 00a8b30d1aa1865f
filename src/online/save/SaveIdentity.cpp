/*
 * Answers from the identity service, which authorises the device only if the token store, once
 * loaded, still holds no token.
 */
#include "online/save/SaveIdentity.h"

#include "online/identity/IdentityService.h"

namespace Game::Services::PlayerData {

Runtime::Task<> IdentityServiceSaveIdentity::EnsureAuthorized() {
    auto& tokens = _identity.Tokens();
    tokens.Load();
    if (!tokens.HasToken()) co_await _identity.Authorize();
}

std::optional<std::string> IdentityServiceSaveIdentity::PlayerId() const { return _identity.PlayerId(); }

} // namespace Game::Services::PlayerData

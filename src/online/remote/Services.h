#pragma once
/// The game server's six remote services. Each operation is one gRPC unary call to
/// "/" + its call path, with a MessagePack request and reply (Messages.h). The status,
/// authorisation, profile and player-save services are called by the game; the dynamic-config and
/// development services are complete but unused.
///
/// The interfaces are abstract so that a service's callers can be tested against a stand-in.
#include "online/remote/Messages.h"
#include "runtime/Task.h"

#include <string_view>

namespace Shared::Communication::Status {
class IStatusService {
public:
    static constexpr std::string_view GetServerStatusPath = "IStatusService/GetServerStatus";
    virtual ~IStatusService() = default;
    virtual Runtime::Task<Models::GetServerStatusResponse> GetServerStatus() = 0;
};
} // namespace Shared::Communication::Status

namespace Shared::Communication::Identity {
class IAuthorizationService {
public:
    static constexpr std::string_view AuthorizePath = "IAuthorizationService/Authorize";
    virtual ~IAuthorizationService() = default;
    virtual Runtime::Task<Models::AuthorizeResponse> Authorize(Models::AuthorizeRequest request) = 0;
};

class IProfileService {
public:
    static constexpr std::string_view CreateProfilePath = "IProfileService/CreateProfile";
    virtual ~IProfileService() = default;
    virtual Runtime::Task<Models::CreateProfileResponse>
    CreateProfile(Models::CreateProfileRequest request) = 0;
};
} // namespace Shared::Communication::Identity

namespace Shared::Communication::DataStorage {
class IPlayerSaveService {
public:
    static constexpr std::string_view GetPlayerSavePath = "IPlayerSaveService/GetPlayerSave";
    static constexpr std::string_view SetPlayerSavePath = "IPlayerSaveService/SetPlayerSave";
    virtual ~IPlayerSaveService() = default;
    /// Fails with RemoteCallError NotFound when the server holds no save for this player.
    virtual Runtime::Task<Models::GetPlayerSaveResponse> GetPlayerSave() = 0;
    virtual Runtime::Task<Models::SetPlayerSaveResponse>
    SetPlayerSave(Models::SetPlayerSaveRequest playerData) = 0;
};
} // namespace Shared::Communication::DataStorage

namespace Shared::Communication::Development {
class IDevelopmentService {
public:
    static constexpr std::string_view DeletePlayerPath = "IDevelopmentService/DeletePlayer";
    virtual ~IDevelopmentService() = default;
    virtual Runtime::Task<Models::DeletePlayerResponse> DeletePlayer(Models::DeletePlayerRequest request) = 0;
};
} // namespace Shared::Communication::Development

namespace Shared::Communication::Config {
class IConfigService {
public:
    static constexpr std::string_view GetDynamicConfigPath = "IConfigService/GetDynamicConfig";
    virtual ~IConfigService() = default;
    virtual Runtime::Task<Models::GetDynamicConfigResponse>
    GetDynamicConfig(Models::GetDynamicConfigRequest request) = 0;
};
} // namespace Shared::Communication::Config

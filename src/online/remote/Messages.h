#pragma once
/// The request and response records of the game server's remote calls. Each travels as a
/// MessagePack array of its fields in the order listed by Fields(); that order is the wire layout
/// that the server relies on, so never reorder, insert or remove a field.
///
/// Field types and their wire forms (see MessageFormat.h):
/// - Text: str, or nil for an absent text;
/// - Bytes: bin (8, 16 or 32), or nil for absent bytes;
/// - Moment: the timestamp extension (type -1), UTC;
/// - integers and ConfigDeltaStatus: the shortest integer form.
#include "core/DateTime.h"
#include "core/Fields.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Shared::Communication {

using Text = std::optional<std::string>;
using Bytes = std::optional<std::vector<std::uint8_t>>;
using Moment = mox::core::DateTime;

} // namespace Shared::Communication

namespace Shared::Communication::Status::Models {

struct GetServerStatusResponse {
    /// The server's clock when it answered; the game clock starts from it.
    Moment Timestamp;
    Text Build;
    std::int32_t DataVersion = 0;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("Timestamp", &GetServerStatusResponse::Timestamp),
                          Field("Build", &GetServerStatusResponse::Build),
                          Field("DataVersion", &GetServerStatusResponse::DataVersion)};
    }
};

} // namespace Shared::Communication::Status::Models

namespace Shared::Communication::Identity::Models {

struct AuthorizeRequest {
    /// The device id.
    Text MpId;
    /// The game always sends these three absent.
    Text FbToken;
    Text GooglePlayToken;
    Text ApplePlayToken;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("MpId", &AuthorizeRequest::MpId),
                          Field("FbToken", &AuthorizeRequest::FbToken),
                          Field("GooglePlayToken", &AuthorizeRequest::GooglePlayToken),
                          Field("ApplePlayToken", &AuthorizeRequest::ApplePlayToken)};
    }
};

/// Token first, then its expiry, then the player: not the order of CreateProfileResponse.
struct AuthorizeResponse {
    Text JwtToken;
    Moment TokenExpires;
    Text PlayerId;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("JwtToken", &AuthorizeResponse::JwtToken),
                          Field("TokenExpires", &AuthorizeResponse::TokenExpires),
                          Field("PlayerId", &AuthorizeResponse::PlayerId)};
    }
};

struct CreateProfileRequest {
    Text MpId;

    static constexpr auto Fields() {
        return std::tuple{mox::core::Field("MpId", &CreateProfileRequest::MpId)};
    }
};

/// The game takes only the player id from it; the token always comes from the authorisation after.
struct CreateProfileResponse {
    Text PlayerId;
    Text JwtToken;
    Moment TokenExpires;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("PlayerId", &CreateProfileResponse::PlayerId),
                          Field("JwtToken", &CreateProfileResponse::JwtToken),
                          Field("TokenExpires", &CreateProfileResponse::TokenExpires)};
    }
};

} // namespace Shared::Communication::Identity::Models

namespace Shared::Communication::DataStorage::Models {

/// The saved player record exactly as the save file holds it.
struct GetPlayerSaveResponse {
    Bytes Contents;

    static constexpr auto Fields() {
        return std::tuple{mox::core::Field("Contents", &GetPlayerSaveResponse::Contents)};
    }
};

struct SetPlayerSaveRequest {
    Bytes Contents;

    static constexpr auto Fields() {
        return std::tuple{mox::core::Field("Contents", &SetPlayerSaveRequest::Contents)};
    }
};

struct SetPlayerSaveResponse {
    static constexpr auto Fields() { return std::tuple{}; }
};

} // namespace Shared::Communication::DataStorage::Models

namespace Shared::Communication::Development::Models {

struct DeletePlayerRequest {
    static constexpr auto Fields() { return std::tuple{}; }
};

struct DeletePlayerResponse {
    static constexpr auto Fields() { return std::tuple{}; }
};

} // namespace Shared::Communication::Development::Models

namespace Shared::Communication::Config::Models {

/// Travels as its number; a number outside the members is kept as it is.
enum class ConfigDeltaStatus : std::int32_t {
    NotFound = 0,
    Unchanged = 1,
    Changed = 2,
};

struct GetDynamicConfigRequest {
    Text CurrentIdentifier;

    static constexpr auto Fields() {
        return std::tuple{mox::core::Field("CurrentIdentifier", &GetDynamicConfigRequest::CurrentIdentifier)};
    }
};

struct GetDynamicConfigResponse {
    ConfigDeltaStatus Status = ConfigDeltaStatus::NotFound;
    Text Identifier;
    Text Contents;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("Status", &GetDynamicConfigResponse::Status),
                          Field("Identifier", &GetDynamicConfigResponse::Identifier),
                          Field("Contents", &GetDynamicConfigResponse::Contents)};
    }
};

} // namespace Shared::Communication::Config::Models

template <>
inline constexpr auto mox::core::EnumMembers<Shared::Communication::Config::Models::ConfigDeltaStatus> = [] {
    using enum Shared::Communication::Config::Models::ConfigDeltaStatus;
    return std::array{EnumMember{NotFound, "NotFound"}, EnumMember{Unchanged, "Unchanged"},
                      EnumMember{Changed, "Changed"}};
}();

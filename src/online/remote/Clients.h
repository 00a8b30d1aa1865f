#pragma once
/// The client of each remote service. A client is light: callers build one for each use from a
/// channel, its filters (applied in order, the first outermost) and its headers, and drop it after.
/// A call already started keeps what it needs, so the client may go before the call ends.
///
///     auto client = CreateClient<IStatusService>(connection.MainChannel()).WithHeaders({{"x-mox-server",
///     "main"}}); const auto status = co_await client.GetServerStatus();
#include "online/remote/MessageFormat.h"
#include "online/remote/RemoteCallError.h"
#include "online/remote/RemoteChannel.h"
#include "online/remote/Services.h"

#include <memory>
#include <string>
#include <utility>

namespace Game::Services::Connection {

/// What all clients share: the channel, the filters, the headers and the serializer options.
class RemoteClientBase {
public:
    RemoteClientBase(std::shared_ptr<IRemoteChannel> channel,
                     const mox::serialization::SerializerOptions& options, ClientFilters filters);

    [[nodiscard]] const HeaderList& Headers() const { return _headers; }

protected:
    /// Sends one encoded request through the filters and the channel.
    [[nodiscard]] Runtime::Task<Reply> Send(std::string_view path, std::vector<std::uint8_t> request) const;

    template <class Response>
    [[nodiscard]] Runtime::Task<Response> Call(std::string_view path,
                                               std::vector<std::uint8_t> request) const {
        return ReadReply<Response>(Send(path, std::move(request)), std::string(path), _options);
    }

    template <class Request>
    [[nodiscard]] std::vector<std::uint8_t> Encode(const Request& request) const {
        return EncodeMessage<Request>(std::optional<Request>(request), *_options);
    }
    /// The body of an operation without a parameter: nil.
    [[nodiscard]] static std::vector<std::uint8_t> NoRequest() { return {0xc0}; }

    void AddHeaders(HeaderList headers);

private:
    template <class Response>
    static Runtime::Task<Response> ReadReply(Runtime::Task<Reply> sent, std::string path,
                                             const mox::serialization::SerializerOptions* options) {
        const Reply bytes = co_await std::move(sent);
        auto record = DecodeMessage<Response>(bytes, *options);
        if (!record) {
            // Nobody reads a field of an empty reply, so a nil one serves as well.
            if constexpr (mox::core::FieldCount<Response> == 0)
                co_return Response{};
            else
                throw NullReplyError(path);
        }
        co_return std::move(*record);
    }

    std::shared_ptr<IRemoteChannel> _channel;
    const mox::serialization::SerializerOptions* _options;
    ClientFilters _filters;
    HeaderList _headers;
};

/// Clone and WithHeaders for each client class.
template <class Self>
class RemoteClient : public RemoteClientBase {
public:
    using RemoteClientBase::RemoteClientBase;

    [[nodiscard]] Self Clone() const { return static_cast<const Self&>(*this); }
    /// A copy that adds these headers to every call.
    [[nodiscard]] Self WithHeaders(HeaderList headers) const {
        Self copy = static_cast<const Self&>(*this);
        copy.AddHeaders(std::move(headers));
        return copy;
    }
};

class StatusServiceClient final : public RemoteClient<StatusServiceClient>,
                                  public Shared::Communication::Status::IStatusService {
public:
    using RemoteClient::RemoteClient;
    Runtime::Task<Shared::Communication::Status::Models::GetServerStatusResponse> GetServerStatus() override;
};

class AuthorizationServiceClient final : public RemoteClient<AuthorizationServiceClient>,
                                         public Shared::Communication::Identity::IAuthorizationService {
public:
    using RemoteClient::RemoteClient;
    Runtime::Task<Shared::Communication::Identity::Models::AuthorizeResponse>
    Authorize(Shared::Communication::Identity::Models::AuthorizeRequest request) override;
};

class ProfileServiceClient final : public RemoteClient<ProfileServiceClient>,
                                   public Shared::Communication::Identity::IProfileService {
public:
    using RemoteClient::RemoteClient;
    Runtime::Task<Shared::Communication::Identity::Models::CreateProfileResponse>
    CreateProfile(Shared::Communication::Identity::Models::CreateProfileRequest request) override;
};

class PlayerSaveServiceClient final : public RemoteClient<PlayerSaveServiceClient>,
                                      public Shared::Communication::DataStorage::IPlayerSaveService {
public:
    using RemoteClient::RemoteClient;
    Runtime::Task<Shared::Communication::DataStorage::Models::GetPlayerSaveResponse> GetPlayerSave() override;
    Runtime::Task<Shared::Communication::DataStorage::Models::SetPlayerSaveResponse>
    SetPlayerSave(Shared::Communication::DataStorage::Models::SetPlayerSaveRequest playerData) override;
};

class DevelopmentServiceClient final : public RemoteClient<DevelopmentServiceClient>,
                                       public Shared::Communication::Development::IDevelopmentService {
public:
    using RemoteClient::RemoteClient;
    Runtime::Task<Shared::Communication::Development::Models::DeletePlayerResponse>
    DeletePlayer(Shared::Communication::Development::Models::DeletePlayerRequest request) override;
};

class ConfigServiceClient final : public RemoteClient<ConfigServiceClient>,
                                  public Shared::Communication::Config::IConfigService {
public:
    using RemoteClient::RemoteClient;
    Runtime::Task<Shared::Communication::Config::Models::GetDynamicConfigResponse>
    GetDynamicConfig(Shared::Communication::Config::Models::GetDynamicConfigRequest request) override;
};

/// The client class of each service interface.
template <class Interface>
struct ClientOf;
template <>
struct ClientOf<Shared::Communication::Status::IStatusService> {
    using Type = StatusServiceClient;
};
template <>
struct ClientOf<Shared::Communication::Identity::IAuthorizationService> {
    using Type = AuthorizationServiceClient;
};
template <>
struct ClientOf<Shared::Communication::Identity::IProfileService> {
    using Type = ProfileServiceClient;
};
template <>
struct ClientOf<Shared::Communication::DataStorage::IPlayerSaveService> {
    using Type = PlayerSaveServiceClient;
};
template <>
struct ClientOf<Shared::Communication::Development::IDevelopmentService> {
    using Type = DevelopmentServiceClient;
};
template <>
struct ClientOf<Shared::Communication::Config::IConfigService> {
    using Type = ConfigServiceClient;
};

/// A new client of the interface on the channel.
template <class Interface>
typename ClientOf<Interface>::Type
CreateClient(std::shared_ptr<IRemoteChannel> channel, ClientFilters filters = {},
             const mox::serialization::SerializerOptions& options = RemoteCallOptions()) {
    return typename ClientOf<Interface>::Type(std::move(channel), options, std::move(filters));
}

} // namespace Game::Services::Connection

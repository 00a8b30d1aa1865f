/*
 * Turns each service method into one encoded request, sends it through the client's filters to the
 * channel and gives back the decoded answer. A service method passes its encoded argument, or a
 * nil body, to Call, which hands the bytes to Send. Send packs path, headers and bytes into one
 * CallContext and starts RunChain at filter 0. The reply then returns through the same filters
 * from the innermost outwards, and ReadReply decodes it.
 */
#include "online/remote/Clients.h"

namespace Game::Services::Connection {

namespace Status = Shared::Communication::Status;
namespace Identity = Shared::Communication::Identity;
namespace DataStorage = Shared::Communication::DataStorage;
namespace Development = Shared::Communication::Development;
namespace Config = Shared::Communication::Config;

namespace {

// Filter `index` wraps the rest of the chain; past the last filter the channel sends the call.
Runtime::Task<Reply> RunChain(ClientFilters filters, std::size_t index,
                              std::shared_ptr<IRemoteChannel> channel, std::shared_ptr<CallContext> context) {
    // With two filters, indexes 0 and 1 run them and index 2 reaches the channel; with an empty
    // list index 0 already does.
    if (index == filters.size()) co_return co_await channel->UnaryCall(std::move(context));
    auto filter = filters[index];
    // The step holds its own copies of the list and the channel, so a filter may run it more than
    // once, and each run goes through the filters from index + 1 again.
    CallStep next = [filters, index, channel](std::shared_ptr<CallContext> call) {
        return RunChain(filters, index + 1, channel, std::move(call));
    };
    co_return co_await filter->SendAsync(std::move(context), std::move(next));
}

} // namespace

RemoteClientBase::RemoteClientBase(std::shared_ptr<IRemoteChannel> channel,
                                   const mox::serialization::SerializerOptions& options,
                                   ClientFilters filters)
    : _channel(std::move(channel)), _options(&options), _filters(std::move(filters)) {}

Runtime::Task<Reply> RemoteClientBase::Send(std::string_view path, std::vector<std::uint8_t> request) const {
    // The context gets its own copies of path and headers, so headers added to the client later do
    // not reach a call already started.
    auto context =
        std::make_shared<CallContext>(CallContext{std::string(path), _headers, std::move(request)});
    return RunChain(_filters, 0, _channel, std::move(context));
}

// Appends without comparing names: a header given twice is held twice, in the order given.
void RemoteClientBase::AddHeaders(HeaderList headers) {
    for (auto& header : headers)
        _headers.push_back(std::move(header));
}

Runtime::Task<Status::Models::GetServerStatusResponse> StatusServiceClient::GetServerStatus() {
    return Call<Status::Models::GetServerStatusResponse>(GetServerStatusPath, NoRequest());
}

Runtime::Task<Identity::Models::AuthorizeResponse>
AuthorizationServiceClient::Authorize(Identity::Models::AuthorizeRequest request) {
    // The request is encoded before the task is made, so the waiting call holds only bytes and not
    // the parameter.
    return Call<Identity::Models::AuthorizeResponse>(AuthorizePath, Encode(request));
}

Runtime::Task<Identity::Models::CreateProfileResponse>
ProfileServiceClient::CreateProfile(Identity::Models::CreateProfileRequest request) {
    return Call<Identity::Models::CreateProfileResponse>(CreateProfilePath, Encode(request));
}

Runtime::Task<DataStorage::Models::GetPlayerSaveResponse> PlayerSaveServiceClient::GetPlayerSave() {
    return Call<DataStorage::Models::GetPlayerSaveResponse>(GetPlayerSavePath, NoRequest());
}

Runtime::Task<DataStorage::Models::SetPlayerSaveResponse>
PlayerSaveServiceClient::SetPlayerSave(DataStorage::Models::SetPlayerSaveRequest playerData) {
    return Call<DataStorage::Models::SetPlayerSaveResponse>(SetPlayerSavePath, Encode(playerData));
}

Runtime::Task<Development::Models::DeletePlayerResponse>
DevelopmentServiceClient::DeletePlayer(Development::Models::DeletePlayerRequest request) {
    return Call<Development::Models::DeletePlayerResponse>(DeletePlayerPath, Encode(request));
}

Runtime::Task<Config::Models::GetDynamicConfigResponse>
ConfigServiceClient::GetDynamicConfig(Config::Models::GetDynamicConfigRequest request) {
    return Call<Config::Models::GetDynamicConfigResponse>(GetDynamicConfigPath, Encode(request));
}

} // namespace Game::Services::Connection

/*
 * Keeps the results of the start-up in one function-local static with a mutex. Initialize fills it
 * and the static getters hand the parts out. ChannelProvider is the read-only half: it turns its
 * list of named options into the connection settings for one endpoint.
 */
#include "app/Startup.h"

#include <mutex>

#include "config/ConfigResolvers.h"
#include "online/remote/MessageFormat.h"
#include "playerdata/SaveFormat.h"
#include "serialization/Resolvers.h"

namespace Game::App {

namespace {

namespace serialization = mox::serialization;

struct StartupState {
    std::mutex Mutex;
    bool SerializerRegistered = false;
    int FrameRate = 0;
    serialization::SerializerOptions Options;
    std::shared_ptr<const ChannelProvider> Channels;
};

StartupState& State() {
    static StartupState state;
    return state;
}

const serialization::IFormatterResolver& GameResolverChain() {
    // Static, because the serializer options keep a pointer to the chain: its address has to stay
    // valid after this function returns.
    static const serialization::CompositeResolver chain{
        &Game::Config::ConfigTableResolver::Instance(),
        &Game::Config::GeneratedResolver::Instance(),
        &::Shared::Entities::PlayerData::PlayerDataResolver::Instance(),
        &serialization::StandardResolver::Instance(),
        &Game::Services::Connection::RemoteCallResolver::Instance(),
    };
    return chain;
}

} // namespace

// Searches in list order, so the first entry wins if a name was given twice.
int ChannelProvider::Value(std::string_view name, int fallback) const {
    for (const auto& [key, value] : _options)
        if (key == name) return value;
    return fallback;
}

Game::Services::Connection::ConnectionSettings ChannelProvider::SettingsFor(std::string endpoint) const {
    Game::Services::Connection::ConnectionSettings settings;
    settings.Endpoint = std::move(endpoint);
    // The settings' own default goes in as the fallback, so an option that is not listed leaves
    // its field as it was.
    settings.KeepAliveTimeMs = Value(Startup::KeepAliveTime, settings.KeepAliveTimeMs);
    settings.KeepAliveTimeoutMs = Value(Startup::KeepAliveTimeout, settings.KeepAliveTimeoutMs);
    return settings;
}

void Startup::Initialize() {
    StartupState& state = State();
    const std::scoped_lock lock(state.Mutex);
    if (!state.SerializerRegistered) {
        state.FrameRate = TargetFrameRate;
        state.Options = serialization::SerializerOptions{.Resolver = &GameResolverChain()};
        state.SerializerRegistered = true;
    }
    // Replaced as a whole, never edited in place: a caller that still holds the pointer from an
    // earlier Channels call keeps its provider alive and unchanged.
    state.Channels = std::make_shared<const ChannelProvider>(std::vector<ChannelProvider::Option>{
        {std::string(KeepAliveTime), 5000}, {std::string(KeepAliveTimeout), 5000}});
}

bool Startup::SerializerRegistered() noexcept {
    StartupState& state = State();
    const std::scoped_lock lock(state.Mutex);
    return state.SerializerRegistered;
}

const serialization::SerializerOptions& Startup::SerializerOptions() noexcept {
    // Written once, under the lock, before anything reads it.
    return State().Options;
}

int Startup::FrameRate() noexcept {
    StartupState& state = State();
    const std::scoped_lock lock(state.Mutex);
    return state.FrameRate;
}

std::shared_ptr<const ChannelProvider> Startup::Channels() {
    StartupState& state = State();
    const std::scoped_lock lock(state.Mutex);
    return state.Channels;
}

} // namespace Game::App

#pragma once
/// The project-wide scope: it lives for the whole process and survives the replacement of the
/// loading scene by the main scene. It registers the project-wide message brokers, the relay of
/// the application's pause and the project-wide services, in the order that decides their
/// initialise steps: the configuration first, so that every later step can read it.
///
/// What the process provides from outside (the clocks, the loader, the keyring, the device's
/// id, the outside SDKs) is handed in as GameScopeParts and registered before the list.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetLoader.h"
#include "online/remote/ConnectionService.h"
#include "online/save/PlayerDataService.h"
#include "online/telemetry/Telemetry.h"
#include "platform/analytics/AnalyticsSdk.h"
#include "platform/analytics/AttributionSdk.h"
#include "platform/device/DeviceId.h"
#include "platform/net/HttpPoster.h"
#include "platform/secrets/SecretStore.h"
#include "runtime/Clock.h"
#include "runtime/Container.h"
#include "runtime/Random.h"
#include "services/analytics/AdjustService.h"
#include "services/config/GameConfigService.h"
#include "ui/framework/atlas/SpriteAtlasRegistry.h"
#include "ui/framework/localization/Localization.h"
#include "ui/framework/widgets/IUiSounds.h"

namespace Game::App {

/// The configuration image and other packaged resources, read from the built content.
class ContentResources final : public Game::Services::IGameResources {
public:
    explicit ContentResources(const Engine::Assets& assets) : _assets(assets) {}
    std::vector<std::uint8_t> LoadBytes(std::string_view path) override;

private:
    const Engine::Assets& _assets;
};

/// Buttons outside the main scene are silent: the sounds' service belongs to the main scene.
class SilentSounds final : public Game::UI::IUiSounds {
public:
    void PlaySound(std::string_view /*type*/, float /*delaySeconds*/) override {}
};

/// What the process hands the project-wide scope. Everything here outlives the scope.
struct GameScopeParts {
    Runtime::IClock& DeviceClock;
    Runtime::IRandom& Random;
    Engine::AssetLoader& Loader;
    Engine::World& World;
    Game::Services::IGameResources& Resources;
    Game::UI::Localization& Localization;
    mox::platform::secrets::ISecretStore& Secrets;
    mox::platform::device::IDeviceId& DeviceId;
    mox::platform::analytics::IAttributionSdk& Attribution;
    mox::platform::analytics::IAnalyticsSdk& Analytics;
    /// The game server, "https://..." or "http://127.0.0.1:port".
    std::string ServerUrl;
    /// The base of "/proc/", "/proc/support_submit" and "/privacy".
    std::string WebUrl;
    std::filesystem::path DataFolder;
    std::string Version = "1.0";
};

/// Fills `builder` with the project-wide registrations.
void ConfigureGameLifetimeScope(Runtime::ContainerBuilder& builder, GameScopeParts& parts);

/// The built project-wide scope; its initialise steps have run. Throws what the remote-call
/// layer throws for a server address it refuses.
std::shared_ptr<Runtime::LifetimeScope> BuildGameLifetimeScope(Runtime::FrameLoop& loop,
                                                               GameScopeParts& parts);

} // namespace Game::App

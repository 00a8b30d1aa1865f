#pragma once
/// The running game: the engine host on the application's frame loop, the component registry,
/// the template library and the asset loader, the stand-in server when no server is given, the
/// project-wide scope with the loading scene, and the main scene's scope once the main scene
/// loads. It implements the loading sequence's steps that need the whole application.
///
/// Closing is a trip to the background: the save is written to the device (the server gets a
/// short while), then the scopes end and the loop shuts down.
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "app/LoadingSequence.h"
#include "app/MainSceneLoader.h"
#include "engine/app/EngineHost.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ContainerInjector.h"
#include "engine/assets/Templates.h"
#include "platform/analytics/AnalyticsSdk.h"
#include "platform/analytics/AttributionSdk.h"
#include "platform/device/DeviceId.h"
#include "platform/files/Files.h"
#include "platform/secrets/SecretStore.h"
#include "playerdata/PlayerDataStore.h"
#include "runtime/Clock.h"
#include "runtime/Container.h"
#include "runtime/FrameLoop.h"
#include "runtime/PendingOperations.h"
#include "runtime/Random.h"
#include "ui/framework/localization/AssetTextResources.h"
#include "ui/framework/localization/Localization.h"

namespace mox::server {
class GameServer;
}
namespace Game::UI::Windows {
class UiRoot;
}

namespace Game::App {

/// $XDG_DATA_HOME/varnox, or ~/.local/share/varnox.
std::filesystem::path DefaultDataFolder();

/// Takes the data folder for this process; when another process holds it (or it cannot be used)
/// says so on the standard error and answers a failure status, else 0.
int LockDataFolder(const std::filesystem::path& folder, std::string_view program,
                   std::optional<mox::platform::DataFolderLock>& lock);

class ContentResources;
class MainSceneInjector;

struct GameOptions {
    std::filesystem::path DataFolder;
    Engine::HostOptions Host;
    /// Empty: the stand-in server, started in this process with its data in the data folder.
    std::string ServerUrl;
    /// Empty: the stand-in's web endpoints (or the server's host when a server is given).
    std::string WebUrl;
    /// The device clock, which the stand-in server reads too.
    Runtime::IClock* DeviceClock = nullptr;
    Runtime::IRandom* Random = nullptr;
    /// Where the file and network work is counted; the application's own when null.
    Runtime::PendingOperations* Pending = nullptr;
    /// Keeps the developer panel's toggle shown. Only the play driver sets it (`--debug-panel`);
    /// the game's own command line has no such option.
    bool DebugPanel = false;
};

/// A start that cannot go on (the configuration or a scene is missing or damaged). The text is
/// for the player; the save has not been touched.
class StartFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GameApplication final : public ILoadingSteps, public ILoadingOutcome {
public:
    static constexpr std::string_view LoadingScenePath = "Scenes/Loading";
    static constexpr std::string_view MainScenePath = "Scenes/MainScene";
    /// Written to the log once the main scene is on screen.
    static constexpr std::string_view MainSceneLoadedLine = "The main scene has loaded.";
    /// Written to the log once the first picture of the main scene has been presented in the
    /// window (never by a host that does not draw, such as the play driver's).
    static constexpr std::string_view HomeScreenShownLine = "The home screen is shown.";

    /// Starts everything up to the loading scene, whose sequence then runs in the frames. Throws
    /// StartFailed when the configuration or the loading scene cannot be used.
    explicit GameApplication(GameOptions options);
    ~GameApplication() override;
    GameApplication(const GameApplication&) = delete;
    GameApplication& operator=(const GameApplication&) = delete;

    /// Frames in real time until the window closes, then Close(). Answers the exit status.
    int Run();
    /// What closing the window does; `runFrame` runs one frame (real time when empty). Idempotent.
    void Close(const std::function<void()>& runFrame = {});
    /// 0, or the failure status after Fatal.
    [[nodiscard]] int ExitCode() const noexcept { return _exitCode; }

    [[nodiscard]] Engine::EngineHost& Host() noexcept { return *_host; }
    [[nodiscard]] Runtime::FrameLoop& Loop() noexcept { return _loop; }
    [[nodiscard]] Runtime::LifetimeScope& ProjectScope() noexcept { return *_projectScope; }
    /// Null until the main scene has loaded.
    [[nodiscard]] Runtime::LifetimeScope* MainScope() const noexcept { return _mainScope.get(); }
    [[nodiscard]] Game::UI::Windows::UiRoot* Root() const noexcept;
    /// The live record; null before the start-up load has made one.
    [[nodiscard]] const Game::Services::PlayerData::PlayerDataRecord* Record() const;
    [[nodiscard]] bool MainSceneIsLoaded() const noexcept { return _mainSceneLoaded; }

    // ILoadingSteps
    void InitializeLocalization() override;
    Runtime::Task<> ProcessServerStatus() override;
    Runtime::AsyncSequence<std::shared_ptr<Game::Services::PlayerData::PlayerDataRecord>>
    LoadPlayerDataGameStart() override;
    Runtime::Task<> PreloadNaming() override;
    void PlayerIdentified(const std::string& playerId) override;
    Runtime::Task<> LoadMainScene(Runtime::IProgress<float>& progress) override;
    void PublishMainSceneLoaded() override;

    // ILoadingOutcome
    void Fatal(const std::string& message) override;

private:
    friend class MainSceneInjector;
    /// The built-in server, started on a thread of its own; UseServer takes it when it is up.
    [[nodiscard]] std::future<std::unique_ptr<mox::server::GameServer>> StartServer() const;
    void UseServer(std::unique_ptr<mox::server::GameServer> server);
    /// The loop's background threads: the atlas pages of the start-up load decode on them side by side.
    static int LoadingWorkers() noexcept;
    std::shared_ptr<Runtime::LifetimeScope> BuildMainScope(Engine::Scene& scene);
    void WaitForTheSave(const std::function<void()>& runFrame);

    GameOptions _options;
    std::optional<Runtime::SystemClock> _systemClock;
    std::optional<Runtime::Random> _random;
    std::optional<Runtime::PendingOperations> _ownPending;
    Runtime::PendingOperations* _pending = nullptr;
    // The loop outlives the host: the host's phase hooks are subscriptions on it.
    Runtime::FrameLoop _loop{LoadingWorkers()};
    std::unique_ptr<Engine::EngineHost> _host;
    Engine::ComponentRegistry _registry;
    std::unique_ptr<Engine::TemplateLibrary> _templates;
    std::unique_ptr<Engine::AssetLoader> _loader;
    // The main scene's documents and atlases, loading while the loading screen asks the server
    // and reads the save; taken by the main scene's step (and its failure with it).
    std::optional<Runtime::Task<>> _mainScenePrefetch;
    std::unique_ptr<mox::server::GameServer> _server;
    std::unique_ptr<ContentResources> _resources;
    std::unique_ptr<Game::UI::AssetTextResources> _texts;
    std::unique_ptr<Game::UI::Localization> _localization;
    std::unique_ptr<mox::platform::secrets::ISecretStore> _secrets;
    std::unique_ptr<mox::platform::device::FileDeviceId> _deviceId;
    mox::platform::analytics::LoggingAttributionSdk _attribution;
    mox::platform::analytics::LoggingAnalyticsSdk _analytics;
    std::shared_ptr<Runtime::LifetimeScope> _projectScope;
    std::unique_ptr<Engine::ContainerInjector> _projectInjector;
    std::unique_ptr<MainSceneInjector> _mainInjector;
    std::shared_ptr<Runtime::LifetimeScope> _mainScope;
    std::unique_ptr<Engine::ContainerInjector> _mainScopeInjector;
    Runtime::Subscription _pauseRelay;
    Runtime::Subscription _homeShownWatch;
    Engine::Scene* _loadingScene = nullptr;
    bool _mainSceneLoaded = false;
    bool _closed = false;
    bool _fatal = false;
    int _exitCode = 0;
};

} // namespace Game::App

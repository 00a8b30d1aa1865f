#include "app/GameApplication.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <future>
#include <iostream>
#include <malloc.h>
#include <random>
#include <thread>
#include <unordered_map>

#include "app/GameLifetimeScope.h"
#include "app/MainSceneScope.h"
#include "app/Startup.h"
#include "battle/presentation/WarfrayCamera.h"
#include "online/identity/IdentityService.h"
#include "online/save/PlayerDataService.h"
#include "online/shared/ApplicationFlow.h"
#include "online/status/GameStatusService.h"
#include "platform/device/DeviceFacts.h"
#include "runtime/Log.h"
#include "services/config/GameConfigService.h"
#include "ui/framework/widgets/FrameworkComponents.h"
#include "ui/screens/PresentationComponents.h"
#include "ui/screens/UiRoot.h"
#include "ui/screens/debug/DebugButton.h"
#include <server/GameServer.h> // the stand-in server, beside the layers

namespace Game::App {

namespace {

namespace Services = Game::Services;
using Services::Utility::ApplicationFlow;

/// All components of a scene, inactive ones included.
template <class T>
std::vector<T*> ComponentsOf(const Engine::Scene& scene) {
    std::vector<T*> found;
    for (std::size_t i = 0; i < scene.RootCount(); ++i)
        scene.Root(i).GetComponentsInChildren(found, true);
    return found;
}

std::chrono::system_clock::time_point SystemTimeOf(const Runtime::IClock& clock) {
    const std::int64_t ticks = clock.UtcNowTicks() - Runtime::UnixEpochTicks;
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::nanoseconds(ticks * 100)));
}

} // namespace

std::filesystem::path DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "varnox";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "varnox";
    return std::filesystem::current_path() / "varnox-data";
}

int LockDataFolder(const std::filesystem::path& folder, std::string_view program,
                   std::optional<mox::platform::DataFolderLock>& lock) {
    try {
        lock = mox::platform::DataFolderLock::TryAcquire(folder);
    } catch (const std::exception& error) {
        std::cerr << program << ": cannot use the data folder " << folder.string() << ": " << error.what()
                  << '\n';
        return 2;
    }
    if (lock) return 0;
    std::cerr << program << ": another Varnox is already running with the data folder " << folder.string()
              << "; close it first, or start this one with another --data-dir.\n";
    return 3;
}

/// Until the main scene's scope exists, components of the loading scene get the project-wide
/// scope. The first component of the main scene to wake has every object of that scene beside it
/// (none has woken yet): the main scene's scope is built from them then and injects every
/// component of the scene at once, those under inactive objects too, since the scene's windows
/// call into parts of each other that are not shown yet. Components made later are injected when
/// they wake, and nothing is injected twice.
class MainSceneInjector final : public Engine::IInjector {
public:
    explicit MainSceneInjector(GameApplication& application) : _application(application) {}

    void Inject(Engine::Component& component) override {
        if (!_application._mainScopeInjector) {
            Engine::Scene* scene = component.Owner().GetScene();
            if (!scene || scene->Name() != GameApplication::MainScenePath) {
                _application._projectInjector->Inject(component);
                return;
            }
            _application._mainScope = _application.BuildMainScope(*scene);
            _application._mainScopeInjector =
                std::make_unique<Engine::ContainerInjector>(_application._registry, *_application._mainScope);
            InjectScene(*scene, component);
        }
        if (const auto done = _injected.find(&component); done != _injected.end()) {
            // The same component, not a new one made where a destroyed one was.
            const bool same = done->second.Get() == &component;
            _injected.erase(done);
            if (same) return;
        }
        _application._mainScopeInjector->Inject(component);
    }

private:
    void InjectScene(const Engine::Scene& scene, const Engine::Component& waking) {
        for (Engine::Component* each : ComponentsOf<Engine::Component>(scene)) {
            if (each == &waking) continue;
            _application._mainScopeInjector->Inject(*each);
            _injected.emplace(each, Engine::Ref<Engine::Component>(each));
        }
    }

    GameApplication& _application;
    std::unordered_map<const Engine::Component*, Engine::Ref<Engine::Component>> _injected;
};

GameApplication::GameApplication(GameOptions options) : _options(std::move(options)) {
    Startup::Initialize();
    if (!_options.DeviceClock) _options.DeviceClock = &_systemClock.emplace();
    if (!_options.Random) _options.Random = &_random.emplace(std::random_device{}());
    _pending = _options.Pending;
    if (!_pending) {
        _pending = &_ownPending.emplace();
        Runtime::PendingOperations::Watch(_pending);
    }
    _options.Host.TargetFps = Startup::FrameRate();
    // The built-in server opens its storage and binds its ports while SDL and GL start.
    std::future<std::unique_ptr<mox::server::GameServer>> server;
    if (_options.ServerUrl.empty()) server = StartServer();
    _host = std::make_unique<Engine::EngineHost>(_options.Host);
    _host->AttachTo(_loop);
    // The start-up load waits for a frame at each step; no longer than a slow start takes, so
    // that a loading screen left waiting for a retry goes back to the usual pace.
    _host->RushFrames(std::chrono::seconds(15));

    Engine::ComponentRegistry::RegisterEngine(_registry);
    Game::UI::RegisterFrameworkComponents(_registry);
    Game::UI::RegisterPresentationComponents(_registry);
    MainSceneLoader::Register(_registry);
    _templates = std::make_unique<Engine::TemplateLibrary>(_host->GetAssets(), _registry, &_host->Audio());
    _loader = std::make_unique<Engine::AssetLoader>(_loop, _host->GetAssets(), *_templates, &_host->Audio());

    if (server.valid()) UseServer(server.get());
    if (_options.WebUrl.empty()) _options.WebUrl = _options.ServerUrl;

    _resources = std::make_unique<ContentResources>(_host->GetAssets());
    _texts = std::make_unique<Game::UI::AssetTextResources>(_host->GetAssets());
    _localization =
        std::make_unique<Game::UI::Localization>(*_texts, mox::platform::device::ReadDeviceFacts().Language);
    std::string whyNoKeyring;
    _secrets = mox::platform::secrets::OpenSecretStore(_options.DataFolder.string(), &whyNoKeyring);
    if (!whyNoKeyring.empty())
        Runtime::Log::Warning("No keyring (" + whyNoKeyring + "): the device signs in again at every start");
    _deviceId = std::make_unique<mox::platform::device::FileDeviceId>(_options.DataFolder);

    GameScopeParts parts{.DeviceClock = *_options.DeviceClock,
                         .Random = *_options.Random,
                         .Loader = *_loader,
                         .World = _host->GetWorld(),
                         .Resources = *_resources,
                         .Localization = *_localization,
                         .Secrets = *_secrets,
                         .DeviceId = *_deviceId,
                         .Attribution = _attribution,
                         .Analytics = _analytics,
                         .ServerUrl = _options.ServerUrl,
                         .WebUrl = _options.WebUrl,
                         .DataFolder = _options.DataFolder};
    Runtime::ContainerBuilder builder;
    builder.RegisterInstance(static_cast<ILoadingSteps&>(*this)).As<ILoadingSteps>();
    builder.RegisterInstance(static_cast<ILoadingOutcome&>(*this)).As<ILoadingOutcome>();
    builder.RegisterInstance(std::make_shared<Game::UI::Windows::Debug::DebugPanelSettings>(
        Game::UI::Windows::Debug::DebugPanelSettings{.ShowToggle = _options.DebugPanel}));
    ConfigureGameLifetimeScope(builder, parts);
    _projectScope = std::move(builder).Build(_loop);

    // The configuration is read by the first initialise step; without it nothing can run.
    if (!_projectScope->Resolve<Services::GameConfigService>().IsLoaded())
        throw StartFailed("The game's configuration (" +
                          std::string(Services::GameConfigService::ConfigResource) +
                          ") is missing or damaged; reinstall the game. Your progress is untouched.");

    _pauseRelay = _host->PauseChanged.Subscribe([this](bool paused) {
        if (!_fatal) _projectScope->Resolve<ApplicationFlow>().OnApplicationPause(paused);
    });
    _projectInjector = std::make_unique<Engine::ContainerInjector>(_registry, *_projectScope);
    _mainInjector = std::make_unique<MainSceneInjector>(*this);
    _host->GetWorld().SetInjector(_mainInjector.get());
    try {
        _loadingScene = &_templates->LoadScene(LoadingScenePath, _host->GetWorld());
    } catch (const std::exception& failure) {
        throw StartFailed("The loading screen (" + std::string(LoadingScenePath) +
                          ") is missing or damaged; reinstall the game. Your progress is untouched. (" +
                          failure.what() + ")");
    }
    _mainScenePrefetch.emplace(_loader->PrefetchAsync(std::string(MainScenePath)));
}

GameApplication::~GameApplication() {
    _mainScenePrefetch.reset();
    _host->GetWorld().SetInjector(nullptr);
    // Fire-and-forget work (a save on its way to a server that does not answer, say) goes before
    // the services it runs on: its frame, destroyed after them, would touch their freed members.
    Runtime::TaskGroup::Default().DestroyAll();
    if (_mainScope) _mainScope->Dispose();
    if (_projectScope) _projectScope->Dispose();
    _loop.Shutdown();
    _mainScope.reset();
    _projectScope.reset();
    if (_server) _server->Stop();
    if (_ownPending) Runtime::PendingOperations::Watch(nullptr);
}

int GameApplication::LoadingWorkers() noexcept {
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 2, 4);
}

std::future<std::unique_ptr<mox::server::GameServer>> GameApplication::StartServer() const {
    const Runtime::IClock& clock = *_options.DeviceClock;
    mox::server::ServerOptions options{.DataFile = (_options.DataFolder / "server.sqlite").string(),
                                       .Clock = [&clock] { return SystemTimeOf(clock); }};
    return std::async(std::launch::async, [options = std::move(options)]() mutable {
        return mox::server::GameServer::Start(std::move(options));
    });
}

void GameApplication::UseServer(std::unique_ptr<mox::server::GameServer> server) {
    _server = std::move(server);
    _options.ServerUrl = "http://127.0.0.1:" + std::to_string(_server->GrpcPort());
    if (_options.WebUrl.empty()) _options.WebUrl = "http://127.0.0.1:" + std::to_string(_server->HttpPort());
}

Game::UI::Windows::UiRoot* GameApplication::Root() const noexcept {
    return _mainScope ? _mainScope->TryResolve<Game::UI::Windows::UiRoot>() : nullptr;
}

const Services::PlayerData::PlayerDataRecord* GameApplication::Record() const {
    return _projectScope->Resolve<Services::PlayerData::PlayerDataStore>().PlayerData().get();
}

int GameApplication::Run() {
    _host->Run();
    Close();
    return _exitCode;
}

void GameApplication::Close(const std::function<void()>& runFrame) {
    if (_closed) return;
    _closed = true;
    if (!_fatal) {
        _projectScope->Resolve<ApplicationFlow>().OnApplicationPause(true);
        WaitForTheSave(runFrame);
    }
    _host->RequestQuit();
}

void GameApplication::WaitForTheSave(const std::function<void()>& runFrame) {
    using Clock = std::chrono::steady_clock;
    auto& service = _projectScope->Resolve<Services::PlayerData::PlayerDataService>();
    auto frame = [&] {
        if (runFrame) {
            runFrame();
            return;
        }
        _host->RunFrame(0.01F, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    // The file, however long it takes (a stuck disk is let go after the file hold); the server
    // only briefly.
    const auto started = Clock::now();
    frame();
    while (service.IsWriting() && Clock::now() - started < Runtime::PendingOperations::FileHold)
        frame();
    while (_pending->InFlight(Runtime::PendingOperations::Kind::Network) > 0 &&
           Clock::now() - started < Runtime::PendingOperations::NetworkHold)
        frame();
    if (service.IsWriting())
        Runtime::Log::Error("The save file was still being written when the game closed");
}

void GameApplication::InitializeLocalization() {
    _localization->Initialize(Game::UI::ILocalization::LocalizationType::Spinner);
}

Runtime::Task<> GameApplication::ProcessServerStatus() {
    co_await _projectScope->Resolve<Services::Connection::GameStatusService>().ProcessServerStatus();
}

Runtime::AsyncSequence<std::shared_ptr<Services::PlayerData::PlayerDataRecord>>
GameApplication::LoadPlayerDataGameStart() {
    return _projectScope->Resolve<Services::PlayerData::PlayerDataService>().LoadPlayerDataGameStart();
}

Runtime::Task<> GameApplication::PreloadNaming() {
    // Sprites are found by their atlas's name and their own: there is no naming to fetch first.
    co_return;
}

void GameApplication::PlayerIdentified(const std::string& playerId) {
    // The desktop has no ad network; the analytics stand-in hears the start.
    Runtime::Log::Message("Player " + playerId + " started the game");
}

Runtime::Task<> GameApplication::LoadMainScene(Runtime::IProgress<float>& progress) {
    progress.Report(0);
    std::exception_ptr failure;
    try {
        if (_mainScenePrefetch) {
            Runtime::Task<> ahead = std::move(*_mainScenePrefetch);
            _mainScenePrefetch.reset();
            co_await std::move(ahead);
        }
        (void)co_await _loader->LoadSceneAsync(std::string(MainScenePath), &_host->GetWorld());
        if (!_mainScope)
            throw Engine::ContentError(std::string(MainScenePath) + " holds no component to wake");
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The half-built scene is gone; so must be the scope over its objects.
        _mainScopeInjector.reset();
        if (_mainScope) _mainScope->Dispose();
        _mainScope.reset();
        std::rethrow_exception(failure);
    }
    progress.Report(1);
}

std::shared_ptr<Runtime::LifetimeScope> GameApplication::BuildMainScope(Engine::Scene& scene) {
    const auto roots = ComponentsOf<Game::UI::Windows::UiRoot>(scene);
    if (roots.size() != 1)
        throw Engine::ContentError(std::string(MainScenePath) + " must hold one UiRoot, not " +
                                   std::to_string(roots.size()));
    const auto cameras = ComponentsOf<Game::Battle::WarfrayCamera>(scene);
    return BuildMainSceneScope(
        *_projectScope, {.Root = *roots.front(), .Camera = cameras.empty() ? nullptr : cameras.front()});
}

void GameApplication::PublishMainSceneLoaded() {
    _projectScope->Resolve<Runtime::IPublisher<MainSceneLoader::MainSceneLoaded>>().Publish({});
    _mainSceneLoaded = true;
    if (_loadingScene) _host->GetWorld().UnloadScene(*_loadingScene);
    _loadingScene = nullptr;
    // Only the loading screen is drawn from this atlas: it is not held for the rest of the game.
    _host->GetAssets().ReleaseAtlas("loading");
    Runtime::Log::Message(std::string(MainSceneLoadedLine));
    _host->StopRushing();
    // The start-up time is read up to the first frame in the window that shows the main scene.
    const std::uint64_t drawnBefore = _host->DrawnFrames();
    _homeShownWatch = _loop.Add(Runtime::Phase::EndOfFrame, [this, drawnBefore, told = false]() mutable {
        if (told || _host->DrawnFrames() == drawnBefore) return;
        told = true;
        Runtime::Log::Message(std::string(HomeScreenShownLine));
        // The load's decoded pictures and parsed documents are gone by now, but the allocator
        // keeps the freed pages (many of them in the loading workers' arenas): give them back.
        malloc_trim(0);
    });
}

void GameApplication::Fatal(const std::string& message) {
    _fatal = true;
    _exitCode = 2;
    Runtime::Log::Error(message);
    // Nothing runs on: in particular no autosave touches the record loaded so far.
    _loop.Shutdown();
    _host->RequestQuit();
}

} // namespace Game::App

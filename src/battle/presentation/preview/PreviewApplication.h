#pragma once
/// The developer preview as a program of its own: the engine host on a frame loop, the template
/// reader with the interface's and the battle's components, the unit visual cache, and the
/// preview scene under its own container. No game runs beside it: no save, no server, no player.
/// The game's development builds and the play driver start it with `--preview`.
#include <memory>
#include <optional>
#include <string_view>

#include "battle/presentation/WarfrayAddressableHolder.h"
#include "battle/presentation/preview/WarfrayPreview.h"
#include "engine/app/EngineHost.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ContainerInjector.h"
#include "engine/assets/Templates.h"
#include "runtime/Container.h"
#include "runtime/FrameLoop.h"
#include "runtime/Random.h"
#include "services/config/GameConfigService.h"
#include "ui/framework/widgets/IUiSounds.h"

namespace Game::Battle::Preview {

struct PreviewOptions {
    Engine::HostOptions Host;
    /// The troops' heights in their band; the application's own when null.
    Runtime::IRandom* Random = nullptr;
};

class PreviewApplication {
public:
    /// The preview's template: its camera, its stage and its HUD.
    static constexpr std::string_view TemplatePath = "Prefabs/Preview/Preview";

    /// Loads the preview scene; throws what its template's reading throws.
    explicit PreviewApplication(PreviewOptions options);
    ~PreviewApplication();
    PreviewApplication(const PreviewApplication&) = delete;
    PreviewApplication& operator=(const PreviewApplication&) = delete;

    /// Frames in real time until the window closes. Answers the exit status.
    int Run();
    void Close();

    [[nodiscard]] Engine::EngineHost& Host() noexcept { return *_host; }
    [[nodiscard]] Runtime::FrameLoop& Loop() noexcept { return _loop; }
    [[nodiscard]] WarfrayPreview* Preview() const noexcept { return _preview.Get(); }

private:
    /// The configuration image, read from the built content.
    class Resources final : public Game::Services::IGameResources {
    public:
        explicit Resources(const Engine::Assets& assets) : _assets(assets) {}
        std::vector<std::uint8_t> LoadBytes(std::string_view path) override;

    private:
        const Engine::Assets& _assets;
    };
    /// The preview's buttons make no sound: the game's sounds belong to its main scene.
    class Silent final : public Game::UI::IUiSounds {
    public:
        void PlaySound(std::string_view /*type*/, float /*delaySeconds*/) override {}
    };

    class SceneInjector final : public Engine::IInjector {
    public:
        explicit SceneInjector(PreviewApplication& application) : _application(application) {}
        void Inject(Engine::Component& component) override;

    private:
        PreviewApplication& _application;
    };
    /// What the scene's container holds besides its camera.
    Runtime::ContainerBuilder Services();

    PreviewOptions _options;
    std::optional<Runtime::Random> _random;
    // The loop outlives the host: the host's phase hooks are subscriptions on it.
    Runtime::FrameLoop _loop;
    std::unique_ptr<Engine::EngineHost> _host;
    Engine::ComponentRegistry _registry;
    std::unique_ptr<Engine::TemplateLibrary> _templates;
    std::unique_ptr<Engine::AssetLoader> _loader;
    std::unique_ptr<WarfrayAddressableHolder> _visuals;
    std::unique_ptr<Resources> _resources;
    Silent _sounds;
    std::shared_ptr<Runtime::LifetimeScope> _scope;
    std::unique_ptr<Engine::ContainerInjector> _injector;
    SceneInjector _sceneInjector{*this};
    Engine::Ref<WarfrayPreview> _preview;
    bool _closed = false;
};

} // namespace Game::Battle::Preview

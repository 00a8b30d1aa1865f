/*
 * Brings up the services the preview scene needs, instantiates its template and runs the host
 * until it quits. The constructor works in dependency order: host on the loop, component types,
 * loaders, then the scene. Control passes sideways during the template's instantiation, because
 * waking components call SceneInjector, which builds the scope on the first call and fills each
 * component from it. The destructor takes the same pieces down while the loop still exists.
 */
#include "battle/presentation/preview/PreviewApplication.h"

#include <random>

#include "battle/presentation/BattleComponents.h"
#include "battle/presentation/preview/PreviewComponents.h"
#include "battle/presentation/preview/UnitPreviewScope.h"
#include "engine/scene/SceneObject.h"
#include "ui/framework/widgets/FrameworkComponents.h"
#include "ui/screens/PresentationComponents.h"

namespace Game::Battle::Preview {

std::vector<std::uint8_t> PreviewApplication::Resources::LoadBytes(std::string_view path) {
    const std::string text = _assets.ReadText(path);
    return {text.begin(), text.end()};
}

PreviewApplication::PreviewApplication(PreviewOptions options) : _options(std::move(options)) {
    // A caller's random source is only pointed to and must outlive this object; otherwise the
    // optional member owns one, seeded afresh on each start.
    if (!_options.Random) _options.Random = &_random.emplace(std::random_device{}());
    _host = std::make_unique<Engine::EngineHost>(_options.Host);
    _host->AttachTo(_loop);

    Engine::ComponentRegistry::RegisterEngine(_registry);
    Game::UI::RegisterFrameworkComponents(_registry);
    Game::UI::RegisterPresentationComponents(_registry);
    RegisterPreviewComponents(_registry);
    _templates = std::make_unique<Engine::TemplateLibrary>(_host->GetAssets(), _registry, &_host->Audio());
    _loader = std::make_unique<Engine::AssetLoader>(_loop, _host->GetAssets(), *_templates, &_host->Audio());
    _visuals = std::make_unique<WarfrayAddressableHolder>(_loop, *_loader, _host->GetWorld());
    _resources = std::make_unique<Resources>(_host->GetAssets());

    // Set before the template is instantiated, since its components are injected as they wake.
    _host->GetWorld().SetInjector(&_sceneInjector);
    Engine::Scene& scene = _host->GetWorld().CreateScene("Preview");
    Engine::SceneObject& root = _templates->Instantiate(TemplatePath, scene);
    _preview = root.GetComponentInChildren<WarfrayPreview>(true);
    // The scope is made by the first injection, so a null one here means that no component was
    // injected.
    if (!_scope) throw Engine::ContentError(std::string(TemplatePath) + " holds no component to wake");
}

void PreviewApplication::SceneInjector::Inject(Engine::Component& component) {
    // The template is whole, its references set, before its first component wakes: the scope
    // is made from its UnitPreviewScope then, and fills every component from the first on.
    if (!_application._injector) {
        Engine::SceneObject* root = &component.Owner();
        while (root->Parent())
            root = root->Parent();
        const auto* scope = root->GetComponentInChildren<UnitPreviewScope>(true);
        if (!scope) throw Engine::ContentError(std::string(TemplatePath) + " holds no UnitPreviewScope");
        // Services() binds references to members, all of them created by the constructor before it
        // instantiates the template.
        _application._scope = scope->Build(_application.Services(), _application._loop);
        _application._injector =
            std::make_unique<Engine::ContainerInjector>(_application._registry, *_application._scope);
    }
    _application._injector->Inject(component);
}

Runtime::ContainerBuilder PreviewApplication::Services() {
    Runtime::ContainerBuilder builder;
    builder.RegisterInstance(*_loader);
    builder.RegisterInstance(_host->GetWorld());
    builder.RegisterInstance(*_visuals);
    builder.RegisterInstance(*_options.Random).As<Runtime::IRandom>();
    builder.RegisterInstance(*_resources).As<Game::Services::IGameResources>();
    builder.RegisterInstance(_sounds).As<Game::UI::IUiSounds>();
    return builder;
}

PreviewApplication::~PreviewApplication() {
    // The world belongs to the host, which is destroyed after the injector member, so the pointer
    // is withdrawn first.
    _host->GetWorld().SetInjector(nullptr);
    if (_scope) _scope->Dispose();
    _loop.Shutdown();
    _scope.reset();
}

int PreviewApplication::Run() {
    _host->Run();
    // Marks the application closed when the host stopped by itself, so that a later Close() does
    // nothing.
    Close();
    return 0;
}

void PreviewApplication::Close() {
    if (_closed) return;
    _closed = true;
    _host->RequestQuit();
}

} // namespace Game::Battle::Preview

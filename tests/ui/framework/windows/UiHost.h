#pragma once
/// The framework's tests on the engine's offscreen host, on the application's frame loop with a
/// virtual clock: a container for injection, the template reader with the framework's components,
/// the loader, and the game's localizer reading the built texts (see `Texts`) for an English device.
/// Frames are 10 ms unless a test says otherwise.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/EngineFixture.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/ContainerInjector.h"
#include "runtime/Container.h"
#include "runtime/Log.h"
#include "ui/framework/localization/AssetTextResources.h"
#include "ui/framework/localization/Localization.h"
#include "ui/framework/widgets/FrameworkComponents.h"
#include "ui/framework/widgets/IUiSounds.h"

namespace Game::UI::Testing {

/// Records the sounds the buttons ask for.
class RecordingSounds final : public IUiSounds {
public:
    void PlaySound(std::string_view type, float) override { Played.emplace_back(type); }
    std::vector<std::string> Played;
};

class UiHostTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Build();
    }
    /// Everything above the host, on the host that is open now.
    void Build() {
        Runtime::UnobservedFailures::Clear();
        loop = std::make_unique<Runtime::FrameLoop>(1);
        host->AttachTo(*loop);
        Engine::ComponentRegistry::RegisterEngine(registry);
        RegisterFrameworkComponents(registry);
        templates = std::make_unique<Engine::TemplateLibrary>(host->GetAssets(), registry);
        loader = std::make_unique<Engine::AssetLoader>(*loop, host->GetAssets(), *templates);
        Runtime::ContainerBuilder builder;
        builder.RegisterInstance(*loader);
        builder.RegisterInstance(sounds).As<IUiSounds>();
        texts = Texts();
        localization = std::make_unique<Localization>(*texts, "English");
        localization->Initialize(ILocalization::LocalizationType::Spinner);
        builder.RegisterInstance(*localization).As<ILocalization>();
        Register(builder);
        scope = std::move(builder).Build(*loop);
        injector = std::make_unique<Engine::ContainerInjector>(registry, *scope);
        world().SetInjector(injector.get());
    }
    void TearDown() override {
        loop->Shutdown();
        world().SetInjector(nullptr);
        scope.reset();
        Runtime::UnobservedFailures::Clear();
    }
    /// Where the localizer reads its language map and texts.
    virtual std::unique_ptr<ITextResources> Texts() {
        return std::make_unique<AssetTextResources>(host->GetAssets());
    }
    /// More services for the container.
    virtual void Register(Runtime::ContainerBuilder&) {}

    /// Frames of `frameSeconds` until `done` holds; files are read on a background thread, so this
    /// may spin a little (for up to half a minute of real time, for a machine that is busy).
    bool RunUntil(const std::function<bool()>& done, float frameSeconds = 0.01f) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            host->RunFrame(frameSeconds, false);
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        return done();
    }
    template <class T>
    void RunUntilDone(Runtime::Task<T>& task, float frameSeconds = 0.01f) {
        ASSERT_TRUE(RunUntil([&task] { return task.IsDone(); }, frameSeconds));
    }

    Runtime::LogCapture log;
    RecordingSounds sounds;
    std::unique_ptr<ITextResources> texts;
    std::unique_ptr<Localization> localization;
    std::unique_ptr<Runtime::FrameLoop> loop;
    Engine::ComponentRegistry registry;
    std::unique_ptr<Engine::TemplateLibrary> templates;
    std::unique_ptr<Engine::AssetLoader> loader;
    std::shared_ptr<Runtime::LifetimeScope> scope;
    std::unique_ptr<Engine::ContainerInjector> injector;
};

} // namespace Game::UI::Testing

/*
 * Checks that templates, sprites and injected components load through asynchronous tasks while the
 * host runs on a frame loop. A test starts a task, pumps frames until it ends, then reads the
 * result, which either hands over the value or throws the error that stopped the load. The fixture
 * ties loop, container, registry, injector, template library and loader together, with the later
 * ones built on the earlier ones. Failures are told apart by type: a vanished parent gives one
 * error, missing or malformed content another.
 */
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "EngineFixture.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/ContainerInjector.h"
#include "runtime/Container.h"

namespace Engine::Testing {
namespace {

/// A service the container provides, and a component that asks for it.
struct Wallet {
    int Coins = 250;
};

// Copies the wallet's coins as it wakes, so a test can tell whether injection came first: 250
// means the wallet was there, -1 means it was not or that the component has not woken.
class CoinCounter final : public Component {
public:
    void Construct(Wallet& wallet) { _wallet = &wallet; }
    int ShownAtWake = -1;

protected:
    void Awake() override { ShownAtWake = _wallet ? _wallet->Coins : -1; }

private:
    Wallet* _wallet = nullptr;
};

/// The engine on the application's frame loop, with its container.
class Loading : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        loop = std::make_unique<Runtime::FrameLoop>(1);
        host->AttachTo(*loop);
        Runtime::ContainerBuilder builder;
        builder.RegisterInstance(wallet);
        scope = std::move(builder).Build(*loop);
        ComponentRegistry::RegisterEngine(registry);
        registry.Register<CoinCounter>("CoinCounter", [](FieldList<CoinCounter>&) {});
        injector = std::make_unique<ContainerInjector>(registry, *scope);
        world().SetInjector(injector.get());
        templates = std::make_unique<TemplateLibrary>(host->GetAssets(), registry);
        loader = std::make_unique<AssetLoader>(*loop, host->GetAssets(), *templates);
    }
    void TearDown() override {
        // The world lives in the base class's host, which outlives this class's members, so it
        // must let go of the injector here. The injector was built on the scope, which is why the
        // scope goes second.
        world().SetInjector(nullptr);
        scope.reset();
        loop->Shutdown();
    }

    /// Frames until `task` ends; background reads take real time, so this may spin a little.
    template <class T>
    void RunUntilDone(Runtime::Task<T>& task) {
        // The bound turns a task that hangs into a failed test. The assertion below is inside a
        // helper, so on failure it leaves only this function and the calling test carries on.
        for (int i = 0; i < 20000 && !task.IsDone(); ++i) {
            host->RunFrame(0.01f, false);
            std::this_thread::yield();
        }
        ASSERT_TRUE(task.IsDone());
    }

    // Members are destroyed from the bottom up, so the loader goes before the templates, registry
    // and loop it was given. Keep a new member below whatever it refers to.
    Wallet wallet;
    std::unique_ptr<Runtime::FrameLoop> loop;
    std::shared_ptr<Runtime::LifetimeScope> scope;
    ComponentRegistry registry;
    std::unique_ptr<ContainerInjector> injector;
    std::unique_ptr<TemplateLibrary> templates;
    std::unique_ptr<AssetLoader> loader;
};

TEST_F(Loading, ATemplateLoadsOffTheMainThreadAndWakesInjected) {
    auto task = loader->InstantiateAsync("EngineTest/Prefabs/Button", scene);
    EXPECT_FALSE(task.IsDone()) << "the file is read in the background";
    RunUntilDone(task);
    Ref<SceneObject> button = task.Result();
    ASSERT_TRUE(button);
    EXPECT_NE(button->GetComponent<Button>(), nullptr);

    // Its atlas is loaded now: a sprite of it is answered in the same call.
    auto sprite = loader->LoadSpriteAsync("demo/coin");
    EXPECT_TRUE(sprite.IsDone());
    EXPECT_NE(sprite.Result(), nullptr);

    SceneObject& counter = scene->CreateRoot("Counter");
    // While the object is inactive, adding the component does not wake it; activation does, and by
    // then the wallet must have been passed in.
    counter.SetActive(false);
    auto& component = counter.AddComponent<CoinCounter>();
    counter.SetActive(true);
    EXPECT_EQ(component.ShownAtWake, 250) << "injected before it woke";
}

TEST_F(Loading, ALoadWhoseParentWentEndsWithATypedErrorAndMissingFilesFail) {
    Ref<SceneObject> parent = &scene->CreateRoot("Panel");
    auto task = loader->InstantiateAsync("EngineTest/Prefabs/Card", scene, parent);
    // The load is already under way when its parent is destroyed. Frames pass before the result is
    // read, so the parent is really gone by then and the task has nothing to attach to.
    parent->Destroy();
    RunUntilDone(task);
    EXPECT_THROW((void)task.Result(), MissingObjectError);

    auto missing = loader->InstantiateAsync("EngineTest/Prefabs/Nothing", scene);
    RunUntilDone(missing);
    EXPECT_THROW((void)missing.Result(), ContentError);
}

TEST_F(Loading, APrefetchLoadsWhatATemplateNestsAndMakesNothingOrFailsOnAMissingOne) {
    // Card twice and Button beside it, all from one atlas: each read and decoded once, side by side.
    templates->AddDocument("EngineTest/Prefabs/Shelf", R"(name: Shelf
children:
  - template: EngineTest/Prefabs/Card
  - template: EngineTest/Prefabs/Button
  - {name: Back, components: [{Image: {sprite: demo/card}}], children: [{template: EngineTest/Prefabs/Card}]}
)");
    // Taken before either load, so the same count also proves that the failed instantiation
    // further down leaves no half-built root behind.
    const std::size_t roots = scene->RootCount();
    auto shelf = loader->PrefetchAsync("EngineTest/Prefabs/Shelf");
    RunUntilDone(shelf);
    EXPECT_NO_THROW(shelf.Result());
    EXPECT_TRUE(templates->HasDocument("EngineTest/Prefabs/Card"));
    EXPECT_TRUE(templates->HasDocument("EngineTest/Prefabs/Button"));
    auto sprite = loader->LoadSpriteAsync("demo/coin");
    EXPECT_TRUE(sprite.IsDone()) << "the nested template's atlas is loaded";
    EXPECT_EQ(scene->RootCount(), roots) << "a prefetch makes no object";

    // A missing template deep in the tree fails the whole load with the file's name, however
    // many of its siblings are still loading.
    templates->AddDocument("EngineTest/Prefabs/Broken", R"(name: Broken
children:
  - template: EngineTest/Prefabs/Card
  - {name: Deep, children: [{template: EngineTest/Prefabs/Nothing}]}
  - template: EngineTest/Prefabs/Trooper
)");
    // The missing template sits one level down, under Deep, between two siblings that name other
    // templates, so the error has to travel up from a nested load.
    auto broken = loader->InstantiateAsync("EngineTest/Prefabs/Broken", scene);
    RunUntilDone(broken);
    try {
        (void)broken.Result();
        ADD_FAILURE() << "a missing nested template loaded";
    } catch (const ContentError& failure) {
        EXPECT_NE(std::string(failure.what()).find("EngineTest/Prefabs/Nothing"), std::string::npos)
            << failure.what();
    }
    EXPECT_EQ(scene->RootCount(), roots);
}

TEST_F(Loading, AFileThatIsNotYamlFailsTheLoadWithItsNameAndLine) {
    // Parsed on a worker, the error still reaches the load that asked, naming the file's line.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("varnox-loading-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Prefabs");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader reads it. The bracket left open is what breaks the parse.
    std::ofstream(root / "Prefabs/Bad.yaml") << "name: Bad\nchildren:\n  - {name: [unclosed\n";
    Assets content(host->GetAssets().Renderer(), root);
    TemplateLibrary library(content, registry);
    AssetLoader reader(*loop, content, library);
    auto bad = reader.InstantiateAsync("Prefabs/Bad", scene);
    RunUntilDone(bad);
    // Stays empty if nothing is thrown, and then the search for the file name below fails the
    // test. Collecting the text first also lets the directory be removed before any check.
    std::string message;
    try {
        (void)bad.Result();
    } catch (const ContentError& failure) {
        message = failure.what();
    }
    std::filesystem::remove_all(root);
    EXPECT_NE(message.find("Prefabs/Bad.yaml:"), std::string::npos) << message;
    EXPECT_FALSE(library.HasDocument("Prefabs/Bad"));
}

TEST_F(Loading, SceneComponentsRunInTheLoopsPhases) {
    std::vector<std::string> order;
    auto hook = loop->Add(Runtime::Phase::Update, [&] { order.push_back("tick"); });
    struct Recorder final : Component {
        std::vector<std::string>* Order = nullptr;
        void Start() override { Order->push_back("start"); }
        void Update() override { Order->push_back("update"); }
        void LateUpdate() override { Order->push_back("late"); }
    };
    auto& recorder = scene->CreateRoot("Recorder").AddComponent<Recorder>();
    // The component has no list until this line, so it must be set before the first frame calls
    // Start. In that frame Start comes ahead of the loop's own Update hook, and the component's
    // Update after it.
    recorder.Order = &order;
    host->RunFrame(0.01f, false);
    EXPECT_EQ(order, (std::vector<std::string>{"start", "tick", "update", "late"}));
}

} // namespace
} // namespace Engine::Testing

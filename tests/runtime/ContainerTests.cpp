/*
 * Builds dependency-injection scopes from small sample types and checks what they construct, in
 * which order, and how they end. Most samples write to a shared Record, so construction, hooks and
 * disposal show up as one ordered list. A builder collects registrations, Build turns them into a
 * LifetimeScope tied to the frame loop, and stepping that loop runs the start and tick hooks.
 * Disposing the scope stops the hooks and disposes the instances.
 */
#include "RuntimeTesting.h"

#include "runtime/Container.h"

#include <stdexcept>

using namespace Runtime;

namespace ContainerSamples {

using Record = std::vector<std::string>;

// Logs its construction, which lets a test count how many instances were made and see that a
// dependency comes before its user.
class Wallet {
public:
    explicit Wallet(Record& record) : _record(record) { _record.push_back("Wallet made"); }
    int Coins = 10;

private:
    Record& _record;
};

class IEnergy {
public:
    virtual ~IEnergy() = default;
    virtual int Energy() const = 0;
};

/// Two bases, so the interface sits at an offset: resolving it must adjust the pointer.
class EnergyService final : public ITickable, public IEnergy, public IDisposable {
public:
    EnergyService(Record& record, Wallet& wallet) : _record(record), _wallet(wallet) {
        _record.push_back("EnergyService made");
    }
    void Tick() override { _record.push_back("tick energy " + std::to_string(_wallet.Coins)); }
    int Energy() const override { return 3; }
    void Dispose() override { _record.push_back("dispose energy"); }

private:
    Record& _record;
    Wallet& _wallet;
};

// Implements all four lifecycle hooks and tags each entry with its name, so that several instances
// of the one type can be told apart in the record.
class Hooked final : public IInitializable, public ITickable, public IAsyncStartable, public IDisposable {
public:
    Hooked(Record& record, FrameLoop& loop, const std::string& name)
        : _record(record), _loop(loop), _name(name) {}
    void Initialize() override {
        _record.push_back("initialize " + _name);
        // Thrown after the entry is written, so the record shows that the hook was reached even
        // though it failed.
        if (_name == "failing") throw std::runtime_error("config missing");
    }
    void Tick() override { _record.push_back("tick " + _name); }
    Task<> StartAsync(CancellationToken cancellation) override {
        _record.push_back("start " + _name + " in " + RuntimeTesting::PhaseName(*_loop.CurrentPhase()));
        try {
            // 100 seconds is far longer than the frames stepped here, so the start is still
            // suspended when its scope ends.
            co_await _loop.Delay(100, TimeKind::Scaled, Phase::Update, cancellation);
        } catch (const OperationCanceled&) {
            _record.push_back("never: the task is destroyed before it could see the cancellation");
        }
    }
    void Dispose() override { _record.push_back("dispose " + _name); }

private:
    Record& _record;
    FrameLoop& _loop;
    std::string _name;
};

// Each constructor needs the other type, so neither can be made first. The forward declaration is
// there because CycleA names CycleB before its definition.
struct CycleB;
struct CycleA {
    explicit CycleA(CycleB&) {}
};
struct CycleB {
    explicit CycleB(CycleA&) {}
};
struct NeedsMissing {
    explicit NeedsMissing(Wallet&) {}
};

// Takes its dependencies through Construct instead of a constructor, so it can be made by other
// code and filled in later by Inject. The zero defaults differ from the injected 10 and 3, which
// makes a skipped injection visible.
struct Component {
    void Construct(Wallet& wallet, const IEnergy& energy) {
        Coins = wallet.Coins;
        Energy = energy.Energy();
    }
    int Coins = 0;
    int Energy = 0;
};

} // namespace ContainerSamples

using namespace ContainerSamples;

namespace {

class ContainerTest : public RuntimeTesting::LoopTest {
protected:
    // Belongs to the fixture and so outlives the scopes, which are locals of the test bodies. The
    // services hold a reference to it and still write through it in Dispose.
    Record record;
};

} // namespace

TEST_F(ContainerTest, BuildsSingletonsFromTheirConstructorsAndResolvesThemAsTheirInterfaces) {
    ContainerBuilder builder;
    builder.RegisterInstance(record);
    builder.Register<Wallet>();
    builder.Register<EnergyService>().As<IEnergy>().AsSelf();
    auto scope = std::move(builder).Build(loop);

    // An entry point (it ticks) is made at once, its dependency before it.
    EXPECT_EQ(record, (Record{"Wallet made", "EnergyService made"}));
    // The cast shifts the pointer to the IEnergy base. Equal addresses mean that both
    // registrations lead to one object and that the container made the same shift.
    EXPECT_EQ(&scope->Resolve<IEnergy>(), static_cast<IEnergy*>(&scope->Resolve<EnergyService>()));
    EXPECT_EQ(scope->Resolve<const IEnergy>().Energy(), 3);
    EXPECT_EQ(&scope->Resolve<FrameLoop>(), &loop);
    EXPECT_EQ(scope->TryResolve<ITickable>(), nullptr); // only what As names
    EXPECT_EQ(scope->Resolve<Wallet>().Coins, 10);
    // EnergyService's constructor and the Resolve above both asked for a Wallet, yet one was
    // built: the registration is a singleton within its scope.
    EXPECT_EQ(std::count(record.begin(), record.end(), "Wallet made"), 1);
}

TEST_F(ContainerTest, RunsTheHooksInRegistrationOrderAndLogsAFailingInitialize) {
    ContainerBuilder builder;
    builder.RegisterInstance(record);
    // Returns a factory that captures the name by value, since the factory runs later, inside
    // Build, when the parameter is gone. The remaining arguments come from the scope handed to it.
    auto named = [](std::string name) {
        return [name](LifetimeScope& s) {
            return std::make_unique<Hooked>(s.Resolve<Record>(), s.Resolve<FrameLoop>(), name);
        };
    };
    builder.Register<Hooked>(named("first"));
    builder.Register<Hooked>(named("failing"));
    builder.Register<Hooked>(named("third"));
    auto scope = std::move(builder).Build(loop);
    // No frame has run, so Initialize belongs to Build itself. The failure in the second one
    // neither leaves Build nor keeps the third from its turn.
    EXPECT_EQ(record, (Record{"initialize first", "initialize failing", "initialize third"}));
    EXPECT_EQ(log.Texts(LogLevel::Exception),
              Record{"Initialize of ContainerSamples::Hooked: config missing"});

    record.clear();
    RunFrames(2);
    // The first frame gives three starts and then three ticks, the second three ticks more. The
    // instance whose Initialize threw is started and ticked like the others.
    EXPECT_EQ(record, (Record{"start first in Initialization", "start failing in Initialization",
                              "start third in Initialization", "tick first", "tick failing", "tick third",
                              "tick first", "tick failing", "tick third"}));

    record.clear();
    scope.reset(); // the scope ends: its running starts go, then the instances are disposed, newest first
    // An exact match also rules out the entry in StartAsync's catch block, so the suspended starts
    // were dropped without being resumed.
    EXPECT_EQ(record, (Record{"dispose third", "dispose failing", "dispose first"}));
    // Another frame adds nothing, which shows that the tick callbacks went with the scope.
    RunFrames(1);
    EXPECT_EQ(record.size(), 3u);
}

TEST_F(ContainerTest, ResolutionErrorsNameTheTypes) {
    struct Case {
        const char* name;
        std::function<void(ContainerBuilder&)> configure;
        std::function<void(LifetimeScope&)> resolve;
        std::string error;
    };
    // None of these types has a lifecycle hook, so Build succeeds and the error comes from
    // Resolve. Duplicates too are accepted at registration and refused once somebody asks for the
    // type.
    const Case cases[] = {
        {"a missing registration", [](ContainerBuilder& b) { b.Register<NeedsMissing>(); },
         [](LifetimeScope& s) { s.Resolve<NeedsMissing>(); },
         "No registration for ContainerSamples::Wallet (needed by ContainerSamples::NeedsMissing)"},
        {"a circular dependency",
         [](ContainerBuilder& b) {
             b.Register<CycleA>();
             b.Register<CycleB>();
         },
         [](LifetimeScope& s) { s.Resolve<CycleA>(); },
         "Circular dependency: ContainerSamples::CycleA -> ContainerSamples::CycleB -> "
         "ContainerSamples::CycleA"},
        {"two registrations in one scope",
         [](ContainerBuilder& b) {
             b.RegisterInstance(std::make_shared<int>(1));
             b.RegisterInstance(std::make_shared<int>(2));
         },
         [](LifetimeScope& s) { s.Resolve<int>(); }, "int has more than one registration in one scope"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContainerBuilder builder;
        c.configure(builder);
        // Outside the try block on purpose: an error thrown this early would fail the test instead
        // of passing for the expected one.
        auto scope = std::move(builder).Build(loop);
        try {
            c.resolve(*scope);
            ADD_FAILURE() << "resolved";
        } catch (const ResolutionError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

TEST_F(ContainerTest, AnEntryPointThatCannotBeBuiltFailsTheBuild) {
    // Being tickable makes it an entry point, which Build constructs at once. Its missing Wallet
    // therefore surfaces there, while NeedsMissing above fails only when it is resolved.
    struct Broken final : ITickable {
        explicit Broken(Wallet&) {}
        void Tick() override {}
    };
    ContainerBuilder builder;
    builder.Register<Broken>();
    EXPECT_THROW(std::move(builder).Build(loop), ResolutionError);
}

TEST_F(ContainerTest, AChildScopeResolvesFromItsParentAndEndsFirst) {
    ContainerBuilder project;
    project.RegisterInstance(record);
    project.Register<Wallet>();
    project.RegisterMessageBroker<int>();
    auto root = std::move(project).Build(loop);

    ContainerBuilder scene;
    scene.Register<EnergyService>().As<IEnergy>();                         // its Wallet comes from the parent
    scene.RegisterInstance(std::make_shared<Wallet>(record)).As<Wallet>(); // but a closer one wins
    auto child = root->CreateChild(std::move(scene));
    // Both scopes have one Wallet registration each, so this is no duplicate: the child finds its
    // own and the root keeps the singleton it registered.
    EXPECT_NE(&child->Resolve<Wallet>(), &root->Resolve<Wallet>());
    // The child has no broker of its own, so the lookup goes up to the parent and gives the same
    // object, which is what lets messages cross scopes.
    EXPECT_EQ(&child->Resolve<ISubscriber<int>>(), &root->Resolve<ISubscriber<int>>());
    // Resolving the scope type gives the scope that was asked, not its parent.
    EXPECT_EQ(&child->Resolve<LifetimeScope>(), child.get());
    EXPECT_EQ(child->Parent(), root.get());

    // A message published through the child's view of the broker reaches a parent-scope subscriber.
    int heard = 0;
    Subscription listen = root->Resolve<ISubscriber<int>>().Subscribe([&](const int& m) { heard = m; });
    child->Resolve<IPublisher<int>>().Publish(7);
    EXPECT_EQ(heard, 7);

    record.clear();
    root->Dispose();
    EXPECT_TRUE(child->IsDisposed());
    // The child's service is disposed through the root. The single entry also shows that ending
    // the scopes built nothing new.
    EXPECT_EQ(record, Record{"dispose energy"});
    // The test still holds the child, so the object exists, but a disposed scope refuses to
    // resolve.
    EXPECT_THROW(child->Resolve<Wallet>(), ResolutionError);
}

TEST_F(ContainerTest, InjectsIntoObjectsMadeElsewhere) {
    ContainerBuilder builder;
    builder.RegisterInstance(record);
    builder.Register<Wallet>();
    builder.Register<EnergyService>().As<IEnergy>();
    auto scope = std::move(builder).Build(loop);

    Component component;
    scope->Inject(component);
    EXPECT_EQ(component.Coins, 10);
    EXPECT_EQ(component.Energy, 3);

    // The scope supplies the constructor arguments, while the unique_ptr leaves the new object in
    // the caller's hands.
    std::unique_ptr<EnergyService> unregistered = scope->Instantiate<EnergyService>();
    EXPECT_NE(unregistered.get(), static_cast<const void*>(&scope->Resolve<IEnergy>()));
}

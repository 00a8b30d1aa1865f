/*
 * Builds scopes from lists of registrations, creates their instances on demand and tears them down
 * in reverse. A lookup walks from a scope towards its root, and the scope that holds the
 * registration creates and keeps the instance. Building creates the entry points, initializes
 * them, then hooks ticks and asynchronous starts into the frame loop. Those loop callbacks refer
 * to the scope weakly, so the loop does not keep it alive.
 */
#include "runtime/Container.h"

#include "runtime/FrameLoop.h"
#include "runtime/Log.h"

#include <string>

namespace Runtime {

namespace {

// The registrations being created on this thread, outermost first: the path an error names.
thread_local std::vector<std::string_view> resolving;

// Keeps the path right when a constructor or factory throws, since the entry is popped during
// unwinding too.
class ResolvingGuard {
public:
    explicit ResolvingGuard(std::string_view name) { resolving.push_back(name); }
    ~ResolvingGuard() { resolving.pop_back(); }
    ResolvingGuard(const ResolvingGuard&) = delete;
    ResolvingGuard& operator=(const ResolvingGuard&) = delete;
};

std::string MissingText(std::string_view name) {
    std::string text = "No registration for " + std::string(name);
    // The last entry is the innermost type under construction, the one that asked for the missing
    // type.
    if (!resolving.empty()) text += " (needed by " + std::string(resolving.back()) + ")";
    return text;
}

std::string CycleText(std::string_view name) {
    std::string text = "Circular dependency: ";
    bool inCycle = false;
    // Leaves out the steps that only lead to the cycle: with A, B, C being created and B asked for
    // again, the text ends in "B -> C -> B".
    for (std::string_view step : resolving) {
        inCycle = inCycle || step == name;
        if (inCycle) text += std::string(step) + " -> ";
    }
    return text + std::string(name);
}

std::string HookContext(std::string_view hook, std::string_view name) {
    return std::string(hook) + " of " + std::string(name);
}

struct Match {
    std::size_t index = 0;
    detail::Caster caster = nullptr;
    int count = 0;
};

// Counts each match and keeps the last one, so index and caster are meaningful to the caller only
// when count is 1. Naming the same service twice on one registration counts as two.
Match Find(const std::vector<detail::Registration>& registrations, const detail::TypeKey& key) {
    Match match;
    for (std::size_t i = 0; i < registrations.size(); ++i) {
        const detail::Registration& registration = registrations[i];
        // With no services listed, the registration answers to its own type; once any is listed,
        // its own type matches only if AsSelf() added it.
        if (registration.services.empty()) {
            if (registration.implementation == key) match = {i, registration.asSelf, match.count + 1};
            continue;
        }
        for (const auto& [service, caster] : registration.services)
            if (service == key) match = {i, caster, match.count + 1};
    }
    return match;
}

} // namespace

struct LifetimeScope::Impl {
    LifetimeScope* self = nullptr;
    FrameLoop* loop = nullptr;
    std::shared_ptr<LifetimeScope> parent;
    std::vector<detail::Registration> registrations;
    // Holds only what InstanceOf made through a factory. Registered instances never enter it, so
    // the scope does not call their Dispose().
    std::vector<std::size_t> created; // in creation order
    std::vector<std::weak_ptr<LifetimeScope>> children;
    Subscription ticks;
    Subscription asyncStarts;
    CancellationTokenSource cancellation;
    TaskGroup startedTasks;
    bool disposed = false;

    // Returns the existing instance or creates it, with dependencies resolved from the scope that
    // owns the registration. A parent's singleton therefore never receives an instance registered
    // only in a child.
    void* InstanceOf(std::size_t index) {
        detail::Registration& registration = registrations[index];
        if (registration.instance) return registration.instance;
        // Still being created means that its own dependencies led back to it.
        if (registration.creating) throw ResolutionError(CycleText(registration.implementation.name));
        ResolvingGuard guard(registration.implementation.name);
        registration.creating = true;
        try {
            registration.instanceOwner = registration.create(*self);
        } catch (...) {
            // Without this reset, the next request after a failed creation would be reported as a
            // cycle.
            registration.creating = false;
            throw;
        }
        registration.creating = false;
        registration.instance = registration.instanceOwner.get();
        // Dependencies resolved during create() were appended earlier, so the reverse order
        // reaches a dependent before what it was built from.
        created.push_back(index);
        return registration.instance;
    }
};

LifetimeScope::LifetimeScope() : _impl(std::make_unique<Impl>()) { _impl->self = this; }

LifetimeScope::~LifetimeScope() { Dispose(); }

// The nearest scope with a match wins, so a child's registration hides its parent's and duplicates
// matter only within one scope. With `required` false only a missing registration gives null;
// duplicates, cycles and ended scopes still throw.
void* LifetimeScope::ResolveInstance(const detail::TypeKey& key, bool required) {
    for (LifetimeScope* scope = this; scope; scope = scope->_impl->parent.get()) {
        Impl& impl = *scope->_impl;
        if (impl.disposed)
            throw ResolutionError("Resolving " + std::string(key.name) + " from a scope that has ended");
        const Match match = Find(impl.registrations, key);
        if (match.count > 1)
            throw ResolutionError(std::string(key.name) + " has more than one registration in one scope");
        if (match.count == 1) return match.caster(impl.InstanceOf(match.index));
    }
    if (required) throw ResolutionError(MissingText(key.name));
    return nullptr;
}

std::shared_ptr<LifetimeScope> LifetimeScope::CreateChild(ContainerBuilder builder) {
    if (_impl->disposed) throw ResolutionError("Creating a child of a scope that has ended");
    auto child = std::move(builder).BuildScope(*_impl->loop, shared_from_this());
    // Children are held weakly because they own their parent; entries of destroyed ones are
    // dropped here so the list does not keep growing.
    std::erase_if(_impl->children, [](const std::weak_ptr<LifetimeScope>& c) { return c.expired(); });
    _impl->children.push_back(child);
    return child;
}

void LifetimeScope::Dispose() {
    Impl& impl = *_impl;
    if (impl.disposed) return;
    // Set before anything else: a nested Dispose() returns at once, and hooks that run during the
    // teardown can no longer resolve from this scope.
    impl.disposed = true;
    for (auto& weakChild : impl.children)
        if (auto child = weakChild.lock()) child->Dispose();
    impl.children.clear();
    impl.ticks.Release();
    impl.asyncStarts.Release();
    // Cancellation callbacks and task destruction come while the instances still exist, since both
    // may touch them.
    impl.cancellation.Cancel();
    impl.startedTasks.DestroyAll();
    // Disposes every instance before the next loop destroys any, so a Dispose() can still use
    // other instances of the scope. One that throws is logged and the rest continue.
    for (auto it = impl.created.rbegin(); it != impl.created.rend(); ++it) {
        detail::Registration& registration = impl.registrations[*it];
        if (!registration.asDisposable) continue;
        try {
            static_cast<IDisposable*>(registration.asDisposable(registration.instance))->Dispose();
        } catch (...) {
            Log::Exception(std::current_exception(),
                           HookContext("Dispose", registration.implementation.name));
        }
    }
    for (auto it = impl.created.rbegin(); it != impl.created.rend(); ++it) {
        detail::Registration& registration = impl.registrations[*it];
        registration.instance = nullptr;
        registration.instanceOwner.reset();
    }
    impl.created.clear();
    impl.registrations.clear(); // registered instances and factories go too
    impl.parent.reset();
}

bool LifetimeScope::IsDisposed() const noexcept { return _impl->disposed; }
FrameLoop& LifetimeScope::Loop() const noexcept { return *_impl->loop; }
LifetimeScope* LifetimeScope::Parent() const noexcept { return _impl->parent.get(); }

std::shared_ptr<LifetimeScope> ContainerBuilder::Build(FrameLoop& loop) && {
    // Only the root registers the loop; child scopes find it through their parent.
    RegisterInstance(loop);
    return BuildScope(loop, nullptr);
}

std::shared_ptr<LifetimeScope> ContainerBuilder::BuildScope(FrameLoop& loop,
                                                            std::shared_ptr<LifetimeScope> parent) {
    std::shared_ptr<LifetimeScope> scope(new LifetimeScope());
    LifetimeScope::Impl& impl = *scope->_impl;
    impl.loop = &loop;
    impl.parent = std::move(parent);
    // Each scope registers itself, so asking for LifetimeScope gives the nearest one. No owner is
    // stored, as a scope owning itself would never be destroyed.
    RegisterInstance(*scope);
    impl.registrations = std::move(_registrations);
    _registrations.clear();

    auto isEntryPoint = [](const detail::Registration& r) {
        return r.create && (r.asInitializable || r.asTickable || r.asAsyncStartable);
    };
    // A failure here ends the half-built scope, which disposes what it had made.
    for (std::size_t i = 0; i < impl.registrations.size(); ++i)
        if (isEntryPoint(impl.registrations[i])) impl.InstanceOf(i);

    struct Hooked {
        void* hook;
        std::string_view name;
    };
    std::vector<Hooked> tickables;
    std::vector<Hooked> asyncStartables;
    for (detail::Registration& registration : impl.registrations) {
        if (!isEntryPoint(registration)) continue;
        const std::string_view name = registration.implementation.name;
        if (registration.asInitializable) {
            try {
                static_cast<IInitializable*>(registration.asInitializable(registration.instance))
                    ->Initialize();
            } catch (...) {
                // A failed Initialize() does not end the build; the instance still gets its ticks
                // and its asynchronous start.
                Log::Exception(std::current_exception(), HookContext("Initialize", name));
            }
        }
        if (registration.asTickable)
            tickables.push_back({registration.asTickable(registration.instance), name});
        if (registration.asAsyncStartable)
            asyncStartables.push_back({registration.asAsyncStartable(registration.instance), name});
    }

    // The callbacks hold the scope only weakly, and keep it alive while they run: a tick may end it.
    std::weak_ptr<LifetimeScope> weak = scope;
    if (!tickables.empty()) {
        impl.ticks = loop.Add(
            Phase::Update,
            [weak, tickables] {
                auto kept = weak.lock();
                for (const Hooked& tickable : tickables) {
                    // Checked before each tick, because the previous one may have disposed the
                    // scope and destroyed the instances these raw pointers refer to.
                    if (!kept || kept->IsDisposed()) return;
                    try {
                        static_cast<ITickable*>(tickable.hook)->Tick();
                    } catch (...) {
                        Log::Exception(std::current_exception(), HookContext("Tick", tickable.name));
                    }
                }
            },
            PhaseOrder::BeforeWaits);
    }
    if (!asyncStartables.empty()) {
        impl.asyncStarts = loop.Add(Phase::Initialization, [weak, asyncStartables] {
            auto kept = weak.lock();
            if (!kept) return;
            LifetimeScope::Impl& started = *kept->_impl;
            started.asyncStarts.Release(); // once
            for (const Hooked& startable : asyncStartables) {
                if (started.disposed) return;
                try {
                    // The group holds the running task so that Dispose() can destroy it. The catch
                    // below handles what the StartAsync call itself throws.
                    started.startedTasks.Forget(static_cast<IAsyncStartable*>(startable.hook)
                                                    ->StartAsync(started.cancellation.Token()));
                } catch (...) {
                    Log::Exception(std::current_exception(), HookContext("StartAsync", startable.name));
                }
            }
        });
    }
    return scope;
}

} // namespace Runtime

#pragma once

#include "runtime/Cancellation.h"
#include "runtime/MessageBroker.h"
#include "runtime/Task.h"
#include "runtime/TypeName.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Runtime {

class FrameLoop;

// Hooks a registered type may implement. The container calls them; nobody else should.

/// Called once, synchronously, when the scope is built, in registration order.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

/// Called once per frame in the update phase (before the waits), in registration order.
class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

/// Started from the first start-up phase after the scope is built, in registration order, as a
/// fire-and-forget task: its failure goes to the unobserved failures. The token is cancelled, and
/// the task destroyed if it still runs, when the scope ends.
class IAsyncStartable {
public:
    virtual ~IAsyncStartable() = default;
    virtual Task<> StartAsync(CancellationToken cancellation) = 0;
};

/// Called when the scope ends, newest instance first, before the instances are destroyed.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

/// A type that could not be resolved: not registered, registered twice in one scope, or part of
/// a circular dependency. The text names the types involved.
class ResolutionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ContainerBuilder;
class LifetimeScope;

namespace detail {

struct TypeKey {
    const void* id;
    std::string_view name;
    friend bool operator==(const TypeKey& a, const TypeKey& b) { return a.id == b.id; }
};

template <class T>
struct TypeTag {
    static constexpr char id = 0;
};

template <class T>
constexpr TypeKey KeyOf() {
    return {&TypeTag<T>::id, TypeName<T>()};
}

using Caster = void* (*)(void*);

template <class From, class To>
void* CastTo(void* instance) {
    return static_cast<void*>(static_cast<To*>(static_cast<From*>(instance)));
}

struct Registration {
    TypeKey implementation;
    std::vector<std::pair<TypeKey, Caster>> services; // empty: as itself
    Caster asSelf = nullptr;
    std::function<std::shared_ptr<void>(LifetimeScope&)> create;
    std::shared_ptr<void> instanceOwner; // a registered instance, or what `create` made
    void* instance = nullptr;
    Caster asInitializable = nullptr;
    Caster asTickable = nullptr;
    Caster asAsyncStartable = nullptr;
    Caster asDisposable = nullptr;
    bool creating = false;
};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

} // namespace detail

/// One level of the game's object graph: the project-wide scope, the main scene's scope under it.
/// It owns the singletons registered in it, creates each on first use (entry points when it is
/// built) and resolves what it lacks from its parent. It ends when its last owner lets go or on
/// Dispose(); a parent outlives its children (they hold it), and disposing a parent disposes its
/// children first. Main thread only.
class LifetimeScope : public std::enable_shared_from_this<LifetimeScope> {
public:
    ~LifetimeScope();
    LifetimeScope(const LifetimeScope&) = delete;
    LifetimeScope& operator=(const LifetimeScope&) = delete;

    /// The single registration of T here or in the nearest scope above that has one.
    template <class T>
    T& Resolve() {
        return *static_cast<T*>(ResolveInstance(detail::KeyOf<std::remove_cv_t<T>>(), true));
    }
    /// As Resolve(), but null when no scope has a registration of T.
    template <class T>
    T* TryResolve() {
        return static_cast<T*>(ResolveInstance(detail::KeyOf<std::remove_cv_t<T>>(), false));
    }

    /// A new T, not registered and owned by the caller, its constructor arguments resolved from here.
    template <class T>
    std::unique_ptr<T> Instantiate();

    /// Calls `target.Construct(dependencies...)` with each parameter resolved from here, in order:
    /// how objects made elsewhere (scene components) receive their collaborators. Construct must
    /// not be overloaded.
    template <class T>
    void Inject(T& target);

    /// A child scope built from `builder`.
    std::shared_ptr<LifetimeScope> CreateChild(ContainerBuilder builder);

    /// Ends the scope early; idempotent. See the hooks for what happens.
    void Dispose();
    [[nodiscard]] bool IsDisposed() const noexcept;

    [[nodiscard]] FrameLoop& Loop() const noexcept;
    [[nodiscard]] LifetimeScope* Parent() const noexcept;

private:
    friend class ContainerBuilder;
    struct Impl;

    LifetimeScope();
    void* ResolveInstance(const detail::TypeKey& key, bool required);

    std::unique_ptr<Impl> _impl;
};

namespace detail {

/// Stands for one constructor argument and turns into a reference to whatever the constructor
/// asks for, resolved from the scope. It refuses to become the type being built, so the copy and
/// move constructors never match.
template <class Owner, std::size_t>
struct AutoArgument {
    LifetimeScope* scope;

    template <class U>
        requires(!std::is_same_v<std::remove_cv_t<U>, Owner>)
    operator U&() const {
        return scope->Resolve<std::remove_cv_t<U>>();
    }
};

template <class T, std::size_t... I>
constexpr bool ConstructibleFrom(std::index_sequence<I...>) {
    return std::is_constructible_v<T, AutoArgument<T, I>...>;
}

inline constexpr std::size_t MaxConstructorArity = 16;
inline constexpr std::size_t NoConstructor = static_cast<std::size_t>(-1);

/// The fewest arguments T can be built from, every one a resolved reference.
template <class T, std::size_t N = 0>
constexpr std::size_t ConstructorArity() {
    if constexpr (N > MaxConstructorArity)
        return NoConstructor;
    else if constexpr (ConstructibleFrom<T>(std::make_index_sequence<N>{}))
        return N;
    else
        return ConstructorArity<T, N + 1>();
}

template <class T, std::size_t... I>
std::unique_ptr<T> ConstructWith(LifetimeScope& scope, std::index_sequence<I...>) {
    // Braces: the arguments are resolved (and so created) from left to right.
    return std::unique_ptr<T>(new T{AutoArgument<T, I>{&scope}...});
}

template <class T>
std::unique_ptr<T> Construct(LifetimeScope& scope) {
    constexpr std::size_t arity = ConstructorArity<T>();
    static_assert(arity != NoConstructor,
                  "No constructor of this type takes only references to registered types: "
                  "register it with a factory instead");
    return ConstructWith<T>(scope, std::make_index_sequence<arity>{});
}

template <class T, class C, class... Parameters>
void InjectWith(LifetimeScope& scope, T& target, void (C::*construct)(Parameters...)) {
    std::tuple<std::remove_reference_t<Parameters>&...> dependencies{
        scope.Resolve<std::remove_cvref_t<Parameters>>()...};
    std::apply([&](auto&... dependency) { (target.*construct)(dependency...); }, dependencies);
}

} // namespace detail

template <class T>
std::unique_ptr<T> LifetimeScope::Instantiate() {
    return detail::Construct<T>(*this);
}

template <class T>
void LifetimeScope::Inject(T& target) {
    detail::InjectWith(*this, target, &T::Construct);
}

/// Names the types a registration is resolved as. Without any As, it is resolved as itself.
template <class T>
class RegistrationBuilder {
public:
    RegistrationBuilder(std::vector<detail::Registration>& registrations, std::size_t index)
        : _registrations(&registrations), _index(index) {}

    template <class Service>
    RegistrationBuilder& As() {
        static_assert(std::is_base_of_v<Service, T> || std::is_same_v<Service, T>,
                      "a registration can be resolved only as itself or as one of its bases");
        (*_registrations)[_index].services.emplace_back(detail::KeyOf<Service>(),
                                                        &detail::CastTo<T, Service>);
        return *this;
    }
    RegistrationBuilder& AsSelf() { return As<T>(); }

private:
    std::vector<detail::Registration>* _registrations;
    std::size_t _index;
};

/// Lists what a scope holds, then builds it.
///
///     ContainerBuilder builder;
///     builder.Register<PlayerDataStore>();
///     builder.Register<UpdateEnergyService>().As<ITickable>().AsSelf();
///     builder.RegisterMessageBroker<PlayerDataLoaded>();
///     std::shared_ptr<LifetimeScope> scope = std::move(builder).Build(loop);
///
/// Register<T>() declares nothing about T's dependencies: T's constructor is the one list of
/// them. The container finds the constructor with the fewest parameters that it can fill, each
/// parameter being a reference (`Store&`, `const Clock&`) to a registered type, and resolves them
/// from left to right. A by-value parameter receives a copy of the registered value. A type whose
/// constructor needs anything else is registered with a factory.
///
/// A type implementing a hook (IInitializable, ITickable, IAsyncStartable) is an entry point:
/// created when the scope is built, whether or not anything asks for it. Any created instance that
/// implements IDisposable is disposed when the scope ends. Registered instances get no hooks.
class ContainerBuilder {
public:
    template <class T>
    RegistrationBuilder<T> Register() {
        return Add<T>(
            [](LifetimeScope& scope) -> std::shared_ptr<void> { return detail::Construct<T>(scope); });
    }

    /// `factory(LifetimeScope&)` returns a std::unique_ptr or std::shared_ptr to the new T.
    template <class T, class Factory>
        requires std::is_invocable_v<Factory&, LifetimeScope&>
    RegistrationBuilder<T> Register(Factory factory) {
        return Add<T>([factory = std::move(factory)](LifetimeScope& scope) mutable -> std::shared_ptr<void> {
            std::shared_ptr<T> made = factory(scope);
            return made;
        });
    }

    /// An object made elsewhere that outlives the scope (the frame loop, the clock).
    template <class T>
        requires(!detail::IsSharedPtr<std::remove_cv_t<T>>::value)
    RegistrationBuilder<T> RegisterInstance(T& instance) {
        return AddInstance<T>(std::shared_ptr<void>(), const_cast<std::remove_cv_t<T>*>(&instance));
    }

    /// An object made elsewhere that the scope shares ownership of.
    template <class T>
    RegistrationBuilder<T> RegisterInstance(std::shared_ptr<T> instance) {
        T* raw = instance.get();
        return AddInstance<T>(std::move(instance), raw);
    }

    /// The broker of message M, resolvable as IPublisher<M> and ISubscriber<M>.
    template <class M>
    void RegisterMessageBroker() {
        Register<MessageBroker<M>>().template As<IPublisher<M>>().template As<ISubscriber<M>>().AsSelf();
    }
    template <class M>
    void RegisterAsyncMessageBroker() {
        Register<AsyncMessageBroker<M>>()
            .template As<IAsyncPublisher<M>>()
            .template As<IAsyncSubscriber<M>>()
            .AsSelf();
    }

    /// The project-wide scope: also resolves FrameLoop and LifetimeScope (itself).
    std::shared_ptr<LifetimeScope> Build(FrameLoop& loop) &&;

private:
    friend class LifetimeScope;

    template <class T>
    RegistrationBuilder<T> Add(std::function<std::shared_ptr<void>(LifetimeScope&)> create) {
        detail::Registration& registration = NewRegistration<T>();
        registration.create = std::move(create);
        if constexpr (std::is_base_of_v<IInitializable, T>)
            registration.asInitializable = &detail::CastTo<T, IInitializable>;
        if constexpr (std::is_base_of_v<ITickable, T>)
            registration.asTickable = &detail::CastTo<T, ITickable>;
        if constexpr (std::is_base_of_v<IAsyncStartable, T>)
            registration.asAsyncStartable = &detail::CastTo<T, IAsyncStartable>;
        if constexpr (std::is_base_of_v<IDisposable, T>)
            registration.asDisposable = &detail::CastTo<T, IDisposable>;
        return {_registrations, _registrations.size() - 1};
    }

    template <class T>
    RegistrationBuilder<T> AddInstance(std::shared_ptr<void> owner, void* instance) {
        detail::Registration& registration = NewRegistration<T>();
        registration.instanceOwner = std::move(owner);
        registration.instance = instance;
        return {_registrations, _registrations.size() - 1};
    }

    template <class T>
    detail::Registration& NewRegistration() {
        using Plain = std::remove_cv_t<T>;
        detail::Registration& registration = _registrations.emplace_back();
        registration.implementation = detail::KeyOf<Plain>();
        registration.asSelf = &detail::CastTo<Plain, Plain>;
        return registration;
    }

    std::shared_ptr<LifetimeScope> BuildScope(FrameLoop& loop, std::shared_ptr<LifetimeScope> parent);

    std::vector<detail::Registration> _registrations;
};

} // namespace Runtime

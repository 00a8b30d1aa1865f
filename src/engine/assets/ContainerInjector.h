#pragma once
/// Fills components from the DI container before they wake: a registered component type with a
/// `void Construct(Services&...)` gets those services from `scope` (the field injection of
/// existing objects). Components of other types are left as they are.
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "runtime/Container.h"

namespace Engine {

class ContainerInjector final : public IInjector {
public:
    ContainerInjector(const ComponentRegistry& registry, Runtime::LifetimeScope& scope)
        : _registry(registry), _scope(scope) {}

    void Inject(Component& component) override {
        if (const ComponentRegistry::Entry* entry = _registry.EntryOf(component); entry && entry->Inject)
            entry->Inject(component, _scope);
    }

private:
    const ComponentRegistry& _registry;
    Runtime::LifetimeScope& _scope;
};

} // namespace Engine

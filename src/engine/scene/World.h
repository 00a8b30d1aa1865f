#pragma once
/// The live scenes and the per-frame life of their components. The application's frame calls
/// the phases in order: RunStarts, RunUpdate, RunAnimation, RunLateUpdate, then (after drawing)
/// EndOfFrame, which carries out the destruction requested during the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

/// Fills a component's collaborators before it wakes. The application backs it with the DI
/// container; tests leave it out or record the calls.
class IInjector {
public:
    virtual ~IInjector() = default;
    virtual void Inject(Component& component) = 0;
};

class WorldExtension {
public:
    virtual ~WorldExtension() = default;
};

/// The frame's time, in seconds. `Delta` is scaled by `TimeScale`; `UnscaledDelta` is not.
struct FrameTime {
    double Time = 0;
    double UnscaledTime = 0;
    float Delta = 0;
    float UnscaledDelta = 0;
    float TimeScale = 1;
    std::uint64_t Frame = 0;
};

/// A set of root objects loaded and unloaded together (the main scene, the battle scene).
class Scene {
public:
    Scene(World& world, std::string name) : _world(world), _name(std::move(name)) {}
    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    SceneObject& CreateRoot(std::string name);
    [[nodiscard]] std::size_t RootCount() const noexcept { return _roots.size(); }
    [[nodiscard]] SceneObject& Root(std::size_t index) const { return *_roots.at(index); }
    /// A root's descendant by a path that begins with the root's name.
    [[nodiscard]] SceneObject* Find(std::string_view path) const;

private:
    friend class SceneObject;
    friend class World;
    World& _world;
    std::string _name;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Scene& CreateScene(std::string name);
    [[nodiscard]] Scene* FindScene(std::string_view name) const;
    /// Destroys every object of the scene at the end of the frame, then the scene.
    void UnloadScene(Scene& scene);
    [[nodiscard]] std::size_t SceneCount() const noexcept { return _scenes.size(); }
    [[nodiscard]] Scene& SceneAt(std::size_t index) const { return *_scenes.at(index); }

    void SetInjector(IInjector* injector) noexcept { _injector = injector; }
    [[nodiscard]] IInjector* Injector() const noexcept { return _injector; }

    [[nodiscard]] const FrameTime& Time() const noexcept { return _time; }
    void SetTimeScale(float scale) noexcept { _time.TimeScale = scale; }
    /// Advances the clock by one frame of `unscaledDelta` seconds.
    void BeginFrame(float unscaledDelta);

    void RunStarts();
    void RunUpdate();
    void RunAnimation();
    void RunLateUpdate();
    void EndOfFrame();

    /// Anything that changes the picture bumps this; the renderer draws only when it moved.
    void MarkVisualChanged() noexcept { ++_visualVersion; }
    [[nodiscard]] std::uint64_t VisualVersion() const noexcept { return _visualVersion; }
    /// Activation, reparenting, creation and destruction at `changed` (null: a root went):
    /// layouts depend on these.
    void MarkHierarchyChanged(SceneObject* changed) {
        ++_hierarchyVersion;
        ++_visualVersion;
        if (HierarchyChanged) HierarchyChanged(changed);
    }
    /// Told of every change of the hierarchy, with where it happened; the interface sets it to lay
    /// out only the canvas concerned. Called often: it must not allocate.
    std::function<void(SceneObject*)> HierarchyChanged;
    [[nodiscard]] std::uint64_t HierarchyVersion() const noexcept { return _hierarchyVersion; }

    /// Raised at the end of each frame, after the destruction.
    Event<> FrameEnded;

    /// Per-world state of the engine's systems (the render lists, the pointer router), made on
    /// first use and kept for the world's life. T derives from WorldExtension.
    template <class T>
    T& Extension() {
        for (auto& extension : _extensions)
            if (auto* found = dynamic_cast<T*>(extension.get())) return *found;
        _extensions.push_back(std::make_unique<T>(*this));
        return static_cast<T&>(*_extensions.back());
    }

private:
    friend class SceneObject;
    friend class Component;

    void Activate(SceneObject& object, bool active);
    void CollectNewlyActive(SceneObject& object, std::vector<SceneObject*>& out);
    void Wake(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    void QueueDestroy(Object& target);
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void RunDestroyHooks(SceneObject& object);

    IInjector* _injector = nullptr;
    FrameTime _time;
    std::uint64_t _visualVersion = 1;
    std::uint64_t _hierarchyVersion = 1;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::vector<Scene*> _scenesToUnload;

    std::vector<Component*> _live; // enabled components in the order they were enabled; holes are null
    std::size_t _holes = 0;
    std::vector<Ref<Component>> _startQueue;
    std::vector<Ref<Component>> _starting;
    std::vector<Handle> _destroyQueue;
    std::vector<Handle> _destroying;
    std::vector<SceneObject*> _activationScratch;
    std::vector<SceneObject*> _deactivationStack;
    std::vector<SceneObject*> _deactivationOrder;
    std::vector<std::unique_ptr<WorldExtension>>
        _extensions; // the destructor clears the scenes before these go
};

} // namespace Engine

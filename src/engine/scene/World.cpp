/*
 * Carries components through their life and keeps the list that the per-frame phases walk.
 * Activation first collects the objects that become active, then wakes their components, then
 * enables them; enabling appends a component to _live and queues its Start. RunStarts empties that
 * queue, and the update phases skip whatever has not started. Disabling leaves a null hole in
 * _live, so that a phase in progress keeps its position. EndOfFrame carries out the queued
 * destruction, drops unloaded scenes, closes the holes and then raises FrameEnded.
 */
#include "engine/scene/World.h"

#include <algorithm>

namespace Engine {

SceneObject& Scene::CreateRoot(std::string name) {
    auto root = std::make_unique<SceneObject>(_world, this, std::move(name));
    SceneObject& result = *root;
    // A root has no parent whose activity it must wait for, so the flag is set directly instead of
    // through Activate.
    root->_activeInHierarchy = true;
    _roots.push_back(std::move(root));
    _world.MarkHierarchyChanged(&result);
    return result;
}

// For "A/B/C" the root named "A" is looked up and "B/C" is handed to its own Find. The first root
// of that name that is not being destroyed decides the result; a later namesake is not searched.
SceneObject* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : _roots)
        if (root->Name() == first && !root->IsDestroying())
            return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
    return nullptr;
}

World::World() = default;

World::~World() {
    // Tear down without calling into components that may reach for each other: disable what is
    // live, then let the owners go.
    for (auto& scene : _scenes)
        for (auto& root : scene->_roots)
            RunDestroyHooks(*root);
    // _live holds bare pointers into the scenes, so it is emptied before the scenes free the
    // components.
    _live.clear();
    _scenes.clear();
}

Scene& World::CreateScene(std::string name) {
    _scenes.push_back(std::make_unique<Scene>(*this, std::move(name)));
    return *_scenes.back();
}

Scene* World::FindScene(std::string_view name) const {
    for (const auto& scene : _scenes)
        if (scene->Name() == name) return scene.get();
    return nullptr;
}

// The scene is listed once however often this is called: EndOfFrame frees it at the first entry,
// and a second one would point to freed memory.
void World::UnloadScene(Scene& scene) {
    for (auto& root : scene._roots)
        root->Destroy();
    if (std::find(_scenesToUnload.begin(), _scenesToUnload.end(), &scene) == _scenesToUnload.end())
        _scenesToUnload.push_back(&scene);
}

// With a TimeScale of 0.5 a frame of 0.02 s adds 0.01 s to Time and 0.02 s to UnscaledTime. A
// scale of 0 stops Time while UnscaledTime runs on.
void World::BeginFrame(float unscaledDelta) {
    _time.UnscaledDelta = unscaledDelta;
    _time.Delta = unscaledDelta * _time.TimeScale;
    _time.UnscaledTime += unscaledDelta;
    _time.Time += _time.Delta;
    ++_time.Frame;
}

// Sets the flag while collecting, parents before children. An object switched off by its own flag
// ends the descent, so its subtree stays inactive whatever the flags below it say.
void World::CollectNewlyActive(SceneObject& object, std::vector<SceneObject*>& out) {
    if (!object._activeSelf || object._activeInHierarchy || object._destroying) return;
    object._activeInHierarchy = true;
    out.push_back(&object);
    for (auto& child : object._children)
        CollectNewlyActive(*child, out);
}

// Brings the subtree in line with the new state; _activeSelf is read here but not set, so the
// caller must have updated it before switching on.
void World::Activate(SceneObject& object, bool active) {
    MarkHierarchyChanged(&object);
    if (!active) {
        // Children first, as a subtree switches off from its leaves. The lists are borrowed from
        // the world (an OnDisable that switches off more takes fresh ones), so that showing and
        // hiding a damage number in every frame does not allocate.
        std::vector<SceneObject*> stack, order;
        stack.swap(_deactivationStack);
        order.swap(_deactivationOrder);
        stack.clear();
        order.clear();
        stack.push_back(&object);
        while (!stack.empty()) {
            SceneObject* next = stack.back();
            stack.pop_back();
            // A subtree that is already inactive has nothing left to disable.
            if (!next->_activeInHierarchy) continue;
            order.push_back(next);
            for (auto& child : next->_children)
                stack.push_back(child.get());
        }
        // Parents were listed before their children, so the reverse walk reaches the children
        // first: A with children B and C is listed as A, C, B and switched off as B, C, A.
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            (*it)->_activeInHierarchy = false;
            for (auto& component : (*it)->_components)
                if (component->_live) Disable(*component);
        }
        order.clear();
        // A nested call may have returned its own buffers meanwhile; the larger of the two is
        // kept.
        if (_deactivationStack.capacity() < stack.capacity()) _deactivationStack.swap(stack);
        if (_deactivationOrder.capacity() < order.capacity()) _deactivationOrder.swap(order);
        return;
    }
    // A reentrant activation (an Awake that activates another subtree) needs its own list.
    std::vector<SceneObject*> activated;
    activated.swap(_activationScratch);
    activated.clear();
    const bool parentActive = !object._parent || object._parent->_activeInHierarchy;
    // Under an inactive parent nothing is collected, and both passes below have nothing to do.
    if (parentActive) CollectNewlyActive(object, activated);
    // Every component of the subtree wakes before any is enabled, so OnEnable may use its siblings.
    for (SceneObject* at : activated)
        for (std::size_t i = 0; i < at->_components.size(); ++i)
            if (at->_activeInHierarchy) Wake(*at->_components[i]);
    for (SceneObject* at : activated)
        for (std::size_t i = 0; i < at->_components.size(); ++i) {
            // The state is checked again because an Awake in the first pass may have disabled,
            // destroyed or already enabled this component. The loop goes by index since such a
            // hook may also add components and move the array.
            Component& component = *at->_components[i];
            if (at->_activeInHierarchy && component._enabled && component._awake && !component._live &&
                !component._destroying)
                Enable(component);
        }
    activated.clear();
    if (_activationScratch.capacity() < activated.capacity()) _activationScratch.swap(activated);
}

// The flag is set before the calls, so a reentrant activation does not wake the component twice.
// It also tells the destruction code whether OnDestroy is due.
void World::Wake(Component& component) {
    if (component._awake || component._destroying) return;
    component._awake = true;
    if (_injector) _injector->Inject(component);
    component.Awake();
}

void World::Enable(Component& component) {
    component._live = true;
    component._liveIndex = static_cast<std::uint32_t>(_live.size());
    _live.push_back(&component);
    // _startQueued keeps a component that is switched off and on again before its Start from being
    // queued twice.
    if (!component._started && !component._startQueued) {
        component._startQueued = true;
        _startQueue.emplace_back(&component);
    }
    component.OnEnable();
    MarkVisualChanged();
}

// All bookkeeping is done before OnDisable runs, so a nested Disable of the same component returns
// at the first check.
void World::Disable(Component& component) {
    if (!component._live) return;
    component._live = false;
    _live[component._liveIndex] = nullptr;
    ++_holes;
    component.OnDisable();
    MarkVisualChanged();
}

void World::RunStarts() {
    // A Start may enable further components; they start in the same phase.
    for (int round = 0; round < 16 && !_startQueue.empty(); ++round) {
        // The queues are swapped so that a Start can append to _startQueue without disturbing the
        // loop over _starting. What is left after 16 rounds waits for the next call.
        _starting.swap(_startQueue);
        for (const Ref<Component>& ref : _starting) {
            Component* component = ref.Get();
            if (!component) continue;
            // Cleared before the check of _live: a component disabled before its Start is passed
            // over now, and its next Enable can queue it again.
            component->_startQueued = false;
            if (component->_started || !component->_live) continue;
            component->_started = true;
            component->Start();
        }
        _starting.clear();
    }
}

// The size is read anew at each step because an Update may enable components and grow the list. A
// newcomer is reached in the same pass but skipped until its Start has run.
void World::RunUpdate() {
    for (std::size_t i = 0; i < _live.size(); ++i)
        if (Component* component = _live[i]; component && component->_started) component->Update();
}

void World::RunAnimation() {
    for (std::size_t i = 0; i < _live.size(); ++i)
        if (Component* component = _live[i]; component && component->_started) component->AnimationUpdate();
}

void World::RunLateUpdate() {
    for (std::size_t i = 0; i < _live.size(); ++i)
        if (Component* component = _live[i]; component && component->_started) component->LateUpdate();
}

// A handle is stored instead of a pointer, since the target may already have gone with its parent
// when EndOfFrame resolves it.
void World::QueueDestroy(Object& target) { _destroyQueue.push_back(target.GetHandle()); }

void World::RunDestroyHooks(SceneObject& object) {
    for (auto& child : object._children)
        RunDestroyHooks(*child);
    for (auto& component : object._components) {
        if (component->_live) Disable(*component);
        if (component->_awake) {
            component->_awake = false; // OnDestroy runs once
            component->OnDestroy();
        }
    }
}

// The hooks run while the object is still in its hierarchy. Only then is ownership taken from the
// parent and the subtree freed; the change is reported at the parent, null for a root, because the
// object no longer exists.
void World::DestroyNow(SceneObject& object) {
    if (object._activeInHierarchy) Activate(object, false);
    RunDestroyHooks(object);
    SceneObject* parent = object._parent;
    std::unique_ptr<SceneObject> owned;
    object.DetachFromParent(owned);
    owned.reset();
    MarkHierarchyChanged(parent);
}

void World::DestroyNow(Component& component) {
    if (component._live) Disable(component);
    if (component._awake) {
        component._awake = false;
        component.OnDestroy();
    }
    SceneObject& owner = *component._owner;
    // The owner's shortcut to its rectangle must not outlive the component it points to.
    if (owner._rect == static_cast<void*>(&component)) owner._rect = nullptr;
    std::erase_if(owner._components, [&](const auto& c) { return c.get() == &component; });
    MarkVisualChanged();
}

void World::EndOfFrame() {
    // OnDestroy may destroy more; those go in the same frame.
    for (int round = 0; round < 16 && !_destroyQueue.empty(); ++round) {
        _destroying.swap(_destroyQueue);
        for (Handle handle : _destroying) {
            Object* target = HandleTable::Instance().Get(handle);
            if (!target) continue;
            if (auto* object = dynamic_cast<SceneObject*>(target))
                DestroyNow(*object);
            else if (auto* component = dynamic_cast<Component*>(target))
                DestroyNow(*component);
        }
        _destroying.clear();
    }
    for (Scene* scene : _scenesToUnload)
        if (scene->_roots.empty()) std::erase_if(_scenes, [&](const auto& s) { return s.get() == scene; });
    _scenesToUnload.clear();
    // No phase is walking _live now, so the entries may move. Their indices must follow, as
    // Disable uses them: in A, null, C the last index goes from 2 to 1.
    if (_holes > 0) {
        std::erase(_live, nullptr);
        for (std::size_t i = 0; i < _live.size(); ++i)
            _live[i]->_liveIndex = static_cast<std::uint32_t>(i);
        _holes = 0;
    }
    FrameEnded.Invoke();
}

} // namespace Engine

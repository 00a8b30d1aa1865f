/*
 * Keeps the scene tree: who owns whom, what is active, and where things stand. A parent owns its
 * children and a scene its roots, so moving an object means handing over its unique_ptr. Changes
 * of activity, hierarchy and destruction are passed to the World, which acts on the components.
 * Transform setters only mark the subtree dirty; WorldMatrix recomputes when it is next read.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"

namespace Engine {

World& Component::GetWorld() const noexcept { return _owner->GetWorld(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Otherwise only the flag is stored, without a call to the World.
    if (!_owner || !_owner->_activeInHierarchy || _destroying || !_awake) return;
    if (enabled)
        _owner->_world->Enable(*this);
    else
        _owner->_world->Disable(*this);
}

void Component::Destroy() {
    // The flag lets an object be queued only once, however often Destroy is called.
    if (_destroying) return;
    _destroying = true;
    _owner->_world->QueueDestroy(*this);
}

SceneObject::SceneObject(World& world, Scene* scene, std::string name)
    : _world(&world), _scene(scene), _name(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children first, so that nothing outlives the object it hangs from.
    _children.clear();
    _components.clear();
}

std::size_t SceneObject::SiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : _scene->_roots;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

SceneObject& SceneObject::CreateChild(std::string name) {
    auto child = std::make_unique<SceneObject>(*_world, _scene, std::move(name));
    SceneObject& result = *child;
    child->_parent = this;
    // Copied directly, without World::Activate: a new child has no components to wake yet.
    child->_activeInHierarchy = _activeInHierarchy;
    _children.push_back(std::move(child));
    _world->MarkHierarchyChanged(&result);
    return result;
}

// Hands the owning pointer to `out` before erasing the emptied slot; erasing first would delete
// this object. The object must be in its parent's or scene's list.
void SceneObject::DetachFromParent(std::unique_ptr<SceneObject>& out) {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == this; });
    out = std::move(*it);
    siblings.erase(it);
}

void SceneObject::SetParent(SceneObject* parent, std::size_t index) {
    // Starts at `parent` itself, so parenting an object to itself is refused too, before anything
    // has changed.
    for (const SceneObject* up = parent; up; up = up->_parent)
        if (up == this) throw std::invalid_argument("an object cannot become its own descendant");
    const bool wasActive = _activeInHierarchy;
    _world->MarkHierarchyChanged(this); // where it leaves
    std::unique_ptr<SceneObject> self;
    // Must come before `_parent` changes, since the old list is found through it.
    DetachFromParent(self);
    _parent = parent;
    // With a null parent the object becomes a root of the scene it is already in.
    if (parent) _scene = parent->_scene;
    auto& siblings = parent ? parent->_children : _scene->_roots;
    // The index counts the siblings without this object: moving A to 2 in A, B, C gives B, C, A.
    // Larger values append.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    std::vector<SceneObject*> stack{this};
    while (!stack.empty()) { // the subtree may have moved between scenes
        SceneObject* next = stack.back();
        stack.pop_back();
        next->_scene = _scene;
        for (auto& child : next->_children)
            stack.push_back(child.get());
    }
    const bool nowActive = _activeSelf && (!parent || parent->_activeInHierarchy);
    if (nowActive != wasActive) _world->Activate(*this, nowActive);
    _world->MarkHierarchyChanged(this); // where it arrives
    // The local transform is kept, so under another parent the cached world matrices are stale.
    TransformChanged();
}

// Walks names separated by slashes from this object: "../b//c" goes to the parent, its child b,
// skips the empty part, then takes c. An empty path gives this object, and ".." above a root gives
// null. Inactive children are found, and among equal names the first one not being destroyed wins.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            at = at->_parent;
            if (!at) return nullptr;
            continue;
        }
        const SceneObject* next = nullptr;
        for (const auto& child : at->_children)
            if (child->_name == name && !child->_destroying) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<SceneObject*>(at);
}

// Begins with the root's own name, which must be dropped before passing the path to the root's
// Find.
std::string SceneObject::Path() const {
    std::string path = _name;
    for (const SceneObject* up = _parent; up; up = up->_parent)
        path = up->_name + "/" + path;
    return path;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    const bool parentActive = _parent ? _parent->_activeInHierarchy : true;
    // Under an inactive parent only `_activeSelf` changes, as the effective state stays inactive.
    if (parentActive && !_destroying) _world->Activate(*this, active);
}

void SceneObject::TransformChanged() {
    ++_transformVersion;
    if (!_worldDirty) {
        _worldDirty = true;
        for (auto& child : _children)
            child->TransformChanged();
    } else {
        // Below an already dirty object only clean children need marking; the dirty ones are
        // skipped and keep their version.
        for (auto& child : _children)
            if (!child->_worldDirty) child->TransformChanged();
    }
    _world->MarkVisualChanged();
}

void SceneObject::SetLocalPosition(glm::vec2 position) {
    if (position == _position) return;
    _position = position;
    TransformChanged();
}
void SceneObject::SetLocalRotation(float degrees) {
    if (degrees == _rotation) return;
    _rotation = degrees;
    TransformChanged();
}
void SceneObject::SetLocalScale(glm::vec2 scale) {
    if (scale == _scale) return;
    _scale = scale;
    TransformChanged();
}
void SceneObject::SetLocalDepth(float depth) {
    if (depth == _depth) return;
    _depth = depth;
    // Depth is not part of the matrix; this call is for the version and the redraw.
    TransformChanged();
}

const glm::mat3& SceneObject::WorldMatrix() const {
    if (_worldDirty) {
        const float radians = _rotation * 0.017453292519943295f;
        const float c = std::cos(radians), s = std::sin(radians);
        // Column-major: translate * rotate * scale.
        const glm::mat3 local{c * _scale.x, s * _scale.x, 0, -s * _scale.y, c * _scale.y, 0,
                              _position.x,  _position.y,  1};
        // Reading the parent's matrix first refreshes every dirty ancestor, so a clean object does
        // not sit under a stale one after a read.
        _worldMatrix = _parent ? _parent->WorldMatrix() * local : local;
        _worldDirty = false;
    }
    return _worldMatrix;
}

glm::vec2 SceneObject::WorldPosition() const {
    const glm::mat3& m = WorldMatrix();
    return {m[2][0], m[2][1]};
}

void SceneObject::SetWorldPosition(glm::vec2 position) {
    if (!_parent) {
        SetLocalPosition(position);
        return;
    }
    // Undoes the parent's transform: under a parent at (100, 0) with scale 2, world (110, 0)
    // becomes local (5, 0). The parent's matrix must be invertible, so no zero scale above.
    const glm::mat3 inverse = glm::inverse(_parent->WorldMatrix());
    const glm::vec3 local = inverse * glm::vec3(position, 1);
    SetLocalPosition({local.x, local.y});
}

float SceneObject::WorldDepth() const { return _parent ? _parent->WorldDepth() + _depth : _depth; }

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    // Set before Wake, because GetWorld and Owner go through it.
    added._owner = this;
    _components.push_back(std::move(component));
    if (_activeInHierarchy && !_destroying) {
        _world->Wake(added);
        // Tested afresh because Wake may have changed these flags; `_live` prevents enabling
        // twice.
        if (added._enabled && added._awake && !added._live && !added._destroying && _activeInHierarchy)
            _world->Enable(added);
    }
    _world->MarkVisualChanged();
}

void SceneObject::Destroy() {
    if (_destroying) return;
    // Takes effect at once for Find and SetActive, while the object itself stays in the tree until
    // the World handles its queue.
    _destroying = true;
    _world->QueueDestroy(*this);
}

} // namespace Engine

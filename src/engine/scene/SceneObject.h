#pragma once
/// A node of a scene: a name, a 2D transform, an activity flag, children and components, all owned
/// by it. Coordinates are y-up; rotation is in degrees, counter-clockwise; a negative scale mirrors.
/// `Depth` sorts world sprites: a larger depth is further from the camera. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Scene;
class World;
class RectTransform;

class SceneObject final : public Object {
public:
    SceneObject(World& world, Scene* scene, std::string name);
    ~SceneObject() override;

    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    [[nodiscard]] World& GetWorld() const noexcept { return *_world; }
    [[nodiscard]] Scene* GetScene() const noexcept { return _scene; }

    // Hierarchy.
    [[nodiscard]] SceneObject* Parent() const noexcept { return _parent; }
    [[nodiscard]] std::size_t ChildCount() const noexcept { return _children.size(); }
    [[nodiscard]] SceneObject& Child(std::size_t index) const { return *_children.at(index); }
    [[nodiscard]] std::size_t SiblingIndex() const;
    SceneObject& CreateChild(std::string name);
    /// Moves this object under `parent` (null: to the roots of its scene), at `index` among its
    /// siblings (past the end: last). The local transform is kept.
    void SetParent(SceneObject* parent, std::size_t index = static_cast<std::size_t>(-1));
    /// A descendant by its path of child names ("HealthBar/FillBar"); "" is this object.
    [[nodiscard]] SceneObject* Find(std::string_view path) const;
    /// The names from the root down, joined by '/'.
    [[nodiscard]] std::string Path() const;

    // Activity.
    [[nodiscard]] bool ActiveSelf() const noexcept { return _activeSelf; }
    [[nodiscard]] bool ActiveInHierarchy() const noexcept { return _activeInHierarchy; }
    void SetActive(bool active);

    // Transform.
    [[nodiscard]] glm::vec2 LocalPosition() const noexcept { return _position; }
    [[nodiscard]] float LocalRotation() const noexcept { return _rotation; }
    [[nodiscard]] glm::vec2 LocalScale() const noexcept { return _scale; }
    [[nodiscard]] float LocalDepth() const noexcept { return _depth; }
    void SetLocalPosition(glm::vec2 position);
    void SetLocalRotation(float degrees);
    void SetLocalScale(glm::vec2 scale);
    void SetLocalDepth(float depth);
    [[nodiscard]] const glm::mat3& WorldMatrix() const;
    [[nodiscard]] glm::vec2 WorldPosition() const;
    void SetWorldPosition(glm::vec2 position);
    [[nodiscard]] float WorldDepth() const;
    /// Layer bit for camera culling (0..31).
    int Layer = 0;

    // Components.
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T& result = *component;
        Attach(std::move(component));
        return result;
    }
    void Attach(std::unique_ptr<Component> component);
    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& component : _components)
            if (auto* found = dynamic_cast<T*>(component.get()); found && !component->_destroying)
                return found;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : _children)
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (const auto& component : _components)
            if (auto* found = dynamic_cast<T*>(component.get())) out.push_back(found);
        for (const auto& child : _children)
            child->GetComponentsInChildren(out, includeInactive);
    }
    [[nodiscard]] std::size_t ComponentCount() const noexcept { return _components.size(); }
    [[nodiscard]] Component& ComponentAt(std::size_t index) const { return *_components.at(index); }

    /// The rectangle of a canvas element, or null for a plain object.
    [[nodiscard]] RectTransform* Rect() const noexcept { return _rect; }

    /// Destroys the object and its subtree at the end of this frame.
    void Destroy();
    [[nodiscard]] bool IsDestroying() const noexcept { return _destroying; }

    /// Bumped by every change of the transform of this object or an ancestor; caches compare it.
    [[nodiscard]] std::uint64_t TransformVersion() const noexcept { return _transformVersion; }

private:
    friend class World;
    friend class Scene;
    friend class RectTransform;
    friend class Component;

    void TransformChanged();
    void DetachFromParent(std::unique_ptr<SceneObject>& out);

    World* _world;
    Scene* _scene;
    std::string _name;
    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    RectTransform* _rect = nullptr;

    glm::vec2 _position{0, 0};
    float _rotation = 0;
    glm::vec2 _scale{1, 1};
    float _depth = 0;
    mutable glm::mat3 _worldMatrix{1};
    mutable bool _worldDirty = true;
    std::uint64_t _transformVersion = 0;

    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroying = false;
};

} // namespace Engine

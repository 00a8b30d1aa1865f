#pragma once
/// Destroying scene objects and components safely, and searching the children of a scene object
/// by name, by predicate or by regular expression. Searches walk with a work list of their own, so
/// they may be nested and called from inside each other's predicates. Main thread only.
#include <concepts>
#include <cstddef>
#include <functional>
#include <regex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace mox::core::extensions {

/// Asks the engine to destroy a scene object (with its subtree) or a component at the end of the
/// frame. False when it is already gone or on its way.
template <class T>
    requires std::derived_from<T, Engine::SceneObject> || std::derived_from<T, Engine::Component>
bool Destroy(Engine::Ref<T> target) {
    T* found = target.Get();
    if (!found || found->IsDestroying()) return false;
    found->Destroy();
    return true;
}

using ObjectPredicate = std::function<bool(const Engine::SceneObject&)>;

/// A child of `object` named exactly `name` (or passing `test`). Each family is tested whole
/// before the search goes deeper, and the last match among siblings wins; with `recursive` the
/// search then goes into the family of the last child seen, depth first. Null when none matches
/// or `object` is null.
[[nodiscard]] Engine::SceneObject* FindInHeirarchy(const Engine::SceneObject* object, std::string_view name,
                                                   bool recursive);
[[nodiscard]] Engine::SceneObject* FindInHeirarchy(const Engine::SceneObject* object,
                                                   const ObjectPredicate& test, bool recursive);

/// Moves `object` to `index` among its siblings (past the end: last) unless it is there already.
void TrySetSiblingIndex(Engine::SceneObject& object, std::size_t index);

/// Appends to `found` every child whose name contains a match of `pattern` (ECMAScript syntax):
/// the direct children first, in order, then with `recursive` the descendants, the last child's
/// family first. Answers whether anything matched. std::regex_error for a broken pattern.
bool FindChildren(const Engine::SceneObject& object, const std::string& pattern,
                  std::vector<Engine::SceneObject*>& found, bool recursive);
/// As FindChildren; for each match of a pattern with a capture group, the text of group 1 is also
/// appended to `captures`.
bool FindChildrenAdvanced(const Engine::SceneObject& object, const std::string& pattern,
                          std::vector<Engine::SceneObject*>& found, std::vector<std::string>& captures,
                          bool recursive);

/// The names from the topmost ancestor down to `object`, joined by "/"; the empty text for an
/// object without parent.
[[nodiscard]] std::string GetHierarchy(const Engine::SceneObject& object);

/// Appends every component of type T below `object` (not its own), child by child in order and
/// each child's family before the next child; a child for which `skip` holds is passed over with
/// its whole family. std::invalid_argument when `skip` is empty.
template <class T>
void GetChildRecursive(const Engine::SceneObject& object, std::vector<T*>& found,
                       const std::function<bool(const Engine::SceneObject&)>& skip) {
    if (!skip) throw std::invalid_argument("GetChildRecursive needs a skip predicate");
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const Engine::SceneObject& child = object.Child(i);
        if (skip(child)) continue;
        for (std::size_t c = 0; c < child.ComponentCount(); ++c)
            if (auto* component = dynamic_cast<T*>(&child.ComponentAt(c))) found.push_back(component);
        if (child.ChildCount() > 0) GetChildRecursive(child, found, skip);
    }
}

} // namespace mox::core::extensions

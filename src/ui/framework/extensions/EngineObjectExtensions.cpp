#include "ui/framework/extensions/EngineObjectExtensions.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace mox::core::extensions {

Engine::SceneObject* FindInHeirarchy(const Engine::SceneObject* object, std::string_view name,
                                     bool recursive) {
    return FindInHeirarchy(
        object, [name](const Engine::SceneObject& child) { return child.Name() == name; }, recursive);
}

Engine::SceneObject* FindInHeirarchy(const Engine::SceneObject* object, const ObjectPredicate& test,
                                     bool recursive) {
    if (!object || !test) return nullptr;
    std::vector<const Engine::SceneObject*> work{object};
    Engine::SceneObject* result = nullptr;
    do {
        const Engine::SceneObject* next = work.back();
        work.pop_back();
        for (std::size_t i = 0; i < next->ChildCount(); ++i) {
            Engine::SceneObject& child = next->Child(i);
            work.push_back(&child);
            if (test(child)) result = &child;
        }
    } while (recursive && !result && !work.empty());
    return result;
}

void TrySetSiblingIndex(Engine::SceneObject& object, std::size_t index) {
    const Engine::SceneObject* parent = object.Parent();
    const Engine::Scene* scene = object.GetScene();
    const std::size_t siblings = parent ? parent->ChildCount() : scene ? scene->RootCount() : 1;
    index = std::min(index, siblings - 1);
    if (object.SiblingIndex() != index) object.SetParent(object.Parent(), index);
}

namespace {

bool Collect(const Engine::SceneObject& object, const std::string& pattern,
             std::vector<Engine::SceneObject*>& found, std::vector<std::string>* captures, bool recursive) {
    const std::regex expression(pattern);
    std::vector<const Engine::SceneObject*> stack{&object};
    bool matched = false;
    while (!stack.empty()) {
        const Engine::SceneObject* next = stack.back();
        stack.pop_back();
        for (std::size_t i = 0; i < next->ChildCount(); ++i) {
            Engine::SceneObject& child = next->Child(i);
            std::smatch match;
            if (std::regex_search(child.Name(), match, expression)) {
                found.push_back(&child);
                matched = true;
                if (captures && match.size() > 1) captures->push_back(match[1].str());
            }
            stack.push_back(&child);
        }
        if (!recursive) break;
    }
    return matched;
}

} // namespace

bool FindChildren(const Engine::SceneObject& object, const std::string& pattern,
                  std::vector<Engine::SceneObject*>& found, bool recursive) {
    return Collect(object, pattern, found, nullptr, recursive);
}

bool FindChildrenAdvanced(const Engine::SceneObject& object, const std::string& pattern,
                          std::vector<Engine::SceneObject*>& found, std::vector<std::string>& captures,
                          bool recursive) {
    return Collect(object, pattern, found, &captures, recursive);
}

std::string GetHierarchy(const Engine::SceneObject& object) {
    return object.Parent() ? object.Path() : std::string();
}

} // namespace mox::core::extensions

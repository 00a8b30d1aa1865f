/*
 * Looks up tutorial targets in a scene tree: anchors by key at any depth, pointer and arrow places
 * among direct children only.
 */
#include "ui/screens/tutorial/TutorialAnchor.h"

#include <vector>

namespace Game::UI::Windows {
namespace {

Engine::RectTransform* DirectChildRect(const Engine::SceneObject& target, std::string_view name) {
    for (std::size_t i = 0; i < target.ChildCount(); ++i) {
        Engine::SceneObject& child = target.Child(i);
        // A child on its way out is passed over, so a live one of the same name further on can
        // still answer.
        if (child.Name() == name && !child.IsDestroying()) return child.Rect();
    }
    return nullptr;
}

} // namespace

Engine::RectTransform* TutorialAnchor::PointerOf(const Engine::SceneObject& target) {
    return DirectChildRect(target, PointerChild);
}

Engine::RectTransform* TutorialAnchor::ArrowOf(const Engine::SceneObject& target) {
    return DirectChildRect(target, ArrowChild);
}

TutorialAnchor* TutorialAnchor::Find(const Engine::SceneObject& root, std::string_view key) {
    // Anchors that answer to nothing hold an empty key; without this test an empty search would
    // match the first of them.
    if (key.empty()) return nullptr;
    std::vector<TutorialAnchor*> anchors;
    root.GetComponentsInChildren(anchors, true);
    for (TutorialAnchor* anchor : anchors)
        if (anchor->Key == key && !anchor->IsDestroying() && !anchor->Owner().IsDestroying()) return anchor;
    return nullptr;
}

void TutorialAnchor::Register(Engine::ComponentRegistry& registry) {
    registry.Register<TutorialAnchor>(
        "TutorialAnchor", [](Engine::FieldList<TutorialAnchor>& f) { f.Add("key", &TutorialAnchor::Key); });
}

} // namespace Game::UI::Windows

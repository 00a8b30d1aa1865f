#pragma once
/// Marks a button or an area of a screen as a place the tutorial can point at. The anchor's own
/// rectangle is what a highlight frames (with the object's image, when it has one); two optional
/// direct children place the other overlay parts:
///   "TutorialPointer"  the tapping hand goes to its centre, turned as the child is turned;
///   "TutorialArrow"    the arrow goes to its centre, at the child's size and turn.
/// A screen places one in its template, over the element the player must find:
///
///     - name: TutorialSummonPortal
///       rect: {position: [0, 40], size: [180, 180]}
///       components: [{TutorialAnchor: {key: summon_portal}}]
///       children:
///         - {name: TutorialPointer, rect: {position: [30, -40], size: [10, 10]}}
///         - {name: TutorialArrow, rect: {position: [0, 120], size: [64, 80]}, rotation: 180}
///
/// The key is the tutorial's name for the target ("summon_portal", "claim_troop", ...); the
/// tutorial finds the anchor by key among the descendants of the window that owns it, active or
/// not. A screen that repeats a template (a card per troop) sets `Key` from code on the one copy
/// that should answer, and clears it on the others. An anchor draws nothing and takes no taps.
#include <string>
#include <string_view>

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace Game::UI::Windows {

class TutorialAnchor final : public Engine::Component {
public:
    static constexpr std::string_view PointerChild = "TutorialPointer";
    static constexpr std::string_view ArrowChild = "TutorialArrow";

    [[nodiscard]] std::string_view TypeName() const override { return "TutorialAnchor"; }

    /// The tutorial's key for this target; empty: the anchor answers to no key.
    std::string Key;

    /// The anchor's own rectangle (null when the object is not a canvas element).
    [[nodiscard]] Engine::RectTransform* Rect() const { return Owner().Rect(); }
    /// The direct child "TutorialPointer" / "TutorialArrow" of `target`, or null.
    [[nodiscard]] static Engine::RectTransform* PointerOf(const Engine::SceneObject& target);
    [[nodiscard]] static Engine::RectTransform* ArrowOf(const Engine::SceneObject& target);

    /// The first anchor with `key` under `root` (itself included), inactive objects too; an
    /// empty key finds nothing.
    [[nodiscard]] static TutorialAnchor* Find(const Engine::SceneObject& root, std::string_view key);

    static void Register(Engine::ComponentRegistry& registry);
};

} // namespace Game::UI::Windows

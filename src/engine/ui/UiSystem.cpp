/*
 * Turns window pixels into canvas units, and pointer events into calls on the components under
 * them. A new screen or scale factor marks the whole interface for layout, while a change in the
 * hierarchy marks one root canvas; the work waits for the next layout pass, which a hit test runs
 * first. A press stores the handlers it found in an entry keyed by pointer id. Later moves work
 * from that entry, not from what lies under the pointer by then, and the release looks again at
 * the place where the press began.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"

namespace Engine {

UiSystem::UiSystem(World& world) : _world(world) {
    _world.HierarchyChanged = [this](SceneObject* changed) {
        if (changed)
            MarkLayoutDirty(changed);
        else
            _allDirty = true; // a root went; it may have been a canvas's parent
    };
}

// The world's callback captures this object, so it must be cleared before the object goes.
UiSystem::~UiSystem() { _world.HierarchyChanged = nullptr; }

// The floor keeps the scale above zero for an empty viewport: 0 x 0 gives 0.001, so the divisions
// by the scale stay defined.
static float FitScale(SDL_FRect screen) {
    return std::max(1e-3f,
                    std::min(screen.w / UiSystem::ReferenceSize.x, screen.h / UiSystem::ReferenceSize.y));
}

void UiSystem::SetScreen(SDL_FRect viewport) {
    _screen = viewport;
    ApplyScale();
}

// The factor is stored relative to the fit of the present screen. On 2048 x 1152 the fit is 2, so
// a factor of 3 is kept as 1.5; shrinking the screen to 1024 x 576 then gives a scale of 1.5. Call
// it after SetScreen, or the ratio is taken against the old screen.
void UiSystem::SetScaleFactor(std::optional<float> factor) {
    const float before = _scale;
    if (factor)
        _factorOfFit = std::max(1e-3f, *factor) / FitScale(_screen);
    else
        _factorOfFit.reset();
    if (FitScale(_screen) * _factorOfFit.value_or(1.0f) != before) ApplyScale(); // else nothing moves
}

void UiSystem::ApplyScale() {
    _scale = FitScale(_screen) * _factorOfFit.value_or(1.0f);
    // Uses the scale set just above: 2048 x 1152 pixels at scale 3 leave about 683 x 384 units to
    // lay out.
    _canvasSize = {_screen.w / _scale, _screen.h / _scale};
    _allDirty = true;
    _world.MarkVisualChanged();
}

void UiSystem::SetSafeArea(std::optional<SDL_FRect> area) {
    _safeArea = area;
    _world.MarkVisualChanged();
}

// The y axis flips about the screen's bottom edge: with a 1024 x 576 screen at 0, 0 and scale 1,
// pixel (100, 76) is unit (100, 500). ToPixels is the inverse, and the two must change together.
glm::vec2 UiSystem::ToCanvas(SDL_FPoint pixel) const {
    return {(pixel.x - _screen.x) / _scale, (_screen.y + _screen.h - pixel.y) / _scale};
}

SDL_FPoint UiSystem::ToPixels(glm::vec2 units) const {
    return {_screen.x + units.x * _scale, _screen.y + _screen.h - units.y * _scale};
}

void UiSystem::MarkLayoutDirty(SceneObject* changed) {
    if (!changed) {
        _allDirty = true;
        return;
    }
    // The mark goes on the root because UpdateLayout visits only canvases without a parent. When
    // the root has no canvas, nothing is marked.
    SceneObject* root = changed;
    while (root->Parent())
        root = root->Parent();
    if (Canvas* canvas = root->GetComponent<Canvas>()) {
        canvas->NeedsLayout = true;
        _someDirty = true;
    }
}

void UiSystem::UpdateLayout() {
    // A change of a rectangle or of the hierarchy below a canvas lays out that canvas only: a
    // unit dying in the lane, or a damage number showing, leaves the screens alone.
    const bool all = _allDirty;
    if (!all && !_someDirty) return;
    // Roots only: a nested canvas with its own order is placed by its parent's layout.
    for (Canvas* canvas : Canvases)
        if (!canvas->Owner().Parent() && (all || canvas->NeedsLayout)) {
            canvas->NeedsLayout = false;
            canvas->Layout();
        }
    _allDirty = _someDirty = false; // laying out moves objects, which must not ask for another pass
}

SceneObject* UiSystem::Raycast(SDL_FPoint pixel) {
    // Runs first so that the hit test sees rectangles changed earlier in the same frame.
    UpdateLayout();
    const glm::vec2 point = ToCanvas(pixel);
    if (pixel.x < _screen.x || pixel.y < _screen.y || pixel.x > _screen.x + _screen.w ||
        pixel.y > _screen.y + _screen.h)
        return nullptr; // on the letterbox bars
    _sortedCanvases.assign(Canvases.begin(), Canvases.end());
    // A handful of canvases: an insertion sort keeps equal orders in place and allocates nothing,
    // where std::stable_sort takes a buffer on every press.
    for (std::size_t i = 1; i < _sortedCanvases.size(); ++i)
        for (std::size_t k = i;
             k > 0 && _sortedCanvases[k - 1]->SortingOrder < _sortedCanvases[k]->SortingOrder; --k)
            std::swap(_sortedCanvases[k - 1], _sortedCanvases[k]);
    // Later-registered canvases draw later at equal order, so they are hit first.
    for (std::size_t i = 0; i < _sortedCanvases.size(); ++i) {
        // Finds the run i..end of equal orders and tests it backwards. Canvases A, B, C with
        // orders 0, 5, 0 sort to B, A, C and are tested as B, C, A.
        std::size_t end = i;
        while (end + 1 < _sortedCanvases.size() &&
               _sortedCanvases[end + 1]->SortingOrder == _sortedCanvases[i]->SortingOrder)
            ++end;
        for (std::size_t k = end + 1; k-- > i;)
            if (SceneObject* hit = _sortedCanvases[k]->Raycast(point)) return hit;
        i = end;
    }
    return nullptr;
}

// Within an object the first matching component wins, then the search climbs to the parent.
// Inactive or disabled components are passed over rather than ending the search. A null start
// answers null, so a missed raycast can be passed straight in.
template <class T>
static T* FindUp(SceneObject* at) {
    for (; at; at = at->Parent())
        for (std::size_t i = 0; i < at->ComponentCount(); ++i)
            if (auto* found = dynamic_cast<T*>(&at->ComponentAt(i));
                found && at->ComponentAt(i).IsActiveAndEnabled())
                return found;
    return nullptr;
}

// The nearest handler decides alone: if it is not pressable the answer is null, and no handler
// further up gets the press.
IPressHandler* UiSystem::PressHandlerAt(SDL_FPoint pixel) {
    IPressHandler* handler = FindUp<IPressHandler>(Raycast(pixel));
    return handler && handler->Pressable() ? handler : nullptr;
}

SDL_FPoint UiSystem::CenterOf(const RectTransform& rect) const { return ToPixels(rect.CanvasBox().Center()); }

// Takes the same path as a real press, so something covering the middle of the element makes this
// false even when the control itself is enabled.
bool UiSystem::IsReachable(Component& pressable) {
    RectTransform* rect = pressable.Owner().Rect();
    if (!rect || !pressable.IsActiveAndEnabled()) return false;
    IPressHandler* handler = PressHandlerAt(CenterOf(*rect));
    return handler && dynamic_cast<Component*>(handler) == &pressable;
}

UiSystem::Pointer* UiSystem::Find(int id) {
    for (Pointer& pointer : _pointers)
        if (pointer.Id == id) return &pointer;
    return nullptr;
}

void UiSystem::Focus(InputField* field) {
    InputField* current = Focused();
    if (current == field) return;
    // Set before the callbacks, so a listener that asks for the focus already sees the new field.
    _focused = field;
    if (current) current->OnFocusChanged(false);
    if (field) field->OnFocusChanged(true);
}

// The downcast holds because Focus is the only writer of this reference and takes an InputField.
InputField* UiSystem::Focused() const { return static_cast<InputField*>(_focused.Get()); }

void UiSystem::Down(const PointerEvent& event) {
    // A second press with an id still held first ends the old one as a release, which keeps ids
    // unique in the list.
    if (Find(event.Id)) Up({event.Id, PointerPhase::Up, event.Position});
    SceneObject* hit = Raycast(event.Position);
    Pointer pointer{event.Id, nullptr, nullptr, ToCanvas(event.Position), ToCanvas(event.Position)};
    // Press and drag handlers are both looked up now, so a button inside a scroll view records the
    // two, and Move decides later which one keeps the pointer.
    IPressHandler* press = FindUp<IPressHandler>(hit);
    if (press && press->Pressable()) pointer.Press = dynamic_cast<Component*>(press);
    if (auto* drag = FindUp<IDragHandler>(hit)) pointer.Drag = dynamic_cast<Component*>(drag);
    if (Focused() && pointer.Press.Get() != Focused()) Focus(nullptr);
    _pointers.push_back(pointer);
    if (Component* target = pointer.Press.Get())
        dynamic_cast<IPressHandler*>(target)->OnPointerDown({event.Id, pointer.Start});
}

void UiSystem::Move(const PointerEvent& event) {
    Pointer* pointer = Find(event.Id);
    if (!pointer) return;
    const glm::vec2 at = ToCanvas(event.Position);
    const glm::vec2 delta = at - pointer->Last;
    pointer->Last = at;
    Component* drag = pointer->Drag.Get();
    if (!drag) return;
    auto* handler = dynamic_cast<IDragHandler*>(drag);
    if (!pointer->Dragging) {
        const glm::vec2 moved = at - pointer->Start;
        // Measured in a straight line from the start: a move of (3, 4) is 5 units and stays a
        // press, (6, 8) is 10 and becomes a drag.
        if (std::sqrt(moved.x * moved.x + moved.y * moved.y) < DragThreshold) return;
        pointer->Dragging = true;
        if (Component* press = pointer->Press.Get()) dynamic_cast<IPressHandler*>(press)->OnPointerCancel();
        pointer->Press = nullptr; // the scroll view took the press over
        handler->OnBeginDrag({event.Id, at});
        // The first drag step covers the whole way from the start, so the distance spent reaching
        // the threshold is not lost.
        handler->OnDrag({event.Id, at}, at - pointer->Start);
        return;
    }
    handler->OnDrag({event.Id, at}, delta);
}

void UiSystem::Up(const PointerEvent& event) {
    auto it =
        std::find_if(_pointers.begin(), _pointers.end(), [&](const Pointer& p) { return p.Id == event.Id; });
    if (it == _pointers.end()) return;
    // Copied and erased before any handler runs, so a handler that calls CancelPointers does not
    // end this pointer a second time.
    const Pointer pointer = *it;
    _pointers.erase(it);
    const glm::vec2 at = ToCanvas(event.Position);
    if (pointer.Dragging) {
        if (Component* drag = pointer.Drag.Get())
            dynamic_cast<IDragHandler*>(drag)->OnEndDrag({event.Id, at});
        return;
    }
    Component* press = pointer.Press.Get();
    if (!press) return;
    auto* handler = dynamic_cast<IPressHandler*>(press);
    // A release away from the press still clicks; but a window that came up over the pressed
    // control meanwhile (or took it away) has the press: it never reaches what it covers.
    if (PressHandlerAt(ToPixels(pointer.Start)) == handler)
        handler->OnPointerUp({event.Id, at});
    else
        handler->OnPointerCancel();
}

// A drag in progress has already dropped its press, so it gets only the end of the drag, at its
// last known position as there is no event to take one from.
void UiSystem::CancelPointers() {
    for (const Pointer& pointer : _pointers) {
        if (Component* press = pointer.Press.Get()) dynamic_cast<IPressHandler*>(press)->OnPointerCancel();
        if (Component* drag = pointer.Drag.Get(); drag && pointer.Dragging)
            dynamic_cast<IDragHandler*>(drag)->OnEndDrag({pointer.Id, pointer.Last});
    }
    _pointers.clear();
}

void UiSystem::ProcessInput(const Input& input) {
    // Replaced on each call, so WasKeyReleased answers for this input until the next one is
    // routed.
    _releasedKeys = input.Releases();
    for (const PointerEvent& event : input.PointerEvents()) {
        switch (event.Phase) {
        case PointerPhase::Down:
            Down(event);
            break;
        case PointerPhase::Move:
            Move(event);
            break;
        case PointerPhase::Up:
            Up(event);
            break;
        }
    }
    if (input.Wheel() != 0)
        if (auto* scroll = FindUp<IDragHandler>(Raycast(input.MousePosition())))
            scroll->OnScroll(input.Wheel());
    // Comes after the pointer events, so typing goes to the field that this frame's presses left
    // focused.
    if (InputField* field = Focused()) field->HandleTyping(input);
}

bool UiSystem::WasKeyReleased(SDL_Keycode key) const {
    return std::ranges::find(_releasedKeys, key) != _releasedKeys.end();
}

} // namespace Engine

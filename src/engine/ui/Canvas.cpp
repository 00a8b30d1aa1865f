/*
 * Draws and hit-tests interface canvases by walking their object trees. A separate canvas enters
 * the graphics and UiSystem lists when enabled and leaves them when disabled. Graphics enlist in
 * their object's RectTransform while enabled, and both walks read that list: Emit paints an object
 * before its children, while Raycast asks the children first, so the two must stay mirror images.
 * RectMask only sets a flag on the rectangle, which both walks obey. The scaler and the safe-area
 * fitter work beside this, handing UiSystem a scale and setting anchors from the screen.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/ui/UiSystem.h"

namespace Engine {

void Canvas::Awake() { RectTransform::On(Owner()); }

// Without an override, one canvas anywhere above is enough to answer false, not just one on the
// direct parent.
bool Canvas::IsSeparate() const {
    if (OverrideSorting) return true;
    for (SceneObject* up = Owner().Parent(); up; up = up->Parent())
        if (up->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::OnEnable() {
    if (!IsSeparate()) return;
    GetWorld().Extension<Graphics>().Overlays.push_back(this);
    GetWorld().Extension<UiSystem>().Canvases.push_back(this);
    GetWorld().Extension<UiSystem>().MarkLayoutDirty();
    _registered = true;
}

void Canvas::OnDisable() {
    // Goes by what OnEnable did, not by IsSeparate, whose answer may have changed since with
    // OverrideSorting or a new parent. Asking again could leave pointers to this canvas in both
    // lists.
    if (!_registered) return;
    std::erase(GetWorld().Extension<Graphics>().Overlays, static_cast<IOverlay*>(this));
    std::erase(GetWorld().Extension<UiSystem>().Canvases, this);
    _registered = false;
}

void Canvas::Layout() {
    ++_layouts;
    RectTransform& rect = RectTransform::On(Owner());
    const bool root = !Owner().Parent();
    if (root) {
        // A root canvas is the whole game rectangle, its corner at the origin of canvas space.
        const glm::vec2 size = GetWorld().Extension<UiSystem>().CanvasSize();
        // With the pivot in the lower-left corner, position (0, 0) puts that corner at the origin.
        // ToPixels relies on it, mapping y = 0 to the viewport's bottom edge.
        rect.Pivot = {0, 0};
        Owner().SetLocalScale({1, 1});
        Owner().SetLocalRotation(0);
        rect.LayoutDriven({0, 0}, size);
        return;
    }
    // A nested canvas with its own order: its parent laid it out already; lay out below it again
    // in case only it was asked for.
    rect.LayoutDriven(Owner().LocalPosition(), rect.Size());
}

void Canvas::EmitOverlay(DrawContext& context, SDL_FRect viewport) {
    UiDrawContext ui{context.List, context.Text, GetWorld().Extension<UiSystem>().Scale(), viewport};
    context.List.SetClip(viewport);
    Emit(Owner(), ui, viewport);
    // Lifts the clip so that whatever joins the draw list next is not cut to this canvas.
    context.List.SetClip(std::nullopt);
}

// No `a` means no limit yet, so `b` is the result. Spans 0..100 and 80..200 give x = 80, width 20;
// the separate spans 0..50 and 80..200 would give -30, which is held at 0, an empty clip.
static std::optional<SDL_FRect> Intersect(std::optional<SDL_FRect> a, SDL_FRect b) {
    if (!a) return b;
    const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
    return SDL_FRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// `clip` is the area in force for this object, in output pixels. The object's own graphics are
// painted under it and only the children get the narrower `inner`, so a mask does not cut its own
// picture.
void Canvas::Emit(SceneObject& object, UiDrawContext& context, std::optional<SDL_FRect> clip) {
    if (!object.ActiveInHierarchy()) return;
    if (&object != &Owner())
        if (auto* nested = object.GetComponent<Canvas>(); nested && nested->OverrideSorting)
            return; // drawn in its own turn
    RectTransform* rect = object.Rect();
    if (rect)
        for (Graphic* graphic : rect->Graphics)
            if (graphic->IsActiveAndEnabled()) graphic->EmitUi(context);
    std::optional<SDL_FRect> inner = clip;
    if (rect && rect->Clips) {
        const Box box = rect->CanvasBox();
        // Canvas y runs up and pixel y down, so the top-left corner is (Min.x, Max.y). At scale 2
        // in a viewport 600 pixels high at the origin, Max.y = 100 lands at 600 - 200 = 400.
        const SDL_FPoint a = context.ToPixels({box.Min.x, box.Max.y});
        inner =
            Intersect(clip, SDL_FRect{a.x, a.y, box.Size().x * context.Scale, box.Size().y * context.Scale});
        context.List.SetClip(inner);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        Emit(object.Child(i), context, inner);
    // Siblings are drawn next and must see the parent's clip again, or this mask would cut them
    // too.
    if (rect && rect->Clips) context.List.SetClip(clip);
}

SceneObject* Canvas::Raycast(glm::vec2 point) const { return Raycast(Owner(), point); }

SceneObject* Canvas::Raycast(SceneObject& object, glm::vec2 point) const {
    if (!object.ActiveInHierarchy() || object.IsDestroying()) return nullptr;
    if (&object != &Owner())
        if (auto* nested = object.GetComponent<Canvas>(); nested && nested->OverrideSorting) return nullptr;
    RectTransform* rect = object.Rect();
    if (rect && rect->Clips && !rect->ContainsCanvasPoint(point))
        return nullptr; // clipped away: neither it nor anything inside can be hit here
    // The last child goes first because it is painted over its siblings, and children go before
    // the object's own graphics, which lie beneath them.
    for (std::size_t i = object.ChildCount(); i-- > 0;)
        if (SceneObject* hit = Raycast(object.Child(i), point)) return hit;
    if (rect)
        for (Graphic* graphic : rect->Graphics)
            if (graphic->IsActiveAndEnabled() && graphic->RaycastTarget && rect->ContainsCanvasPoint(point))
                return &object;
    return nullptr;
}

void Graphic::Awake() { RectTransform::On(Owner()); }
void Graphic::OnEnable() {
    Rect().Graphics.push_back(this);
    MarkChanged();
}
void Graphic::OnDisable() {
    // Rect() dereferences without a check, so the rectangle is tested for first.
    if (Owner().Rect()) std::erase(Rect().Graphics, this);
    MarkChanged();
}
void Graphic::SetColor(Color color) {
    if (color == _color) return;
    _color = color;
    MarkChanged();
}

// Sends each corner through the world matrix, so a rotated or scaled element stays a matching
// quad. Corners and texture coordinates both run top-left, top-right, bottom-right, bottom-left;
// reordering only one would twist the picture.
void Graphic::EmitLocalRect(UiDrawContext& context, SDL_Texture* texture, Box local, SDL_FRect uv,
                            Color color) const {
    const glm::mat3& m = Owner().WorldMatrix();
    auto place = [&](float x, float y) {
        const glm::vec3 p = m * glm::vec3(x, y, 1);
        return context.ToPixels({p.x, p.y});
    };
    const SDL_FPoint corners[4] = {place(local.Min.x, local.Max.y), place(local.Max.x, local.Max.y),
                                   place(local.Max.x, local.Min.y), place(local.Min.x, local.Min.y)};
    const SDL_FPoint uvs[4] = {
        {uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
    context.List.AddQuad(texture, corners, uvs, color.ToSdl());
}

void RectMask::Awake() { RectTransform::On(Owner()); }
void RectMask::OnEnable() {
    Owner().Rect()->Clips = true;
    GetWorld().MarkVisualChanged();
}
void RectMask::OnDisable() {
    if (Owner().Rect()) Owner().Rect()->Clips = false;
    GetWorld().MarkVisualChanged();
}

// The mode is kept even while the scaler is inactive; Apply then does nothing, and OnEnable
// applies it later.
void CanvasScaler::SetMode(ScaleMode mode) {
    _mode = mode;
    Apply();
}

void CanvasScaler::SetScaleFactor(float factor) {
    _factor = factor;
    Apply();
}

void CanvasScaler::OnEnable() { Apply(); }

void CanvasScaler::OnDisable() { GetWorld().Extension<UiSystem>().SetScaleFactor(std::nullopt); }

void CanvasScaler::Apply() {
    if (!IsActiveAndEnabled()) return; // read from a template before it wakes: applied when enabled
    GetWorld().Extension<UiSystem>().SetScaleFactor(
        _mode == ScaleMode::ConstantPixelSize ? std::optional<float>(_factor) : std::nullopt);
}

void SafeAreaFitter::Awake() { RectTransform::On(Owner()); }

void SafeAreaFitter::LateUpdate() {
    auto& ui = GetWorld().Extension<UiSystem>();
    const SDL_FRect area = ui.SafeArea(), screen = ui.Screen();
    if (area.x == _applied.x && area.y == _applied.y && area.w == _applied.w && area.h == _applied.h) return;
    _applied = area;
    const float w = std::max(screen.w, 1.0f), h = std::max(screen.h, 1.0f);
    // Anchors are fractions of the screen with y up, while the areas have y down, hence the 1 -
    // ... terms. On a 1000 x 500 screen, an area at (50, 0) of 900 x 480 gives min (0.05, 0.04)
    // and max (0.95, 1).
    const glm::vec2 min{(area.x - screen.x) / w, 1 - (area.y - screen.y + area.h) / h};
    const glm::vec2 max{(area.x - screen.x + area.w) / w, 1 - (area.y - screen.y) / h};
    RectTransform& rect = *Owner().Rect();
    // With no offset and no extra size, the rectangle is exactly the one the anchors span.
    rect.AnchoredPosition = {0, 0};
    rect.SizeDelta = {0, 0};
    rect.SetAnchors(min, max);
}

} // namespace Engine

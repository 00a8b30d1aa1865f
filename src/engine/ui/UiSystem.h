#pragma once
/// The interface's side of a world: the canvas scale, the safe area, the layout of every canvas,
/// and the routing of pointers to buttons, toggles, input fields and scroll views.
///
/// The canvas is 1024 x 576 reference units, scaled by the smaller of width / 1024 and
/// height / 576 of the game's (letterboxed) rectangle, so a 1280 x 640 window shows 1152 x 576
/// units. Units are y-up from the canvas's bottom-left corner; pixels are y-down.
///
/// A press goes to the topmost raycast target under it (by canvas order, then drawing order,
/// outside any clipping); a full-screen target (the touch blocker) catches everything below it.
/// The press's handler is the nearest pressable up from the target; releasing anywhere clicks it,
/// unless a scroll view up from the target took the movement over as a drag, which cancels it.
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/graphics/Graphics.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"

namespace Engine {

class Canvas;
class InputField;
class RectTransform;

struct PointerInfo {
    int Id = 0;
    glm::vec2 Position{0, 0}; // canvas units
};

/// Something a press lands on: a button, a toggle, an input field.
class IPressHandler {
public:
    virtual ~IPressHandler() = default;
    virtual void OnPointerDown(const PointerInfo& pointer) = 0;
    virtual void OnPointerUp(const PointerInfo& pointer) = 0;
    virtual void OnPointerCancel() = 0;
    [[nodiscard]] virtual bool Pressable() const = 0;
};

/// Something that takes a moving press over: a scroll view.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerInfo& pointer) = 0;
    virtual void OnDrag(const PointerInfo& pointer, glm::vec2 delta) = 0;
    virtual void OnEndDrag(const PointerInfo& pointer) = 0;
    virtual void OnScroll(float wheel) = 0;
};

class UiSystem final : public WorldExtension {
public:
    static constexpr glm::vec2 ReferenceSize{1024, 576};
    /// Movement, in units, past which a press becomes a drag.
    static constexpr float DragThreshold = 8;

    explicit UiSystem(World& world);
    ~UiSystem() override;

    /// The game's rectangle in output pixels; sets the scale.
    void SetScreen(SDL_FRect viewport);
    /// A constant pixel size (a canvas scaler's): `factor` output pixels per unit on the present
    /// screen. A resized window keeps the game's shape and scales the factor with it, so the
    /// picture grows with the window and taps still land. Empty: the reference fit above.
    void SetScaleFactor(std::optional<float> factor);
    [[nodiscard]] float Scale() const noexcept { return _scale; }
    [[nodiscard]] SDL_FRect Screen() const noexcept { return _screen; }
    [[nodiscard]] glm::vec2 CanvasSize() const noexcept { return _canvasSize; }
    /// The part of the screen clear of notches and rounded corners, in output pixels; the whole
    /// screen on the desktop.
    void SetSafeArea(std::optional<SDL_FRect> area);
    [[nodiscard]] SDL_FRect SafeArea() const noexcept { return _safeArea.value_or(_screen); }

    [[nodiscard]] glm::vec2 ToCanvas(SDL_FPoint pixel) const;
    [[nodiscard]] SDL_FPoint ToPixels(glm::vec2 units) const;

    /// Lays out the canvases whose rectangles or hierarchy changed.
    void UpdateLayout();
    /// Asks for the canvas holding `changed` to be laid out again (null: every canvas).
    void MarkLayoutDirty(SceneObject* changed = nullptr);

    /// Routes the frame's pointers, wheel, keys and text.
    void ProcessInput(const Input& input);
    /// Whether the key was released in the input this frame routed (keyboard shortcuts).
    [[nodiscard]] bool WasKeyReleased(SDL_Keycode key) const;
    /// The topmost raycast target at `pixel`, or null.
    [[nodiscard]] SceneObject* Raycast(SDL_FPoint pixel);
    /// The press handler a press at `pixel` would reach, or null.
    [[nodiscard]] IPressHandler* PressHandlerAt(SDL_FPoint pixel);
    /// The output pixel at the middle of an element (where the play driver taps a button).
    [[nodiscard]] SDL_FPoint CenterOf(const RectTransform& rect) const;
    /// Whether a press at the middle of `pressable`'s rectangle would reach it and it would click.
    [[nodiscard]] bool IsReachable(Component& pressable);
    /// Cancels every press and drag in progress (the application lost focus).
    void CancelPointers();

    void Focus(InputField* field);
    [[nodiscard]] InputField* Focused() const;

    std::vector<Canvas*> Canvases;
    /// The fonts and glyph page labels lay out with; set by the host.
    TextSystem* Text = nullptr;

private:
    struct Pointer {
        int Id;
        Ref<Component> Press;
        Ref<Component> Drag;
        glm::vec2 Start;
        glm::vec2 Last;
        bool Dragging = false;
    };
    Pointer* Find(int id);
    void Down(const PointerEvent& event);
    void Move(const PointerEvent& event);
    void Up(const PointerEvent& event);

    World& _world;
    void ApplyScale();

    float _scale = 1;
    std::optional<float> _factorOfFit; // a set factor over the reference fit of its screen
    SDL_FRect _screen{0, 0, 1024, 576};
    glm::vec2 _canvasSize = ReferenceSize;
    std::optional<SDL_FRect> _safeArea;
    bool _allDirty = true;
    bool _someDirty = false;
    std::vector<Pointer> _pointers;
    std::vector<SDL_Keycode> _releasedKeys;
    Ref<Component> _focused;
    std::vector<Canvas*> _sortedCanvases;
};

} // namespace Engine

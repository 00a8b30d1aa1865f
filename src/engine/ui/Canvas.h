#pragma once
/// The root of a screen's interface. A root canvas covers the whole game rectangle and draws over
/// the cameras in the order of `SortingOrder`; a canvas nested in another draws with its parent
/// unless `OverrideSorting` gives it its own place in that order (a popup above the HUD).
#include "engine/graphics/Graphics.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class Graphic;

struct UiDrawContext {
    DrawList& List;
    TextSystem* Text;
    float Scale;        // output pixels per canvas unit
    SDL_FRect Viewport; // the game rectangle in output pixels
    [[nodiscard]] SDL_FPoint ToPixels(glm::vec2 units) const {
        return {Viewport.x + units.x * Scale, Viewport.y + Viewport.h - units.y * Scale};
    }
};

class Canvas final : public Component, public IOverlay {
public:
    int SortingOrder = 0;
    bool OverrideSorting = false;

    [[nodiscard]] std::string_view TypeName() const override { return "Canvas"; }
    [[nodiscard]] int OverlayOrder() const override { return SortingOrder; }
    void EmitOverlay(DrawContext& context, SDL_FRect viewport) override;
    /// A root canvas, or a nested one with its own order: drawn and hit-tested on its own.
    [[nodiscard]] bool IsSeparate() const;

    /// Lays out the canvas's tree.
    void Layout();
    /// A rectangle inside changed since the last layout.
    bool NeedsLayout = true;
    /// How many times the canvas has been laid out (tests hold the layout to what changed).
    [[nodiscard]] std::uint64_t LayoutCount() const noexcept { return _layouts; }
    /// The topmost raycast target under `point` (canvas units) in this canvas, or null.
    [[nodiscard]] SceneObject* Raycast(glm::vec2 point) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Emit(SceneObject& object, UiDrawContext& context, std::optional<SDL_FRect> clip);
    SceneObject* Raycast(SceneObject& object, glm::vec2 point) const;
    bool _registered = false;
    std::uint64_t _layouts = 0;
};

/// Something drawn in a canvas: an image, a label. Its object needs a RectTransform.
class Graphic : public Component {
public:
    /// Whether presses land on it (even when fully transparent: a touch blocker is one).
    bool RaycastTarget = true;

    void SetColor(Color color);
    [[nodiscard]] Color GetColor() const noexcept { return _color; }
    [[nodiscard]] RectTransform& Rect() const { return *Owner().Rect(); }
    virtual void EmitUi(UiDrawContext& context) = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void MarkChanged() { GetWorld().MarkVisualChanged(); }
    /// Emits a rectangle of the element's local space with texture coordinates `uv` (0..1, top-left origin).
    void EmitLocalRect(UiDrawContext& context, SDL_Texture* texture, Box local, SDL_FRect uv,
                       Color color) const;
    Color _color;
};

/// Cuts what its children draw, and where they can be pressed, to its rectangle.
class RectMask final : public Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "RectMask"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

/// How the interface is scaled to the screen, placed on a root canvas. `ScaleWithScreen` fits the
/// 1024 x 576 reference canvas to the game's rectangle (what a world without a scaler does);
/// `ConstantPixelSize` draws `ScaleFactor` output pixels per canvas unit (see
/// UiSystem::SetScaleFactor). The interface has one scale, so the scaler enabled last decides it;
/// disabling it returns to the reference fit. Canvas art is measured in its own pixels at any
/// scale: `ReferencePixelsPerUnit` is kept for the scene's data and does not change the drawing.
class CanvasScaler final : public Component {
public:
    enum class ScaleMode : std::uint8_t {
        ScaleWithScreen = 0,
        ConstantPixelSize = 1
    };

    [[nodiscard]] std::string_view TypeName() const override { return "CanvasScaler"; }

    void SetMode(ScaleMode mode);
    [[nodiscard]] ScaleMode Mode() const noexcept { return _mode; }
    void SetScaleFactor(float factor);
    [[nodiscard]] float ScaleFactor() const noexcept { return _factor; }
    float ReferencePixelsPerUnit = 100;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();
    ScaleMode _mode = ScaleMode::ScaleWithScreen;
    float _factor = 1;
};

/// Fits its rectangle to the screen's safe area (for HUD corners and the top bar).
class SafeAreaFitter final : public Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "SafeAreaFitter"; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    SDL_FRect _applied{0, 0, 0, 0};
};

} // namespace Engine

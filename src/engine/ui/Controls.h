#pragma once
/// The pressable parts of the interface.
#include <string>

#include "engine/scene/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

/// Clicks when a press that began on it is released, wherever the release is. While pressed it
/// sinks (`PressedOffset`, units down) and shows `PressedSprite` when it has one; a button that is
/// not interactable is grey and does not click.
class Button : public Component, public IPressHandler {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "Button"; }

    Event<> Clicked;
    /// The name that the play driver and the tutorial know it by.
    std::string GateName;
    Ref<Image> TargetImage;
    SpritePtr PressedSprite;
    float PressedOffset = 4;

    void SetInteractable(bool interactable);
    [[nodiscard]] bool Interactable() const noexcept { return _interactable; }
    [[nodiscard]] bool IsPressed() const noexcept { return _pressed; }

    void OnPointerDown(const PointerInfo& pointer) override;
    void OnPointerUp(const PointerInfo& pointer) override;
    void OnPointerCancel() override;
    [[nodiscard]] bool Pressable() const override { return _interactable && IsActiveAndEnabled(); }

protected:
    void Awake() override;
    void OnDisable() override;
    virtual void Click() { Clicked.Invoke(); }

private:
    void ShowPressed(bool pressed);
    bool _interactable = true;
    bool _pressed = false;
    SpritePtr _normalSprite;
};

/// A switch: a click flips `IsOn`, shows `Checkmark` while on, and reports the new value.
class Toggle final : public Button {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "Toggle"; }
    Event<bool> ValueChanged;
    Ref<SceneObject> Checkmark;

    void SetIsOn(bool on, bool notify = true);
    [[nodiscard]] bool IsOn() const noexcept { return _on; }
    bool InitiallyOn = false;

protected:
    void Awake() override;
    void Click() override;

private:
    bool _on = false;
};

/// A single line of text typed by the player: a caret, backspace, paste and any script the
/// fallback font covers. The text is shown plain.
class InputField final : public Graphic, public IPressHandler {
public:
    InputField() { RaycastTarget = false; }
    [[nodiscard]] std::string_view TypeName() const override { return "InputField"; }

    Ref<Label> TextLabel;
    Ref<SceneObject> Placeholder;
    /// Characters (code points) at most; 0: no limit.
    int CharacterLimit = 0;
    Event<const std::string&> ValueChanged;
    Event<const std::string&> EditEnded;

    void SetText(std::string text);
    [[nodiscard]] const std::string& Text() const noexcept { return _text; }
    [[nodiscard]] bool IsFocused() const;

    /// Keys and text typed while focused.
    void HandleTyping(const Input& input);
    void OnFocusChanged(bool focused);

    void OnPointerDown(const PointerInfo& pointer) override;
    void OnPointerUp(const PointerInfo& pointer) override;
    void OnPointerCancel() override {}
    [[nodiscard]] bool Pressable() const override { return IsActiveAndEnabled(); }
    void EmitUi(UiDrawContext& context) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Append(std::string_view utf8);
    void Refresh();
    std::string _text;
    float _blink = 0;
    bool _caretShown = true;
};

/// A list that the player drags, flicks or wheels through. `Content` is a child of `Viewport`
/// (which clips); it slides inside the viewport and is held at its edges.
class ScrollView final : public Component, public IDragHandler {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "ScrollView"; }
    Ref<RectTransform> Content;
    Ref<RectTransform> Viewport;
    bool Horizontal = false;
    bool Vertical = true;
    bool Inertia = true;
    /// The share of speed kept after one second of coasting.
    float DecelerationRate = 0.135f;
    /// Units per notch of the wheel.
    float WheelStep = 40;

    [[nodiscard]] glm::vec2 Velocity() const noexcept { return _velocity; }
    [[nodiscard]] bool IsDragging() const noexcept { return _dragging; }
    /// Where the content is, 0 at the start (top or left) to 1 at the end.
    [[nodiscard]] glm::vec2 NormalizedPosition() const;

    void OnBeginDrag(const PointerInfo& pointer) override;
    void OnDrag(const PointerInfo& pointer, glm::vec2 delta) override;
    void OnEndDrag(const PointerInfo& pointer) override;
    void OnScroll(float wheel) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    glm::vec2 Overshoot(glm::vec2 offset) const;
    void MoveContent(glm::vec2 delta);
    glm::vec2 _velocity{0, 0};
    glm::vec2 _dragDelta{0, 0};
    bool _dragging = false;
};

} // namespace Engine

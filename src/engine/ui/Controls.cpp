/*
 * Turns pointer, wheel and keyboard input into the state of buttons, toggles, text fields and
 * scroll views, and tells listeners through events. Button and Toggle share the press path: down
 * shows the pressed look, up undoes it and calls Click, which Toggle overrides to flip its value.
 * InputField sends typed, pasted and set text through Append and shows the result with Refresh.
 * ScrollView's drag handlers move the content and add up the distance; LateUpdate makes a speed of
 * it, then glides or springs back once the drag ends.
 */
#include "engine/ui/Controls.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL_clipboard.h>
#include <SDL2/SDL_keyboard.h>

namespace Engine {

// ---- Button

void Button::Awake() {
    RectTransform::On(Owner());
    if (!TargetImage) TargetImage = Owner().GetComponent<Image>();
    if (auto* image = TargetImage.Get()) {
        _normalSprite = image->GetSprite();
        // A template sets the field before the image is known, so its grey is shown only now.
        if (!_interactable) image->SetGrey(true);
    }
}

void Button::SetInteractable(bool interactable) {
    if (interactable == _interactable) return;
    _interactable = interactable;
    // Lifts the button first, so its children return to their places. It also clears `_pressed`,
    // so the release that follows does not click.
    if (!interactable && _pressed) ShowPressed(false);
    if (auto* image = TargetImage.Get()) image->SetGrey(!interactable);
}

// Does nothing when the state is already right, which lets up, cancel and disable all call it
// freely. The children are moved by a relative step, so a repeated call would otherwise shift them
// twice: with PressedOffset 4, a child at y = 10 goes to 6 and back to 10.
void Button::ShowPressed(bool pressed) {
    if (pressed == _pressed) return;
    _pressed = pressed;
    if (auto* image = TargetImage.Get()) {
        // Read afresh at each press, since the sprite may have been changed after Awake.
        if (pressed) _normalSprite = image->GetSprite();
        if (PressedSprite) image->SetSprite(pressed ? PressedSprite : _normalSprite);
    }
    const float dy = pressed ? -PressedOffset : PressedOffset;
    for (std::size_t i = 0; i < Owner().ChildCount(); ++i)
        if (RectTransform* child = Owner().Child(i).Rect())
            child->SetAnchoredPosition(child->AnchoredPosition + glm::vec2(0, dy));
}

void Button::OnPointerDown(const PointerInfo&) {
    if (Pressable()) ShowPressed(true);
}

void Button::OnPointerUp(const PointerInfo&) {
    // ShowPressed clears `_pressed`, so the old value is saved first. Without a press that is
    // still standing, as after a cancel, the release does not click.
    const bool was = _pressed;
    ShowPressed(false);
    if (was && Pressable()) Click(); // the handler may destroy this button: nothing after this line
}

void Button::OnPointerCancel() { ShowPressed(false); }

void Button::OnDisable() { ShowPressed(false); }

// ---- Toggle

void Toggle::Awake() {
    Button::Awake();
    // Set directly rather than through SetIsOn, so the starting value raises no ValueChanged.
    _on = InitiallyOn;
    if (auto* mark = Checkmark.Get()) mark->SetActive(_on);
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == _on) return;
    _on = on;
    if (auto* mark = Checkmark.Get()) mark->SetActive(on);
    if (notify) ValueChanged.Invoke(on);
}

void Toggle::Click() {
    // Flips first, so that a Clicked handler already reads the new value.
    SetIsOn(!_on);
    Clicked.Invoke();
}

// ---- InputField

void InputField::Awake() {
    Graphic::Awake();
    if (auto* label = TextLabel.Get()) {
        TextStyle style = label->Style();
        // The field holds one line and the caret is placed on the label's middle line, so the
        // label must not wrap.
        style.Wrap = false;
        label->SetStyle(style);
    }
    Refresh();
}

bool InputField::IsFocused() const { return GetWorld().Extension<UiSystem>().Focused() == this; }

void InputField::SetText(std::string text) {
    _text.clear();
    Append(text); // the same limits and filtering as typing
}

// Walks the decoded code points and the original bytes side by side: the code point decides
// whether a character is taken, and its bytes are what is stored. Listeners hear once per call,
// after the label is up to date, however many characters were added.
void InputField::Append(std::string_view utf8) {
    const std::u32string added = DecodeUtf8(utf8);
    std::size_t count = DecodeUtf8(_text).size();
    bool changed = false;
    for (std::size_t i = 0, at = 0; i < added.size(); ++i) {
        // Find the bytes of the i-th code point in `utf8`.
        std::size_t length = 1;
        // The first byte tells the length of the sequence: 0x41 is one byte, 0xC3 starts two, 0xE2
        // three and 0xF0 four.
        const auto lead = static_cast<unsigned char>(utf8[at]);
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        // Keeps a sequence cut off at the end of the input from reaching past it.
        length = std::min(length, utf8.size() - at);
        const std::string_view bytes = utf8.substr(at, length);
        at += length;
        if (added[i] < 0x20 || added[i] == 0x7F) continue; // no control characters, no line breaks: one line
        // The limit counts code points, not bytes, and 0 or less means none. Skipped control
        // characters do not use it up.
        if (CharacterLimit > 0 && static_cast<int>(count) >= CharacterLimit) break;
        _text += bytes;
        ++count;
        changed = true;
    }
    Refresh();
    if (changed) ValueChanged.Invoke(_text);
}

void InputField::Refresh() {
    if (auto* label = TextLabel.Get()) label->SetText(_text);
    if (auto* placeholder = Placeholder.Get()) placeholder->SetActive(_text.empty() && !IsFocused());
    GetWorld().MarkVisualChanged();
}

void InputField::HandleTyping(const Input& input) {
    if (!input.Text().empty()) Append(input.Text());
    for (const Input::KeyPress& press : input.Presses()) {
        if (press.Key == SDLK_BACKSPACE && !_text.empty()) {
            // Erases a whole code point, never half of one. For an é stored as C3 A9, `cut` starts
            // on A9, a continuation byte, steps back to C3, and both bytes go.
            std::size_t cut = _text.size() - 1;
            while (cut > 0 && (static_cast<unsigned char>(_text[cut]) & 0xC0) == 0x80)
                --cut; // back over the continuation bytes of the last code point
            _text.erase(cut);
            Refresh();
            ValueChanged.Invoke(_text);
        } else if (press.Key == SDLK_v && (press.Modifiers & KMOD_CTRL) != 0) {
            if (char* clip = SDL_GetClipboardText()) {
                std::string pasted = clip;
                // SDL hands over its own allocation, which must be freed with SDL_free once
                // copied.
                SDL_free(clip);
                // Append drops control characters, so a line break left as it is would join two
                // words; "a\nb" becomes "a b".
                std::replace(pasted.begin(), pasted.end(), '\n', ' ');
                Append(pasted);
            }
        } else if (press.Key == SDLK_RETURN || press.Key == SDLK_KP_ENTER || press.Key == SDLK_ESCAPE) {
            GetWorld().Extension<UiSystem>().Focus(nullptr);
        }
    }
    _caretShown = true;
    _blink = 0;
}

void InputField::OnFocusChanged(bool focused) {
    if (focused)
        SDL_StartTextInput();
    else {
        SDL_StopTextInput();
        EditEnded.Invoke(_text);
    }
    _blink = 0;
    _caretShown = true;
    Refresh();
}

void InputField::OnPointerDown(const PointerInfo&) {}
void InputField::OnPointerUp(const PointerInfo&) { GetWorld().Extension<UiSystem>().Focus(this); }

void InputField::Update() {
    if (!IsFocused()) return;
    // Counts unscaled time, so the blink does not follow the game's time scale.
    _blink += GetWorld().Time().UnscaledDelta;
    if (_blink >= 0.5f) {
        _blink = 0;
        _caretShown = !_caretShown;
        GetWorld().MarkVisualChanged();
    }
}

void InputField::EmitUi(UiDrawContext& context) {
    Label* label = TextLabel.Get();
    if (!IsFocused() || !_caretShown || !label || !context.Text) return;
    // The caret stands after the text, left-aligned on the label's middle line.
    const float size = label->ShownSize();
    const glm::vec2 extent = _text.empty() ? glm::vec2(0, size) : label->TextExtent();
    const Box labelBox = label->Rect().LocalBox();
    // EmitLocalRect expects the field's own space, so the label's left edge goes from label space
    // to the world and back into the field. This holds even if the two are scaled or rotated
    // differently.
    const glm::mat3 toField = glm::inverse(Owner().WorldMatrix()) * label->Owner().WorldMatrix();
    const glm::vec3 left = toField * glm::vec3(labelBox.Min.x, labelBox.Center().y, 1);
    // Text wider than the label leaves the caret at the label's right edge. With the left edge at
    // 10 and text 50 wide, x is 60 and the caret spans 61 to 63.
    const float x = left.x + std::min(extent.x, labelBox.Size().x), h = size * 1.1f;
    const SDL_FRect white = context.Text->SolidUv();
    Color caret = label->GetColor();
    // The caret stays opaque even when the label's colour is transparent.
    caret.A = 1;
    EmitLocalRect(context, context.Text->Page()->Native(),
                  Box{{x + 1, left.y - h * 0.5f}, {x + 3, left.y + h * 0.5f}}, white, caret);
}

// ---- ScrollView

void ScrollView::Awake() { RectTransform::On(Owner()); }

glm::vec2 ScrollView::Overshoot(glm::vec2 offset) const {
    // How far the content, moved by `offset`, would stand outside the viewport's edges.
    RectTransform* content = Content.Get();
    RectTransform* viewport = Viewport.Get();
    if (!content || !viewport) return {0, 0};
    const Box view = viewport->LocalBox();
    const Box local = content->LocalBox();
    const glm::vec2 at = content->Owner().LocalPosition() + offset;
    const Box box{local.Min + at, local.Max + at};
    glm::vec2 out{0, 0};
    // Content no larger than the view counts as overshooting unless it sits at the left edge, and
    // below likewise at the top, so short content is always drawn back there. Larger content
    // overshoots only where a gap opens: its left edge at 20 in a view starting at 0 gives 20. The
    // sign is the direction it went too far, so moving by the negative closes the gap.
    if (box.Size().x <= view.Size().x)
        out.x = box.Min.x - view.Min.x;
    else if (box.Min.x > view.Min.x)
        out.x = box.Min.x - view.Min.x;
    else if (box.Max.x < view.Max.x)
        out.x = box.Max.x - view.Max.x;
    if (box.Size().y <= view.Size().y)
        out.y = box.Max.y - view.Max.y;
    else if (box.Max.y < view.Max.y)
        out.y = box.Max.y - view.Max.y;
    else if (box.Min.y > view.Min.y)
        out.y = box.Min.y - view.Min.y;
    return out;
}

void ScrollView::MoveContent(glm::vec2 delta) {
    RectTransform* content = Content.Get();
    if (!content) return;
    if (!Horizontal) delta.x = 0;
    if (!Vertical) delta.y = 0;
    if (delta == glm::vec2(0)) return;
    content->SetAnchoredPosition(content->AnchoredPosition + delta);
    // Move the object at once as well, so that a press in the same frame lands where it is drawn.
    content->Owner().SetLocalPosition(content->Owner().LocalPosition() + delta);
}

void ScrollView::OnBeginDrag(const PointerInfo&) {
    _dragging = true;
    _velocity = {0, 0};
}

void ScrollView::OnDrag(const PointerInfo&, glm::vec2 delta) {
    // Past an edge the content follows the finger at half the distance, and springs back.
    const glm::vec2 over = Overshoot(delta);
    glm::vec2 step = delta;
    // Only a pull further out is slowed; dragging back towards the view keeps the full distance.
    if (over.x != 0 && std::signbit(over.x) == std::signbit(delta.x)) step.x *= 0.5f;
    if (over.y != 0 && std::signbit(over.y) == std::signbit(delta.y)) step.y *= 0.5f;
    MoveContent(step);
    // Several drag events may arrive in one frame, so their steps are added up until LateUpdate
    // takes them.
    _dragDelta += step;
}

void ScrollView::OnEndDrag(const PointerInfo&) { _dragging = false; }

void ScrollView::OnScroll(float wheel) {
    MoveContent({0, -wheel * WheelStep});
    // MoveContent has already changed the object's position, so this measures where the wheel step
    // left it.
    const glm::vec2 over = Overshoot({0, 0});
    MoveContent(-over); // the wheel does not overshoot
    _velocity = {0, 0};
}

glm::vec2 ScrollView::NormalizedPosition() const {
    RectTransform* content = Content.Get();
    RectTransform* viewport = Viewport.Get();
    if (!content || !viewport) return {0, 0};
    // The scrollable distance, kept above zero so that content that fits does not divide by zero.
    // With content 300 wide in a view of 100, the room is 200, and a left edge 50 beyond the
    // view's gives 0.25. Vertically, 0 is the top and 1 the bottom.
    const glm::vec2 room = glm::max(content->Size() - viewport->Size(), glm::vec2(1e-3f));
    const Box view = viewport->LocalBox();
    const Box local = content->LocalBox();
    const glm::vec2 at = content->Owner().LocalPosition();
    return {std::clamp((view.Min.x - (local.Min.x + at.x)) / room.x, 0.0f, 1.0f),
            std::clamp(((local.Max.y + at.y) - view.Max.y) / room.y, 0.0f, 1.0f)};
}

void ScrollView::LateUpdate() {
    const float dt = GetWorld().Time().UnscaledDelta;
    // The drag speed below divides by `dt`.
    if (dt <= 0) return;
    if (_dragging) {
        // The speed of the last frames of the drag, smoothed, is what a flick leaves behind.
        const glm::vec2 now = _dragDelta / dt;
        // Half old, half new: a steady 600 units per second reads 300, 450, then 525. A finger
        // held still halves the speed each frame, so a pause before letting go leaves little
        // glide.
        _velocity = _velocity * 0.5f + now * 0.5f;
        _dragDelta = {0, 0};
        return;
    }
    const glm::vec2 over = Overshoot({0, 0});
    glm::vec2 step{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        if (over[axis] != 0) {
            // Spring back over about a tenth of a second.
            const float back = -over[axis] * std::min(1.0f, dt * 12);
            // The last half unit is closed in one step, since a fraction of the gap alone would
            // never quite reach the edge.
            step[axis] = std::abs(back) < 0.5f ? -over[axis] : back;
            _velocity[axis] = 0;
        } else if (Inertia && _velocity[axis] != 0) {
            // DecelerationRate is the share of speed left after one second; raising it to `dt`
            // makes the glide slow alike at any frame rate. At 0.25, half the speed is left after
            // half a second.
            _velocity[axis] *= std::pow(DecelerationRate, dt);
            if (std::abs(_velocity[axis]) < 1) _velocity[axis] = 0;
            step[axis] = _velocity[axis] * dt;
        }
    }
    MoveContent(step);
}

} // namespace Engine

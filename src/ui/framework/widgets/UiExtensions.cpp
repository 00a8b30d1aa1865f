/*
 * Guards writes to scene elements: each setter resolves its reference to a raw pointer once,
 * returns if there is none, compares the current value with the new one and writes only on a
 * difference. The two helpers at the top hold the comparisons that are more than a plain equality.
 * The setters keep no state, so the element itself is the only record of what was last written.
 */
#include "ui/framework/widgets/UiExtensions.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Label.h"

namespace Game::UI {

namespace {

template <class L>
bool ShowsAlready(const L& label, std::string_view text, bool markup) {
    // The mode counts as well as the characters: the same string moving from plain to markup is
    // written again, because its tags are then read instead of drawn.
    return label.Text() == text && label.Block().IsMarkup() == markup;
}

bool Near(Engine::Color a, Engine::Color b) {
    const float dr = a.R - b.R, dg = a.G - b.G, db = a.B - b.B, da = a.A - b.A;
    // Compares squared distances, which needs no square root. Alpha weighs as much as a colour
    // channel: a fade step of 0.001 alone gives 0.000001, well above the limit, and is written.
    return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
}

} // namespace

void TrySetText(Engine::Ref<Engine::Label> label, std::optional<std::string_view> text) {
    Engine::Label* target = label.Get();
    // The order matters: the pointer and the optional are both dereferenced by the last test.
    if (!target || !text || ShowsAlready(*target, *text, false)) return;
    target->SetText(std::string(*text));
}

void TrySetText(Engine::Ref<Engine::WorldLabel> label, std::optional<std::string_view> text) {
    Engine::WorldLabel* target = label.Get();
    if (!target || !text) return;
    if (target->Text() == *text) return; // a world label is never set as markup by these setters
    target->SetText(std::string(*text));
}

void TrySetMarkup(Engine::Ref<Engine::Label> label, std::optional<std::string_view> markup) {
    Engine::Label* target = label.Get();
    if (!target || !markup || ShowsAlready(*target, *markup, true)) return;
    target->SetMarkup(std::string(*markup));
}

void TrySetColor(Engine::Ref<Engine::Graphic> graphic, Engine::Color color) {
    Engine::Graphic* target = graphic.Get();
    if (!target || Near(target->GetColor(), color)) return;
    target->SetColor(color);
}

void TrySetColor(Engine::Ref<Engine::WorldLabel> label, Engine::Color color) {
    Engine::WorldLabel* target = label.Get();
    if (!target || Near(target->GetColor(), color)) return;
    target->SetColor(color);
}

void TrySetSprite(Engine::Ref<Engine::Image> image, const Engine::SpritePtr& sprite) {
    Engine::Image* target = image.Get();
    if (!target || !sprite || target->GetSprite() == sprite) return;
    target->SetSprite(sprite);
}

void TrySetActive(Engine::Ref<Engine::SceneObject> object, bool active) {
    Engine::SceneObject* target = object.Get();
    if (!target || target->ActiveSelf() == active) return;
    target->SetActive(active);
}

void TrySetComponentActive(Engine::Ref<Engine::Component> component, bool active) {
    // Switches the whole owning object, and with it the object's other components and children;
    // TrySetEnabled below touches just the one component.
    if (Engine::Component* target = component.Get()) TrySetActive(&target->Owner(), active);
}

void TrySetEnabled(Engine::Ref<Engine::Component> component, bool enabled) {
    Engine::Component* target = component.Get();
    if (!target || target->Enabled() == enabled) return;
    target->SetEnabled(enabled);
}

void TrySetInteractable(Engine::Ref<Engine::Button> button, bool interactable) {
    Engine::Button* target = button.Get();
    if (!target || target->Interactable() == interactable) return;
    target->SetInteractable(interactable);
}

} // namespace Game::UI

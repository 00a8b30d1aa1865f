/*
 * Draws one tutorial step. TutorialWindow::UpdateTutorialData works out from the step's record
 * which parts show, switches their objects on or off and hands each shown view its data. The views
 * write positions, sizes and turns onto their rectangles, with turns given in world degrees and
 * converted to local ones. The speech bubble also loads a character picture in the background, and
 * a load counter keeps a late result from replacing a newer one. A tap on the window's button goes
 * to the tutorial service, which moves to the next step.
 */
#include "ui/screens/tutorial/TutorialOverlay.h"

#include <string>

#include "services/tutorial/TutorialService.h"
#include "ui/framework/atlas/SpriteAtlasRegistry.h"
#include "ui/framework/widgets/UiExtensions.h"

namespace Game::UI::Windows {

// Adds up the local turns from the object to the root, without wrapping: 270 under a parent at 180
// gives 450.
float WorldRotation(const Engine::SceneObject& object) {
    float degrees = 0;
    for (const Engine::SceneObject* at = &object; at; at = at->Parent())
        degrees += at->LocalRotation();
    return degrees;
}

void SetWorldRotation(Engine::SceneObject& object, float degrees) {
    // Takes the parents' turn off the wanted one: 30 degrees under parents that sum to 90 becomes
    // a local -60. An object without a parent gets the value as it is.
    const float parent = object.Parent() ? WorldRotation(*object.Parent()) : 0.0f;
    if (object.LocalRotation() != degrees - parent) object.SetLocalRotation(degrees - parent);
}

// Only the z part of the rotation is used.
void ApplyPlacement(Engine::RectTransform& rect, const ObjectPosition& placement) {
    SetWorldRotation(rect.Owner(), placement.Rotation.z);
    rect.SetSizeDelta(placement.Size);
    rect.SetAnchoredPosition(placement.Position);
}

// ---- The speech bubble

void TutorialTextBoxView::SetData(const TutorialViewRecord& state) {
    TrySetActive(Background, state.Background);
    // Both sides get the same text and placement, whichever one speaks; the position then decides
    // which character shows. A value that is neither Left nor Right hides both and loads no
    // picture.
    TrySetText(LeftText, state.Text);
    TrySetText(RightText, state.Text);
    const auto position = static_cast<DialoguePosition>(state.DialoguePosition);
    TrySetActive(LeftCharacter, position == DialoguePosition::Left);
    TrySetActive(RightCharacter, position == DialoguePosition::Right);
    for (Engine::RectTransform* bubble : {SpeechBubbleLeft.Get(), SpeechBubbleRight.Get()})
        if (bubble) ApplyPlacement(*bubble, state.TextData);
    if (position == DialoguePosition::Left)
        Runtime::Forget(SetCharacterSprite(state.Character, state.CharacterPose, LeftCharImage));
    else if (position == DialoguePosition::Right)
        Runtime::Forget(SetCharacterSprite(state.Character, state.CharacterPose, RightCharImage));
}

std::string TutorialTextBoxView::GetCharacterAddress(std::int32_t character) {
    switch (static_cast<DialogueCharacter>(character)) {
    case DialogueCharacter::Villager:
        return "villager";
    case DialogueCharacter::Villain:
        return "villain";
    }
    return "";
}

// Builds the sprite's name inside the characters atlas: the villager in pose 2 gives
// "dialogue_villager_2".
std::string TutorialTextBoxView::CharacterSpriteName(std::int32_t character, std::int32_t pose) {
    return "dialogue_" + GetCharacterAddress(character) + "_" + std::to_string(pose);
}

// The image is taken by value because the coroutine uses it again after the wait, when a caller's
// reference could be gone.
Runtime::Task<> TutorialTextBoxView::SetCharacterSprite(std::int32_t character, std::int32_t pose,
                                                        Engine::Ref<Engine::Image> image) {
    // Hides the picture first, so the previous character or pose is not seen while the new one
    // loads.
    TrySetColor(image, Engine::Color::Clear());
    if (!_atlases) co_return;
    // Both sides share this counter, so the newest load wins even when the speaker changes side.
    // If load 5 starts while load 4 waits, load 4 finds 5 in the counter and leaves the image
    // alone.
    const std::uint64_t load = ++_loads;
    // Tested after the wait before any member is read, since the view may be destroyed while the
    // sprite loads.
    Engine::Ref<TutorialTextBoxView> self = this;
    Engine::SpritePtr sprite = co_await _atlases->LoadSprite(
        Atlas::AssetReferenceAddress(std::string(CharactersAtlas), CharacterSpriteName(character, pose)));
    // A later step's load owns the image now; and a picture that did not come stays hidden.
    if (!self || self->_loads != load || !sprite) co_return;
    TrySetColor(image, Engine::Color::White());
    TrySetSprite(image, sprite);
}

void TutorialTextBoxView::Register(Engine::ComponentRegistry& registry) {
    registry.Register<TutorialTextBoxView>(
        "TutorialTextBoxView", [](Engine::FieldList<TutorialTextBoxView>& f) {
            f.Add("background", &TutorialTextBoxView::Background);
            f.Add("leftCharacter", &TutorialTextBoxView::LeftCharacter);
            f.Add("leftCharImage", &TutorialTextBoxView::LeftCharImage);
            f.Add("leftText", &TutorialTextBoxView::LeftText);
            f.Add("speechBubbleLeft", &TutorialTextBoxView::SpeechBubbleLeft);
            f.Add("rightCharacter", &TutorialTextBoxView::RightCharacter);
            f.Add("rightCharImage", &TutorialTextBoxView::RightCharImage);
            f.Add("rightText", &TutorialTextBoxView::RightText);
            f.Add("speechBubbleRight", &TutorialTextBoxView::SpeechBubbleRight);
        });
}

// ---- Pointer, arrow and highlight

void TutorialPointerView::SetData(const ObjectPosition& placement) {
    if (Engine::RectTransform* rect = Pointer.Get()) ApplyPlacement(*rect, placement);
}

void TutorialPointerView::Register(Engine::ComponentRegistry& registry) {
    registry.Register<TutorialPointerView>(
        "TutorialPointerView",
        [](Engine::FieldList<TutorialPointerView>& f) { f.Add("pointer", &TutorialPointerView::Pointer); });
}

void TutorialArrowView::SetData(const ObjectPosition& placement) {
    if (Engine::RectTransform* rect = Pointer.Get()) ApplyPlacement(*rect, placement);
}

void TutorialArrowView::Register(Engine::ComponentRegistry& registry) {
    registry.Register<TutorialArrowView>("TutorialArrowView", [](Engine::FieldList<TutorialArrowView>& f) {
        f.Add("pointer", &TutorialArrowView::Pointer);
    });
}

// Frames the target and, when the screen is dimmed, lays a copy of its picture over the dimming so
// that it stays bright.
void TutorialHighlightView::SetData(const ObjectPosition& placement, bool dimmed) {
    if (Engine::RectTransform* rect = Frame.Get()) {
        rect->SetSizeDelta(placement.Size);
        rect->SetAnchoredPosition(placement.Position);
        SetWorldRotation(rect->Owner(), placement.Rotation.z);
    }
    Engine::Image* visual = Visual.Get();
    if (!visual) return;
    // The copy would hide what the target draws over its picture (a bar's fill, a label), which
    // only the dimming makes worth it.
    const Engine::Image* target = dimmed ? placement.Visual.Get() : nullptr;
    // Without a picture an image draws a plain rectangle: the frame alone marks such a target.
    TrySetColor(visual, target && target->GetSprite() ? Engine::Color::White() : Engine::Color::Clear());
    if (!target) {
        // Drops the picture of an earlier step, which the view would otherwise go on holding.
        visual->SetSprite(nullptr);
        return;
    }
    visual->SetSprite(target->GetSprite());
    // The drawing type and aspect rule go along with the sprite, or the copy could be stretched
    // differently from the target beneath it.
    visual->SetType(target->Type());
    visual->PreserveAspect = target->PreserveAspect;
}

void TutorialHighlightView::Register(Engine::ComponentRegistry& registry) {
    registry.Register<TutorialHighlightView>("TutorialHighlightView",
                                             [](Engine::FieldList<TutorialHighlightView>& f) {
                                                 // The template's name for this field differs from
                                                 // the member's: "rectTransform" fills Frame.
                                                 f.Add("rectTransform", &TutorialHighlightView::Frame);
                                                 f.Add("visual", &TutorialHighlightView::Visual);
                                             });
}

// ---- The window

void TutorialWindow::Awake() {
    if (CustomButton* button = Button.Get())
        _next = button->OnClick().Subscribe([this] {
            if (_tutorialService) _tutorialService->ProceedToNextStep();
        });
}

void TutorialWindow::UpdateTutorialData(const UpdateTutorial& state) {
    // A step of type None hides the text, pointer, highlights and arrow, whatever else the record
    // holds.
    const bool any = state.Type != TutorialType::None;
    const bool text = any && !state.Text.empty();
    const bool pointer = any && state.PointerData.Active;
    const bool highlights = any && state.HighLightData && !state.HighLightData->empty();
    const bool arrow = any && state.ArrowData.Active;

    if (TextView) TrySetActive(&TextView->Owner(), text);
    if (PointerView) TrySetActive(&PointerView->Owner(), pointer);
    TrySetActive(HighlightContainer, highlights);
    if (ArrowView) TrySetActive(&ArrowView->Owner(), arrow);
    // The button follows HasButton alone, so it can stay on even for a step of type None.
    if (Button) TrySetActive(&Button->Owner(), state.HasButton);

    if (text) TextView->SetData(state);
    if (pointer) PointerView->SetData(state.PointerData);
    for (std::size_t i = 0; i < HighlightViews.size(); ++i) {
        TutorialHighlightView* view = HighlightViews[i].Get();
        if (!view) continue;
        // Views and entries are paired by index. With three views and two entries the third view
        // is switched off; entries beyond the last view are not drawn.
        const bool shown = highlights && i < state.HighLightData->size();
        TrySetActive(&view->Owner(), shown);
        // The backdrop belongs to the text view and is set only when there is text, so a step
        // without text counts as undimmed even if its Background flag is on.
        if (shown) view->SetData((*state.HighLightData)[i], text && state.Background);
    }
    if (arrow) ArrowView->SetData(state.ArrowData);
}

void TutorialWindow::Register(Engine::ComponentRegistry& registry) {
    registry.Register<TutorialWindow>("TutorialWindow", [](Engine::FieldList<TutorialWindow>& f) {
        f.Add("pointerView", &TutorialWindow::PointerView);
        f.Add("textView", &TutorialWindow::TextView);
        f.Add("highlightContainer", &TutorialWindow::HighlightContainer);
        // The order of this list in the template decides which view draws which highlight entry.
        f.Add("highlightViews", &TutorialWindow::HighlightViews);
        f.Add("arrowView", &TutorialWindow::ArrowView);
        f.Add("button", &TutorialWindow::Button);
    });
}

} // namespace Game::UI::Windows

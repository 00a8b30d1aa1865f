/*
 * Runs the avatar popup and its portrait views. SetUp numbers the views, shows those in use and
 * moves the highlight to the first; a tap on a view's button goes through OnAvatarSelected to
 * UpdateAvatarSelection, which tells every view the chosen id. The highlight is therefore the only
 * trace of a choice: each view compares that id with its own AvatarId, and the window stores none.
 */
#include "ui/screens/settings/AvatarChangeWindow.h"

#include <string>

#include "runtime/Log.h"
#include "ui/framework/widgets/CommonWidgets.h"
#include "ui/framework/widgets/UiExtensions.h"

namespace Game::UI::Windows {

void AvatarSelectionView::SetVisuals(std::int32_t avatarId) {
    AvatarId = avatarId;
    LoadIcon();
}

void AvatarSelectionView::Awake() {
    // A view set up before its popup first woke had no atlases yet.
    if (AvatarId > 0) LoadIcon();
}

void AvatarSelectionView::LoadIcon() {
    // Until Construct has supplied the atlases this does nothing, and the id set by SetVisuals
    // simply waits in AvatarId.
    if (!_atlases) return;
    Common::ShowSpriteWhenLoaded(_atlases, Icon,
                                 {std::string(Atlas), std::string(SpritePrefix) + std::to_string(AvatarId)});
}

void AvatarSelectionView::SetSelection(std::int32_t avatarId) {
    TrySetActive(SelectionPanel, avatarId == AvatarId);
}

void AvatarSelectionView::Register(Engine::ComponentRegistry& registry) {
    registry.Register<AvatarSelectionView>("AvatarSelectionView",
                                           [](Engine::FieldList<AvatarSelectionView>& f) {
                                               f.Add("icon", &AvatarSelectionView::Icon);
                                               f.Add("selectionPanel", &AvatarSelectionView::SelectionPanel);
                                               f.Add("selectButton", &AvatarSelectionView::SelectButton);
                                               f.Add("avatarId", &AvatarSelectionView::AvatarId);
                                           });
}

void AvatarChangeWindow::Awake() {
    for (const Engine::Ref<AvatarSelectionView>& view : AvatarViews) {
        if (!view || !view->SelectButton) continue;
        view->SelectButton->OnClick().AddPermanent([this, view] {
            // The id is read at the tap and not when the handler is bound, so numbers given by a
            // later SetUp still count.
            if (view) OnAvatarSelected(view->AvatarId);
        });
    }
    if (CloseButton) CloseButton->OnClick().AddPermanent([this] { OnClose(); });
    if (ChooseButton) ChooseButton->OnClick().AddPermanent([this] { OnClose(); });
}

void AvatarChangeWindow::OnEnable() {
    if (Animation) Animation->Play();
}

void AvatarChangeWindow::SetUp() {
    for (std::size_t i = 0; i < AvatarViews.size(); ++i) {
        const Engine::Ref<AvatarSelectionView>& view = AvatarViews[i];
        if (!view) continue;
        const bool shown = i < static_cast<std::size_t>(AvatarCount);
        // Ids start at 1 because 0 means "not set" to Awake: index 0 loads avatar_1, index 8 loads
        // avatar_9, and index 9 is hidden without getting a new id.
        if (shown) view->SetVisuals(static_cast<std::int32_t>(i) + 1);
        TrySetActive(&view->Owner(), shown);
    }
    // Must follow the loop, since SetSelection compares against the ids handed out there.
    UpdateAvatarSelection(1);
}

void AvatarChangeWindow::UpdateAvatarSelection(std::int32_t avatarId) {
    for (const Engine::Ref<AvatarSelectionView>& view : AvatarViews)
        if (view) view->SetSelection(avatarId);
}

void AvatarChangeWindow::OnAvatarSelected(std::int32_t avatarId) {
    Runtime::Log::Error("Avatar selected:" + std::to_string(avatarId));
    UpdateAvatarSelection(avatarId);
}

void AvatarChangeWindow::OnClose() { TrySetActive(&Owner(), false); }

void AvatarChangeWindow::Register(Engine::ComponentRegistry& registry) {
    registry.Register<AvatarChangeWindow>("AvatarChangeWindow", [](Engine::FieldList<AvatarChangeWindow>& f) {
        f.Add("closeButton", &AvatarChangeWindow::CloseButton);
        f.Add("chooseButton", &AvatarChangeWindow::ChooseButton);
        f.Add("avatarViews", &AvatarChangeWindow::AvatarViews);
        f.Add("animation", &AvatarChangeWindow::Animation);
    });
}

} // namespace Game::UI::Windows

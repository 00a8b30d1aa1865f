/*
 * Connects the close button to OnClose, which publishes the chapter change and then deactivates
 * the object that owns the component.
 */
#include "ui/screens/home/ChapterCompletedWindow.h"

#include "ui/framework/widgets/UiExtensions.h"

namespace Game::UI::Windows {

void ChapterCompletedWindow::Awake() {
    if (CloseButton) CloseButton->OnClick().AddPermanent([this] { OnClose(); });
}

void ChapterCompletedWindow::OnClose() {
    // Without a publisher only the message is skipped; the popup still hides, so the player can
    // close it either way.
    if (_chapterChangedPublisher) _chapterChangedPublisher->Publish(ChapterChanged{});
    TrySetActive(&Owner(), false);
}

void ChapterCompletedWindow::Register(Engine::ComponentRegistry& registry) {
    registry.Register<ChapterCompletedWindow>("ChapterCompletedWindow",
                                              [](Engine::FieldList<ChapterCompletedWindow>& f) {
                                                  f.Add("closeButton", &ChapterCompletedWindow::CloseButton);
                                              });
}

} // namespace Game::UI::Windows

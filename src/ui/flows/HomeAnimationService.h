#pragma once
/// Puts the tutorial overlay's updates on the animation queue, so that a step appears between the
/// menu's other flows (a popup opening, coins flying) instead of through the middle of them. Each
/// update is its own node; the queue plays them in the order they were queued. A main-scene
/// singleton.
#include "runtime/Task.h"
#include "ui/framework/queue/AnimationQueueService.h"
#include "ui/screens/tutorial/TutorialOverlay.h"

namespace Game::UI::Windows {
class UiRoot;
}

namespace Game::Services {

class HomeAnimationService final {
public:
    HomeAnimationService(Game::UI::Queue::AnimationQueueService& animationQueue,
                         Game::UI::Windows::UiRoot& uiRoot)
        : _animationQueue(animationQueue), _uiRoot(uiRoot) {}

    /// Queues one overlay update; it plays in a later frame.
    void MakeTutorialFlow(Game::UI::Windows::TutorialWindow::UpdateTutorial update);
    /// The update itself: shows the overlay's window and draws the record on it.
    Runtime::Task<> TutorialAction(Game::UI::Windows::TutorialWindow::UpdateTutorial update);

private:
    Game::UI::Queue::AnimationQueueService& _animationQueue;
    Game::UI::Windows::UiRoot& _uiRoot;
};

} // namespace Game::Services

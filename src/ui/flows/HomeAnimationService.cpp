/*
 * Queues each tutorial update as a node that, when played, fetches the overlay window and draws
 * the update on it.
 */
#include "ui/flows/HomeAnimationService.h"

#include "ui/framework/queue/AnimationAction.h"
#include "ui/framework/queue/AnimationNode.h"
#include "ui/screens/UiRoot.h"

namespace Game::Services {

using Game::UI::Windows::TutorialWindow;
namespace Queue = Game::UI::Queue;

void HomeAnimationService::MakeTutorialFlow(TutorialWindow::UpdateTutorial update) {
    // The node is made first, because the lambda below moves `update` away.
    Queue::AnimationNodePtr node = Queue::AnimationNode::Make(update);
    node->Node = std::make_shared<Queue::UnCancellableAnimationAction>(
        [this, update = std::move(update)]() { return TutorialAction(update); });
    _animationQueue.AddNodeToRoot(node);
}

Runtime::Task<> HomeAnimationService::TutorialAction(TutorialWindow::UpdateTutorial update) {
    Engine::Ref<TutorialWindow> window = co_await _uiRoot.Tutorial.GetAsync();
    // Without a window the update is dropped and the node simply ends.
    if (!window) co_return;
    window->Owner().SetActive(true);
    window->UpdateTutorialData(update);
}

} // namespace Game::Services

#pragma once
/// The one queue of the game's multi-step UI flows. A builder makes a flow's steps, wraps them in
/// a node and submits it with AddNodeToRoot, without waiting for it. Once per frame, after the
/// late update, the queue starts every submitted node that is ready and not yet running; all of
/// them run side by side. When a node finishes, its children that wait for nothing else become
/// ready, in the same pass if it has not reached its end yet, else in the next frame.
///
/// A node whose step fails stays in the queue, marked as running: it never starts again, its
/// children never start, and the failure goes to the unobserved failures. Other flows go on.
///
/// The running flows belong to the service: destroying it destroys them. Main thread only.
#include <cstddef>

#include "runtime/Container.h"
#include "runtime/FrameLoop.h"
#include "runtime/Subscription.h"
#include "runtime/Task.h"
#include "ui/framework/queue/AnimationNode.h"

namespace Game::UI::Queue {

class AnimationQueueService final : public Runtime::IInitializable {
public:
    explicit AnimationQueueService(Runtime::FrameLoop& loop);
    AnimationQueueService(const AnimationQueueService&) = delete;
    AnimationQueueService& operator=(const AnimationQueueService&) = delete;
    ~AnimationQueueService() override;

    /// Starts the pass over the ready nodes in every frame's post-late-update phase.
    void Initialize() override;

    /// Submits a flow. A node without unfinished parents joins the ready nodes (once: a second
    /// submission finds the queue among its parents and does nothing); one with parents joins
    /// when its last parent finishes. A null node is ignored.
    void AddNodeToRoot(const AnimationNodePtr& animationNode);

    /// Ready and running nodes, for tests and the developer panel.
    [[nodiscard]] std::size_t QueuedCount() const noexcept { return _root->Children.size(); }

private:
    void Scan();
    Runtime::Task<> Play(AnimationNodePtr node);
    void Finish(const AnimationNodePtr& node);

    Runtime::FrameLoop& _loop;
    AnimationNodePtr _root;
    Runtime::Subscription _scan;
    Runtime::TaskGroup _running; // last: the flows die before the root they read
};

} // namespace Game::UI::Queue

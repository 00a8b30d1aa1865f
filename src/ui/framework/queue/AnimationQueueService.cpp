#include "ui/framework/queue/AnimationQueueService.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Game::UI::Queue {

std::shared_ptr<AnimationNode> AnimationNode::AddChild(std::shared_ptr<AnimationNode> other) {
    if (!other) throw std::logic_error("AnimationNode::AddChild with a null node");
    std::weak_ptr<AnimationNode> self = weak_from_this();
    if (self.expired()) throw std::logic_error("AnimationNode::AddChild on a node not held by a shared_ptr");
    Children.push_back(other);
    other->Parents.push_back(std::move(self));
    return other;
}

bool AnimationNode::HasParents() const {
    return std::ranges::any_of(Parents,
                               [](const std::weak_ptr<AnimationNode>& parent) { return !parent.expired(); });
}

AnimationQueueService::AnimationQueueService(Runtime::FrameLoop& loop)
    : _loop(loop), _root(AnimationNode::Make()) {}

AnimationQueueService::~AnimationQueueService() { _running.DestroyAll(); }

void AnimationQueueService::Initialize() {
    if (_scan.IsActive()) return;
    _scan = _loop.Add(Runtime::Phase::PostLateUpdate, [this] { Scan(); });
}

void AnimationQueueService::AddNodeToRoot(const AnimationNodePtr& animationNode) {
    if (!animationNode || animationNode->HasParents()) return;
    _root->AddChild(animationNode);
}

void AnimationQueueService::Scan() {
    // Every start looks afresh for the first node not yet started: nodes that finish during the
    // pass leave the list, the children they release join its end, and a flow's start may end
    // other flows at once. The lists are short.
    const auto notStarted = [](const AnimationNodePtr& node) {
        return !node->Node || !node->Node->InProgress;
    };
    for (;;) {
        const std::vector<AnimationNodePtr>& ready = _root->Children;
        const auto next = std::ranges::find_if(ready, notStarted);
        if (next == ready.end()) return;
        const AnimationNodePtr& node = *next; // Play takes its own copy before anything runs
        if (node->Node) node->Node->InProgress = true;
        _running.Forget(Play(node)); // a node without a step finishes here and leaves the list
    }
}

Runtime::Task<> AnimationQueueService::Play(AnimationNodePtr node) {
    if (node->Node) co_await node->Node->Action();
    Finish(node);
}

void AnimationQueueService::Finish(const AnimationNodePtr& node) {
    std::erase(_root->Children, node);
    for (const AnimationNodePtr& child : std::vector<AnimationNodePtr>(node->Children)) {
        child->Parameters.Input = node->Parameters.Output;
        std::erase_if(child->Parents, [&](const std::weak_ptr<AnimationNode>& parent) {
            const auto locked = parent.lock();
            return !locked || locked == node;
        });
        AddNodeToRoot(child);
    }
}

} // namespace Game::UI::Queue

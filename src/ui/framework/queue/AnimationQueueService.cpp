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
    std::vector<AnimationNodePtr>& ready = _root->Children;
    // The length is read afresh each time: nodes that finish during the pass leave the list,
    // and the children they release join its end.
    for (std::size_t i = 0; i < ready.size();) {
        AnimationNodePtr node = ready[i];
        if (node->Node && node->Node->InProgress) {
            ++i;
            continue;
        }
        if (node->Node) node->Node->InProgress = true;
        _running.Forget(Play(node));
        // A node that finished at once has left its place to the next one.
        if (i < ready.size() && ready[i] == node) ++i;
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

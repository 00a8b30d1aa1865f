#pragma once
/// One flow in the animation queue's graph: its step, the nodes it waits for and the nodes that
/// wait for it. Children are owned by their parents (and by the queue's root while they are ready
/// or running); parents are only looked at, so a graph never keeps itself alive. Nodes live in
/// shared pointers: make them with AnimationNode::Make. Main thread only.
#include <any>
#include <memory>
#include <vector>

#include "ui/framework/queue/AnimationAction.h"

namespace Game::UI::Queue {

/// Values that travel with a node.
struct NodeParameters {
    /// The flow's subject (the record a popup presents); the queue never reads it.
    std::any Argument;
    /// The Output of the parent that finished last before this node became ready.
    std::any Input;
    /// Handed to every child when this node finishes; empty unless a step sets it.
    std::any Output;
};

class AnimationNode : public std::enable_shared_from_this<AnimationNode> {
public:
    AnimationNode() = default;
    explicit AnimationNode(std::any argument) { Parameters.Argument = std::move(argument); }
    AnimationNode(const AnimationNode&) = delete;
    AnimationNode& operator=(const AnimationNode&) = delete;
    ~AnimationNode() = default;

    [[nodiscard]] static std::shared_ptr<AnimationNode> Make() { return std::make_shared<AnimationNode>(); }
    [[nodiscard]] static std::shared_ptr<AnimationNode> Make(std::any argument) {
        return std::make_shared<AnimationNode>(std::move(argument));
    }

    /// Makes `other` wait for this node, and returns it. std::logic_error when this node is not
    /// held by a shared pointer, or `other` is null.
    std::shared_ptr<AnimationNode> AddChild(std::shared_ptr<AnimationNode> other);

    /// Whether a parent that still exists has not finished yet.
    [[nodiscard]] bool HasParents() const;

    /// The step the node plays, usually a sequence; assigned by the flow's builder. A node without
    /// a step finishes as soon as it starts.
    AnimationActionPtr Node;
    std::vector<std::weak_ptr<AnimationNode>> Parents;
    std::vector<std::shared_ptr<AnimationNode>> Children;
    NodeParameters Parameters;
};

using AnimationNodePtr = std::shared_ptr<AnimationNode>;

} // namespace Game::UI::Queue

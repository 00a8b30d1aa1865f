#pragma once
/// The steps of a UI flow: block the screen, play a transition, wait, show a popup, fly coins into
/// the HUD. A flow is a tree of steps that the animation queue plays (see AnimationQueueService);
/// groups hold their lists by shared pointer, so a builder may make a sequence first and append
/// its steps afterwards, also while it plays. Every step plays once. Main thread only.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/Task.h"

namespace Game::UI::Queue {

/// One step of a flow.
class AnimationAction {
public:
    AnimationAction() = default;
    AnimationAction(const AnimationAction&) = delete;
    AnimationAction& operator=(const AnimationAction&) = delete;
    virtual ~AnimationAction() = default;

    /// Plays the step. The task runs up to its first wait inside the call.
    virtual Runtime::Task<> Action() = 0;
    /// Asks a step that can be cut short to stop where it is; groups pass it on to their steps.
    /// Does nothing unless a step kind says otherwise.
    virtual void Cancel() {}
    /// Asks a step that can jump to its end state to do so; groups pass it on to their steps.
    /// Does nothing unless a step kind says otherwise.
    virtual void Shortcut() {}

    /// Set by the queue when it starts the step; never cleared, so the queue never starts it twice.
    bool InProgress = false;
};

using AnimationActionPtr = std::shared_ptr<AnimationAction>;
/// A group's steps, shared with the builder that fills it.
using AnimationActionList = std::shared_ptr<std::vector<AnimationActionPtr>>;

[[nodiscard]] inline AnimationActionList MakeActionList(std::vector<AnimationActionPtr> steps = {}) {
    return std::make_shared<std::vector<AnimationActionPtr>>(std::move(steps));
}

/// Plays its steps one after the other, including steps appended while it plays, as long as
/// they are appended before it reaches the end. The position is never reset: a sequence plays
/// once. A failing step ends the sequence with its failure; the steps after it never play.
class SequentialAnimationAction final : public AnimationAction {
public:
    explicit SequentialAnimationAction(AnimationActionList actions);

    Runtime::Task<> Action() override;
    void Cancel() override;
    void Shortcut() override;

    [[nodiscard]] std::size_t CurrentlyPlayingIndex() const noexcept { return _currentlyPlayingIndex; }

private:
    AnimationActionList _actions;
    std::size_t _currentlyPlayingIndex = 0;
};

/// Starts all its steps in list order, each running up to its first wait, and ends when the
/// last of them has ended. When one fails, the others still play to their end, and then the group
/// fails with the first failure.
class ParallelAnimationAction final : public AnimationAction {
public:
    explicit ParallelAnimationAction(AnimationActionList actions);

    Runtime::Task<> Action() override;
    void Cancel() override;
    void Shortcut() override;

private:
    AnimationActionList _actions;
};

/// A leaf: runs one asynchronous function to its end. Neither cancelling nor shortcutting
/// touches it, so whatever the function does (a curtain, a save) is never left half done.
class UnCancellableAnimationAction final : public AnimationAction {
public:
    using Function = std::function<Runtime::Task<>()>;

    /// The function is kept with the step, so a capturing coroutine lambda's captures live as
    /// long as it plays. An empty function is a step that ends at once.
    explicit UnCancellableAnimationAction(Function action);

    Runtime::Task<> Action() override;

private:
    Function _action;
};

} // namespace Game::UI::Queue

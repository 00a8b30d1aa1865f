#include "ui/framework/queue/AnimationAction.h"

#include <exception>
#include <utility>

namespace Game::UI::Queue {

namespace {

AnimationActionList OrEmpty(AnimationActionList actions) {
    return actions ? std::move(actions) : MakeActionList();
}

} // namespace

SequentialAnimationAction::SequentialAnimationAction(AnimationActionList actions)
    : _actions(OrEmpty(std::move(actions))) {}

Runtime::Task<> SequentialAnimationAction::Action() {
    // Re-read the length every time: the builder may still be appending.
    while (_currentlyPlayingIndex < _actions->size()) {
        // Held here, so a step the builder replaces in the list still plays to its end.
        const AnimationActionPtr step = (*_actions)[_currentlyPlayingIndex];
        if (step) co_await step->Action();
        ++_currentlyPlayingIndex;
    }
}

void SequentialAnimationAction::Cancel() {
    for (const AnimationActionPtr& step : *_actions)
        if (step) step->Cancel();
}

void SequentialAnimationAction::Shortcut() {
    for (const AnimationActionPtr& step : *_actions)
        if (step) step->Shortcut();
}

ParallelAnimationAction::ParallelAnimationAction(AnimationActionList actions)
    : _actions(OrEmpty(std::move(actions))) {}

Runtime::Task<> ParallelAnimationAction::Action() {
    // The steps are held for as long as they run, whatever happens to the list.
    const std::vector<AnimationActionPtr> steps = *_actions;
    std::vector<Runtime::Task<>> running;
    running.reserve(steps.size());
    for (const AnimationActionPtr& step : steps)
        if (step) running.push_back(step->Action());
    // Every step is awaited to its end, also after one has failed, so that no step of the group
    // plays on unowned; the group then fails with the first failure.
    std::exception_ptr failure;
    for (Runtime::Task<>& task : running) {
        try {
            co_await task;
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

void ParallelAnimationAction::Cancel() {
    for (const AnimationActionPtr& step : *_actions)
        if (step) step->Cancel();
}

void ParallelAnimationAction::Shortcut() {
    for (const AnimationActionPtr& step : *_actions)
        if (step) step->Shortcut();
}

UnCancellableAnimationAction::UnCancellableAnimationAction(Function action) : _action(std::move(action)) {}

Runtime::Task<> UnCancellableAnimationAction::Action() {
    if (_action) co_await _action();
}

} // namespace Game::UI::Queue

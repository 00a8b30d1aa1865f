#pragma once
/// Three small operations that UI flows and the adapters of outside SDKs share: raising or lowering
/// the touch blocker, waiting game seconds, and getting a callback onto the main thread. Flow
/// builders wrap the first two in single steps of the animation queue.
#include <functional>

#include "runtime/Cancellation.h"
#include "runtime/FrameLoop.h"
#include "runtime/Task.h"
#include "ui/framework/common/IInputBlocker.h"

namespace Game::UI::Common {

class CommonTasks {
public:
    CommonTasks() = delete;

    /// Raises (`block` true) or lowers the touch blocker once its window is there; nothing when
    /// there is no blocker or it already stands that way. It is a switch, not a count: the first
    /// unblock frees the screen however many flows blocked it, so a flow pairs its block and its
    /// unblock in one sequence. Main thread only.
    static Runtime::Task<> BlockInput(IInputBlocker& blocker, bool block);

    /// `seconds` of game time, taken as whole milliseconds (truncated), so a slowed or paused game
    /// stretches it; ends in an update phase. Main thread only.
    static Runtime::Task<> Delay(Runtime::FrameLoop& loop, float seconds,
                                 Runtime::CancellationToken token = {});

    /// Calls `action` (when it is set) on the main thread: at once on the main thread, where the
    /// task ends with the call and fails with its failure. From another thread — the SDK callbacks
    /// of ads and the store — the call is handed to the main thread's next update phase and the
    /// task returned to that thread is already finished; a failure of the call then goes to the
    /// unobserved failures.
    static Runtime::Task<> MoveToMainThread(Runtime::FrameLoop& loop, std::function<void()> action);
};

} // namespace Game::UI::Common

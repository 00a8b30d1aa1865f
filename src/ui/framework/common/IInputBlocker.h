#pragma once
/// The full-screen touch blocker, as the flows see it: one switch for the whole main scene. The
/// interface layer implements it over the blocker's window; flows and services reach it through
/// CommonTasks::BlockInput. It names no scene type, so a service below the interface can hold it.
#include "runtime/Task.h"

namespace Game::UI::Common {

class IInputBlocker {
public:
    virtual ~IInputBlocker() = default;

    /// Ends when the blocker's window is there (at once for a window placed in the scene), with
    /// whether there is a blocker at all.
    virtual Runtime::Task<bool> WaitForBlocker() = 0;
    /// Whether the blocker is up and catching every press.
    [[nodiscard]] virtual bool IsBlocking() const = 0;
    virtual void SetBlocking(bool block) = 0;
};

} // namespace Game::UI::Common

#pragma once
/// What the tutorial director asks of the screen: the overlay that shows a step (dialogue box,
/// pointer, highlights, arrow, next button), the click gate that lets only the step's button
/// work, the step actions, and the battle HUD's energy-upgrade arrow. The UI implements it.
#include "config/MetaGameRecords.h"
#include "runtime/Task.h"

#include <memory>
#include <string>

namespace Game::Services {

/// A shown step laid out on the overlay, with its click gate set, not yet on screen.
class IPreparedTutorialStep {
public:
    virtual ~IPreparedTutorialStep() = default;
    /// Queues the step's view on the overlay.
    virtual void Show() = 0;
};

class ITutorialPresenter {
public:
    virtual ~ITutorialPresenter() = default;
    /// Finds the step's targets on screen (waiting for windows and their layout), places the
    /// overlay's elements and sets the click gate to the step's button.
    virtual Runtime::Task<std::unique_ptr<IPreparedTutorialStep>>
    PrepareStep(Game::Configs::Tutorial::TutorialStep step) = 0;
    /// Clears the click gate and queues the empty overlay.
    virtual void Hide() = 0;
    /// Performs a step action ("open_enter_name", "play_arena"; other keys do nothing).
    virtual Runtime::Task<> RunAction(std::string key) = 0;
    /// Shows or hides the arrow on the battle HUD's energy-upgrade panel.
    virtual void SetEnergyUpgradeArrow(bool shown) = 0;
};

} // namespace Game::Services

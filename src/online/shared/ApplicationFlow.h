#pragma once
/// Relays the platform's "going to the background" and "back in the foreground" notifications to
/// the project-wide message ApplicationFlow::Pause. The save, telemetry, the battle runner, the
/// social login and the notifications subscribe to it. One instance lives as long as the
/// project-wide scope; the engine calls OnApplicationPause on the main thread.
#include "runtime/MessageBroker.h"

namespace Game::Services::Utility {

class ApplicationFlow {
public:
    struct Pause {
        /// True when the application goes to the background, false when it comes back.
        bool State = false;
    };

    explicit ApplicationFlow(Runtime::IPublisher<Pause>& pausePublisher) : _pausePublisher(pausePublisher) {}

    /// Publishes Pause{paused}; every subscriber has run when this returns.
    void OnApplicationPause(bool paused) { _pausePublisher.Publish(Pause{paused}); }

private:
    Runtime::IPublisher<Pause>& _pausePublisher;
};

} // namespace Game::Services::Utility

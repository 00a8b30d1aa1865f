/*
 * Feeds each frame's time to a FrameRateWindow and rewrites the label whenever that yields an
 * average.
 */
#include "ui/screens/settings/FpsMeter.h"

#include <string>

#include "engine/scene/World.h"
#include "ui/framework/widgets/UiExtensions.h"

namespace Game::UI::Windows {

// Both limits are exclusive: exactly 45 is yellow and exactly 20 is red.
Engine::Color FPSOMeter::ColorOf(double average) {
    if (average > 45) return {0, 1, 0, 1};
    if (average > 20) return {1, 0.92156863F, 0.015686275F, 1};
    return {1, 0, 0, 1};
}

void FPSOMeter::Start() {
    _text = Owner().GetComponent<Engine::Label>();
    // The window is built with 0.5 seconds; the scene's own interval reaches it only here, before
    // counting restarts.
    _window.SetInterval(UpdateInterval);
    _window.Restart();
}

void FPSOMeter::Update() {
    const Engine::FrameTime& time = GetWorld().Time();
    AddFrame(time.Delta, time.TimeScale);
}

void FPSOMeter::AddFrame(float scaledDeltaSeconds, float timeScale) {
    const auto average = _window.Add(scaledDeltaSeconds, timeScale);
    // No average this frame, so the label keeps its last text and colour.
    if (!average) return;
    TrySetText(_text, std::to_string(Outside::Fps::FrameRateWindow::Round(*average)));
    TrySetColor(_text, ColorOf(*average));
}

void FPSOMeter::Register(Engine::ComponentRegistry& registry) {
    registry.Register<FPSOMeter>("FPSOMeter", [](Engine::FieldList<FPSOMeter>& f) {
        f.Add("updateInterval", &FPSOMeter::UpdateInterval);
    });
}

} // namespace Game::UI::Windows

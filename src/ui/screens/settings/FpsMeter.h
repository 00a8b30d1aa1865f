#pragma once
/// An on-screen frame-rate readout for development scenes: every half second (or the scene's
/// interval) its label shows the average rate, green above 45, yellow above 20, red otherwise.
#include <string_view>

#include "engine/assets/ComponentRegistry.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "outside/fps/FrameRateWindow.h"

namespace Game::UI::Windows {

class FPSOMeter final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "FPSOMeter"; }

    /// The colour of an unrounded average.
    [[nodiscard]] static Engine::Color ColorOf(double average);
    /// One frame; what Update does with the world's frame.
    void AddFrame(float scaledDeltaSeconds, float timeScale = 1);

    float UpdateInterval = 0.5F;

    /// The scene field: `updateInterval`.
    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::Label> _text;
    Outside::Fps::FrameRateWindow _window{0.5F};
};

} // namespace Game::UI::Windows

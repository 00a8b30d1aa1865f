#pragma once
/// The summoning portal's stage: a freshly summoned troop drops onto it with its summon clip, in a
/// burst of light, and the summon popup shows the picture. It holds at most one troop; a new
/// summon replaces it. A scene window (holder `SummoningScene`), inactive until the first summon.
#include <cstdint>
#include <string_view>

#include "engine/particles/ParticleSystem.h"
#include "ui/screens/summon/RigStudio.h"

namespace Game::UI::Windows {

class SummoningScene final : public RigStudio {
public:
    /// The animator trigger of a summoned troop's arrival; rigs without it play "spawn".
    static constexpr std::string_view summon = "summon";
    static constexpr std::string_view SpawnTrigger = "spawn";
    /// A flyer's ground shadow, and the part of a rig that is drawn.
    static constexpr std::string_view FlyerShadowChild = "Shadow";
    static constexpr std::string_view RigChild = "Rig";
    /// Scene units a flyer is brought down by on the stage.
    static constexpr float HoverLowering = 0.9f;
    /// Seconds the troop takes to drop from above the frame onto the stage.
    static constexpr float LandingSeconds = 0.35f;

    [[nodiscard]] std::string_view TypeName() const override { return "SummoningScene"; }

    /// The menu model address of the troop `unitId`: "troop_player_1_<id>".
    [[nodiscard]] static std::string TroopAddress(std::int32_t unitId);

    /// Replaces the model with the troop `unitId`, activates the stage and starts its arrival.
    /// Ends once the troop is placed; the clip, the drop and the burst play on. Fails (a
    /// ContentError) when the troop has no model, so that the summon's reveal does not pretend.
    Runtime::Task<> Open(std::int32_t unitId);
    /// Destroys the model, waits one frame and deactivates the stage.
    Runtime::Task<> Close();

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Update() override;

private:
    /// The light burst behind the landing troop (optional).
    Engine::Ref<Engine::ParticleSystem> _burst;
    /// The glow on the floor that flares as the troop lands (optional).
    Engine::Ref<Engine::SceneObject> _glow;
    float _landingLeft = 0;
};

} // namespace Game::UI::Windows

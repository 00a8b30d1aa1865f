#pragma once
/// Particles drawn in a canvas, above the menu: the coins, cups and gems that fly into the top
/// bar. The same simple simulation as the world's particle systems (bursts, a rate, lifetimes,
/// speed, spread, gravity, size and colour over life). Particles live in the system's own space:
/// they start at its origin and move with it, so a steering host holds its target relative to the
/// emitter. Positions, speeds and gravity are in particle units of UnitSize canvas units each, so
/// an effect's numbers do not depend on the canvas's size.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Canvas.h"

namespace Game::UI::Windows {

class UiParticleSystem final : public Engine::Graphic {
public:
    UiParticleSystem() { RaycastTarget = false; }
    [[nodiscard]] std::string_view TypeName() const override { return "UiParticleSystem"; }

    Engine::SpritePtr Sprite;
    /// The drawn size of a particle of size 1, in canvas units.
    glm::vec2 SpriteSize{32, 32};
    /// Canvas units per particle unit.
    float UnitSize = 1;
    int MaxParticles = 100;
    float Rate = 0;
    int Burst = 10;
    bool Loop = false;
    float Duration = 1;
    bool PlayOnAwake = false;
    float LifetimeMin = 1, LifetimeMax = 1.5f;
    float SpeedMin = 100, SpeedMax = 200;
    float Angle = 90, Spread = 180;
    glm::vec2 Gravity{0, 0};
    /// Each particle's velocity is multiplied by this every second (1: no drag).
    float Damping = 1;
    float StartSize = 1, EndSize = 1;
    float SpinMin = 0, SpinMax = 0;
    Engine::Color StartColor = Engine::Color::White(), EndColor = Engine::Color::White();
    std::uint32_t Seed = 12345;

    /// Starts a cycle from nothing: the burst at once, then the rate.
    void Play();
    void Stop(bool clear = false);
    void Emit(int count);
    [[nodiscard]] bool IsPlaying() const noexcept { return _clock.Playing(); }
    [[nodiscard]] std::size_t Count() const noexcept { return _count; }
    /// The live particles; a steering host may move them and end them (remaining life 0).
    [[nodiscard]] std::span<Engine::Particle> Particles() noexcept { return {_particles.data(), _count}; }
    /// Copies up to `out.size()` live particles into `out`; the number copied.
    std::size_t GetParticles(std::span<Engine::Particle> out) const;
    /// Writes back `count` particles read with GetParticles; those whose age reached their
    /// lifetime are dropped.
    void SetParticles(std::span<const Engine::Particle> particles);
    [[nodiscard]] bool IsAlive() const noexcept { return _clock.Playing() || _count > 0; }

    void EmitUi(Engine::UiDrawContext& context) override;

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;
    void AnimationUpdate() override;

private:
    std::vector<Engine::Particle> _particles;
    std::size_t _count = 0;
    Engine::EmitterClock _clock;
};

} // namespace Game::UI::Windows

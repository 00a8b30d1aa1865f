#pragma once
/// Sparks, smoke, falling cogs: many small sprites moved by a simple simulation in the animation
/// phase. Particles live in world space (they stay where they were emitted when the emitter
/// moves) unless `WorldSpace` is off. The game may read and write them (`Particles()`), to steer
/// a coin toward the counter, for example. Allocates only when `MaxParticles` grows.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/graphics/Camera.h"

namespace Engine {

struct Particle {
    glm::vec2 Position{0, 0};
    glm::vec2 Velocity{0, 0};
    float Age = 0;
    float Lifetime = 1;
    float Rotation = 0;
    float AngularVelocity = 0;
    float Size = 1; // a multiplier of the sprite's size
};

class ParticleSystem final : public WorldRenderer {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "ParticleSystem"; }

    SpritePtr Sprite;
    int MaxParticles = 500;
    /// Particles per second while playing; `Burst` more at each start.
    float Rate = 20;
    int Burst = 0;
    bool Loop = true;
    /// Seconds of emission of one cycle.
    float Duration = 1;
    bool PlayOnAwake = true;
    bool WorldSpace = true;
    float LifetimeMin = 0.5f, LifetimeMax = 1;
    float SpeedMin = 50, SpeedMax = 100;
    /// Direction of emission in degrees (0 is right, 90 up) and the spread around it.
    float Angle = 90, Spread = 30;
    glm::vec2 Gravity{0, 0};
    float StartSize = 1, EndSize = 1;
    float SpinMin = 0, SpinMax = 0;
    Color StartColor = Color::White(), EndColor = Color::White();
    std::uint32_t Seed = 12345;

    void Play();
    void Stop(bool clear = false);
    void Emit(int count);
    void Clear();
    [[nodiscard]] bool IsPlaying() const noexcept { return _playing; }
    [[nodiscard]] std::size_t Count() const noexcept { return _count; }
    [[nodiscard]] std::span<Particle> Particles() noexcept { return {_particles.data(), _count}; }
    /// True while anything is emitted or alive.
    [[nodiscard]] bool IsAlive() const noexcept { return _playing || _count > 0; }

    void Emit(DrawContext& context, const CameraView& view) override;

protected:
    void Awake() override;
    void AnimationUpdate() override;

private:
    float Random01();
    std::vector<Particle> _particles;
    std::size_t _count = 0;
    bool _playing = false;
    float _elapsed = 0;
    float _toEmit = 0;
    std::uint32_t _state = 0;
};

} // namespace Engine

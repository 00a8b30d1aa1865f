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

/// The schedule and the dice that every emitter shares, on the battlefield and in the menus: a
/// steady rate while playing, a burst at each start, and a round of `duration` seconds after which
/// a looping emitter begins again and a one-shot one stops.
class EmitterClock {
public:
    /// xorshift32 from `seed` (0 counts as 1): the same sparks for the same seed, which keeps
    /// screenshots comparable.
    void Seed(std::uint32_t seed) noexcept { _random = seed ? seed : 1; }
    [[nodiscard]] bool Seeded() const noexcept { return _random != 0; }
    /// In [0, 1).
    float Random01() noexcept;

    void Start() noexcept {
        _playing = true;
        _elapsed = 0;
        _owed = 0;
    }
    void Stop() noexcept { _playing = false; }
    [[nodiscard]] bool Playing() const noexcept { return _playing; }
    /// Moves on by `dt` and says how many particles are due now.
    int Advance(float dt, float rate, float duration, bool loop, int burst);

private:
    bool _playing = false;
    float _elapsed = 0;
    float _owed = 0;
    std::uint32_t _random = 0;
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
    [[nodiscard]] bool IsPlaying() const noexcept { return _clock.Playing(); }
    [[nodiscard]] std::size_t Count() const noexcept { return _count; }
    [[nodiscard]] std::span<Particle> Particles() noexcept { return {_particles.data(), _count}; }
    /// True while anything is emitted or alive.
    [[nodiscard]] bool IsAlive() const noexcept { return _clock.Playing() || _count > 0; }

    void Emit(DrawContext& context, const CameraView& view) override;

protected:
    void Awake() override;
    void AnimationUpdate() override;

private:
    float Random01();
    std::vector<Particle> _particles;
    std::size_t _count = 0;
    EmitterClock _clock;
};

} // namespace Engine

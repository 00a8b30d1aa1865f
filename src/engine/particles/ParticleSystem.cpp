/*
 * Simulates a pool of particles, the live ones packed into its first `_count` slots, and draws
 * them as tinted quads. AnimationUpdate asks the clock how many are due, spawns them through
 * Emit(int), then ages and moves the pool; the drawing Emit only reads it. Random values come from
 * one seeded generator, so changing the order of the draws changes the picture.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"

namespace Engine {

float EmitterClock::Random01() noexcept {
    // Xorshift never leaves zero, so a zero state would give 0 forever.
    if (_random == 0) _random = 1;
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
    // The upper 24 bits fit a float exactly; the largest result is 16777215/16777216, just below
    // 1.
    return static_cast<float>(_random >> 8) / 16777216.0f;
}

int EmitterClock::Advance(float dt, float rate, float duration, bool loop, int burst) {
    if (!_playing) return 0;
    _elapsed += dt;
    _owed += rate * dt;
    int due = static_cast<int>(_owed);
    // Carries the fraction over: at rate 20 and dt 0.016 each frame owes 0.32, so the fourth
    // reaches 1.28, yields one particle and keeps 0.28.
    _owed -= static_cast<float>(due);
    if (_elapsed >= duration) {
        if (loop) {
            // Keeps the overshoot (1.02 of a 1 second round becomes 0.02); the floor avoids a zero
            // divisor. A step spanning several rounds still adds one burst.
            _elapsed = std::fmod(_elapsed, std::max(duration, 1e-3f));
            due += std::max(burst, 0);
        } else {
            _playing = false;
        }
    }
    return due;
}

float ParticleSystem::Random01() {
    // Emitted before it woke: the seed is taken now.
    if (!_clock.Seeded()) _clock.Seed(Seed);
    return _clock.Random01();
}

void ParticleSystem::Awake() {
    _clock.Seed(Seed);
    if (PlayOnAwake) Play();
}

void ParticleSystem::Play() {
    _clock.Start();
    // The first burst comes from here, as Advance adds one only when a loop wraps.
    if (Burst > 0) Emit(Burst);
}

void ParticleSystem::Stop(bool clear) {
    _clock.Stop();
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    if (_count > 0) GetWorld().MarkVisualChanged();
    _count = 0;
}

void ParticleSystem::Emit(int count) {
    const std::size_t capacity = static_cast<std::size_t>(std::max(0, MaxParticles));
    // Growing may move the storage, so a span taken from Particles() earlier must not be kept
    // across an Emit.
    if (_particles.size() < capacity) _particles.resize(capacity);
    const glm::vec2 origin = WorldSpace ? Owner().WorldPosition() : glm::vec2(0, 0);
    for (int i = 0; i < count && _count < capacity; ++i) {
        Particle& p = _particles[_count++];
        // Angle 90 with Spread 30 gives 60 to 120 degrees, then radians.
        const float angle = (Angle + (Random01() * 2 - 1) * Spread) * 0.017453292f;
        const float speed = SpeedMin + (SpeedMax - SpeedMin) * Random01();
        p.Position = origin;
        p.Velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.Age = 0;
        // The floor keeps Age / Lifetime from dividing by zero.
        p.Lifetime = std::max(1e-3f, LifetimeMin + (LifetimeMax - LifetimeMin) * Random01());
        p.Rotation = Random01() * 360;
        p.AngularVelocity = SpinMin + (SpinMax - SpinMin) * Random01();
        p.Size = StartSize;
    }
    GetWorld().MarkVisualChanged();
}

void ParticleSystem::AnimationUpdate() {
    const float dt = GetWorld().Time().Delta;
    if (dt <= 0 || !IsAlive()) return;
    // Spawned before the loop below, so new particles already age and move by this frame's dt.
    if (const int due = _clock.Advance(dt, Rate, Duration, Loop, Burst); due > 0) Emit(due);
    // Age, move, and drop the dead by moving the last one into their place.
    for (std::size_t i = 0; i < _count;) {
        Particle& p = _particles[i];
        p.Age += dt;
        if (p.Age >= p.Lifetime) {
            // `i` stays put because the particle moved in has not been aged yet.
            p = _particles[--_count];
            continue;
        }
        p.Velocity += Gravity * dt;
        p.Position += p.Velocity * dt;
        p.Rotation += p.AngularVelocity * dt;
        p.Size = StartSize + (EndSize - StartSize) * (p.Age / p.Lifetime);
        ++i;
    }
    GetWorld().MarkVisualChanged();
}

void ParticleSystem::Emit(DrawContext& context, const CameraView& view) {
    if (!Sprite || !Sprite->Page || _count == 0) return;
    const struct Sprite& sprite = *Sprite;
    const glm::vec2 half = sprite.Size() * 0.5f;
    const float tw = static_cast<float>(sprite.Page->Width()), th = static_cast<float>(sprite.Page->Height());
    const float u0 = static_cast<float>(sprite.Region.x) / tw,
                u1 = static_cast<float>(sprite.Region.x + sprite.Region.w) / tw;
    const float v0 = static_cast<float>(sprite.Region.y) / th,
                v1 = static_cast<float>(sprite.Region.y + sprite.Region.h) / th;
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    const glm::mat3& local = Owner().WorldMatrix();
    for (std::size_t i = 0; i < _count; ++i) {
        const Particle& p = _particles[i];
        glm::vec2 center = p.Position;
        // Local particles follow the owner's whole matrix, but only by their centre: the quad's
        // size and rotation ignore the owner's.
        if (!WorldSpace) {
            const glm::vec3 w = local * glm::vec3(center, 1);
            center = {w.x, w.y};
        }
        const float radians = p.Rotation * 0.017453292f;
        const float c = std::cos(radians) * p.Size, s = std::sin(radians) * p.Size;
        auto corner = [&](float x, float y) {
            return view.ToPixels(center + glm::vec2(c * x - s * y, s * x + c * y));
        };
        // World y points up and texture v down, so the +y corners come first to match v0.
        const SDL_FPoint corners[4] = {corner(-half.x, half.y), corner(half.x, half.y),
                                       corner(half.x, -half.y), corner(-half.x, -half.y)};
        const Color tint = Color::Lerp(StartColor, EndColor, p.Age / p.Lifetime);
        context.List.AddQuad(sprite.Page->Native(), corners, uv, tint.ToSdl());
    }
}

} // namespace Engine

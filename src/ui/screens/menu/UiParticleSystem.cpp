/*
 * Simulates a bounded set of particles and draws them as quads on a canvas. The live ones fill the
 * first _count slots of _particles, and what lies beyond is leftover storage. Play and the clock's
 * Advance feed Emit, AnimationUpdate ages and moves the particles, and EmitUi draws them. A
 * steering host calls GetParticles and then SetParticles with no update between, because copies
 * are matched to slots by index and an update closes gaps.
 */
#include "ui/screens/menu/UiParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/DrawList.h"
#include "engine/scene/World.h"

namespace Game::UI::Windows {

void UiParticleSystem::Awake() {
    Graphic::Awake();
    // Seeding comes before Play, whose burst already draws random numbers.
    _clock.Seed(Seed);
    if (PlayOnAwake) Play();
}

void UiParticleSystem::Play() {
    _count = 0;
    _clock.Start();
    // The burst does not wait for the next update, so a host can read its particles as soon as
    // Play returns.
    if (Burst > 0) Emit(Burst);
    MarkChanged();
}

// Without `clear`, emission ends but the particles in flight live out their time, and IsAlive
// stays true until the last is gone.
void UiParticleSystem::Stop(bool clear) {
    _clock.Stop();
    if (clear && _count > 0) {
        _count = 0;
        MarkChanged();
    }
}

void UiParticleSystem::Emit(int count) {
    // A negative MaxParticles counts as 0. Particles over the limit are dropped, not queued: with
    // 95 of 100 alive, Emit(10) adds 5. Growing the storage invalidates spans taken from
    // Particles().
    const std::size_t capacity = static_cast<std::size_t>(std::max(0, MaxParticles));
    if (_particles.size() < capacity) _particles.resize(capacity);
    for (int i = 0; i < count && _count < capacity; ++i) {
        Engine::Particle& p = _particles[_count++];
        // Spread reaches to both sides of Angle, so 90 with a spread of 180 covers -90 to 270
        // degrees, the full circle.
        const float radians = (Angle + (_clock.Random01() * 2 - 1) * Spread) * 0.017453292f;
        const float speed = SpeedMin + (SpeedMax - SpeedMin) * _clock.Random01();
        p = Engine::Particle{};
        p.Velocity = glm::vec2(std::cos(radians), std::sin(radians)) * speed;
        // The floor keeps Lifetime above zero, because Age is later divided by it.
        p.Lifetime = std::max(1e-3f, LifetimeMin + (LifetimeMax - LifetimeMin) * _clock.Random01());
        p.Rotation = (_clock.Random01() * 2 - 1) * 20;
        p.AngularVelocity = SpinMin + (SpinMax - SpinMin) * _clock.Random01();
        p.Size = StartSize;
    }
}

std::size_t UiParticleSystem::GetParticles(std::span<Engine::Particle> out) const {
    const std::size_t n = std::min(out.size(), _count);
    std::copy_n(_particles.begin(), n, out.begin());
    return n;
}

void UiParticleSystem::SetParticles(std::span<const Engine::Particle> particles) {
    const std::size_t n = std::min(particles.size(), _count);
    // Survivors are packed in place; `kept` never passes `i`, so no unread slot is overwritten.
    // With 5 alive, 3 written back and the second of those expired, slots 3 and 4 move to 2 and 3
    // and _count becomes 4.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (particles[i].Age < particles[i].Lifetime) _particles[kept++] = particles[i];
    // Particles past the written ones stay as they were.
    for (std::size_t i = n; i < _count; ++i)
        _particles[kept++] = _particles[i];
    _count = kept;
    MarkChanged();
}

void UiParticleSystem::AnimationUpdate() {
    const float dt = GetWorld().Time().Delta;
    if (dt <= 0 || !IsAlive()) return;
    // New particles join before the loop, so they also move by this frame's dt.
    if (const int due = _clock.Advance(dt, Rate, Duration, Loop, Burst); due > 0) Emit(due);
    // Raising Damping to dt makes the loss independent of frame rate: 0.25 over two frames of 0.5
    // s gives 0.5 * 0.5 = 0.25. The clamp avoids a fractional power of a negative number, which is
    // NaN.
    const float drag = Damping == 1 ? 1 : std::pow(std::max(Damping, 0.0f), dt);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _count; ++i) {
        Engine::Particle p = _particles[i];
        p.Age += dt;
        if (p.Age >= p.Lifetime) continue;
        p.Velocity = (p.Velocity + Gravity * dt) * drag;
        p.Position += p.Velocity * dt;
        p.Rotation += p.AngularVelocity * dt;
        // Size follows from age anew on each update, so a size written by a host does not last.
        p.Size = StartSize + (EndSize - StartSize) * (p.Age / p.Lifetime);
        _particles[kept++] = p;
    }
    _count = kept;
    MarkChanged();
}

void UiParticleSystem::EmitUi(Engine::UiDrawContext& context) {
    if (!Sprite || !Sprite->Page || _count == 0) return;
    const Engine::Sprite& sprite = *Sprite;
    const float tw = static_cast<float>(sprite.Page->Width()), th = static_cast<float>(sprite.Page->Height());
    const float u0 = static_cast<float>(sprite.Region.x) / tw,
                u1 = static_cast<float>(sprite.Region.x + sprite.Region.w) / tw;
    const float v0 = static_cast<float>(sprite.Region.y) / th,
                v1 = static_cast<float>(sprite.Region.y + sprite.Region.h) / th;
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    const glm::mat3& world = Owner().WorldMatrix();
    const glm::vec2 half = SpriteSize * 0.5f;
    const Engine::Color tint = GetColor();
    for (std::size_t i = 0; i < _count; ++i) {
        const Engine::Particle& p = _particles[i];
        // Only the centre passes through the world matrix. The corners are added afterwards in
        // canvas units, so the owner's rotation and scale move the particles without turning or
        // resizing their sprites.
        const glm::vec3 at = world * glm::vec3(p.Position * UnitSize, 1);
        const float radians = p.Rotation * 0.017453292f;
        const float c = std::cos(radians) * p.Size, s = std::sin(radians) * p.Size;
        auto corner = [&](float x, float y) {
            return context.ToPixels(glm::vec2(at.x, at.y) + glm::vec2(c * x - s * y, s * x + c * y));
        };
        // The corners run in the same order as `uv`, with +y paired to v0; changing one order
        // alone would distort the image.
        const SDL_FPoint corners[4] = {corner(-half.x, half.y), corner(half.x, half.y),
                                       corner(half.x, -half.y), corner(-half.x, -half.y)};
        const Engine::Color over = Engine::Color::Lerp(StartColor, EndColor, p.Age / p.Lifetime);
        const Engine::Color shown{over.R * tint.R, over.G * tint.G, over.B * tint.B, over.A * tint.A};
        context.List.AddQuad(sprite.Page->Native(), corners, uv, shown.ToSdl());
    }
}

void UiParticleSystem::Register(Engine::ComponentRegistry& registry) {
    registry.Register<UiParticleSystem>("UiParticleSystem", [](Engine::FieldList<UiParticleSystem>& f) {
        f.Add("sprite", &UiParticleSystem::Sprite);
        f.Add("spriteSize", &UiParticleSystem::SpriteSize);
        f.Add("max", &UiParticleSystem::MaxParticles);
        f.Add("rate", &UiParticleSystem::Rate);
        f.Add("burst", &UiParticleSystem::Burst);
        f.Add("loop", &UiParticleSystem::Loop);
        f.Add("duration", &UiParticleSystem::Duration);
        f.Add("playOnAwake", &UiParticleSystem::PlayOnAwake);
        f.Add("lifetimeMin", &UiParticleSystem::LifetimeMin);
        f.Add("lifetimeMax", &UiParticleSystem::LifetimeMax);
        f.Add("speedMin", &UiParticleSystem::SpeedMin);
        f.Add("speedMax", &UiParticleSystem::SpeedMax);
        f.Add("angle", &UiParticleSystem::Angle);
        f.Add("spread", &UiParticleSystem::Spread);
        f.Add("gravity", &UiParticleSystem::Gravity);
        f.Add("damping", &UiParticleSystem::Damping);
        f.Add("startSize", &UiParticleSystem::StartSize);
        f.Add("endSize", &UiParticleSystem::EndSize);
        f.Add("spinMin", &UiParticleSystem::SpinMin);
        f.Add("spinMax", &UiParticleSystem::SpinMax);
        f.Add("startColor", &UiParticleSystem::StartColor);
        f.Add("endColor", &UiParticleSystem::EndColor);
        f.Add("seed", &UiParticleSystem::Seed);
        f.Add("unitSize", &UiParticleSystem::UnitSize);
    });
}

} // namespace Game::UI::Windows

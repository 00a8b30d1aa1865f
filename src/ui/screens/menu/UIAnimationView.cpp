/*
 * Flies a reward's particles from this view to the matching counter in the top bar. FlyIn calls
 * SpawnParticles, which picks an effect and a target and launches Spawn; Spawn gets the effect
 * object from EffectObject, pairs it with a pooled host and adds the host to _animationPool.
 * Update steers the hosts there until their particles are dead, then hides the object and returns
 * the host. Effect objects are kept per effect id and reused, so an id has at most one host in
 * flight.
 */
#include "ui/screens/menu/UIAnimationView.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "runtime/Log.h"
#include "ui/framework/widgets/UiExtensions.h"
#include "ui/screens/menu/CurrencyTweens.h"
#include "ui/screens/menu/HudWindow.h"

namespace Game::UI::Windows {

using Currency::CurrencyType;

namespace {

/// Releases a currency's shown number when it goes out of scope.
class ReleaseOnExit {
public:
    ReleaseOnExit(CurrencyTweens* tweens, CurrencyType type) : _tweens(tweens), _type(type) {}
    ReleaseOnExit(const ReleaseOnExit&) = delete;
    ReleaseOnExit& operator=(const ReleaseOnExit&) = delete;
    ~ReleaseOnExit() {
        if (_tweens) _tweens->FreezeDisplayValue(_type, false);
    }

private:
    CurrencyTweens* _tweens;
    CurrencyType _type;
};

} // namespace

// ---- Hosts

void ParticleAnimationHost::Play() {
    for (const Engine::Ref<UiParticleSystem>& system : ParticleSystems)
        if (system) system->Play();
}

// Frees nothing: it answers whether the host is finished, which is when no system is alive. An
// empty list counts as finished.
bool ParticleAnimationHost::Dispose() {
    return std::none_of(
        ParticleSystems.begin(), ParticleSystems.end(),
        [](const Engine::Ref<UiParticleSystem>& system) { return system && system->IsAlive(); });
}

// Hosts are reused, so each launch must call this to clear the delay, clock and speed left from
// the previous flight.
void DirectedCurrencyParticleHost::SetTarget(glm::vec2 target) {
    _particles.assign(BufferSize, Engine::Particle{});
    _target = target;
    _delayTime = SteerDelay;
    _time = 0;
    _currentSpeed = 0;
}

void DirectedCurrencyParticleHost::Update() {
    if (Object) Steer(Object->GetWorld().Time().Delta);
}

void DirectedCurrencyParticleHost::Steer(float deltaSeconds) {
    // The frame that takes the delay below zero still does not steer. With 0.5 s left and frames
    // of 0.2 s the delay goes 0.3, 0.1, -0.1, and the fourth call is the first to move particles.
    if (_delayTime >= 0) {
        _delayTime -= deltaSeconds;
        return;
    }
    const auto unit = [](glm::vec2 v) {
        const float length = glm::length(v);
        // A particle sitting on the target has no direction; the zero vector avoids a division by
        // zero that would spread NaN into its position.
        return length < 0.00001f ? glm::vec2(0) : v / length;
    };
    for (const Engine::Ref<UiParticleSystem>& system : ParticleSystems) {
        if (!system) continue;
        const std::size_t count = system->GetParticles(_particles);
        for (std::size_t i = 0; i < count; ++i) {
            Engine::Particle& particle = _particles[i];
            // Eases the speed from _minSpeed to MaxSpeed; halfway, t = 0.5 gives s = 0.5, the mean
            // of the two. With AccelerationTime 60 and a lifetime of 2, full speed comes when
            // _time reaches 120. As _time advances for each particle, 20 particles at 60 frames a
            // second add 1/3 a frame and get there in 360 frames.
            const float t = std::clamp(_time / (AccelerationTime * particle.Lifetime), 0.0f, 1.0f);
            const float s = t * t * (3 - 2 * t);
            const float speed = MaxSpeed * s + _minSpeed * (1 - s);
            _currentSpeed = speed;
            // Kept to tell whether the step crossed the target. With the target at 10, a step from
            // 8 to 13 turns the offset from -2 to 3; the directions oppose, their dot product is
            // -1, and the particle is set to 10 with its age used up.
            const glm::vec2 old = particle.Position;
            particle.Position += unit(_target - old) * speed * deltaSeconds;
            // Passed the target within this frame: it lands there and is gone.
            if (glm::dot(unit(old - _target), unit(particle.Position - _target)) < 0) {
                particle.Position = _target;
                particle.Age = particle.Lifetime;
            }
            // The clock runs once per particle: the ramp is tuned for that.
            _time += deltaSeconds;
        }
        // Just the first `count` entries were read this frame; the rest of the buffer is left over
        // and must not be written back.
        system->SetParticles(std::span<const Engine::Particle>(_particles.data(), count));
    }
}

// ---- The view

UIAnimationView::UIAnimationView()
    : _hostPool([] { return std::make_unique<DirectedCurrencyParticleHost>(); }, 8) {}

UIAnimationView::~UIAnimationView() = default;

void UIAnimationView::Construct(Engine::AssetLoader& loader, CurrencyTweens& currencyTweens,
                                Runtime::FrameLoop& loop) {
    _loop = &loop;
    _loader = &loader;
    _currencyTweens = &currencyTweens;
}

// The table is static and shared by all views, so it stores member pointers, and each view reads
// its own template path through them. A regular ticket, for example, gets id 4 and its own
// template but flies to the gems counter.
const UIAnimationView::Effect* UIAnimationView::EffectOf(CurrencyType type) {
    static constexpr Effect Effects[] = {
        {.Id = 1, .Template = &UIAnimationView::_coinEffect, .Target = CurrencyType::Coins},
        {.Id = 2, .Template = &UIAnimationView::_cupEffect, .Target = CurrencyType::Cups},
        {.Id = 3, .Template = &UIAnimationView::_gemEffect, .Target = CurrencyType::Gems},
        // Tickets are kept with the gems in the top bar.
        {.Id = 4, .Template = &UIAnimationView::_regularTicketEffect, .Target = CurrencyType::Gems},
        {.Id = 5, .Template = &UIAnimationView::_specialTicketEffect, .Target = CurrencyType::Gems},
    };
    switch (type) {
    case CurrencyType::Coins:
        return &Effects[0];
    case CurrencyType::Cups:
        return &Effects[1];
    case CurrencyType::Gems:
        return &Effects[2];
    case CurrencyType::SummonRegular:
        return &Effects[3];
    case CurrencyType::SummonSpecial:
        return &Effects[4];
    default:
        return nullptr;
    }
}

// A target set in the scene wins; otherwise the search climbs to the root and asks the HudWindow
// below it. Any type but coins and cups uses the gem override, which fits the callers' three
// possible targets.
Engine::Ref<Engine::RectTransform> UIAnimationView::TargetOf(CurrencyType type) const {
    Engine::Ref<Engine::RectTransform> overridden = type == CurrencyType::Coins  ? CoinsTargetTransform
                                                    : type == CurrencyType::Cups ? CupTargetTransform
                                                                                 : GemTargetTransform;
    if (overridden) return overridden;
    // The top bar shares this view's canvas.
    Engine::SceneObject* top = &Owner();
    while (top->Parent())
        top = top->Parent();
    if (HudWindow* hud = top->GetComponentInChildren<HudWindow>()) return hud->CurrencyIcon(type);
    return nullptr;
}

void UIAnimationView::SpawnParticles(CurrencyType currencyType) {
    const Effect* effect = EffectOf(currencyType);
    if (!effect) return;
    Engine::Ref<Engine::RectTransform> target = TargetOf(effect->Target);
    if (!target) {
        Runtime::Log::Warning("A reward's fly-in has no counter to fly to");
        return;
    }
    // The target's centre is read once, now; a counter that moves later is not followed. The
    // launch is not awaited.
    Runtime::Forget(
        Spawn(effect->Id, target->CanvasBox().Center(), this->*effect->Template, DefaultMaxSpeed));
}

Engine::Ref<Engine::SceneObject> UIAnimationView::SpawnedObject(std::int32_t id) const {
    const auto found = _spawnPool.find(id);
    return found == _spawnPool.end() ? nullptr : found->second;
}

Runtime::Task<Engine::Ref<Engine::SceneObject>> UIAnimationView::EffectObject(std::int32_t id,
                                                                              std::string templatePath) {
    if (Engine::Ref<Engine::SceneObject> made = SpawnedObject(id)) co_return made;
    if (!_loader) throw std::logic_error("UIAnimationView was used before it was injected");
    // The view may be destroyed while the template loads, so `self` is tested before any member is
    // touched again.
    Engine::Ref<UIAnimationView> self = this;
    Engine::Ref<Engine::SceneObject> made =
        co_await _loader->InstantiateAsync(templatePath, Owner().GetScene(), &Owner());
    if (!self) co_return nullptr;
    // Another spawn of the same effect may have made it meanwhile: keep the first.
    if (Engine::Ref<Engine::SceneObject> first = SpawnedObject(id)) {
        if (made) made->Destroy();
        co_return first;
    }
    if (made) {
        if (!made->GetComponent<UiParticleSystem>())
            throw std::runtime_error("The fly-in template " + templatePath + " has no UiParticleSystem");
        // Kept inactive because Start also comes through here to load effects ahead of time; Spawn
        // activates the object when it is wanted.
        made->SetActive(false);
        _spawnPool[id] = made;
    }
    co_return made;
}

// A request for an id already in flight replays the running host, which keeps its first target and
// speed. The check is repeated after the wait: two requests made before the template has loaded
// both find no host, the first to resume creates one, and the second must find it rather than
// steer the same object twice.
Runtime::Task<> UIAnimationView::Spawn(std::int32_t id, glm::vec2 targetCoordinates, std::string templatePath,
                                       float maxSpeed) {
    const auto inFlight = [this, id]() -> DirectedCurrencyParticleHost* {
        for (const auto& host : _animationPool)
            if (host->ID == id) return host.get();
        return nullptr;
    };
    if (DirectedCurrencyParticleHost* running = inFlight()) {
        TrySetActive(running->Object, true);
        running->Play();
        co_return;
    }
    Engine::Ref<UIAnimationView> self = this;
    Engine::Ref<Engine::SceneObject> object = co_await EffectObject(id, std::move(templatePath));
    if (!self || !object) co_return;
    if (DirectedCurrencyParticleHost* running = inFlight()) {
        running->Play();
        co_return;
    }
    std::unique_ptr<DirectedCurrencyParticleHost> host = _hostPool.Allocate();
    host->ID = id;
    host->Object = object;
    object->SetActive(true);
    object->SetLocalScale({1, 1});
    object->SetLocalPosition({0, 0});
    if (Engine::RectTransform* rect = object->Rect()) rect->SetAnchoredPosition({0, 0});
    host->MaxSpeed = maxSpeed;
    host->AccelerationTime = 60;
    UiParticleSystem* system = object->GetComponent<UiParticleSystem>();
    host->ParticleSystems = {system};
    // A unit size of zero or less would break the division below, so it counts as 1.
    const float unitSize = system->UnitSize > 0 ? system->UnitSize : 1;
    // Turns the target into the particles' own units, relative to the object, so the position
    // reset above must come first. A target at x = 300, an object at x = 100 and a unit size of 50
    // give 4.
    host->SetTarget((targetCoordinates - object->WorldPosition()) / unitSize);
    host->Play();
    _animationPool.push_back(std::move(host));
}

Runtime::Task<> UIAnimationView::FlyIn(CurrencyType currencyType) {
    if (!_loop || !_currencyTweens) throw std::logic_error("UIAnimationView was used before it was injected");
    // Declared before the spawn and the wait, so the number is released on a normal end, on an
    // exception and when the suspended coroutine is destroyed. It releases `currencyType` itself,
    // even for tickets, whose particles fly to the gems.
    ReleaseOnExit release(_currencyTweens, currencyType);
    Runtime::FrameLoop& loop = *_loop;
    SpawnParticles(currencyType);
    // A fixed wait, not tied to the particles: it runs in full even when no effect was spawned.
    co_await loop.Delay(ArrivalSeconds, Runtime::TimeKind::Scaled);
}

// Loads the effects ahead, so a first fly-in need not wait for its template. The five types listed
// all have an entry in EffectOf, so `effect` is not null here.
void UIAnimationView::Start() {
    if (!_loader) return;
    for (CurrencyType type : {CurrencyType::Coins, CurrencyType::Cups, CurrencyType::Gems,
                              CurrencyType::SummonRegular, CurrencyType::SummonSpecial}) {
        const Effect* effect = EffectOf(type);
        if (!(this->*effect->Template).empty())
            Runtime::Forget(
                Runtime::Start([self = Engine::Ref<UIAnimationView>(this), effect]() -> Runtime::Task<> {
                    if (self) (void)co_await self->EffectObject(effect->Id, self.Get()->*effect->Template);
                }));
    }
}

void UIAnimationView::Update() {
    for (std::size_t i = 0; i < _animationPool.size();) {
        DirectedCurrencyParticleHost& host = *_animationPool[i];
        host.Update();
        if (!host.Dispose()) {
            ++i;
            continue;
        }
        TrySetActive(host.Object, false);
        std::unique_ptr<DirectedCurrencyParticleHost> done = std::move(_animationPool[i]);
        // The next host moves into slot `i`, so `i` is not advanced; with two hosts and the first
        // finished, the second is handled next at index 0.
        _animationPool.erase(_animationPool.begin() + static_cast<std::ptrdiff_t>(i));
        done->ParticleSystems.clear();
        _hostPool.Free(std::move(done));
    }
}

void UIAnimationView::OnDisable() {
    // The hosts go; their effect objects stay in the spawn pool for the next fly-ins, put away so
    // that no reward drifts unsteered when the layer shows again.
    for (auto& host : _animationPool) {
        TrySetActive(host->Object, false);
        host->ParticleSystems.clear();
        _hostPool.Free(std::move(host));
    }
    // The loop moved each host out and left null pointers, which Update and Spawn would
    // dereference if they stayed in the list.
    _animationPool.clear();
}

void UIAnimationView::Register(Engine::ComponentRegistry& registry) {
    registry.Register<UIAnimationView>("UIAnimationView", [](Engine::FieldList<UIAnimationView>& f) {
        f.Add("coinsTarget", &UIAnimationView::CoinsTargetTransform);
        f.Add("cupTarget", &UIAnimationView::CupTargetTransform);
        f.Add("gemTarget", &UIAnimationView::GemTargetTransform);
        f.Add("coinEffect", &UIAnimationView::_coinEffect);
        f.Add("cupEffect", &UIAnimationView::_cupEffect);
        f.Add("gemEffect", &UIAnimationView::_gemEffect);
        f.Add("regularTicketEffect", &UIAnimationView::_regularTicketEffect);
        f.Add("specialTicketEffect", &UIAnimationView::_specialTicketEffect);
    });
}

} // namespace Game::UI::Windows

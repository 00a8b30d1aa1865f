#pragma once
/// The layer over the menu where rewards fly into the top bar: coins to the coins icon, cups to
/// the cups icon, gems and summon tickets to the gems icon. Each currency has one effect object,
/// made from its template on first use and reused; its particles burst from this view's origin,
/// drift for a moment, then are steered into the icon with a speed that ramps up smoothly and die
/// on arrival. Spawning a currency that is still flying replays its effect.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "core/pools/ObjectPool.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "runtime/FrameLoop.h"
#include "runtime/Task.h"
#include "ui/screens/menu/UiParticleSystem.h"
#include "values/Currency.h"

namespace Game::UI::Windows {

class CurrencyTweens;

/// One animation in flight.
class IAnimationHostObject {
public:
    virtual ~IAnimationHostObject() = default;
    virtual void Play() = 0;
    virtual void Update() = 0;
    /// True when the animation has finished and the host can go.
    virtual bool Dispose() = 0;
};

/// An animation made of particle systems: finished when none is alive.
class ParticleAnimationHost : public IAnimationHostObject {
public:
    std::vector<Engine::Ref<UiParticleSystem>> ParticleSystems;

    void Update() override {}
    bool Dispose() override;
    void Play() override;
};

/// Steers the particles of one currency's effect into its counter.
class DirectedCurrencyParticleHost final : public ParticleAnimationHost {
public:
    static constexpr std::size_t BufferSize = 1000;
    /// Seconds during which the particles move on their own before steering starts.
    static constexpr float SteerDelay = 0.1f;

    std::int32_t ID = 0;
    Engine::Ref<Engine::SceneObject> Object;
    float MaxSpeed = 120;
    float AccelerationTime = 30;

    /// `target`, in particle units, is held relative to the emitter; resets the clocks and the buffer.
    void SetTarget(glm::vec2 target);
    /// One frame of steering, `deltaSeconds` long.
    void Steer(float deltaSeconds);
    void Update() override;

    [[nodiscard]] glm::vec2 Target() const noexcept { return _target; }
    [[nodiscard]] float CurrentSpeed() const noexcept { return _currentSpeed; }

private:
    std::vector<Engine::Particle> _particles;
    glm::vec2 _target{0, 0};
    float _delayTime = 0;
    float _minSpeed = 0;
    float _time = 0;
    float _currentSpeed = 0;
};

class UIAnimationView final : public Engine::Component {
public:
    static constexpr float DefaultMaxSpeed = 120;
    /// How long a fly-in holds its currency's number before releasing it, in seconds.
    static constexpr double ArrivalSeconds = 1.0;

    struct Effect {
        std::int32_t Id;
        std::string UIAnimationView::*Template;
        /// The counter it flies to.
        Currency::CurrencyType Target;
    };
    /// The effect of a currency, or null for one that has no fly-in (energy, units).
    [[nodiscard]] static const Effect* EffectOf(Currency::CurrencyType type);

    [[nodiscard]] std::string_view TypeName() const override { return "UIAnimationView"; }
    void Construct(Engine::AssetLoader& loader, CurrencyTweens& currencyTweens, Runtime::FrameLoop& loop);
    UIAnimationView();
    ~UIAnimationView() override;
    UIAnimationView(const UIAnimationView&) = delete;
    UIAnimationView& operator=(const UIAnimationView&) = delete;

    /// Overrides of the top bar's icons (by default they are asked of the top bar in this canvas).
    Engine::Ref<Engine::RectTransform> CoinsTargetTransform;
    Engine::Ref<Engine::RectTransform> CupTargetTransform;
    Engine::Ref<Engine::RectTransform> GemTargetTransform;

    /// Starts the effect of `currencyType` towards its icon; nothing for a currency without one.
    /// The effect's template loads on first use, so the first spawn of a currency may show a
    /// frame later.
    void SpawnParticles(Currency::CurrencyType currencyType);
    /// Starts or replays the effect `id` made from the template at `templatePath`, steered to
    /// `targetCoordinates` (canvas units). It draws above the menu by its place in the scene.
    Runtime::Task<> Spawn(std::int32_t id, glm::vec2 targetCoordinates, std::string templatePath,
                          float maxSpeed);
    /// The whole fly-in of one reward: spawns it, waits ArrivalSeconds of game time, and releases
    /// the currency's shown number, which then counts up. The number is released however this
    /// ends: finished, failed, or dropped before its time.
    Runtime::Task<> FlyIn(Currency::CurrencyType currencyType);

    [[nodiscard]] const std::vector<std::unique_ptr<DirectedCurrencyParticleHost>>&
    AnimationPool() const noexcept {
        return _animationPool;
    }
    /// The effect object of `id`, once made.
    [[nodiscard]] Engine::Ref<Engine::SceneObject> SpawnedObject(std::int32_t id) const;

    /// The scene fields: the five templates `coinEffect`, `cupEffect`, `gemEffect`,
    /// `regularTicketEffect`, `specialTicketEffect` (template paths) and the three target overrides.
    static void Register(Engine::ComponentRegistry& registry);

protected:
    /// Makes the effect objects ahead of the first reward, so that it flies at once.
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    [[nodiscard]] Engine::Ref<Engine::RectTransform> TargetOf(Currency::CurrencyType type) const;
    Runtime::Task<Engine::Ref<Engine::SceneObject>> EffectObject(std::int32_t id, std::string templatePath);

    std::string _coinEffect;
    std::string _cupEffect;
    std::string _gemEffect;
    std::string _regularTicketEffect;
    std::string _specialTicketEffect;
    Runtime::FrameLoop* _loop = nullptr;
    Engine::AssetLoader* _loader = nullptr;
    CurrencyTweens* _currencyTweens = nullptr;
    std::vector<std::unique_ptr<DirectedCurrencyParticleHost>> _animationPool;
    std::unordered_map<std::int32_t, Engine::Ref<Engine::SceneObject>> _spawnPool;
    mox::core::pools::ObjectPool<DirectedCurrencyParticleHost> _hostPool;
};

} // namespace Game::UI::Windows

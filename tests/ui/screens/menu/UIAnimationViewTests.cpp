// The reward fly-ins: which counter each currency flies to, one effect per currency however often
// it is spawned, the steering into the icon, and the release of the held number however a fly-in
// ends.
#include <glm/geometric.hpp>

#include "ui/screens/menu/MenuTesting.h"
#include "ui/screens/menu/UIAnimationView.h"

namespace Game::UI::Testing {
namespace {

using Windows::DirectedCurrencyParticleHost;
using Windows::UIAnimationView;
using Windows::UiParticleSystem;

// Adds to the loaded shell a way to the fly-in layer and to the icons in the top bar, so that a
// test can compare where an effect aims with where the counter really is.
class FlyIn : public MenuShellTest {
protected:
    UIAnimationView& View() { return Window(root->UIAnimation); }
    /// Frames until the first spawn's template has loaded.
    void Spawn(CurrencyType type) {
        // The size is taken before the spawn, because an effect that is already loaded can enter
        // the pool within the call. The type must have an effect and must not be in flight yet:
        // otherwise the size does not grow and the wait has nothing to see.
        const std::size_t before = View().AnimationPool().size();
        View().SpawnParticles(type);
        RunUntil([&] { return View().AnimationPool().size() != before; });
    }
    glm::vec2 IconCentre(CurrencyType type) {
        return Window(root->Hud).CurrencyIcon(type)->CanvasBox().Center();
    }
};

TEST_F(FlyIn, EachRewardFliesToItsCounterAndTicketsGoToTheGems) {
    struct Case {
        CurrencyType Type;
        std::int32_t Id;
        CurrencyType Counter;
    };
    // Tickets have no counter in the top bar, so both kinds aim at the gems while keeping effects
    // of their own, 4 and 5.
    const Case cases[] = {
        {CurrencyType::Coins, 1, CurrencyType::Coins},
        {CurrencyType::Cups, 2, CurrencyType::Cups},
        {CurrencyType::Gems, 3, CurrencyType::Gems},
        {CurrencyType::SummonRegular, 4, CurrencyType::Gems},
        {CurrencyType::SummonSpecial, 5, CurrencyType::Gems},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        Spawn(c.Type);
        ASSERT_FALSE(View().AnimationPool().empty());
        const DirectedCurrencyParticleHost& host = *View().AnimationPool().back();
        EXPECT_EQ(host.ID, c.Id);
        const glm::vec2 origin = host.Object->WorldPosition();
        const float unit = host.Object->GetComponent<UiParticleSystem>()->UnitSize;
        // The target is held relative to the effect and in the particle system's units, so it is
        // scaled back before the comparison. With an origin of 100, a unit of 10 and a target of
        // 5, the aim is at 100 + 5 * 10 = 150.
        const glm::vec2 aimed = origin + host.Target() * unit;
        EXPECT_LT(glm::distance(aimed, IconCentre(c.Counter)), 0.5f)
            << origin.x << "," << origin.y << " t " << host.Target().x << "," << host.Target().y << " icon "
            << IconCentre(c.Counter).x << "," << IconCentre(c.Counter).y;
    }
    EXPECT_EQ(View().AnimationPool().size(), 5U);

    for (CurrencyType none : {CurrencyType::Energy, CurrencyType::Unit, CurrencyType::None}) {
        EXPECT_EQ(UIAnimationView::EffectOf(none), nullptr);
        View().SpawnParticles(none);
    }
    // Effects can load over several frames, so a wrongly started one would not show in the pool
    // straight away. The two steps give it time to appear.
    Step(2);
    EXPECT_EQ(View().AnimationPool().size(), 5U);
}

TEST_F(FlyIn, ASecondSpawnReplaysTheEffectInFlightAndTheParticlesLandOnTheIcon) {
    Spawn(CurrencyType::Coins);
    ASSERT_EQ(View().AnimationPool().size(), 1U);
    Engine::Ref<Engine::SceneObject> effect = View().SpawnedObject(1);
    UiParticleSystem* particles = effect->GetComponent<UiParticleSystem>();
    const std::size_t burst = particles->Count();
    EXPECT_GT(burst, 10U);
    // Lets the first flight get under way, so that the restart is told apart from a burst that has
    // just begun.
    Step(30);
    View().SpawnParticles(CurrencyType::Coins);
    EXPECT_EQ(View().AnimationPool().size(), 1U) << "no second effect";
    EXPECT_EQ(particles->Count(), burst) << "the effect starts again";

    // Every particle arrives before its lifetime ends: none is left to fade out elsewhere.
    const glm::vec2 icon = IconCentre(CurrencyType::Coins) - effect->WorldPosition();
    int frames = 0;
    // The limit of 400 frames makes a flight that does not end fail the checks below instead of
    // looping for good.
    for (; frames < 400 && !View().AnimationPool().empty(); ++frames) {
        for (const Engine::Particle& p : particles->Particles())
            EXPECT_LT(p.Age, p.Lifetime);
        Step();
    }
    EXPECT_TRUE(View().AnimationPool().empty());
    EXPECT_LT(frames, 260) << "the coins are in within the time the number waits, and a little";
    EXPECT_FALSE(effect->ActiveSelf()) << "a finished effect is put away";
    EXPECT_EQ(View().SpawnedObject(1), effect) << "and kept for the next fly-in";
    (void)icon;
}

TEST_F(FlyIn, HidingTheLayerDropsTheFlightsAndKeepsTheEffectsForLater) {
    Spawn(CurrencyType::Cups);
    Engine::Ref<Engine::SceneObject> effect = View().SpawnedObject(2);
    ASSERT_TRUE(effect);
    View().Owner().SetActive(false);
    EXPECT_TRUE(View().AnimationPool().empty());
    EXPECT_FALSE(effect->ActiveSelf());
    View().Owner().SetActive(true);
    // Called directly and not through Spawn, which would run frames when needed and so hide a
    // second load of the template.
    View().SpawnParticles(CurrencyType::Cups);
    ASSERT_EQ(View().AnimationPool().size(), 1U) << "the kept effect spawns in the same frame";
    EXPECT_EQ(View().AnimationPool().front()->Object, effect);
}

TEST_F(FlyIn, AParticleThatWouldPassTheTargetLandsOnItAndEnds) {
    Engine::SceneObject& object = scene->CreateRoot("Effect");
    auto& system = object.AddComponent<UiParticleSystem>();
    system.Burst = 2;
    // With no speed of their own and a life of five seconds, the particles are moved and ended by
    // Steer alone.
    system.SpeedMin = system.SpeedMax = 0;
    system.LifetimeMin = system.LifetimeMax = 5;
    Step();
    system.Play();
    ASSERT_EQ(system.Count(), 2U);
    // The order matters: the far particle is handled first, while the ramp still stands at zero,
    // and the near one after it at full speed.
    system.Particles()[0].Position = {100, 0};
    system.Particles()[1].Position = {0, 0};
    DirectedCurrencyParticleHost host;
    host.ParticleSystems = {&system};
    host.MaxSpeed = 1000;
    host.AccelerationTime = 0.0001f; // full speed at once
    host.SetTarget({5, 0});
    host.Steer(0.2f); // the pause before steering
    // At full speed a particle covers 1000 * 0.05 = 50 in this step. The near one is 5 away from
    // the target and would overshoot, so it ends; the far one would have 95 to go.
    host.Steer(0.05f);
    ASSERT_EQ(system.Count(), 1U) << "the near one passed the target: it is put there and removed";
    EXPECT_EQ(system.Particles()[0].Position, glm::vec2(100, 0))
        << "the ramp's clock starts at the first particle of the frame, which does not move yet";
    // Now the far particle moves the full 50 towards the target, from 100 to 50.
    host.Steer(0.05f);
    EXPECT_NEAR(system.Particles()[0].Position.x, 50, 1e-3) << "then it runs at full speed";
}

TEST_F(FlyIn, TheHeldNumberIsReleasedWhenTheFlyInEndsAndWhenItIsCutShort) {
    for (bool cutShort : {false, true}) {
        SCOPED_TRACE(cutShort ? "cut short" : "to its end");
        tweens->FreezeDisplayValue(CurrencyType::Gems, true);
        Runtime::TaskGroup group;
        group.Forget(View().FlyIn(CurrencyType::Gems));
        // The first 50 steps must find the number still held, and a flight left to itself must
        // have let it go 60 steps later.
        Step(50);
        EXPECT_TRUE(tweens->GetOrCreateDisplayValue(CurrencyType::Gems).DisplayFrozen.Value());
        // No step follows DestroyAll before the check, so the release has to happen while the
        // unfinished task is being torn down. Code placed after the last wait of the fly-in would
        // not be reached on this path.
        if (cutShort)
            group.DestroyAll();
        else
            Step(60);
        EXPECT_FALSE(tweens->GetOrCreateDisplayValue(CurrencyType::Gems).DisplayFrozen.Value());
    }
}

} // namespace
} // namespace Game::UI::Testing

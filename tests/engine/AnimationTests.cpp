/*
 * Checks animation from single curves up to whole content files. Curves are evaluated directly;
 * the animator and particle tests build objects in the fixture's scene, advance it in small fixed
 * steps and compare positions, states and counts with values worked out from rates and key times.
 * The last test makes its own offscreen host and walks the built content folder. Components are
 * set up on inactive objects and then activated, so they start with their settings in place.
 */
#include <filesystem>

#include "EngineFixture.h"
#include "engine/animation/Animation.h"
#include "engine/assets/Templates.h"
#include "engine/particles/ParticleSystem.h"

namespace Engine::Testing {
namespace {

// Before the first key and after the last one the end values hold. Smooth eases with 3t² - 2t³: at
// 0.25 that is 0.1875 - 0.03125 = 0.15625, times 10 gives 1.5625. Step keeps a key's value until
// the next key's own time, so 0.99 still gives 0 and 2 already gives 4.
TEST(Curves, HoldTheirEndsAndInterpolateByMode) {
    const Curve linear({{0, 0}, {1, 10}}, CurveMode::Linear);
    const Curve smooth({{0, 0}, {1, 10}}, CurveMode::Smooth);
    const Curve step({{0, 0}, {1, 10}, {2, 4}}, CurveMode::Step);
    const struct {
        const Curve& curve;
        float time, value;
    } cases[] = {
        {linear, -1, 0},          {linear, 0.25f, 2.5f}, {linear, 5, 10},  {smooth, 0.5f, 5},
        {smooth, 0.25f, 1.5625f}, {step, 0.99f, 0},      {step, 1.5f, 10}, {step, 2, 4},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-4) << "at " << c.time;
}

// Builds a controller with a looping "run" and a one-shot "attack". The last value of a state
// names the one that follows when its clip ends, so "attack" returns to "run", while "run" loops
// and names none. The swing ends at the -20 it starts from, so the loop has no jump. Triggers map
// a trigger's name to a state's name.
std::shared_ptr<AnimatorController> Rig() {
    auto swing = std::make_shared<AnimationClip>();
    swing->Name = "run";
    swing->Loop = true;
    swing->Length = 0.5f;
    swing->Tracks.push_back({"Leg", AnimatedProperty::Rotation, Curve({{0, -20}, {0.25f, 20}, {0.5f, -20}})});
    auto shot = std::make_shared<AnimationClip>();
    shot->Name = "attack";
    shot->Length = 0.3f;
    shot->Tracks.push_back({"Arm", AnimatedProperty::PositionX, Curve({{0, 0}, {0.3f, -6}})});
    shot->Tracks.push_back({"Missing", AnimatedProperty::Rotation, Curve({{0, 0}})}); // a part this rig lacks
    auto controller = std::make_shared<AnimatorController>();
    controller->States = {{"run", swing, 1, ""}, {"attack", shot, 1, "run"}};
    controller->DefaultState = "run";
    controller->Triggers = {{"run", "run"}, {"attack", "attack"}};
    return controller;
}

using Animators = EngineTest;

TEST_F(Animators, TriggersSwitchStatesAndAFinishedStateGoesOnToTheNext) {
    SceneObject& unit = scene->CreateRoot("Unit");
    SceneObject& leg = unit.CreateChild("Leg");
    SceneObject& arm = unit.CreateChild("Arm");
    // Inactive until the controller and the listener are attached; otherwise the entry into the
    // default state could pass unheard, and the list below expects it first.
    unit.SetActive(false);
    Animator& animator = unit.AddComponent<Animator>();
    animator.Controller = Rig();
    std::vector<std::string> entered;
    animator.StateEntered.AddPermanent([&](const std::string& state) { entered.push_back(state); });
    unit.SetActive(true);
    Step(13); // 0.125 s into the swing (the first frame starts it)
    // The leg swings from -20 to 20 in the first 0.25 s, so it passes zero about halfway; the
    // tolerance covers the frame not landing exactly there.
    EXPECT_NEAR(leg.LocalRotation(), 0, 1.0);

    animator.SetTrigger("stun"); // this rig cannot: ignored
    animator.SetTrigger("attack");
    EXPECT_EQ(animator.CurrentState(), "run") << "the trigger waits for the animation phase";
    Step();
    EXPECT_EQ(animator.CurrentState(), "attack");
    EXPECT_NEAR(*animator.StateLength("attack"), 0.3f, 1e-6);
    Step(15);
    // Fifteen steps of 0.01 s are half of the 0.3 s clip, so the arm is halfway to -6. The next
    // twenty pass the clip's end, and the state returns to "run" without a trigger.
    EXPECT_NEAR(arm.LocalPosition().x, -3, 0.3);
    Step(20);
    EXPECT_EQ(animator.CurrentState(), "run");
    EXPECT_EQ(entered, (std::vector<std::string>{"run", "attack", "run"}));
    EXPECT_FALSE(animator.StateLength("fly").has_value());
}

TEST_F(Animators, ParticlesAreEmittedAtTheirRateMayBeSteeredAndDie) {
    SceneObject& emitter = scene->CreateRoot("Sparks");
    emitter.SetLocalPosition({100, 50});
    emitter.SetActive(false);
    ParticleSystem& sparks = emitter.AddComponent<ParticleSystem>();
    sparks.Rate = 100;
    // Equal minimum and maximum take the chance out of lifetime and speed, so counts and positions
    // can be predicted.
    sparks.LifetimeMin = sparks.LifetimeMax = 0.5f;
    sparks.SpeedMin = sparks.SpeedMax = 0;
    sparks.Loop = false;
    sparks.Duration = 0.2f;
    sparks.MaxParticles = 50;
    emitter.SetActive(true);
    Step(10);
    // 100 per second over ten steps of 0.01 s make 10, give or take one for the starting frame.
    EXPECT_NEAR(static_cast<double>(sparks.Count()), 10, 1);
    EXPECT_EQ(sparks.Particles()[0].Position, glm::vec2(100, 50)) << "emitted where the emitter is";

    sparks.Particles()[0].Velocity = {100, 0}; // the game steers one
    Step();
    // One step at 100 units per second moves it by 1, from 100 to 101.
    EXPECT_NEAR(sparks.Particles()[0].Position.x, 101, 0.01);
    // Emission ends at 0.2 s and the last particle lives 0.5 s more, so a further second of steps
    // outlasts them all.
    Step(100);
    EXPECT_EQ(sparks.Count(), 0u) << "all died once emission stopped";
    EXPECT_FALSE(sparks.IsAlive());
    const auto drawn = host->DrawnFrames();
    host->RunFrame(0.01f);
    host->RunFrame(0.01f);
    // One more drawn frame is allowed, for the picture in which the last particles are gone; after
    // that nothing changes.
    EXPECT_LE(host->DrawnFrames(), drawn + 1) << "a spent system does not keep the screen busy";
}

TEST(Content, EveryTemplateAndSceneOfTheEngineTestContentLoads) {
    HostOptions options;
    options.Offscreen = true;
    EngineHost host(options);
    ComponentRegistry registry;
    ComponentRegistry::RegisterEngine(registry);
    TemplateLibrary library(host.GetAssets(), registry, &host.Audio());
    const auto root = host.GetAssets().Root() / "EngineTest";
    // Stops here with a clear message, since walking a missing folder would throw.
    ASSERT_TRUE(std::filesystem::is_directory(root)) << "the content build did not run: " << root;
    Scene& scratch = host.GetWorld().CreateScene("Scratch");
    int loaded = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".yaml") continue;
        // Assets are named by their path below the content root without the extension, with the
        // folder deciding which loader is tried. YAML files in other folders are counted but not
        // loaded.
        const std::string path =
            "EngineTest/" + std::filesystem::relative(entry.path(), root).replace_extension().string();
        if (path.starts_with("EngineTest/Prefabs/"))
            EXPECT_NO_THROW(library.Instantiate(path, scratch)) << path;
        else if (path.starts_with("EngineTest/Scenes/"))
            EXPECT_NO_THROW(library.LoadScene(path, host.GetWorld())) << path;
        else if (path.starts_with("EngineTest/Animations/"))
            EXPECT_NO_THROW(AnimatorController::Load(host.GetAssets(), path)) << path;
        ++loaded;
    }
    // Keeps the test from passing on a nearly empty folder, where the loop would have little or
    // nothing to check.
    EXPECT_GE(loaded, 5);
    // Runs a frame with everything loaded at once, so that failures on first update show up as
    // well as those on loading.
    host.RunFrame(0.01f);
}

} // namespace
} // namespace Engine::Testing

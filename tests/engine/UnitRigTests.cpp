// The battle's unit rigs, read from the built content as the battle reads them: every address of
// the unit catalogue builds a rig the battle can drive, the catalogue covers every unit the
// configuration can field, and the rigs draw where they stand. The pose sheets are left in the
// test folder (unit-rigs-<state>.png) for a person to compare with the style sheet.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include <SDL2/SDL_image.h>
#include <yaml-cpp/yaml.h>

#include "EngineFixture.h"
#include "engine/animation/Animation.h"
#include "engine/assets/Templates.h"
#include "engine/graphics/Camera.h"

namespace Engine::Testing {
namespace {

const std::vector<std::string> Triggers{"run", "attack", "die", "spawn", "stun", "win", "lose"};
const std::vector<std::string> States{"Idle", "Run", "Attack", "Die", "Spawn", "Stun", "Win", "Lose"};

bool IsScenery(const std::string& address) {
    return address.starts_with("general_") && !address.starts_with("general_player_");
}

std::string ReadSource(const std::string& relative) {
    const char* source = std::getenv("VARNOX_SOURCE_DIR");
    const std::filesystem::path root =
        source ? std::filesystem::path(source)
               : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    std::ifstream in(root / relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The top of the sprites under `rig` in its own units, with or without those switched off.
float TopOf(const SceneObject& rig, bool includeInactive) {
    std::vector<SpriteRenderer*> sprites;
    rig.GetComponentsInChildren(sprites, includeInactive);
    const glm::mat3 toRig = glm::inverse(rig.WorldMatrix());
    float top = -1e9f;
    for (const SpriteRenderer* renderer : sprites) {
        const SpritePtr& sprite = renderer->GetSprite();
        if (!sprite) continue;
        const glm::vec2 size = sprite->Size(), low = -sprite->Pivot * size;
        const glm::mat3 m = toRig * renderer->Owner().WorldMatrix();
        for (const glm::vec2 corner :
             {low, low + glm::vec2(size.x, 0), low + glm::vec2(0, size.y), low + size})
            top = std::max(top, (m * glm::vec3(corner, 1)).y);
    }
    return top;
}

class UnitRigs : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ComponentRegistry::RegisterEngine(registry);
        library = std::make_unique<TemplateLibrary>(host->GetAssets(), registry);
        const YAML::Node catalogue =
            YAML::LoadFile((host->GetAssets().Root() / "Units/Catalogue.yaml").string());
        for (const auto& entry : catalogue["addresses"])
            addresses[entry.first.as<std::string>()] = entry.second.as<std::string>();
        for (const auto& entry : catalogue["effects"])
            effects[entry.first.as<std::string>()] = entry.second.as<std::string>();
    }

    SceneObject& Build(const std::string& path, glm::vec2 at = {0, 0}) {
        SceneObject& rig = library->Instantiate(path, *scene);
        rig.SetLocalPosition({at.x, rig.LocalPosition().y + at.y});
        return rig;
    }

    /// The screenshot's pixels, top row first.
    SDL_Surface* Shot(const std::string& name) {
        const std::string file = (std::filesystem::path(::testing::TempDir()) / name).string();
        EXPECT_TRUE(host->Screenshot(file));
        SDL_Surface* loaded = IMG_Load(file.c_str());
        SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        return shot;
    }
    static SDL_Color At(SDL_Surface* shot, SDL_FPoint pixel) {
        const int x = std::clamp(static_cast<int>(pixel.x), 0, shot->w - 1);
        const int y = std::clamp(static_cast<int>(pixel.y), 0, shot->h - 1);
        const Uint8* p = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    Camera& MakeCamera(float size) {
        SceneObject& object = scene->CreateRoot("Camera");
        object.SetLocalDepth(-200);
        Camera& camera = object.AddComponent<Camera>();
        camera.OrthographicSize = size;
        camera.ClearColor = Color::White();
        return camera;
    }

    ComponentRegistry registry;
    std::unique_ptr<TemplateLibrary> library;
    std::map<std::string, std::string> addresses, effects;
};

TEST_F(UnitRigs, EveryAddressBuildsARigWithTheBattlesTriggersStatesAndSprites) {
    ASSERT_FALSE(addresses.empty());
    for (const auto& [address, path] : addresses) {
        SCOPED_TRACE(address + " -> " + path);
        SceneObject& rig = Build(path);
        std::vector<SpriteRenderer*> sprites;
        rig.GetComponentsInChildren(sprites, true);
        EXPECT_FALSE(sprites.empty());
        for (const SpriteRenderer* sprite : sprites)
            EXPECT_NE(sprite->GetSprite(), nullptr) << sprite->Owner().Path();
        if (IsScenery(address)) {
            // The battle moves "Range" along the lane in lane units: the root must not scale it.
            EXPECT_NE(rig.Find("Range"), nullptr);
            EXPECT_EQ(rig.LocalScale(), glm::vec2(1, 1));
            continue;
        }
        const Animator* animator = rig.GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(animator->Controller, nullptr);
        for (const std::string& state : States)
            EXPECT_NE(animator->Controller->Find(state), nullptr) << state;
        for (const std::string& trigger : Triggers) {
            const auto it = animator->Controller->Triggers.find(trigger);
            ASSERT_NE(it, animator->Controller->Triggers.end()) << trigger;
            EXPECT_NE(animator->Controller->Find(it->second), nullptr) << trigger;
        }
        EXPECT_NE(rig.Find("Top"), nullptr) << "no place for the health bar";
        // The battle sets the health bar above every sprite of a rig, shown or not: what waits
        // hidden (a fall's burst, a flash) must not lift it.
        EXPECT_NEAR(TopOf(rig, true), TopOf(rig, false), 0.02f) << "a hidden part reaches above the rig";
        // The battle turns a rig to face the enemy by its scale; the lane is in scene units.
        EXPECT_EQ(rig.LocalScale(), glm::vec2(1, 1));
    }
    for (const std::string shooter :
         {"troop_player_1_1", "enemy/tinhead", "general_player_1_1", "enemy/baron_sprokk"})
        EXPECT_NE(Build(addresses.at(shooter)).Find("Muzzle"), nullptr) << shooter;
    for (const auto& [name, path] : effects)
        EXPECT_NE(Build(path).GetComponent<Animator>(), nullptr) << name;
    EXPECT_TRUE(host->GetAssets().TakeFaults().empty());
}

TEST_F(UnitRigs, TheCatalogueNamesARigForEveryUnitTheConfigurationFields) {
    std::set<std::string> wanted{"player_tower_1", "general_gunner", "general_gunner_bot", "general_puncher",
                                 "general_puncher_bot"};
    const std::string campaign = ReadSource("content/config/campaign.yaml");
    const std::regex visual(R"(VisualAddress:\s*([A-Za-z0-9_/]+))");
    for (auto it = std::sregex_iterator(campaign.begin(), campaign.end(), visual);
         it != std::sregex_iterator(); ++it)
        wanted.insert((*it)[1]);
    const std::string units = ReadSource("content/config/units.yaml");
    const std::regex unit(R"(Type:\s*(Troop|General),\s*Id:\s*(\d+))");
    for (auto it = std::sregex_iterator(units.begin(), units.end(), unit); it != std::sregex_iterator(); ++it)
        wanted.insert(((*it)[1] == "Troop" ? "troop_player_1_" : "general_player_1_") + (*it)[2].str());
    EXPECT_GT(wanted.size(), 30U) << "the configuration was not read";
    for (const std::string& address : wanted)
        EXPECT_TRUE(addresses.contains(address)) << address;
}

/// A track whose path leads nowhere in every rig that plays it is a part that never moves; and a
/// clip that leaves out a property another state moves lets that pose leak into the next state (a
/// fallen trooper respawning on his back, a swing frozen into the walk). Only the win and the loss,
/// which reach the fallen too, leave what is shown and what is switched on as it is.
TEST_F(UnitRigs, EveryTrackMovesAPartOfSomeRigThatPlaysItAndEveryClipSetsEveryMovedProperty) {
    std::map<const AnimatorController*, std::vector<SceneObject*>> users;
    for (const auto& [address, path] : addresses) {
        if (IsScenery(address)) continue;
        SceneObject& rig = Build(path);
        users[rig.GetComponent<Animator>()->Controller.get()].push_back(&rig);
    }
    for (const auto& [controller, rigs] : users) {
        std::set<std::pair<std::string, AnimatedProperty>> moved;
        for (const AnimatorState& state : controller->States)
            for (const AnimationTrack& track : state.Clip->Tracks) {
                moved.emplace(track.Path, track.Property);
                const bool moves =
                    std::ranges::any_of(rigs, [&](SceneObject* rig) { return rig->Find(track.Path); });
                EXPECT_TRUE(moves) << controller->Name << " " << state.Name << ": " << track.Path;
            }
        for (const AnimatorState& state : controller->States)
            for (const auto& [path, property] : moved) {
                const bool ending = state.Name == "Win" || state.Name == "Lose";
                if (ending && (property == AnimatedProperty::Alpha || property == AnimatedProperty::Active))
                    continue;
                const bool set = std::ranges::any_of(state.Clip->Tracks, [&](const AnimationTrack& track) {
                    return track.Path == path && track.Property == property;
                });
                EXPECT_TRUE(set) << controller->Name << " " << state.Name << " leaves " << path
                                 << " as it was";
            }
    }
}

/// The battle's end reaches every unit, the fallen too: a win or a loss after a fall must not bring
/// the fallen back, nor cut off the burst it fell in.
TEST_F(UnitRigs, AFallenUnitStaysFallenWhenTheBattleEnds) {
    const std::vector<std::pair<std::string, float>> fallen{
        {"troop_player_1_1", 1.0f}, {"troop_player_1_3", 1.0f},  {"enemy/tinhead", 0.2f},
        {"enemy/nipper", 0.2f},     {"boss/big_thresher", 0.3f}, {"enemy/fort", 0.3f},
        {"player_tower_1", 0.3f}};
    for (const auto& [address, after] : fallen)
        for (const char* ending : {"win", "lose"}) {
            SCOPED_TRACE(address + " then " + ending);
            SceneObject& rig = Build(addresses.at(address));
            Step();
            auto* animator = rig.GetComponent<Animator>();
            animator->SetTrigger("die");
            for (float t = 0; t < after; t += 0.01f)
                Step();
            animator->SetTrigger(ending);
            Step(20);
            std::vector<SpriteRenderer*> parts;
            rig.Find("Rig")->GetComponentsInChildren(parts);
            for (const SpriteRenderer* part : parts)
                EXPECT_LT(part->GetColor().A, 0.05f) << part->Owner().Path();
            const SceneObject* burst = rig.Find("Death") ? rig.Find("Death") : rig.Find("Poof");
            ASSERT_NE(burst, nullptr);
            EXPECT_TRUE(burst->ActiveSelf()) << "the burst was cut off";
            rig.Destroy();
        }
}

/// Every rig in several poses on one sheet: each draws at its body, and no robot, robot fort or
/// arena general shows the player's blue.
TEST_F(UnitRigs, RigsDrawWhereTheyStandInEveryPoseAndTheEnemyIsNeverBlue) {
    MakeCamera(7); // 28 x 14 lane units on the 1280 x 640 window
    struct Placed {
        std::string Address;
        glm::vec2 At; // lane units
    };
    // As in battle: bases and generals stand on the ground line (-3.5), troops a little in front;
    // a rig hangs under a holder that shows it at the stage's size and turns the opponent's to
    // face left. Sceneries are placed as they are, at the fort's x.
    constexpr float Stage = 1.75f;
    const std::vector<Placed> friends{
        {"player_tower_1", {-10.5f, -3.5f}},  {"general_player_1_1", {-10.5f, -3.5f}},
        {"general_gunner", {-10.5f, 0}},      {"troop_player_1_5", {-13, 1.5f}},
        {"troop_player_1_1", {-11.4f, 1.5f}}, {"troop_player_1_2", {-9.8f, 1.5f}},
        {"troop_player_1_3", {-8.2f, 1.5f}},  {"troop_player_1_6", {-7.6f, -3.5f}}};
    const std::vector<Placed> enemies{
        {"enemy/fort", {-3.5f, -3.5f}},      {"enemy/baron_sprokk", {-3.5f, -3.5f}},
        {"general_gunner_bot", {-3.5f, 0}},  {"enemy/citadel", {2.5f, -3.5f}},
        {"enemy/arena_fort", {8.2f, -3.5f}}, {"boss/big_thresher", {11.2f, 1.5f}},
        {"enemy/tinhead", {-2.5f, 1.5f}},    {"enemy/clobber", {0.7f, 1.5f}},
        {"enemy/nipper", {4.2f, 1.5f}},      {"enemy/kettle", {6.8f, 1.5f}}};
    const auto hold = [&](const std::string& path, glm::vec2 at, bool mirrored) -> SceneObject& {
        SceneObject& holder = scene->CreateRoot("Holder");
        holder.SetLocalPosition(at);
        holder.SetLocalScale({mirrored ? -Stage : Stage, Stage});
        return library->Instantiate(path, *scene, &holder);
    };
    std::vector<std::pair<SceneObject*, bool>> rigs;
    for (const auto& group : {std::pair{&friends, false}, std::pair{&enemies, true}})
        for (const Placed& placed : *group.first) {
            if (IsScenery(placed.Address)) {
                SceneObject& scenery = Build(addresses.at(placed.Address), {placed.At.x, 0});
                scenery.Find("Range")->SetLocalPosition({placed.Address.ends_with("_bot") ? -2.4f : 3.2f, 0});
                continue;
            }
            rigs.emplace_back(&hold(addresses.at(placed.Address), placed.At, group.second), group.second);
        }
    float x = -12;
    for (const auto& [name, path] : effects) {
        hold(path, {x, 5.2f}, false);
        x += 2.4f;
    }

    const std::vector<std::pair<std::string, float>> poses{{"Idle", 0.4f},  {"Run", 0.12f}, {"Attack", 0.15f},
                                                           {"Stun", 0.08f}, {"Win", 0.16f}, {"Lose", 0.5f},
                                                           {"Spawn", 0.1f}, {"Die", 0.5f}};
    for (const auto& [state, time] : poses) {
        SCOPED_TRACE(state);
        for (auto& [rig, enemy] : rigs)
            if (auto* animator = rig->GetComponent<Animator>()) animator->Play(state);
        for (float t = 0; t < time; t += 0.01f)
            Step();
        SDL_Surface* shot = Shot("unit-rigs-" + state + ".png");
        ASSERT_NE(shot, nullptr);
        const Camera& camera = *scene->Root(0).GetComponent<Camera>();
        if (state == "Idle")
            for (auto& [rig, enemy] : rigs) {
                SceneObject* body = rig->Find("Rig/Pose/Body");
                if (!body) body = rig->Find("Rig/Stand/Pose/Body");
                if (!body) body = rig->Find("Rig/Pose/Fort");
                float above = 0.1f; // each of these parts hangs from its bottom
                if (!body && (body = rig->Find("Rig/Pose/Hull"))) above = 0.5f;
                if (!body) continue; // a scenery
                const glm::vec2 inside = body->WorldPosition() + glm::vec2(0, above);
                const SDL_Color c = At(shot, camera.LastView().ToPixels(inside));
                EXPECT_FALSE(c.r == 255 && c.g == 255 && c.b == 255)
                    << rig->Name() << " draws nothing at its body";
            }
        // The player's blue, base and shade, anywhere on the enemy's part of the sheet (effects aside).
        int blue = 0;
        const SDL_FPoint from = camera.LastView().ToPixels({-6.2f, -7}),
                         to = camera.LastView().ToPixels({14, 4.2f});
        for (int py = static_cast<int>(to.y); py < static_cast<int>(from.y); ++py)
            for (int px = static_cast<int>(from.x); px < static_cast<int>(to.x); ++px) {
                const SDL_Color c = At(shot, {static_cast<float>(px), static_cast<float>(py)});
                for (const SDL_Color b : {SDL_Color{0x35, 0xA2, 0xF2, 255}, SDL_Color{0x22, 0x72, 0xCC, 255}})
                    if (std::abs(c.r - b.r) + std::abs(c.g - b.g) + std::abs(c.b - b.b) < 24) ++blue;
            }
        EXPECT_LT(blue, 20) << "the enemy shows the player's blue";
        SDL_FreeSurface(shot);
    }
}

} // namespace
} // namespace Engine::Testing

#pragma once
/// How a shown unit is put together and how it attacks, shared by the battle's unit view and the
/// developer preview, so that both find the same parts by the same names.
///
/// A unit is a frame, "Prefabs/Battle/Building" for a base or "Prefabs/Battle/Unit" for anything
/// else, whose "Body" stands in the lane's depth and whose holder ("Body/TowerHolder" for a base,
/// "Body/TroopHolder" otherwise) is mirrored to face the enemy and carries the unit's rig. The
/// holder of a troop or general also carries the shared attack ("Attack", gun smoke) and hit
/// ("Explosion", sparks); a rig that has its own shows those instead: its children "AttackFx" (the
/// flash, swing or throw as the blow leaves it) and "ImpactFx" (where it lands). A rig that shoots
/// marks where the shot leaves it with a child "Muzzle". A base's health bar is
/// "Body/HealthBar_Tower", every other unit's "Body/HealthBar_Unit", each with its fill "FillBar".
#include <functional>
#include <memory>
#include <string_view>

#include "battle/presentation/BattleUnitView.h"
#include "engine/scene/SceneObject.h"
#include "runtime/Cancellation.h"
#include "runtime/FrameLoop.h"
#include "runtime/Task.h"

namespace Game::Battle {

/// The body and the holder of a unit's frame.
struct UnitFrame {
    Engine::SceneObject* Body = nullptr;
    Engine::SceneObject* Holder = nullptr;
};

/// The body and holder under `root`; a ContentError naming the frame's template when either is
/// missing.
[[nodiscard]] UnitFrame FindUnitFrame(Engine::SceneObject& root, bool building);

/// The component T of the object at `path` under `root`; null when either is missing.
template <class T>
[[nodiscard]] T* FindPart(const Engine::SceneObject* root, std::string_view path) {
    if (!root) return nullptr;
    Engine::SceneObject* object = root->Find(path);
    return object ? object->GetComponent<T>() : nullptr;
}

/// The first object named `name` in `root`'s tree, `root` itself included; null when there is none.
[[nodiscard]] Engine::SceneObject* FindByName(Engine::SceneObject& root, std::string_view name);

/// Mirrors `object` to face right (+1) or left (-1), keeping its size.
void FaceUnit(const Engine::Ref<Engine::SceneObject>& object, float side);

/// The names of a rig's own attack and impact effects.
inline constexpr std::string_view OwnAttackEffect = "AttackFx";
inline constexpr std::string_view OwnImpactEffect = "ImpactFx";

/// Fills `unit`'s parts from its frame and its rig, which hangs under the frame's holder: the
/// body and holder, the animator, for a troop or general its attack and impact effects (hidden;
/// the rig's own, else the frame's shared ones) and the muzzle,
/// and the health bar of its kind (a troop's hidden until it is hurt, a general shows none). Faces
/// the unit to `side`: a base and a troop turn their holder, a general its whole body.
void AttachRig(BattleUnitView::BattleUnit& unit, UnitFrame frame, Engine::SceneObject& rig, float side);

/// The length of the clip the attack trigger leads to; 0 when the rig has none.
[[nodiscard]] double AttackClipLength(const Engine::Animator& animator);

/// What an attack does beyond its pictures: `Fired` runs as the smoke shows (the battle plays the
/// shot's sound), `Aim` places the hit's effect just before it shows.
struct AttackHooks {
    std::function<void()> Fired;
    std::function<void(Engine::SceneObject& explosion)> Aim;
};

/// The length of an effect's own clip, the state its animator starts in; 0 for a still picture.
[[nodiscard]] double EffectLength(const Engine::SceneObject& effect);

/// A unit's attack: the "attack" trigger; at the end of the frame and of the attack clip (0.1 s
/// for a unit without an animator) the attack effect at the muzzle, from the start of its clip,
/// until the hit AttackAnimLength after the start, or to the end of its clip when that is later;
/// then the hit for its particles' lifetime, else its clip's length (0.5 s for a still picture). A
/// wait that is not positive is skipped, so a hit quicker than the clip follows it at once.
Runtime::Task<> PlayAttack(Runtime::FrameLoop& loop, std::shared_ptr<BattleUnitView::BattleUnit> unit,
                           AttackHooks hooks, Runtime::CancellationToken token);

} // namespace Game::Battle

/*
 * Fits a rig into a unit's template and times the attack played on it. FindUnitFrame supplies the
 * body and holder, AttachRig uses them to fill the BattleUnit's references, and PlayAttack later
 * drives those references, so a unit is attached before it attacks. Optional parts that a rig or
 * template lacks stay empty references, and the steps that use them are skipped. An attack has
 * three stretches: the swing, the flight and the explosion.
 */
#include "battle/presentation/UnitRig.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/AssetLoader.h"
#include "engine/particles/ParticleSystem.h"

namespace Game::Battle {

using Shared::Entities::Game::UnitType;

namespace {

// An empty reference is ignored, so callers can pass optional parts unchecked.
void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (Engine::SceneObject* target = object.Get()) target->SetActive(active);
}

/// Waits `seconds` of game time; nothing when that is not positive.
Runtime::Task<> WaitSeconds(Runtime::FrameLoop& loop, double seconds, Runtime::CancellationToken token) {
    // The cast drops fractions of a millisecond, so 0.0009 s also returns without suspending.
    if (const auto milliseconds = static_cast<std::int64_t>(seconds * 1000); milliseconds > 0)
        co_await loop.DelayMilliseconds(milliseconds, Runtime::TimeKind::Scaled, Runtime::Phase::Update,
                                        token);
}

/// Switches an effect on from the start of its clip: it plays afresh at every attack.
void Show(Engine::SceneObject& effect) {
    effect.SetActive(true);
    if (auto* animator = effect.GetComponent<Engine::Animator>(); animator && animator->Controller)
        animator->Play(animator->Controller->DefaultState);
}

} // namespace

// Depth first, the root included: the first match in child order wins over later namesakes.
Engine::SceneObject* FindByName(Engine::SceneObject& root, std::string_view name) {
    if (root.Name() == name) return &root;
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
        if (Engine::SceneObject* found = FindByName(root.Child(i), name)) return found;
    return nullptr;
}

// Throws when either part is absent, because AttachRig dereferences both without a check.
UnitFrame FindUnitFrame(Engine::SceneObject& root, bool building) {
    Engine::SceneObject* body = root.Find("Body");
    Engine::SceneObject* holder = body ? body->Find(building ? "TowerHolder" : "TroopHolder") : nullptr;
    if (!body || !holder)
        throw Engine::ContentError(
            std::string(building ? BattleUnitView::BuildingTemplate : BattleUnitView::UnitTemplate) +
            ": needs Body and its holder");
    return {.Body = body, .Holder = holder};
}

// Expects a side of 1 or -1. Taking the absolute value first makes repeated calls harmless: a
// scale of -2 with side 1 becomes 2, and stays 2.
void FaceUnit(const Engine::Ref<Engine::SceneObject>& object, float side) {
    Engine::SceneObject* target = object.Get();
    if (!target) return;
    glm::vec2 scale = target->LocalScale();
    scale.x = std::abs(scale.x) * side;
    target->SetLocalScale(scale);
}

void AttachRig(BattleUnitView::BattleUnit& unit, UnitFrame frame, Engine::SceneObject& rig, float side) {
    Engine::SceneObject& body = *frame.Body;
    Engine::SceneObject& holder = *frame.Holder;
    unit.Visual = &body;
    unit.TroopHolder = &holder;
    unit.Animator = rig.GetComponentInChildren<Engine::Animator>(true);
    switch (unit.Data.UnitType) {
    case UnitType::Building: {
        FaceUnit(unit.TroopHolder, side);
        Engine::SceneObject* bar = body.Find("HealthBar_Tower");
        unit.HealthBar = bar;
        unit.HealthBarImage = FindPart<Engine::SpriteRenderer>(bar, "FillBar");
        unit.HealthText = FindPart<Engine::WorldLabel>(bar, "Text");
        break;
    }
    case UnitType::Troop: {
        FaceUnit(unit.TroopHolder, side);
        Engine::SceneObject* bar = body.Find("HealthBar_Unit");
        unit.HealthBar = bar;
        unit.HealthBarImage = FindPart<Engine::SpriteRenderer>(bar, "FillBar");
        if (bar) bar->SetActive(false);
        break;
    }
    // A general is mirrored at the body, not the holder, and its bar is hidden without being
    // stored in the unit.
    case UnitType::General:
        FaceUnit(unit.Visual, side);
        if (Engine::SceneObject* bar = body.Find("HealthBar_Unit")) bar->SetActive(false);
        break;
    default:
        break;
    }
    if (unit.Data.UnitType == UnitType::Troop || unit.Data.UnitType == UnitType::General) {
        // The rig's own effects take precedence over the template's under the holder.
        Engine::SceneObject* attack = FindByName(rig, OwnAttackEffect);
        Engine::SceneObject* impact = FindByName(rig, OwnImpactEffect);
        unit.Attack = attack ? attack : holder.Find("Attack");
        unit.Explosion = impact ? impact : holder.Find("Explosion");
        unit.Muzzle = FindByName(rig, "Muzzle");
    }
    SetActive(unit.Attack, false);
    SetActive(unit.Explosion, false);
}

double AttackClipLength(const Engine::Animator& animator) {
    // Read from the controller rather than from the current state: a unit shown in this very
    // frame has not entered it yet.
    std::string_view state = animator.CurrentState();
    if (animator.Controller)
        if (auto it = animator.Controller->Triggers.find(BattleUnitView::TriggerAttack);
            it != animator.Controller->Triggers.end())
            state = it->second;
    // A state without a known length counts as 0, so the shot then leaves with no swing wait.
    return animator.StateLength(state).value_or(0);
}

// Measures the default state because that is the one Show plays.
double EffectLength(const Engine::SceneObject& effect) {
    const auto* animator = effect.GetComponent<Engine::Animator>();
    if (!animator || !animator->Controller) return 0;
    return animator->StateLength(animator->Controller->DefaultState).value_or(0);
}

// The shared pointer keeps the unit alive across the waits, but its scene objects may go
// meanwhile, so each reference is read again after a wait.
Runtime::Task<> PlayAttack(Runtime::FrameLoop& loop, std::shared_ptr<BattleUnitView::BattleUnit> unit,
                           AttackHooks hooks, Runtime::CancellationToken token) {
    const double attackLength = unit->Data.AttackAnimLength;
    if (Engine::Animator* animator = unit->Animator.Get())
        animator->SetTrigger(BattleUnitView::TriggerAttack);
    co_await loop.EndOfFrame(token);

    // Stands only when the animator is gone.
    double clip = 0.1;
    if (Engine::Animator* animator = unit->Animator.Get()) clip = AttackClipLength(*animator);
    co_await WaitSeconds(loop, clip, token);

    double flash = 0;
    if (Engine::SceneObject* attack = unit->Attack.Get()) {
        // Placed after the swing, so the flash starts where the muzzle is at that moment.
        if (Engine::SceneObject* muzzle = unit->Muzzle.Get())
            attack->SetWorldPosition(muzzle->WorldPosition());
        Show(*attack);
        flash = EffectLength(*attack);
    }
    if (hooks.Fired) hooks.Fired();
    // Negative when the clip outlasts the attack length; the hit then follows the shot at once.
    const double flight = attackLength - clip;
    co_await WaitSeconds(loop, flight, token);

    // A flash longer than the flight plays out over the hit.
    if (flash <= flight) SetActive(unit->Attack, false);
    // Used when the explosion has neither particles nor a clip length.
    double explosion = 0.5;
    if (Engine::SceneObject* blast = unit->Explosion.Get()) {
        if (hooks.Aim) hooks.Aim(*blast);
        Show(*blast);
        if (auto* particles = blast->GetComponent<Engine::ParticleSystem>()) {
            particles->Play();
            explosion = particles->LifetimeMax;
        } else if (const double length = EffectLength(*blast); length > 0) {
            explosion = length;
        }
    }
    // With a flight of 0.3, a flash of 0.45 and an explosion of 0.5, 0.15 s of flash remains and
    // 0.35 s of explosion follows. The upper bound cuts a longer flash off with the explosion and
    // keeps that last wait from going negative.
    const double flashLeft = std::clamp(flash - std::max(flight, 0.0), 0.0, explosion);
    if (flashLeft > 0) {
        co_await WaitSeconds(loop, flashLeft, token);
        SetActive(unit->Attack, false);
    }
    co_await WaitSeconds(loop, explosion - flashLeft, token);
    // Still needed when the flight was negative and the flash had no length: neither earlier
    // switch-off ran.
    SetActive(unit->Attack, false);
    SetActive(unit->Explosion, false);
}

} // namespace Game::Battle

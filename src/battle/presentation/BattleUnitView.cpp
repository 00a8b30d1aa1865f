/*
 * Shows the simulation's units and replays its frames on them. SpawnUnit enters a unit under its
 * id at once and then loads its template and rig; frames wait in a queue until Update replays them
 * in order and moves the walking units. Whatever lasts longer than a frame, such as an attack, a
 * stun or a death, is a task that shares ownership of its unit and carries the token of its
 * battle, so ClearUnits can cancel them together. Construct has to run before units are prepared
 * or spawned.
 */
#include "battle/presentation/BattleUnitView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <glm/mat3x3.hpp>

#include "battle/presentation/UnitRig.h"
#include "battle/presentation/Warfray.h"
#include "battle/presentation/WarfrayAddressableHolder.h"
#include "core/Rounding.h"
#include "playerdata/PlayerDataStore.h"
#include "runtime/Log.h"
#include "services/audio/AudioHandler.h"
#include "ui/framework/extensions/EngineExtensions.h"
#include "ui/framework/localization/Localization.h"

namespace Game::Battle {

using Game::Configs::Player::UnitSpawnType;
using Shared::Entities::Game::UnitType;
using Shared::Simulation::Commands::UnitVisualType;
using Shared::Simulation::Entities::DamageEvent;
using Shared::Simulation::Entities::FrameResult;
using Shared::Simulation::Entities::Team;
using Action = Shared::Simulation::Entities::UnitEvent::UnitAction;

namespace {

/// The base's caption under its health bar: "Level 1-3".
constexpr std::string_view LevelTextKey = "warfray_base_level";
/// From a rig's top to the middle of the health bar over it, in scene units.
constexpr float HealthBarGap = 0.22f;
// From the top of the base, or of its general if that is taller, to the base's health bar.
constexpr float BaseBarGap = 0.5f;
/// The depth of a hit's effect: nearer than the nearest unit.
constexpr float HitDepth = -(BattleUnitView::UnitZPositionMultiplier + 1);

/// The rig's own sound of that name (its weapon's shot, a robot's clatter), else the unit
/// template's shared one.
Engine::AudioSource* UnitSound(Engine::SceneObject& rig, const Engine::SceneObject* root,
                               std::string_view name) {
    // The clip is tested too: a source on the rig without a clip counts as none, and the
    // template's is used instead.
    if (Engine::SceneObject* own = FindByName(rig, name))
        if (auto* sound = own->GetComponent<Engine::AudioSource>(); sound && sound->Clip) return sound;
    return FindPart<Engine::AudioSource>(root, name);
}

void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (Engine::SceneObject* target = object.Get()) target->SetActive(active);
}

void SetLocalDepth(Engine::SceneObject& object, float depth) { object.SetLocalDepth(depth); }

/// The box round every sprite of `rig`, in the space of `space`: where to hang a health bar.
struct Bounds {
    // Starts inside out, so the first corner added sets both ends. While no corner has been added
    // Min stays above Max, which is what Empty tests.
    glm::vec2 Min{std::numeric_limits<float>::max()};
    glm::vec2 Max{std::numeric_limits<float>::lowest()};
    [[nodiscard]] bool Empty() const { return Min.x > Max.x; }
};
// Takes the four corners of each sprite through the world into `space`. All four are needed,
// because a turned or mirrored rig can make any of them the outermost. A sprite of size 2 by 1
// with its pivot at (0.5, 0) has its low corner at (-1, 0) and its opposite one at (1, 1).
Bounds SpriteBounds(const Engine::SceneObject& rig, const Engine::SceneObject& space) {
    std::vector<Engine::SpriteRenderer*> sprites;
    rig.GetComponentsInChildren(sprites, true);
    const glm::mat3 toSpace = glm::inverse(space.WorldMatrix());
    Bounds bounds;
    for (const Engine::SpriteRenderer* renderer : sprites) {
        const Engine::SpritePtr& sprite = renderer->GetSprite();
        if (!sprite) continue;
        const glm::vec2 size = sprite->Size();
        const glm::vec2 low = -sprite->Pivot * size;
        const glm::mat3 m = toSpace * renderer->Owner().WorldMatrix();
        for (const glm::vec2 corner :
             {low, low + glm::vec2(size.x, 0), low + glm::vec2(0, size.y), low + size}) {
            const glm::vec3 p = m * glm::vec3(corner, 1);
            bounds.Min = glm::min(bounds.Min, glm::vec2(p));
            bounds.Max = glm::max(bounds.Max, glm::vec2(p));
        }
    }
    return bounds;
}

// A half goes to the even neighbour: 12.5 gives "12" and 13.5 gives "14".
std::string WholeNumber(double value) {
    return std::to_string(static_cast<long long>(mox::core::RoundHalfToEven(value)));
}

// Fills the first {0} and the first {1}, each three characters long; a text without them comes
// back unchanged. "Level {0}-{1}" with 1 and 3 becomes "Level 1-3".
std::string FormatLevel(std::string format, std::int32_t chapter, std::int32_t level) {
    for (const auto& [placeholder, value] : {std::pair{"{0}", chapter}, std::pair{"{1}", level}})
        if (auto at = format.find(placeholder); at != std::string::npos)
            format.replace(at, 3, std::to_string(value));
    return format;
}

} // namespace

void BattleUnitView::Construct(Runtime::ISubscriber<GamePaused>& pauses,
                               Game::Services::Audio::AudioHandler& audio,
                               Game::Services::PlayerData::PlayerDataStore& playerData,
                               Game::UI::ILocalization& texts, Runtime::FrameLoop& loop,
                               Engine::AssetLoader& loader, WarfrayAddressableHolder& visuals,
                               Runtime::IRandom& random) {
    // Only addresses are kept, so the services must outlive this view.
    _pauses = &pauses;
    _audioHandler = &audio;
    _playerDataStore = &playerData;
    _texts = &texts;
    _loop = &loop;
    _loader = &loader;
    _visuals = &visuals;
    _random = &random;
    _unitSpawnPositions = {{UnitSpawnType::InTower, {.MinZ = 0, .MaxZ = -1}},
                           {UnitSpawnType::BehindTower, {.MinZ = 4, .MaxZ = 6}},
                           {UnitSpawnType::BigUnitInTower, {.MinZ = 4.2f, .MaxZ = 4.4f}}};
}

// Construct sets all the services together, so a missing loop means that none was given.
// PrepareAsync and SpawnUnit call this first for that reason, before they use the loader.
Runtime::FrameLoop& BattleUnitView::Loop() const {
    if (!_loop) throw std::logic_error("the unit view was used before it was injected");
    return *_loop;
}

// Construct has to come before this: without the subscriber no subscription is made, and pauses
// would not reach the view.
void BattleUnitView::Awake() {
    if (_pauses)
        _unitPauseSubscriber =
            _pauses->Subscribe([this](const GamePaused& message) { HandlePause(message); });
}

void BattleUnitView::OnDestroy() {
    _unitPauseSubscriber = {};
    _battle.Cancel();
    _sequences.DestroyAll();
}

// A spawn type that is not in the table gets the default band.
UnitSpawnPosition BattleUnitView::SpawnBand(UnitSpawnType type) const {
    auto it = _unitSpawnPositions.find(type);
    return it == _unitSpawnPositions.end() ? UnitSpawnPosition{} : it->second;
}

// Clears what the last battle left behind: _pause would hold back Update altogether, and
// _gameEnded would keep the units from walking.
void BattleUnitView::StartLevel() {
    _pause = false;
    _gameEnded = false;
    if (_warfray && _warfray->Camera) _warfray->Camera->UpdateZPosition(_unitZPositionMultiplier);
}

Runtime::Task<> BattleUnitView::PrepareAsync() {
    Loop();
    // The two unit templates are read once, before the first unit needs them, so that a spawn
    // builds its unit at once, in the frame of its message.
    Engine::SceneObject& scratch = Owner().CreateChild("Preparing");
    // Inactive, so the templates loaded under it do not show; they go away with it at the end.
    scratch.SetActive(false);
    Engine::Ref<Engine::SceneObject> keep = &scratch;
    for (std::string_view path : {BuildingTemplate, UnitTemplate})
        (void)co_await _loader->InstantiateAsync(std::string(path), Owner().GetScene(), keep);
    if (Engine::SceneObject* done = keep.Get()) done->Destroy();
}

// Empty messages are dropped here, which lets Update dereference each queued frame without a test.
void BattleUnitView::EnqueueFrameData(FrameDataMessage frame) {
    if (frame) _frameDatas.push_back(std::move(frame));
}

BattleUnitView::BattleUnit* BattleUnitView::GetUnit(UnitId id) const {
    auto it = _units.find(id);
    return it == _units.end() ? nullptr : it->second.get();
}

// Compares the unit itself and not just its id, since ids repeat from battle to battle. A task
// that has waited asks this before it touches the unit's entry, because the id may belong to a
// newer unit by then.
bool BattleUnitView::IsCurrent(const UnitPtr& unit) const {
    auto it = _units.find(unit->Id);
    return it != _units.end() && it->second == unit;
}

// An unknown id is ignored. The scene object may still be missing if the template is loading;
// SpawnUnit then finds its unit no longer current and destroys what it loaded.
void BattleUnitView::RemoveUnit(UnitId id) {
    auto it = _units.find(id);
    if (it == _units.end()) return;
    if (Engine::SceneObject* root = it->second->Unit.Get()) root->Destroy();
    _units.erase(it);
    if (auto source = _tokenSources.find(id); source != _tokenSources.end()) {
        source->second.Cancel();
        _tokenSources.erase(source);
    }
}

void BattleUnitView::ClearUnits() {
    // Everything of the battle that is left stops here: its queued frames, and the sequences that
    // would otherwise reach the next battle's units through their repeated ids.
    _battle.Cancel();
    // A cancelled source stays cancelled, so the next battle needs a new one. Tasks of the old
    // battle hold tokens of the old source and are not revived by this.
    _battle = Runtime::CancellationTokenSource();
    for (auto& [id, source] : _tokenSources)
        source.Cancel();
    for (auto& [id, unit] : _units)
        if (Engine::SceneObject* root = unit->Unit.Get()) root->Destroy();
    _units.clear();
    _tokenSources.clear();
    _frameDatas.clear();
}

// Moves the unit along the lane only and keeps its height. Before the template has loaded there is
// nothing to move; SpawnUnit catches up from ShownAt.
void BattleUnitView::SetUnitPosition(BattleUnit& unit, double position) {
    Engine::SceneObject* root = unit.Unit.Get();
    if (!root) return;
    root->SetLocalPosition({static_cast<float>(position), root->LocalPosition().y});
}

// ---- Spawning

Runtime::Task<> BattleUnitView::SpawnUnit(UnitSpawnMessage data) {
    if (!data) co_return;
    Loop();
    // Taken before the first wait, so it belongs to the battle that spawned the unit even if
    // ClearUnits replaces _battle while the assets load.
    const Runtime::CancellationToken token = _battle.Token();
    auto unit = std::make_shared<BattleUnit>();
    unit->Data = data->Setup.Data;
    unit->Id = data->Id;
    unit->ConfigId = data->Setup.ConfigId;
    unit->LastEvent.UnitId = data->Id;
    // Known from now on: its events find it even while its pictures load.
    _units[unit->Id] = unit;

    const bool building = unit->Data.UnitType == UnitType::Building;
    Engine::Ref<Engine::SceneObject> self = &Owner();
    Engine::Ref<Engine::SceneObject> root = co_await _loader->InstantiateAsync(
        std::string(building ? BuildingTemplate : UnitTemplate), Owner().GetScene(), self);
    // The battle or the unit may have ended during the load. The new object is not in unit->Unit
    // yet, so ClearUnits and RemoveUnit could not reach it and it has to be destroyed here.
    if (token.IsCancellationRequested() || !IsCurrent(unit)) {
        root->Destroy();
        co_return;
    }
    // The unit's Spawned event may have arrived during the load and found no object. It left Shown
    // and ShownAt behind, so a unit spawned at 12.5 now appears at x = 12.5.
    root->SetActive(unit->Shown);
    unit->Unit = root;
    if (unit->Shown) SetUnitPosition(*unit, unit->ShownAt);

    const std::optional<std::string> visual = co_await _visuals->LoadUnit(data->VisualSetup, data->Setup);
    // From here on the template is held by unit->Unit and was destroyed along with the unit's
    // entry, so leaving is enough.
    token.ThrowIfCancellationRequested();
    if (!IsCurrent(unit) || !root) co_return;
    if (!visual) {
        // Shown without a picture: its events are replayed, nothing of it is drawn.
        Runtime::Log::Error("No visual for " + unit->Id.ToString() + " ('" +
                            WarfrayAddressableHolder::ConvertToKey(data->VisualSetup, data->Setup) +
                            "'): it stays hidden");
        // Keeps a later Spawned event from switching the object on again.
        unit->NoVisual = true;
        root->SetActive(false);
        co_return;
    }

    const UnitFrame frame = FindUnitFrame(*root, building);
    Engine::SceneObject* body = frame.Body;
    Engine::SceneObject* holder = frame.Holder;
    Engine::Ref<Engine::SceneObject> rig =
        co_await _loader->InstantiateAsync(*visual, Owner().GetScene(), holder);
    token.ThrowIfCancellationRequested();
    if (!IsCurrent(unit) || !rig) co_return;
    rig->SetParent(holder, 0);

    const Shared::Simulation::Commands::UnitVisualSetup& setup = data->VisualSetup;
    // The random height is for troops, which spread over the lane between the two limits; bases
    // and generals stand on LowestSpawnY.
    const auto y =
        _random->Range(static_cast<float>(setup.LowestSpawnY), static_cast<float>(setup.HighestSpawnY));
    // 1 faces right and -1 faces left, so the right team starts out looking at the left one.
    const float side = unit->Id.Team == Team::Right ? -1.0f : 1.0f;
    const UnitSpawnPosition band = SpawnBand(unit->Data.SpawnType);
    AttachRig(*unit, frame, *rig, side);

    switch (unit->Data.UnitType) {
    case UnitType::Building: {
        body->SetLocalPosition({body->LocalPosition().x, static_cast<float>(setup.LowestSpawnY)});
        const Bounds bounds = SpriteBounds(*rig, *body);
        Engine::SceneObject* bar = unit->HealthBar.Get();
        // A rig without sprites gives an empty box, and its extreme values must not reach the bar.
        // Only the bar's x is set here, to the middle of the picture; PlaceBaseBar sets the
        // height.
        if (!bounds.Empty()) {
            unit->Top = bounds.Max.y;
            if (bar) bar->SetLocalPosition({(bounds.Min.x + bounds.Max.x) / 2, bar->LocalPosition().y});
        }
        if (auto* text = unit->HealthText.Get()) text->SetText(WholeNumber(unit->Data.MaxHealth));
        if (auto* level = FindPart<Engine::WorldLabel>(bar, "LevelText")) {
            // Without a player record the caption shows 0 for both numbers.
            const auto& record = _playerDataStore->PlayerData();
            level->SetText(FormatLevel(_texts->GetValue(LevelTextKey), record ? record->Chapter : 0,
                                       record ? record->Level : 0));
        }
        break;
    }
    case UnitType::Troop: {
        // Only the sign of this is read. Starting with the side the unit faces means Smooth turns
        // it on its first step only if it walks the other way.
        unit->PreviousPositionDiff = side;
        unit->SoundAttack = UnitSound(*rig, root.Get(), "Sound_Attack");
        unit->SoundDie = UnitSound(*rig, root.Get(), "Sound_Die");
        if (Engine::SceneObject* bar = unit->HealthBar.Get()) {
            const Bounds bounds = SpriteBounds(*rig, *body);
            if (!bounds.Empty()) bar->SetLocalPosition({0, bounds.Max.y + HealthBarGap});
            if (auto* level = FindPart<Engine::WorldLabel>(bar, "LevelPanel/Text"))
                level->SetText(setup.UpgradeVisuals ? std::to_string(unit->Data.Upgrade) : std::string());
            if (Engine::SceneObject* background = bar->Find("LevelPanel/BgUnit"))
                background->SetActive(setup.UpgradeVisuals);
            if (Engine::SceneObject* reduced = bar->Find("Reduced")) {
                unit->HealthReduction = reduced->GetComponent<Engine::WorldLabel>();
                // Each damage text starts from this place again, because the animation before it
                // has moved the label away.
                unit->HealthReductionStart = reduced->LocalPosition();
                reduced->SetActive(false);
            }
        }
        // t is 0 on the highest line and 1 on the lowest. With limits of 1 and -1 the range is -2,
        // and a y of 0.5 gives (0.5 - 1) / -2 = 0.25. Equal limits would divide by zero, so t is
        // then 0.
        const float range = static_cast<float>(setup.LowestSpawnY - setup.HighestSpawnY);
        const float t = range == 0 ? 0 : (y - static_cast<float>(setup.HighestSpawnY)) / range;
        // The depth given here is applied after Spawned's delay; until then the troop keeps the
        // depth of its spawn band, set below. Lower lines get a smaller depth and so stand nearer.
        Run(Spawned(unit, -t * _unitZPositionMultiplier, token));
        body->SetLocalPosition({body->LocalPosition().x, y});
        // Runs from MinZ at t = 0 to MaxZ at t = 1: a troop behind the tower, band 4 to 6, with t
        // = 0.25 starts at 4.5.
        SetLocalDepth(*body, band.MinZ + (band.MaxZ - band.MinZ) * t);
        break;
    }
    case UnitType::General: {
        unit->SoundAttack = UnitSound(*rig, root.Get(), "Sound_Attack");
        body->SetLocalPosition({body->LocalPosition().x, static_cast<float>(setup.LowestSpawnY)});
        if (const Bounds bounds = SpriteBounds(*rig, *body); !bounds.Empty()) unit->Top = bounds.Max.y;
        break;
    }
    default:
        break;
    }
    // The base and its general load separately and either may be ready first. Each places the bar
    // when it is done, so the later one does it with both tops known.
    if (unit->Data.UnitType == UnitType::Building || unit->Data.UnitType == UnitType::General)
        PlaceBaseBar(unit->Id.Team);
    // A pause that began while the pictures loaded holds this unit too.
    if (_pause && unit->Animator) unit->Animator->SetEnabled(false);
}

void BattleUnitView::PlaceBaseBar(Team team) const {
    // A general stands on its base: the bar goes over whichever is taller. Both stand on the
    // lane's lowest line, so their tops compare directly.
    const BattleUnit* base = nullptr;
    // With tops of 2 and 3 the bar's middle goes to 3.5. While the base has no entry or no bar yet
    // nothing is placed, and the base's own call does it later.
    float top = 0;
    for (const auto& [id, unit] : _units) {
        if (id.Team != team) continue;
        if (unit->Data.UnitType == UnitType::Building) base = unit.get();
        if (unit->Data.UnitType == UnitType::Building || unit->Data.UnitType == UnitType::General)
            top = std::max(top, unit->Top);
    }
    if (!base) return;
    if (Engine::SceneObject* bar = base->HealthBar.Get())
        bar->SetLocalPosition({bar->LocalPosition().x, top + BaseBarGap});
}

// ---- Replaying the battle's frames

void BattleUnitView::Update() {
    // Frames that arrive during a pause stay queued, and the first Update after it replays them
    // all at once.
    if (_pause) return;
    // A frame's replay may clear the battle (never in practice, but then the rest is dropped).
    for (std::size_t i = 0; i < _frameDatas.size(); ++i) {
        // The message is copied and the loop goes by index, so both stay valid if the replay
        // empties the queue.
        const FrameDataMessage frame = _frameDatas[i];
        Replay(*frame);
    }
    // Comes after the replay, so a unit whose Movement event has just arrived takes its first step
    // in this same update.
    if (!_gameEnded) Smooth(GetWorld().Time().Delta);
    _frameDatas.clear();
}

void BattleUnitView::Replay(const FrameData& frame) {
    // Unit events go before damage: a unit that dies in this frame is already marked Dead when its
    // damage comes up, and its hidden bar is not shown again.
    for (const UnitEvent& event : frame.UnitEvents)
        ReplayUnitEvent(event);
    for (const DamageEvent& damage : frame.DamageEvents)
        ReplayDamage(damage);
    if (frame.FrameResult.EventType == FrameResult::Type::None) return;
    _gameEnded = true;
    const Team winner = frame.FrameResult.EventType == FrameResult::Type::LeftWin ? Team::Left : Team::Right;
    // The units are copied out first, so that starting the tasks does not depend on the map
    // staying unchanged.
    _scratch.clear();
    for (const auto& [id, unit] : _units)
        _scratch.push_back(unit);
    for (const UnitPtr& unit : _scratch)
        // The fallen stay down: a cheer or a slump would raise them again.
        if (!unit->Dead) Run(Finish(unit, unit->Id.Team == winner, _battle.Token()));
    _scratch.clear();
}

void BattleUnitView::Trigger(const BattleUnit& unit, std::string_view trigger) const {
    if (Engine::Animator* animator = unit.Animator.Get()) animator->SetTrigger(trigger);
}

void BattleUnitView::ReplayUnitEvent(const UnitEvent& event) {
    // Events of units that were removed or never spawned are dropped. One whose pictures still
    // load is found, and its triggers do nothing until it has an animator.
    auto it = _units.find(event.UnitId);
    if (it == _units.end()) return;
    const UnitPtr unit = it->second;
    const Runtime::CancellationToken token = _battle.Token();
    switch (event.Action) {
    case Action::Spawned:
        unit->Shown = true;
        unit->ShownAt = event.Position;
        if (Engine::SceneObject* root = unit->Unit.Get(); root && !unit->NoVisual) root->SetActive(true);
        SetUnitPosition(*unit, event.Position);
        break;
    case Action::Movement:
        Trigger(*unit, TriggerRun);
        break;
    case Action::Attack:
        Run(Attack(unit, event, false, token));
        break;
    case Action::Stun:
        // A base only plays its stun; other units are also pushed to the event's position, and the
        // sound of a shot under way is cut off.
        if (unit->ConfigId.Type == UnitType::Building) {
            Trigger(*unit, TriggerStun);
        } else {
            if (Engine::AudioSource* sound = unit->SoundAttack.Get()) sound->Stop();
            Run(Stunned(unit, event.Position, token));
        }
        break;
    case Action::Death:
        // Set before the rest, since damage and the end of the battle both skip dead units. The
        // unit stays in the map until Die removes it.
        unit->Dead = true;
        Trigger(*unit, TriggerDie);
        SetActive(unit->HealthBar, false);
        if (Engine::AudioSource* sound = unit->SoundAttack.Get()) sound->Stop();
        Run(Die(unit, token));
        break;
    case Action::Ability:
        Run(Attack(unit, event, true, token));
        break;
    }
    // Smooth moves a unit only while its last event is Movement, so an attack, a stun or a death
    // recorded here also stops it walking.
    unit->LastEvent = event;
}

Engine::SpritePtr BattleUnitView::FillSprite(bool tower, float fraction) const {
    // Both limits are exclusive: a fraction exactly at MediumHealthAbove already gets the low
    // sprite.
    if (fraction > FullHealthAbove) return tower ? _towerHealthBarFull : _unitHealthBarFull;
    if (fraction > MediumHealthAbove) return tower ? _towerHealthBarMedium : _unitHealthBarMedium;
    return tower ? _towerHealthBarLow : _unitHealthBarLow;
}

void BattleUnitView::ReplayDamage(const DamageEvent& damage) {
    auto it = _units.find(damage.UnitId);
    if (it == _units.end()) return;
    const UnitPtr unit = it->second;
    // Generals carry no health bar and show no damage.
    if (damage.HealthNow <= 0 || unit->Dead || unit->Data.UnitType == UnitType::General) return;
    // Health of 0 or less has returned above, so the last blow changes no bar; the Death event
    // hides it. 30 left of 120 fills a quarter, and a maximum of 0 gives an empty bar instead of a
    // division by zero.
    const auto fraction =
        unit->Data.MaxHealth > 0 ? static_cast<float>(damage.HealthNow / unit->Data.MaxHealth) : 0.0f;
    Engine::SpriteRenderer* fill = unit->HealthBarImage.Get();
    if (fill) fill->SetFill(fraction);
    if (unit->Data.UnitType == UnitType::Building) {
        if (Engine::WorldLabel* text = unit->HealthText.Get()) text->SetText(WholeNumber(damage.HealthNow));
        if (fill)
            if (Engine::SpritePtr sprite = FillSprite(true, fraction)) fill->SetSprite(std::move(sprite));
    } else if (unit->Data.UnitType == UnitType::Troop) {
        SetActive(unit->HealthBar, true);
        TryAnimateDamageText(unit, damage.DamageReceived, damage.SourceUnitType);
        if (fill)
            if (Engine::SpritePtr sprite = FillSprite(false, fraction)) fill->SetSprite(std::move(sprite));
    }
}

// Carries walking units on between the simulation's events, from their speed and the frame's time.
void BattleUnitView::Smooth(float deltaTime) {
    for (const auto& [id, unit] : _units) {
        if (unit->LastEvent.Action != Action::Movement) continue;
        Engine::SceneObject* root = unit->Unit.Get();
        if (!root) continue;
        const double x = root->LocalPosition().x;
        // The sign comes from the side on which the destination lies: at speed 2 and a frame of
        // 0.05 s, a unit with its destination to the left moves by -0.1. It is turned only when
        // the sign differs from that of its last step.
        const double step = unit->Data.MovementSpeed * (unit->LastEvent.Destination > x ? 1.0 : -1.0) *
                            static_cast<double>(deltaTime);
        if ((step > 0) != (unit->PreviousPositionDiff > 0))
            FaceUnit(unit->TroopHolder, step > 0 ? 1.0f : -1.0f);
        unit->PreviousPositionDiff = step;
        root->SetLocalPosition({static_cast<float>(x + step), root->LocalPosition().y});
    }
}

// ---- Pausing

void BattleUnitView::HandlePause(const GamePaused& message) {
    // The flag stops the replay, but animators and sounds run on their own and are held one by
    // one. A unit that has no animator yet is passed over; SpawnUnit disables it once its rig is
    // there.
    _pause = message.Paused;
    for (const auto& [id, unit] : _units) {
        Engine::Animator* animator = unit->Animator.Get();
        if (!animator) continue;
        // A tutorial step leaves the bases breathing.
        if (message.PauseReason == PauseReason::Tutorial && unit->Data.UnitType == UnitType::Building)
            continue;
        animator->SetEnabled(!message.Paused);
        for (Engine::AudioSource* sound : {unit->SoundAttack.Get(), unit->SoundDie.Get()}) {
            if (!sound) continue;
            if (message.Paused)
                sound->Pause();
            else
                sound->Resume();
        }
    }
}

// ---- The units' sequences

Runtime::Task<> BattleUnitView::Spawned(UnitPtr unit, float newZPosition, Runtime::CancellationToken token) {
    Trigger(*unit, TriggerSpawn);
    co_await Loop().DelayMilliseconds(500, Runtime::TimeKind::Scaled, Runtime::Phase::Update, token);
    if (Engine::SceneObject* body = unit->Visual.Get()) body->SetLocalDepth(newZPosition);
}

Runtime::Task<> BattleUnitView::Stunned(UnitPtr unit, double position, Runtime::CancellationToken token) {
    Trigger(*unit, TriggerStun);
    Engine::SceneObject* root = unit->Unit.Get();
    if (!root) co_return;
    // A reference and not the bare pointer: the object may be destroyed while the loop waits, and
    // Get then gives null.
    Engine::Ref<Engine::SceneObject> target = root;
    const glm::vec2 from = root->LocalPosition();
    const glm::vec2 to{static_cast<float>(position), from.y};
    constexpr float Duration = 0.5f;
    float elapsed = 0;
    while (elapsed < Duration) {
        co_await Loop().NextFrame(Runtime::Phase::Update, token);
        Engine::SceneObject* at = target.Get();
        if (!at) co_return;
        elapsed += GetWorld().Time().Delta;
        // Moves in a straight line from where the unit is drawn to where the simulation puts it:
        // from 4 to 3, it stands at 3.5 after a quarter of a second. The clamp keeps a long frame
        // from overshooting.
        const float t = std::clamp(elapsed / Duration, 0.0f, 1.0f);
        at->SetLocalPosition(from + (to - from) * t);
    }
    if (Engine::SceneObject* at = target.Get()) at->SetLocalPosition(to);
}

Runtime::Task<> BattleUnitView::Attack(UnitPtr unit, UnitEvent unitEvent, bool ability,
                                       Runtime::CancellationToken token) {
    Runtime::FrameLoop& loop = Loop();
    // An attack turns the unit towards its destination; an ability leaves it facing as it was.
    if (!ability) FaceUnit(unit->TroopHolder, unitEvent.Position < unitEvent.Destination ? 1.0f : -1.0f);
    AttackHooks hooks;
    // PlayAttack is given these hooks for the shot and its hit. This one captures the shared
    // pointer, so the unit lives as long as the hook does, even if it has left the map.
    hooks.Fired = [this, unit] {
        if (Engine::AudioSource* sound = unit->SoundAttack.Get();
            sound && sound->Clip && _audioHandler->GetSoundSettingState())
            sound->Play();
    };
    hooks.Aim = [this, destination = unitEvent.Destination](Engine::SceneObject& blast) {
        // The hit goes off where the shot lands, in front of every unit in the lane.
        const glm::vec3 target = Owner().WorldMatrix() * glm::vec3(static_cast<float>(destination), 0, 1);
        // Only x follows the destination; the height stays as the effect's own.
        blast.SetWorldPosition({target.x, blast.WorldPosition().y});
        // Depth is set through the local value, so the difference in world depth is added to it.
        // If the blast stood at world depth 3 and HitDepth were -5, the local depth would change
        // by -8, whatever the parents add.
        blast.SetLocalDepth(blast.LocalDepth() + (HitDepth - blast.WorldDepth()));
    };
    co_await PlayAttack(loop, std::move(unit), std::move(hooks), token);
}

Runtime::Task<> BattleUnitView::Die(UnitPtr unit, Runtime::CancellationToken token) {
    // A unit whose rig has a death sound of its own (a robot's clatter) plays that; every other
    // unit the shared one.
    if (Engine::AudioSource* own = unit->SoundDie.Get(); own && own->Clip) {
        // Played directly on the source and not through the handler, so the player's sound setting
        // has to be asked here.
        if (_audioHandler && _audioHandler->GetSoundSettingState()) own->Play();
    } else if (_audioHandler) {
        _audioHandler->PlaySound(SoundTroopDie);
    }
    co_await Loop().DelayMilliseconds(3000, Runtime::TimeKind::Scaled, Runtime::Phase::Update, token);
    // Only this battle's unit of that id: a later battle's unit may carry it by now.
    if (IsCurrent(unit)) RemoveUnit(unit->Id);
}

Runtime::Task<> BattleUnitView::Finish(UnitPtr unit, bool won, Runtime::CancellationToken token) {
    // Waits a frame so that the cheer or slump is not triggered together with the last frame's own
    // events.
    co_await Loop().NextFrame(Runtime::Phase::Update, token);
    Trigger(*unit, won ? TriggerWin : TriggerLose);
}

void BattleUnitView::TryAnimateDamageText(const UnitPtr& unit, double damage, UnitType source) {
    // A unit has a single damage label. The text still running is cancelled first, or two
    // animations would move and colour the same label.
    if (auto it = _tokenSources.find(unit->Id); it != _tokenSources.end()) {
        it->second.Cancel();
        _tokenSources.erase(it);
    }
    // Linked to the battle's source, so the text ends with the next hit on this unit or with the
    // battle, whichever comes first.
    auto [entry, added] =
        _tokenSources.emplace(unit->Id, Runtime::CancellationTokenSource::CreateLinked({_battle.Token()}));
    Run(AnimateDamageText(unit, damage, source, entry->second.Token()));
}

Runtime::Task<> BattleUnitView::AnimateDamageText(UnitPtr unit, double damage, UnitType source,
                                                  Runtime::CancellationToken token) {
    // Only a troop whose template has the label gets this far; while its rig still loads there is
    // none, and the hit shows no number.
    Engine::WorldLabel* label = unit->HealthReduction.Get();
    if (!label) co_return;
    Engine::Ref<Engine::WorldLabel> text = label;
    label->SetText("-" + WholeNumber(damage));
    label->Owner().SetActive(true);
    const bool general = source == UnitType::General;
    const Engine::Color start = general ? _healthInfoStartGeneralColor : _healthInfoStartColor;
    const Engine::Color end = general ? _healthInfoEndGeneralColor : _healthInfoEndColor;
    // Starts from the remembered place and not from the label's current one, since a cancelled
    // text may have left it halfway.
    const glm::vec2 from = unit->HealthReductionStart;
    const glm::vec2 to = from + _healthInfoEndPos;
    label->SetColor(start);
    label->Owner().SetLocalPosition(from);

    Runtime::FrameLoop& loop = Loop();
    // The colour runs beside the movement and is not awaited: the label is hidden when the
    // position curve ends, whatever the fade curve has left.
    Runtime::Task<> fade = mox::core::extensions::EvaluateCurve(
        loop, _healthFadeCurve,
        [text, start, end](float value) {
            if (Engine::WorldLabel* at = text.Get())
                at->SetColor(Engine::Color::Lerp(start, end, std::clamp(value, 0.0f, 1.0f)));
        },
        token);
    (void)fade;
    co_await mox::core::extensions::EvaluateCurve(
        loop, _healthPosCurve,
        [text, from, to](float value) {
            if (Engine::WorldLabel* at = text.Get())
                at->Owner().SetLocalPosition(from + (to - from) * std::clamp(value, 0.0f, 1.0f));
        },
        token);
    if (Engine::WorldLabel* at = text.Get()) at->Owner().SetActive(false);
}

} // namespace Game::Battle

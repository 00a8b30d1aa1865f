/*
 * Shows sceneries and units on request and plays triggers on the units, telling listeners the
 * outcome through Report. A load checks its input, awaits the catalogue and the templates, and
 * changes the stage once the pieces have arrived. SpawnUnit reserves a place in _units before its
 * first wait; LoadUnit fills it, or Forget gives it back. Construct must come before Awake, which
 * reads the configuration the units are checked against. Loads test the lifetime token after their
 * waits, since OnDestroy may have cancelled it meanwhile.
 */
#include "battle/presentation/preview/WarfrayPreview.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

#include <glm/mat3x3.hpp>

#include "battle/presentation/UnitRig.h"
#include "battle/presentation/Warfray.h"
#include "engine/scene/SceneObject.h"
#include "runtime/Log.h"

namespace Game::Battle::Preview {

using Shared::Entities::Game::UnitType;
using Shared::Simulation::Commands::UnitVisualType;

namespace {

// Drops the zeros std::to_string pads with, then a bare point: 12.500000 becomes 12.5, and
// 12.000000 becomes 12. The zeros of 100 survive, because the trimming stops at the point.
std::string Position(float x) {
    std::string text = std::to_string(x);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// Needs a captured exception: rethrowing a null pointer is undefined, so callers test it first.
std::string Describe(std::exception_ptr failure) {
    try {
        std::rethrow_exception(std::move(failure));
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an unknown failure";
    }
}

} // namespace

// Only addresses are kept, so the services must outlive their use here. The level catalogue is
// made now because it needs the loop and the loader.
void WarfrayPreview::Construct(Runtime::FrameLoop& loop, Engine::AssetLoader& loader,
                               WarfrayAddressableHolder& visuals, Runtime::IRandom& random,
                               Game::Services::IGameResources& resources) {
    _loop = &loop;
    _loader = &loader;
    _visuals = &visuals;
    _random = &random;
    _resources = &resources;
    _levels = std::make_unique<AddressCatalogue>(loop, loader, std::string(Warfray::LevelCatalogueFile));
}

void WarfrayPreview::Awake() {
    if (!_resources) throw std::logic_error("the preview woke before it was injected");
    // Its own copy, read as the game reads its own: the preview shares nothing with a game.
    const std::vector<std::uint8_t> image =
        _resources->LoadBytes(Game::Services::GameConfigService::ConfigResource);
    _database = std::make_shared<const Game::Config::MemoryDatabase>(image, nullptr, 1);
}

void WarfrayPreview::OnDestroy() {
    // Cancelling comes first, so that loads still waiting find the token cancelled when they
    // resume and leave the stage alone.
    _lifetime.Cancel();
    _sequences.DestroyAll();
}

Runtime::FrameLoop& WarfrayPreview::Loop() const {
    if (!_loop) throw std::logic_error("the preview was used before it was injected");
    return *_loop;
}

const Game::Config::MemoryDatabase& WarfrayPreview::Database() const {
    if (!_database) throw std::logic_error("the preview's configuration is read when it wakes");
    return *_database;
}

void WarfrayPreview::Report(std::string text, bool error) {
    // The text is moved into _message, so the log and the listeners read it from there; it also
    // stays as the latest message after the event.
    _message = {.Text = std::move(text), .Error = error};
    if (error) Runtime::Log::Warning("Preview: " + _message.Text);
    Reported.Invoke(_message);
}

// ---- The level

Runtime::Task<> WarfrayPreview::LoadLevel(std::string firstInputText, std::string secondInputText) {
    // Called for its check alone: it throws when the preview has not been injected.
    Loop();
    const Checked<Shared::Entities::Game::LocationId> location = ReadLevel(firstInputText, secondInputText);
    if (!location) {
        Report(location.Error, true);
        co_return;
    }
    const Runtime::CancellationToken token = _lifetime.Token();
    const std::string address = Warfray::GetLevelAddressableKey(*location.Value);
    std::optional<std::string> path;
    Engine::Ref<Engine::SceneObject> scenery;
    std::exception_ptr failure;
    try {
        path = co_await _levels->FindAsync(address);
        if (path) scenery = co_await _loader->InstantiateAsync(*path, Owner().GetScene(), &Owner());
    } catch (...) {
        // Held back rather than reported at once, so that a cancelled load ends without a message
        // whatever it threw.
        failure = std::current_exception();
    }
    if (token.IsCancellationRequested()) co_return;
    if (failure) {
        Report("The scenery '" + address + "' could not be loaded: " + Describe(failure), true);
        co_return;
    }
    if (!path) {
        Report("There is no scenery '" + address + "' (" + std::string(Warfray::LevelCatalogueFile) + ")",
               true);
        co_return;
    }
    if (!scenery) co_return;
    auto* holder = scenery->GetComponent<WarfrayParallaxHolder>();
    if (!holder) {
        // The new scenery already hangs under the preview, so it has to be removed here or it
        // would stay on the stage beside the old one.
        scenery->Destroy();
        Report(*path + ": a level scenery's root needs a WarfrayParallaxHolder", true);
        co_return;
    }
    // The old scenery goes only now that the new one stands: a failed load leaves it in place.
    if (WarfrayParallaxHolder* shown = _parallax.Get()) shown->Owner().Destroy();
    _parallax = holder;
    // Behind every unit, as in the battle, where the scenery is the stage's first child.
    scenery->SetParent(&Owner(), 0);
    holder->ShowLevel(location.Value->Level);
    if (WarfrayCamera* camera = _camera.Get()) {
        // A lane this long never locks the camera, however many units stand in the row.
        const glm::vec2 at = camera->Owner().LocalPosition();
        camera->SetUp(1000, holder->DefaultCameraY, holder->MaxCameraZoomOut, holder->ZoomedOutYOffset);
        // The camera's sideways place is carried over, so changing the scenery does not lose the
        // unit being looked at.
        camera->Owner().SetLocalPosition(camera->GetEndPosition({at.x, 0}));
        holder->SetParallax(&camera->View());
    }
    Report("Chapter " + std::to_string(location.Value->Chapter) + ", level " +
           std::to_string(location.Value->Level) + ": " + *path);
}

// ---- The units

float WarfrayPreview::GetSpawnPosition(const UnitInfo& info) const {
    if (_units.empty()) return DistanceFromLeft;
    // The rightmost unit is searched for by position, because the map is ordered by key and not by
    // place. If the rightmost unit is forgotten its place is used again, while a gap further left
    // stays open.
    const auto last = std::max_element(_units.begin(), _units.end(),
                                       [](const auto& a, const auto& b) { return a.second.X < b.second.X; });
    // A base on either side of the gap widens it, whether it is the newcomer or the unit already
    // standing last.
    const bool building = info.UnitType == UnitType::Building || last->first.UnitType == UnitType::Building;
    return last->second.X + UnitDistance + (building ? BuildingDistance : 0);
}

Runtime::Task<> WarfrayPreview::SpawnUnit(bool bot, std::string unitType, std::string visualTypeId,
                                          std::string unitId) {
    Loop();
    const Checked<PreviewUnit> request = ReadUnit(Database(), bot, unitType, visualTypeId, unitId);
    if (!request) {
        Report(request.Error, true);
        co_return;
    }
    const UnitInfo info = request.Value->Info;
    const Shared::Simulation::Entities::UnitSpawnSetup setup = request.Value->Setup;
    if (_units.contains(info)) {
        Report("That " + std::string(UnitTypeName(info.UnitType)) + " is shown already", true);
        co_return;
    }
    const std::string address = WarfrayAddressableHolder::ConvertToKey(info.VisualSetup, setup);
    // Taken at once, so that a second request for it while this one loads is a duplicate too.
    auto unit = std::make_shared<BattleUnit>();
    // The right side is evaluated before the entry is inserted, so the new unit is not measured
    // against itself.
    _units[info] = {.X = GetSpawnPosition(info), .Unit = unit, .Address = address};

    const Runtime::CancellationToken token = _lifetime.Token();
    std::optional<std::string> path;
    std::exception_ptr failure;
    try {
        path = co_await _visuals->Catalogue().FindAsync(address);
    } catch (...) {
        failure = std::current_exception();
    }
    if (token.IsCancellationRequested()) co_return;
    if (failure || !path) {
        // A catalogue that cannot be read and an address it lacks both give the place back, so the
        // same unit can be asked for again.
        Forget(info, unit);
        Report(failure ? "The unit catalogue could not be read: " + Describe(failure)
                       : "There is no unit visual '" + address + "' (" +
                             std::string(WarfrayAddressableHolder::CatalogueFile) + ")",
               true);
        co_return;
    }
    co_await LoadUnit(info, setup, address, unit);
}

void WarfrayPreview::Forget(const UnitInfo& info, const std::shared_ptr<BattleUnit>& unit) {
    auto it = _units.find(info);
    // The key alone is not enough: the place may have been given back and taken by a newer request
    // for the same unit. Comparing the BattleUnit keeps a late failure from removing that newer
    // one.
    if (it == _units.end() || it->second.Unit != unit) return;
    if (Engine::SceneObject* root = unit->Unit.Get()) root->Destroy();
    _units.erase(it);
}

// The arguments are taken by value because the coroutine still uses them after its waits.
Runtime::Task<> WarfrayPreview::LoadUnit(UnitInfo info, Shared::Simulation::Entities::UnitSpawnSetup setup,
                                         std::string address, std::shared_ptr<BattleUnit> unit) {
    const Runtime::CancellationToken token = _lifetime.Token();
    const bool building = info.UnitType == UnitType::Building;
    unit->Data = setup.Data;
    unit->ConfigId = {.Id = info.Id, .Type = info.UnitType, .Upgrade = 1};
    // Relies on the entry SpawnUnit made; at() would throw here, outside the try, if it were gone.
    // The position is fixed now and does not move when other units come or go.
    const float x = _units.at(info).X;

    std::exception_ptr failure;
    try {
        Engine::Ref<Engine::SceneObject> self = &Owner();
        Engine::Ref<Engine::SceneObject> root = co_await _loader->InstantiateAsync(
            std::string(building ? BattleUnitView::BuildingTemplate : BattleUnitView::UnitTemplate),
            Owner().GetScene(), self);
        if (token.IsCancellationRequested()) co_return;
        // Stored before the next wait, so that Forget can destroy the half-built unit if a later
        // step fails.
        unit->Unit = root;
        root->SetLocalPosition({x, 0});
        // Hidden until its rig is in place, so that an empty frame never shows.
        root->SetActive(false);

        const std::optional<std::string> visual = co_await _visuals->LoadUnit(info.VisualSetup, setup);
        if (token.IsCancellationRequested()) co_return;
        // Thrown so that it takes the same way out as other failures: the catch below, then Forget
        // and one message.
        if (!visual) throw Engine::ContentError("its rig could not be loaded (see the log)");
        if (!root) co_return;
        const UnitFrame frame = FindUnitFrame(*root, building);
        Engine::Ref<Engine::SceneObject> rig =
            co_await _loader->InstantiateAsync(*visual, Owner().GetScene(), frame.Holder);
        // The frame may have been destroyed during the wait, so it is tested again before the rig
        // is attached to it.
        if (token.IsCancellationRequested() || !root || !rig) co_return;
        rig->SetParent(frame.Holder, 0);

        // Player units face right and robots left; SetAnimation uses the same sign to place the
        // hit.
        const float side = info.VisualSetup.Type == UnitVisualType::Bot ? -1.0f : 1.0f;
        AttachRig(*unit, frame, *rig, side);
        // The preview shows the art alone: no bars.
        if (Engine::SceneObject* bar = unit->HealthBar.Get()) bar->SetActive(false);
        const auto low = static_cast<float>(info.VisualSetup.LowestSpawnY);
        // Only a troop draws its height from the band; bases and generals take the lower bound.
        // The height goes to the body, while the root stays at zero.
        const float y = info.UnitType == UnitType::Troop
                            ? _random->Range(low, static_cast<float>(info.VisualSetup.HighestSpawnY))
                            : low;
        frame.Body->SetLocalPosition({frame.Body->LocalPosition().x, y});
        root->SetActive(true);

        // Brings the new unit into view sideways and leaves the camera's height as it was.
        if (WarfrayCamera* camera = _camera.Get())
            camera->Owner().SetLocalPosition(
                {camera->GetEndPosition({x, 0}).x, camera->Owner().LocalPosition().y});
    } catch (const Runtime::OperationCanceled&) {
        // Cancellation is no failure, so it ends without a message.
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        Forget(info, unit);
        Report("The " + std::string(UnitTypeName(info.UnitType)) + " '" + address +
                   "' could not be shown: " + Describe(failure),
               true);
        co_return;
    }
    Report("Shown: " + address + " at " + Position(x));
}

// ---- Animations

void WarfrayPreview::SetAnimation(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty()) {
        Report("Type the name of a trigger, such as attack, run or die", true);
        return;
    }
    // The units are gathered before anything is triggered, so a name nobody answers to changes
    // nothing. The pointers lead into _units and serve only within this call.
    std::vector<std::pair<const UnitInfo*, const ShownUnit*>> answering;
    for (const auto& [info, shown] : _units) {
        Engine::Animator* animator = shown.Unit->Animator.Get();
        // A unit without an animator or its controller, such as one still loading, is passed over
        // but still counts in the total of the closing message.
        if (!animator || !animator->Controller) continue;
        if (animator->Controller->Triggers.contains(std::string(text))) answering.emplace_back(&info, &shown);
    }
    if (answering.empty()) {
        Report(_units.empty() ? "No unit is shown yet"
                              : "No shown unit answers to '" + std::string(text) + "'",
               true);
        return;
    }
    if (text == BattleUnitView::TriggerAttack) {
        // The battle's attack, in place: no turn towards a target, no sound. The hit lands at the
        // unit's range ahead of it (a unit of its length at the least), where a target would stand.
        for (const auto& [info, shown] : answering) {
            const float side = info->VisualSetup.Type == UnitVisualType::Bot ? -1.0f : 1.0f;
            // For a robot at 10 with range 4 the hit lands at 6; with range 0.5 the minimum of 1
            // applies and it lands at 9.
            const auto range = std::max(1.0f, static_cast<float>(shown->Unit->Data.AttackRange));
            AttackHooks hooks;
            // The place is worked out now and captured as a number, because the attack can outlast
            // this call and the entry it came from.
            hooks.Aim = [this, x = shown->X + side * range](Engine::SceneObject& blast) {
                // The third component of 1 lets the matrix apply its translation, turning a place
                // in the lane into a world position. Only x is taken from it; the blast keeps its
                // own height.
                const glm::vec3 target = Owner().WorldMatrix() * glm::vec3(x, 0, 1);
                blast.SetWorldPosition({target.x, blast.WorldPosition().y});
            };
            // The attack runs on over later frames, held by _sequences and bound to the lifetime
            // token, so OnDestroy ends it.
            _sequences.Forget(PlayAttack(Loop(), shown->Unit, std::move(hooks), _lifetime.Token()));
        }
    } else {
        for (const auto& [info, shown] : answering)
            shown->Unit->Animator->SetTrigger(text);
    }
    // With three units shown and two that know the trigger, this reads 'run' on 2 of 3 units.
    Report("'" + std::string(text) + "' on " + std::to_string(answering.size()) + " of " +
           std::to_string(_units.size()) + (_units.size() == 1 ? " unit" : " units"));
}

} // namespace Game::Battle::Preview

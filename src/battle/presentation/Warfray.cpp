/*
 * Puts a level's scenery and both sides' generals on the battle stage. A load builds an address
 * from the battle's data, looks up its template path in a catalogue and instantiates that template
 * under this object; the level's scenery then supplies the camera's limits, while a general's gets
 * its place and range. Construct has to come before either load, since it hands over the loader
 * and catalogues. The loads are coroutines, so other calls can run while they wait, and new
 * scenery is recorded only once it is instantiated and its required part is found.
 */
#include "battle/presentation/Warfray.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "core/Fields.h"
#include "engine/scene/SceneObject.h"

namespace Game::Battle {

using Shared::Entities::Game::UnitType;
using Shared::Simulation::Entities::SpecialAbility;

void Warfray::Construct(Runtime::FrameLoop& loop, Engine::AssetLoader& loader,
                        WarfrayAddressableHolder& visuals) {
    _loop = &loop;
    _loader = &loader;
    _visuals = &visuals;
    _levels.emplace(loop, loader, std::string(LevelCatalogueFile));
}

// Both loads call this first and drop the result: a load before Construct then throws before it
// has removed anything that is shown.
Runtime::FrameLoop& Warfray::Loop() const {
    if (!_loop) throw std::logic_error("the battle scene was used before it was injected");
    return *_loop;
}

std::string Warfray::GetGeneralAddressableKey(SpecialAbility ability, bool right) {
    std::string name(mox::core::EnumName(ability).value_or("none"));
    // The cast to unsigned char matters, as std::tolower is undefined for negative values. An
    // ability without an enum name ends up as "general_none".
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return "general_" + name + (right ? "_bot" : "");
}

std::string Warfray::GetLevelAddressableKey(Shared::Entities::Game::LocationId location) {
    return "chapter_" + std::to_string(location.Chapter) + "_level_" + std::to_string(location.Level);
}

Runtime::Task<> Warfray::LoadLevel(Shared::Simulation::Commands::StartGameCommand startData) {
    Loop();
    ReleaseLevel();

    const std::string address = GetLevelAddressableKey(startData.LocationId);
    const std::optional<std::string> path = co_await _levels->FindAsync(address);
    if (!path)
        throw Engine::ContentError(std::string(LevelCatalogueFile) + " names no scenery '" + address + "'");
    Engine::Ref<Engine::SceneObject> scenery =
        co_await _loader->InstantiateAsync(*path, Owner().GetScene(), &Owner());
    auto* holder = scenery->GetComponent<WarfrayParallaxHolder>();
    // The scenery already hangs under this object here but is not yet recorded, so ReleaseLevel
    // could not reach it; it must be destroyed before the throw.
    if (!holder) {
        scenery->Destroy();
        throw Engine::ContentError(*path + ": a level scenery's root needs a WarfrayParallaxHolder");
    }
    _parallaxHolder = holder;
    // Notes the atlas pages by name while the sprites exist, for ReleaseLevel to hand back. The
    // set holds a page shared by many sprites once.
    std::vector<Engine::SpriteRenderer*> sprites;
    scenery->GetComponentsInChildren(sprites, true);
    for (const Engine::SpriteRenderer* sprite : sprites)
        if (sprite->GetSprite() && sprite->GetSprite()->Page)
            _levelAtlases.insert(sprite->GetSprite()->Page->Name());
    holder->ShowLevel(startData.LocationId.Level);

    Camera->SetUp(startData.MapSettings.MapSize, holder->DefaultCameraY, holder->MaxCameraZoomOut,
                  holder->ZoomedOutYOffset);
    holder->SetParallax(&Camera->View());
    UnitView->StartLevel();
    co_await UnitView->PrepareAsync();
}

// Does nothing harmful when no level is shown or before Construct. The names are cleared so that
// the next release does not give back the same atlases again.
void Warfray::ReleaseLevel() {
    if (WarfrayParallaxHolder* shown = _parallaxHolder.Get()) shown->Owner().Destroy();
    _parallaxHolder = nullptr;
    // The pages go with the last of the scenery's sprites, at the end of this frame.
    if (_loader)
        for (const std::string& atlas : _levelAtlases)
            _loader->Content().ReleaseAtlas(atlas);
    _levelAtlases.clear();
}

void Warfray::ClearGeneralVisuals(bool right) {
    std::optional<GeneralHolder>& holder = right ? _enemyGeneralHolder : _generalHolder;
    if (holder)
        if (Engine::SceneObject* parent = holder->Parent.Get()) parent->Destroy();
    holder.reset();
}

Runtime::Task<> Warfray::LoadGeneralVisuals(Shared::Simulation::Entities::UnitSpawnSetup data,
                                            double startPos, bool right) {
    Loop();
    ClearGeneralVisuals(right);
    // The side was cleared before this test, so a side without a general ends up empty instead of
    // keeping its previous one.
    if (data.Data.UnitType != UnitType::General) co_return;

    const std::string address = GetGeneralAddressableKey(data.Data.Ability, right);
    const std::optional<std::string> path = co_await _visuals->Catalogue().FindAsync(address);
    if (!path)
        throw Engine::ContentError(std::string(WarfrayAddressableHolder::CatalogueFile) +
                                   " names no scenery '" + address + "'");
    Engine::Ref<Engine::SceneObject> scenery =
        co_await _loader->InstantiateAsync(*path, Owner().GetScene(), &Owner());
    scenery->SetLocalPosition({static_cast<float>(startPos), scenery->LocalPosition().y});
    Engine::SceneObject* range = scenery->Find("Range");
    if (!range) {
        scenery->Destroy();
        throw Engine::ContentError(*path + ": a general's scenery needs a child \"Range\"");
    }
    // A second load for the same side may have finished while this one waited.
    ClearGeneralVisuals(right);
    (right ? _enemyGeneralHolder : _generalHolder) = GeneralHolder{.Parent = scenery, .Range = range};
    // Works on the stored holder, so it has to follow the assignment above.
    SetGeneralRange(data.Data.AttackRange, right);
}

void Warfray::SetGeneralRange(double units, bool right) {
    const std::optional<GeneralHolder>& holder = right ? _enemyGeneralHolder : _generalHolder;
    if (!holder) return;
    Engine::SceneObject* range = holder->Range.Get();
    if (!range) return;
    // The marker is a child of the general's scenery, so x counts from the general: a range of 4
    // gives 4 for the player and -4 for the enemy, who faces left.
    const auto x = static_cast<float>(right ? -units : units);
    range->SetLocalPosition({x, range->LocalPosition().y});
}

} // namespace Game::Battle

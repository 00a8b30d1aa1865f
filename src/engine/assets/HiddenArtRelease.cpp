/*
 * Watches a canvas and trades memory for a reload: on hiding, the sprites of the named atlases are
 * taken off their components and the atlases released; on showing, they are loaded again and the
 * sprites put back. Update notices the change and calls LetGo or starts Restore. The two share
 * `_held`, which records sprites by name, so that the records themselves keep no page alive.
 * `_generation` goes up with each change, so a load that finishes late can tell that it is out of
 * date.
 */
#include "engine/assets/HiddenArtRelease.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/graphics/Camera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace Engine {

// The casts are unchecked, so `kind` must match the target's real type; LetGo pairs the two when
// it collects, and Held carries the kind on to Restore.
const SpritePtr& HiddenArtRelease::SpriteOf(Component& target, Kind kind) {
    switch (kind) {
    case Kind::Image:
        return static_cast<Image&>(target).GetSprite();
    case Kind::SpriteRenderer:
        return static_cast<SpriteRenderer&>(target).GetSprite();
    case Kind::Particles:
        break;
    }
    return static_cast<ParticleSystem&>(target).Sprite;
}

void HiddenArtRelease::SetSpriteOf(Component& target, Kind kind, SpritePtr sprite) {
    switch (kind) {
    case Kind::Image:
        static_cast<Image&>(target).SetSprite(std::move(sprite));
        return;
    case Kind::SpriteRenderer:
        static_cast<SpriteRenderer&>(target).SetSprite(std::move(sprite));
        return;
    case Kind::Particles:
        static_cast<ParticleSystem&>(target).Sprite = std::move(sprite);
        return;
    }
}

bool HiddenArtRelease::Named(const SpritePtr& sprite) const {
    return sprite && sprite->Page &&
           std::find(Atlases.begin(), Atlases.end(), sprite->Page->Name()) != Atlases.end();
}

// Acts only when visibility changes. An unset Canvas counts as shown, and `_shown` starts true, so
// a canvas that is off at the first Update lets its art go then. Hide, show, hide gives
// generations 1, 2, 3: the restore started with 2 finds 3 and gives up.
void HiddenArtRelease::Update() {
    const bool shown = !Canvas || Canvas->Enabled();
    if (shown == _shown) return;
    _shown = shown;
    ++_generation;
    if (!shown)
        LetGo();
    else if (!_held.empty())
        _restores.Forget(Restore(_generation));
}

// Restores stop first: a suspended one still refers to this component and to `_held`.
void HiddenArtRelease::OnDestroy() {
    _restores.DestroyAll();
    _held.clear();
}

void HiddenArtRelease::LetGo() {
    for (const Ref<SceneObject>& root : Roots) {
        if (!root) continue;
        const auto collect = [&]<class T>(Kind kind) {
            std::vector<T*> found;
            root->GetComponentsInChildren(found, true);
            for (T* target : found)
                if (const SpritePtr sprite = SpriteOf(*target, kind); Named(sprite)) {
                    _held.push_back({.Target = target,
                                     .Type = kind,
                                     .Atlas = sprite->Page->Name(),
                                     .Sprite = sprite->Name});
                    // With the sprite gone, a target under two overlapping roots is not recorded
                    // twice.
                    SetSpriteOf(*target, kind, nullptr);
                }
        };
        collect.operator()<Image>(Kind::Image);
        collect.operator()<SpriteRenderer>(Kind::SpriteRenderer);
        collect.operator()<ParticleSystem>(Kind::Particles);
    }
    // The pages go once nothing else draws from them; the next load reads them again.
    if (_loader)
        for (const std::string& atlas : Atlases)
            _loader->Content().ReleaseAtlas(atlas);
}

Runtime::Task<> HiddenArtRelease::Restore(std::uint32_t generation) {
    if (!_loader) co_return;
    std::map<std::string, std::shared_ptr<const Atlas>> loaded;
    for (const Held& held : _held)
        if (!loaded.contains(held.Atlas)) {
            // LetGo may add to `_held` during this wait and move its elements, so `held` must not
            // be used again before the generation check.
            std::shared_ptr<const Atlas> atlas = co_await _loader->LoadAtlasAsync(held.Atlas);
            // Hidden again meanwhile: the sprites stay let go, and what this load brought goes
            // (unless it was shown once more, and a newer load wants the same pages).
            if (generation != _generation) {
                if (!_shown)
                    for (const std::string& name : Atlases)
                        _loader->Content().ReleaseAtlas(name);
                co_return;
            }
            loaded.emplace(held.Atlas, std::move(atlas));
        }
    // There is no further wait from here on, so the sprites go back in one go. A destroyed target
    // is skipped.
    for (const Held& held : _held) {
        Component* target = held.Target.Get();
        if (!target) continue;
        const auto& sprites = loaded.at(held.Atlas)->Sprites;
        const auto it = sprites.find(held.Sprite);
        // Given another sprite while it was hidden: that one stays.
        if (it == sprites.end() || SpriteOf(*target, held.Type)) continue;
        SetSpriteOf(*target, held.Type, it->second);
    }
    _held.clear();
}

void HiddenArtRelease::Register(ComponentRegistry& registry) {
    registry.Register<HiddenArtRelease>("HiddenArtRelease", [](FieldList<HiddenArtRelease>& f) {
        f.Add("canvas", &HiddenArtRelease::Canvas);
        // Clearing first makes an override replace the template's list instead of adding to it.
        f.Custom("atlases", [](HiddenArtRelease& target, const YAML::Node& node, ReadContext& context) {
            if (!node.IsSequence()) throw context.Error(node, "needs a list of atlas names");
            target.Atlases.clear();
            for (const YAML::Node& item : node)
                target.Atlases.push_back(ValueReader<std::string>::Read(item, context, target.Owner()));
        });
        f.Add("roots", &HiddenArtRelease::Roots);
    });
}

} // namespace Engine

#pragma once
/// A canvas image whose sprite a scene chooses by atlas key and sprite name. Each time it is
/// enabled it asks the sprite atlas registry for that sprite and shows it when it comes; a sprite
/// that does not come (an unknown key, a missing sprite, a failed atlas) leaves the image as it
/// was. Without a registry (nothing injected) it shows what its scene gave it.
///
/// Scene fields: those of Image, and address: {atlas: <catalogue key>, sprite: <name>}.
#include <optional>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "ui/framework/atlas/ReferenceAtlasedSprite.h"
#include "ui/framework/atlas/SpriteAtlasRegistry.h"

namespace Game::UI::Atlas {

class AtlasImage final : public Engine::Image {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "AtlasImage"; }

    void Construct(SpriteAtlasRegistry& registry) { _registry = &registry; }

    std::optional<ReferenceAtlasedSprite> Address;

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void OnEnable() override;

private:
    static Runtime::Task<> Show(Runtime::Task<Engine::SpritePtr> request, Engine::Ref<Engine::Image> image);

    SpriteAtlasRegistry* _registry = nullptr;
};

} // namespace Game::UI::Atlas

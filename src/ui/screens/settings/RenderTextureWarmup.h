#pragma once
/// Makes its scene's render textures on the graphics device as soon as it wakes, before anything
/// draws into them, so the first frame that shows one does not stall on its creation. A texture
/// that exists already is left as it is.
#include <string_view>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/scene/Component.h"

namespace Game::UI::Windows {

class RenderTextureWarmup final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "RenderTextureWarmup"; }

    std::vector<Engine::Ref<Engine::RenderTexture>> RenderTextures;

    /// The scene field: `renderTextures`.
    static void Register(Engine::ComponentRegistry& registry) {
        registry.Register<RenderTextureWarmup>(
            "RenderTextureWarmup", [](Engine::FieldList<RenderTextureWarmup>& f) {
                f.Add("renderTextures", &RenderTextureWarmup::RenderTextures);
            });
    }

protected:
    void Awake() override {
        for (const Engine::Ref<Engine::RenderTexture>& texture : RenderTextures)
            if (texture) (void)texture->Acquire();
    }
};

} // namespace Game::UI::Windows

#pragma once
/// The preview scene's own small container: what the application gives every scene (the frame
/// loop, the loader, the unit visual cache, the configuration resource) and this scene's battle
/// camera, which the scene names in its field `warfrayCamera`.
#include <memory>
#include <string_view>

#include "battle/presentation/WarfrayCamera.h"
#include "engine/scene/Component.h"
#include "runtime/Container.h"
#include "runtime/FrameLoop.h"

namespace Game::Battle::Preview {

class UnitPreviewScope final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "UnitPreviewScope"; }

    // Scene fields.
    Engine::Ref<WarfrayCamera> _warfrayCamera;

    /// The scope of `builder`'s services with the camera added; a ContentError when the scene names
    /// no camera.
    [[nodiscard]] std::shared_ptr<Runtime::LifetimeScope> Build(Runtime::ContainerBuilder builder,
                                                                Runtime::FrameLoop& loop) const;
};

} // namespace Game::Battle::Preview

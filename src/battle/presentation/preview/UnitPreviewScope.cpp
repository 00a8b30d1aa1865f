/*
 * Completes the container the application began by adding the scene's own camera, then builds it
 * on the frame loop; the camera is checked first, because it is registered by reference.
 */
#include "battle/presentation/preview/UnitPreviewScope.h"

#include "engine/assets/AssetLoader.h"

namespace Game::Battle::Preview {

std::shared_ptr<Runtime::LifetimeScope> UnitPreviewScope::Build(Runtime::ContainerBuilder builder,
                                                                Runtime::FrameLoop& loop) const {
    WarfrayCamera* camera = _warfrayCamera.Get();
    if (!camera) throw Engine::ContentError("UnitPreviewScope: warfrayCamera names no WarfrayCamera");
    builder.RegisterInstance(*camera);
    return std::move(builder).Build(loop);
}

} // namespace Game::Battle::Preview

/*
 * Lends a camera a texture to draw into and hands the same texture to interface images. Acquire
 * makes the picture on first use and wakes the camera, ShowOn also remembers the image, and
 * Release undoes both. Awake and OnDestroy apply the same rule at the two ends of the component's
 * life.
 */
#include "engine/graphics/RenderTexture.h"

#include <algorithm>
#include <string>

#include "engine/graphics/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "runtime/Log.h"

namespace Engine {

Camera* RenderTexture::SourceCamera() {
    if (Camera* camera = Source.Get()) return camera;
    return Owner().GetComponent<Camera>();
}

std::shared_ptr<Texture> RenderTexture::Acquire() {
    Camera* camera = SourceCamera();
    if (!camera) {
        Runtime::Log::Error("The render texture on " + Owner().Name() + " has no camera");
        return nullptr;
    }
    if (!_picture) {
        SDL_Renderer* device = GetWorld().Extension<Graphics>().Device;
        if (!device) {
            Runtime::Log::Error("The render texture on " + Owner().Name() + " has no graphics device");
            return nullptr;
        }
        // Clamped, so a Width of 0 gives 1 pixel and 5000 gives 4096.
        _picture = std::make_shared<Texture>(device, std::clamp(Width, 1, 4096), std::clamp(Height, 1, 4096),
                                             true, Owner().Name());
    }
    // Done on every call, not just the first, so a camera changed through Source or disabled since
    // is pointed at the picture again.
    camera->Target = _picture;
    camera->SetEnabled(true);
    GetWorld().MarkVisualChanged();
    return _picture;
}

void RenderTexture::ShowOn(Image& image) {
    std::shared_ptr<Texture> picture = Acquire();
    if (!picture) return;
    image.SetTexture(std::move(picture));
    // References that no longer resolve drop out here, and an image shown twice is listed once.
    std::erase_if(_shownOn, [](const Ref<Image>& shown) { return !shown; });
    if (std::find(_shownOn.begin(), _shownOn.end(), Ref<Image>(&image)) == _shownOn.end())
        _shownOn.emplace_back(&image);
}

void RenderTexture::Release() {
    for (const Ref<Image>& shown : _shownOn)
        if (Image* image = shown.Get()) image->SetTexture(nullptr);
    _shownOn.clear();
    // A camera without a target would draw into the window: it rests until the next picture.
    if (Camera* camera = SourceCamera()) {
        camera->Target = nullptr;
        camera->SetEnabled(false);
    }
    _picture.reset();
    GetWorld().MarkVisualChanged();
}

void RenderTexture::Awake() {
    // An Acquire that came before Awake has already given the camera its target, so it stays
    // enabled.
    if (!_picture)
        if (Camera* camera = SourceCamera()) camera->SetEnabled(false);
}

void RenderTexture::OnDestroy() { Release(); }

} // namespace Engine

#pragma once
/// A second camera's picture for the interface: the camera on this object draws the scene objects
/// in front of it into a texture of its own, and the images it is shown on display that texture.
/// The hero tower and the summoning scene are built this way: a small studio far off to the side
/// of the battle's lane (so the main camera never sees it), with a camera, a rig and its lights.
///
/// The picture exists only between Acquire (or ShowOn) and Release, so a studio that is not shown
/// holds no texture and its camera draws nothing. The picture is owned here; images showing it
/// hold it too until Release takes it back from them. Main thread only.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/graphics/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Camera;
class Image;

class RenderTexture final : public Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "RenderTexture"; }

    /// The picture's size in pixels; read when the picture is made.
    int Width = 512;
    int Height = 512;
    /// The camera that draws the picture; when unset, the camera on this object.
    Ref<Camera> Source;

    /// The picture, made on first use and again after a Release, with the camera pointed at it.
    /// Null when the world has no graphics device (a world with no window), or the camera is
    /// missing; both are logged.
    std::shared_ptr<Texture> Acquire();
    /// Acquires the picture and shows it on `image` until Release.
    void ShowOn(Image& image);
    /// Frees the picture: the camera stops drawing and the images it was shown on show nothing.
    void Release();
    [[nodiscard]] bool HasPicture() const noexcept { return static_cast<bool>(_picture); }
    [[nodiscard]] const std::shared_ptr<Texture>& Picture() const noexcept { return _picture; }

protected:
    /// Until there is a picture the camera rests: without a target it would draw into the window.
    void Awake() override;
    void OnDestroy() override;

private:
    [[nodiscard]] Camera* SourceCamera();

    std::shared_ptr<Texture> _picture;
    std::vector<Ref<Image>> _shownOn;
};

} // namespace Engine

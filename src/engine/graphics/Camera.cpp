/*
 * Maps scene positions to output pixels and turns sprites into textured quads. Cameras and
 * renderers stand in the world's shared Graphics lists only while enabled, and the sprite setters
 * tell the world when its picture changes. Emit passes a sprite to EmitSprite, which takes its
 * corners through the object's matrix and the camera's view into the draw list.
 */
#include "engine/graphics/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"

namespace Engine {

CameraView Camera::ViewFor(SDL_FRect output) const {
    CameraView view;
    // The normalised viewport counts y from the bottom and the output from the top, hence the
    // flip. With y 0 and h 0.5 in an output 720 high, the viewport starts 360 down and covers the
    // lower half.
    view.Viewport = {output.x + NormalizedViewport.x * output.w,
                     output.y + (1 - NormalizedViewport.y - NormalizedViewport.h) * output.h,
                     NormalizedViewport.w * output.w, NormalizedViewport.h * output.h};
    view.Center = Owner().WorldPosition();
    // A viewport 1152 high with a half height of 288 gives 1152 / 576 = 2 pixels per unit. The
    // lower bound keeps a zero size from dividing by zero.
    view.PixelsPerUnit = view.Viewport.h / (2 * std::max(OrthographicSize, 1e-3f));
    return view;
}

Camera* Graphics::MainCamera() const {
    Camera* main = nullptr;
    // Cameras that draw into a texture are passed over. On equal Order the one enabled first wins,
    // and the result is null when no camera draws to the window.
    for (Camera* camera : Cameras)
        if (!camera->Target && (!main || camera->Order < main->Order)) main = camera;
    return main;
}

void Camera::OnEnable() { GetWorld().Extension<Graphics>().Cameras.push_back(this); }
void Camera::OnDisable() { std::erase(GetWorld().Extension<Graphics>().Cameras, this); }

void WorldRenderer::OnEnable() {
    auto& graphics = GetWorld().Extension<Graphics>();
    // A renderer gets a new, higher number each time it is enabled, not its old one back.
    _sequence = graphics.NextSequence++;
    graphics.Renderers.push_back(this);
}

void WorldRenderer::OnDisable() {
    auto& list = GetWorld().Extension<Graphics>().Renderers;
    if (auto it = std::find(list.begin(), list.end(), this); it != list.end()) {
        *it = list.back(); // the order is rebuilt by sorting each frame
        list.pop_back();
    }
}

void SpriteRenderer::SetSprite(SpritePtr sprite) {
    _sprite = std::move(sprite);
    GetWorld().MarkVisualChanged();
}
void SpriteRenderer::SetColor(Color color) {
    if (color == _color) return;
    _color = color;
    GetWorld().MarkVisualChanged();
}
void SpriteRenderer::SetFill(float fill) {
    // Clamped before the comparison, so setting 1.2 on a full sprite counts as no change.
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (fill == _fill) return;
    _fill = fill;
    GetWorld().MarkVisualChanged();
}
void SpriteRenderer::SetGrey(bool grey) {
    if (grey == _grey) return;
    _grey = grey;
    GetWorld().MarkVisualChanged();
}

void SpriteRenderer::SetTexture(std::shared_ptr<Texture> texture, float height) {
    auto sprite = std::make_shared<Sprite>();
    sprite->Name = texture->Name();
    sprite->Region = {0, 0, texture->Width(), texture->Height()};
    // Scale is texture pixels per scene unit: a texture 256 high shown 128 units tall gets 2.
    sprite->Scale = static_cast<float>(texture->Height()) / std::max(height, 1e-3f);
    // Moved last, since the lines above still read the texture.
    sprite->Page = std::move(texture);
    SetSprite(std::move(sprite));
}

void SpriteRenderer::Emit(DrawContext& context, const CameraView& view) {
    if (_sprite && _color.A > 0)
        EmitSprite(context.List, *_sprite, Owner().WorldMatrix(), view, _color, _fill, _grey);
}

void EmitSprite(DrawList& list, const Sprite& sprite, const glm::mat3& world, const CameraView& view,
                Color color, float fill, bool grey) {
    if (!sprite.Page || fill <= 0) return;
    const glm::vec2 size = sprite.Size();
    // Places the pivot at the object's origin, with y pointing up.
    const float left = -sprite.Pivot.x * size.x, bottom = -sprite.Pivot.y * size.y;
    // The right edge and u1 shrink by the same fraction, so the image is cut, not squeezed. A
    // sprite 100 wide with pivot 0.5 and fill 0.25 runs from -50 to -25 and shows the first
    // quarter of its region.
    const float right = left + size.x * fill, top = bottom + size.y;
    auto place = [&](float x, float y) {
        const glm::vec3 p = world * glm::vec3(x, y, 1);
        return view.ToPixels({p.x, p.y});
    };
    const float tw = static_cast<float>(sprite.Page->Width()), th = static_cast<float>(sprite.Page->Height());
    const float u0 = static_cast<float>(sprite.Region.x) / tw;
    const float u1 = (static_cast<float>(sprite.Region.x) + static_cast<float>(sprite.Region.w) * fill) / tw;
    const float v0 = static_cast<float>(sprite.Region.y) / th;
    const float v1 = static_cast<float>(sprite.Region.y + sprite.Region.h) / th;
    // Top left first, then round the quad; AddQuad tests for this order to find unrotated quads.
    const SDL_FPoint corners[4] = {place(left, top), place(right, top), place(right, bottom),
                                   place(left, bottom)};
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    list.AddQuad(grey ? sprite.Page->Grey() : sprite.Page->Native(), corners, uv, color.ToSdl());
}

} // namespace Engine

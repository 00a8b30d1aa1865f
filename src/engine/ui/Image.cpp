/*
 * Turns an image's rectangle and sprite into textured quads in the canvas's draw list. The setters
 * store a value and call MarkChanged, some of them returning early when nothing differs. EmitUi
 * picks the texture, the box and the texture coordinates, then hands over to the sliced, tiled or
 * radial emitter, or crops the box itself and emits one quad. Boxes are y-up while texture
 * coordinates run down from the top, so vertical steps pair the box's top with the smaller v.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Image::SetSprite(SpritePtr sprite) {
    if (sprite == _sprite) return;
    _sprite = std::move(sprite);
    MarkChanged();
}
void Image::SetType(ImageType type) {
    _type = type;
    MarkChanged();
}
void Image::SetFillAmount(float amount) {
    // Held to 0..1 so that the cropping in EmitUi stays inside the box. Clamping comes before the
    // comparison, so 1.5 on a full image counts as no change.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == _fill) return;
    _fill = amount;
    MarkChanged();
}
void Image::SetFillOrigin(FillOrigin origin) {
    _origin = origin;
    MarkChanged();
}
void Image::SetGrey(bool grey) {
    if (grey == _grey) return;
    _grey = grey;
    MarkChanged();
}
void Image::SetTexture(std::shared_ptr<Texture> texture) {
    _texture = std::move(texture);
    MarkChanged();
}

// The sprite's region as fractions of its page: a region at x 256 and 128 wide on a page 1024 wide
// gives x 0.25 and w 0.125. Without a sprite or page it is the whole texture.
SDL_FRect Image::Uv() const {
    if (!_sprite || !_sprite->Page) return {0, 0, 1, 1};
    const float tw = static_cast<float>(_sprite->Page->Width()),
                th = static_cast<float>(_sprite->Page->Height());
    return {static_cast<float>(_sprite->Region.x) / tw, static_cast<float>(_sprite->Region.y) / th,
            static_cast<float>(_sprite->Region.w) / tw, static_cast<float>(_sprite->Region.h) / th};
}

void Image::EmitUi(UiDrawContext& context) {
    const Color color = _color;
    if (color.A <= 0) return;
    Box box = Rect().LocalBox();
    SDL_Texture* texture = nullptr;
    // A texture set directly wins over the sprite, and grey has no effect on it.
    if (_texture) {
        texture = _texture->Native();
    } else if (_sprite && _sprite->Page) {
        texture = _grey ? _sprite->Page->Grey() : _sprite->Page->Native();
    } else {
        return; // no sprite: an invisible raycast target (a touch blocker)
    }
    SDL_FRect uv = _texture ? SDL_FRect{0, 0, 1, 1} : Uv();
    if (PreserveAspect && _sprite) {
        const glm::vec2 size = _sprite->Size(), room = box.Size();
        // The smaller ratio fits the whole sprite in: 100x50 in a 200x200 box has ratios 2 and 4,
        // so it is shown at 200x100, centred. The lower bound on the size avoids dividing by zero.
        const float scale = std::min(room.x / std::max(size.x, 1e-3f), room.y / std::max(size.y, 1e-3f));
        const glm::vec2 shown = size * scale, center = box.Center();
        box = {center - shown * 0.5f, center + shown * 0.5f};
    }
    switch (_type) {
    case ImageType::Sliced:
        if (_sprite && _sprite->HasBorder()) return EmitSliced(context, texture, box, color);
        break;
    case ImageType::Tiled:
        if (_sprite) return EmitTiled(context, texture, box, color);
        break;
    case ImageType::Filled: {
        if (_fill <= 0) return;
        if (_origin == FillOrigin::Radial) return EmitRadial(context, texture, box, color);
        const glm::vec2 size = box.Size();
        // Box and texture coordinates are cut by the same share, so the picture is uncovered
        // rather than squeezed. With width 200 and fill 0.25, Left keeps the first 50 units and
        // the first quarter of the region.
        switch (_origin) {
        case FillOrigin::Left:
            box.Max.x = box.Min.x + size.x * _fill;
            uv.w *= _fill;
            break;
        case FillOrigin::Right:
            box.Min.x = box.Max.x - size.x * _fill;
            // The start moves by the full width's hidden share, so this must run before uv.w is
            // reduced.
            uv.x += uv.w * (1 - _fill);
            uv.w *= _fill;
            break;
        case FillOrigin::Bottom:
            box.Max.y = box.Min.y + size.y * _fill;
            // The bottom of the picture has the larger v, so filling from the bottom skips the
            // hidden upper part; filling from the top leaves uv.y alone.
            uv.y += uv.h * (1 - _fill);
            uv.h *= _fill;
            break;
        case FillOrigin::Top:
            box.Min.y = box.Max.y - size.y * _fill;
            uv.h *= _fill;
            break;
        case FillOrigin::Radial:
            break;
        }
        break;
    }
    case ImageType::Simple:
        break;
    }
    EmitLocalRect(context, texture, box, uv, color);
}

void Image::EmitSliced(UiDrawContext& context, SDL_Texture* texture, Box box, Color color) {
    const Sprite& sprite = *_sprite;
    const glm::vec2 size = box.Size(), spriteSize = sprite.Size();
    // Borders in rectangle units; shrunk together when the rectangle is smaller than the corners.
    float left = sprite.Border.x / PixelsPerUnitMultiplier, right = sprite.Border.z / PixelsPerUnitMultiplier;
    float bottom = sprite.Border.y / PixelsPerUnitMultiplier, top = sprite.Border.w / PixelsPerUnitMultiplier;
    if (left + right > size.x && left + right > 0) {
        // Both sides shrink by one factor and keep their proportion: 30 and 10 in a width of 20
        // become 15 and 5, which leaves no middle column.
        const float k = size.x / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > size.y && bottom + top > 0) {
        const float k = size.y / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const SDL_FRect uv = Uv();
    const float xs[4] = {box.Min.x, box.Min.x + left, box.Max.x - right, box.Max.x};
    const float ys[4] = {box.Max.y, box.Max.y - top, box.Min.y + bottom, box.Min.y}; // top to bottom
    // Texture cuts use the sprite's own borders, not the shrunk ones: a smaller corner still shows
    // the whole corner picture.
    const float us[4] = {uv.x, uv.x + uv.w * sprite.Border.x / spriteSize.x,
                         uv.x + uv.w * (1 - sprite.Border.z / spriteSize.x), uv.x + uv.w};
    const float vs[4] = {uv.y, uv.y + uv.h * sprite.Border.w / spriteSize.y,
                         uv.y + uv.h * (1 - sprite.Border.y / spriteSize.y), uv.y + uv.h};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Skips strips without area, such as the side of a zero border or a middle that the
            // corners have used up.
            if (xs[col + 1] <= xs[col] || ys[row] <= ys[row + 1]) continue;
            EmitLocalRect(context, texture, Box{{xs[col], ys[row + 1]}, {xs[col + 1], ys[row]}},
                          SDL_FRect{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}, color);
        }
}

void Image::EmitTiled(UiDrawContext& context, SDL_Texture* texture, Box box, Color color) {
    const glm::vec2 tile = _sprite->Size() / PixelsPerUnitMultiplier;
    // The loops advance by the tile size, so a zero or tiny tile would never get across the box or
    // would flood the list; the 4096 cap bounds the rest.
    if (tile.x <= 0.5f || tile.y <= 0.5f) return;
    const SDL_FRect uv = Uv();
    int emitted = 0;
    for (float y = box.Max.y; y > box.Min.y && emitted < 4096; y -= tile.y)
        for (float x = box.Min.x; x < box.Max.x && emitted < 4096; x += tile.x, ++emitted) {
            // Tiles start at the top left, and those at the right and bottom are cut along with
            // their texture share: 100-unit tiles in a width of 250 end with one 50 wide that
            // shows half the region.
            const float w = std::min(tile.x, box.Max.x - x), h = std::min(tile.y, y - box.Min.y);
            EmitLocalRect(context, texture, Box{{x, y - h}, {x + w, y}},
                          SDL_FRect{uv.x, uv.y, uv.w * w / tile.x, uv.h * h / tile.y}, color);
        }
}

void Image::EmitRadial(UiDrawContext& context, SDL_Texture* texture, Box box, Color color) {
    // Clockwise from twelve o'clock, as a cooldown sweeps: eight triangles, each a quad with two
    // equal corners, cut at the fill angle.
    const SDL_FRect uv = Uv();
    const glm::vec2 center = box.Center(), half = box.Size() * 0.5f;
    const glm::mat3& m = Owner().WorldMatrix();
    auto at = [&](glm::vec2 local) {
        const glm::vec3 p = m * glm::vec3(local, 1);
        return context.ToPixels({p.x, p.y});
    };
    auto uvAt = [&](glm::vec2 local) {
        const glm::vec2 t = (local - box.Min) / glm::max(box.Size(), glm::vec2(1e-3f));
        return SDL_FPoint{uv.x + uv.w * t.x, uv.y + uv.h * (1 - t.y)};
    };
    auto edge = [&](float turn) { // the point on the box's edge at a fraction of a turn
        const float angle = turn * 6.2831853f;
        const glm::vec2 dir{std::sin(angle), std::cos(angle)};
        // Stretches the direction until its larger component is 1, which puts it on the unit
        // square before scaling to the box. At turn 0.125 both components are about 0.707, so k is
        // about 1.414 and the point is the top right corner.
        const float k = 1 / std::max(std::abs(dir.x), std::abs(dir.y));
        return center + dir * k * half;
    };
    const SDL_Color tint = color.ToSdl();
    for (int i = 0; i < 8; ++i) {
        // Slices of an eighth begin and end at corners and side middles, so the outer edge of a
        // triangle never cuts across a corner. Fill 0.3 gives two whole slices, one from 0.25 to
        // 0.3, then stops.
        const float from = static_cast<float>(i) / 8, to = std::min(static_cast<float>(i + 1) / 8, _fill);
        if (to <= from) break;
        const glm::vec2 a = edge(from), b = edge(to);
        const SDL_FPoint corners[4] = {at(center), at(a), at(b), at(b)};
        const SDL_FPoint uvs[4] = {uvAt(center), uvAt(a), uvAt(b), uvAt(b)};
        context.List.AddQuad(texture, corners, uvs, tint);
    }
}

} // namespace Engine

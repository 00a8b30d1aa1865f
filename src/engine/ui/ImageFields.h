#pragma once
/// The scene fields of a canvas image, shared by the engine's Image and by the game's images that
/// add to it (an image that finds its own sprite registers these and its own).
#include <array>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"

namespace mox::core {
template <>
inline constexpr auto EnumMembers<Engine::ImageType> =
    std::array{EnumMember{Engine::ImageType::Simple, "Simple"},
               EnumMember{Engine::ImageType::Sliced, "Sliced"}, EnumMember{Engine::ImageType::Tiled, "Tiled"},
               EnumMember{Engine::ImageType::Filled, "Filled"}};
template <>
inline constexpr auto EnumMembers<Engine::FillOrigin> =
    std::array{EnumMember{Engine::FillOrigin::Left, "Left"}, EnumMember{Engine::FillOrigin::Right, "Right"},
               EnumMember{Engine::FillOrigin::Bottom, "Bottom"}, EnumMember{Engine::FillOrigin::Top, "Top"},
               EnumMember{Engine::FillOrigin::Radial, "Radial"}};
} // namespace mox::core

namespace Engine {

/// sprite, color, type, fill, fillOrigin, grey, preserveAspect, raycastTarget, pixelsPerUnit.
template <class T>
    requires std::derived_from<T, Image>
void DescribeImage(FieldList<T>& f) {
    f.Add("sprite", &Image::SetSprite);
    f.Add("color", &Image::SetColor);
    f.Add("type", &Image::SetType);
    f.Add("fill", &Image::SetFillAmount);
    f.Add("fillOrigin", &Image::SetFillOrigin);
    f.Add("grey", &Image::SetGrey);
    f.Add("preserveAspect", &Image::PreserveAspect);
    f.Add("raycastTarget", &Image::RaycastTarget);
    f.Add("pixelsPerUnit", &Image::PixelsPerUnitMultiplier);
}

} // namespace Engine

#pragma once
/// A sprite chosen in a scene file: its atlas by the atlas's key in the content catalogue, and the
/// sprite's name in it. The registry turns the key into the atlas's primary key once the catalogue
/// has been read (SpriteAtlasRegistry::PreloadNaming).
#include <string>

namespace Game::UI::Atlas {

struct ReferenceAtlasedSprite {
    std::string AssetId;
    std::string SubObjectName;
};

} // namespace Game::UI::Atlas

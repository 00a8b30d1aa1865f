#pragma once
// What the parallax tests ask of a strip: whether its copies, side by side, leave no gap.
#include <algorithm>
#include <utility>
#include <vector>

#include "battle/presentation/WarfrayParallaxHolder.h"
#include "engine/scene/SceneObject.h"

namespace Game::Battle::Testing {

/// True when the group's copies, side by side, cover [from, to] along the lane.
inline bool StripCovers(const WarfrayParallaxGroup& group, float from, float to) {
    std::vector<std::pair<float, float>> spans;
    for (const auto& layer : group.Layers()) {
        const float x = layer.Parallax->WorldPosition().x;
        spans.emplace_back(x - layer.SpaceInWorld / 2, x + layer.SpaceInWorld / 2);
    }
    std::sort(spans.begin(), spans.end());
    float reach = from;
    for (const auto& [left, right] : spans) {
        if (left > reach + 1e-3f) break;
        reach = std::max(reach, right);
    }
    return reach >= to - 1e-3f;
}

} // namespace Game::Battle::Testing

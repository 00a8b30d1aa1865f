#pragma once
/// The ad network's settings. The application fills them from its build settings (placeholders in
/// the shapes the network expects: no ad network knows them, and the desktop SDK sends them
/// nowhere).
#include <string>

namespace Game::Outside::Ads {

struct AdSettings {
    std::string SdkKey;
    std::string RewardedAdUnitId;
};

} // namespace Game::Outside::Ads

#pragma once
/// The ad network's settings for this build. These are placeholders in the shapes the network
/// expects (an 86-character key, a 16-digit hexadecimal ad unit): no ad network knows them, and
/// the desktop SDK sends them nowhere.
#include <string>

namespace Game::Outside::Ads {

struct AdSettings {
    std::string SdkKey =
        "CTx8ypd-wgjV7xW2KljS5Y4i5jzJoWS_MsWZBHmGrBpav6rRSqhMqG-2SXlzgwoqc8ACMzeln6GpwoZ2rO0zER";
    std::string RewardedAdUnitId = "eee77bc1153a14ea";
};

} // namespace Game::Outside::Ads

#include "platform/ads/AdSdk.h"
#include "runtime/Log.h"

namespace mox::platform::ads {

void DesktopAdSdk::SetSdkKey(const std::string& key) { _hasKey = !key.empty(); }

void DesktopAdSdk::SetUserId(const std::string& /*userId*/) {
    Runtime::Log::Message("Ads: the player's id is kept on this machine (there is no ad network)");
}

void DesktopAdSdk::Initialize() {
    _initialized = true;
    Runtime::Log::Message(_hasKey ? "Ads: started with no ad network; no ad will be shown"
                                  : "Ads: started without a key; no ad will be shown");
    if (_listener) _listener->OnSdkInitialized();
}

void DesktopAdSdk::ShowRewardedAd(const std::string& adUnitId) {
    // Nothing was ever loaded, so there is nothing to show: the SDK would report a display failure.
    Runtime::Log::Message("Ads: no rewarded ad to show for " + adUnitId);
    if (_rewarded) _rewarded->OnAdDisplayFailed(adUnitId, {.Code = -1, .Name = "NoAdLoaded"});
}

} // namespace mox::platform::ads

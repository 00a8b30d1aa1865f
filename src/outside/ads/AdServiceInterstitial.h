#pragma once
/// The place of interstitial ads, which this game does not show.
#include "runtime/Container.h"

namespace Game::Outside::Ads {

class AdServiceInterstitial final : public Runtime::IInitializable, public Runtime::IDisposable {
public:
    void Initialize() override {}
    void Dispose() override {}
};

} // namespace Game::Outside::Ads

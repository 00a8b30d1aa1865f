#pragma once
/// What the ad services tell the main scene.
namespace Game::Outside::Ads {

/// The ad SDK has finished its start.
struct MaxInitDone {};

/// The player's choice on ad tracking; nothing publishes it on this platform.
struct SetATE {
    bool Enabled = false;
};

} // namespace Game::Outside::Ads

#pragma once
/// The ad-mediation SDK as the game sees it: started once with the game's key, it reports the end
/// of its start and the player's consent situation, and shows rewarded videos of an ad unit. Its
/// callbacks may arrive on any thread.
///
/// On the desktop there is no ad network: DesktopAdSdk starts at once, never has an ad to show
/// and sends nothing anywhere.
#include <cstdint>
#include <string>

namespace mox::platform::ads {

/// Whether the SDK's consent dialog applies to this player (it depends on where they are).
enum class ConsentDialogState : std::uint8_t {
    Unknown,
    Applies,
    DoesNotApply
};

/// Why an ad could not be loaded; 204 is the network's "no fill".
struct AdError {
    static constexpr std::int32_t NoFill = 204;
    std::int32_t Code = 0;
    std::string Name;
};

/// The SDK's own life: its start and its consent dialog.
class IAdSdkListener {
public:
    virtual ~IAdSdkListener() = default;
    virtual void OnSdkInitialized() = 0;
    virtual void OnConsentDialogDismissed() = 0;
};

/// A rewarded video's life, from its load to its reward.
class IRewardedAdListener {
public:
    virtual ~IRewardedAdListener() = default;
    virtual void OnAdLoaded(const std::string& adUnitId) = 0;
    virtual void OnAdLoadFailed(const std::string& adUnitId, const AdError& error) = 0;
    virtual void OnAdDisplayFailed(const std::string& adUnitId, const AdError& error) = 0;
    virtual void OnAdDisplayed(const std::string& adUnitId) = 0;
    virtual void OnAdClicked(const std::string& adUnitId) = 0;
    virtual void OnAdHidden(const std::string& adUnitId) = 0;
    virtual void OnAdReceivedReward(const std::string& adUnitId, const std::string& label,
                                    std::int32_t amount) = 0;
};

class IAdSdk {
public:
    virtual ~IAdSdk() = default;

    /// Null stops the calls. The listener must outlive its registration.
    virtual void SetListener(IAdSdkListener* listener) = 0;
    virtual void SetRewardedListener(IRewardedAdListener* listener) = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    /// Starts the SDK with no ad units listed; OnSdkInitialized follows.
    virtual void Initialize() = 0;
    [[nodiscard]] virtual bool IsInitialized() const = 0;
    [[nodiscard]] virtual bool HasUserConsent() const = 0;
    [[nodiscard]] virtual ConsentDialogState GetConsentDialogState() const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;
};

/// No ad network: the start completes at once, no consent is known, the consent dialog never
/// applies and no ad is ever loaded or shown. Nothing leaves the machine; it only logs.
class DesktopAdSdk final : public IAdSdk {
public:
    void SetListener(IAdSdkListener* listener) override { _listener = listener; }
    void SetRewardedListener(IRewardedAdListener* listener) override { _rewarded = listener; }
    void SetSdkKey(const std::string& key) override;
    void SetUserId(const std::string& userId) override;
    void Initialize() override;
    [[nodiscard]] bool IsInitialized() const override { return _initialized; }
    [[nodiscard]] bool HasUserConsent() const override { return false; }
    [[nodiscard]] ConsentDialogState GetConsentDialogState() const override {
        return ConsentDialogState::DoesNotApply;
    }
    void ShowRewardedAd(const std::string& adUnitId) override;

private:
    IAdSdkListener* _listener = nullptr;
    IRewardedAdListener* _rewarded = nullptr;
    bool _initialized = false;
    bool _hasKey = false;
};

} // namespace mox::platform::ads

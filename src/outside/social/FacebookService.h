#pragma once
/// Links the player's record to a social-network account and owns the player's display name. A
/// player who once connected (Identity::FbId set) is reconnected without asking at every start and
/// on every return to the game while the SDK has not started; the name-entry popup asks for the
/// first login. The shown name prefers the account's first name over the typed one.
///
/// It also opens the avatar popup when F9 is released, also during a battle.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "online/shared/ApplicationFlow.h"
#include "platform/social/SocialSdk.h"
#include "playerdata/PlayerDataStore.h"
#include "runtime/Container.h"
#include "runtime/FrameLoop.h"
#include "runtime/MessageBroker.h"
#include "runtime/Task.h"

namespace Game::Outside::Social {

/// The avatar popup, as the service opens it; the interface layer provides it.
class IAvatarChangeOpener {
public:
    virtual ~IAvatarChangeOpener() = default;
    /// Loads the popup on first use, sets it up and opens it through the popup presenter.
    virtual Runtime::Task<> OpenAvatarChange() = 0;
};

/// The keyboard, as far as shortcuts go; the interface layer provides it.
class IKeyboardShortcuts {
public:
    virtual ~IKeyboardShortcuts() = default;
    /// Whether the key of this name ("F9") was released in the current frame.
    [[nodiscard]] virtual bool WasReleased(std::string_view keyName) const = 0;
};

/// Development builds write diagnostic lines of the login.
struct SocialSettings {
    bool DevelopmentBuild = false;
};

class FacebookService final : public Runtime::IInitializable, public Runtime::ITickable {
public:
    struct NameChange {
        std::string Name;
    };
    struct FacebookLoginSuccess {};
    struct FacebookLoginFailed {};
    struct FacebookUserDataUpdated {};

    struct FbAsyncResult {
        bool Success = false;
        mox::platform::social::QueryResult Result;
    };

    static constexpr std::string_view AvatarShortcut = "F9";
    static constexpr std::string_view ProfileQuery = "/me?fields=first_name,last_name,email";

    FacebookService(Game::Services::PlayerData::PlayerDataStore& playerDataStore,
                    Runtime::IPublisher<NameChange>& nameChangedPublisher,
                    Runtime::IPublisher<FacebookLoginSuccess>& fbLoginSuccess,
                    Runtime::IPublisher<FacebookLoginFailed>& fbLoginFailed,
                    Runtime::IPublisher<FacebookUserDataUpdated>& fbDataUpdated,
                    Runtime::ISubscriber<Game::Services::Utility::ApplicationFlow::Pause>& pauseSubscriber,
                    IAvatarChangeOpener& avatarChange, IKeyboardShortcuts& keyboard,
                    mox::platform::social::ISocialSdk& sdk, Runtime::FrameLoop& loop,
                    const SocialSettings& settings);
    ~FacebookService() override;
    FacebookService(const FacebookService&) = delete;
    FacebookService& operator=(const FacebookService&) = delete;

    void Initialize() override;
    void Tick() override;

    /// Reconnects a player who once connected.
    void TryFbConnection();
    /// Starts the SDK when it has not started, then logs in (or takes the logged-in account).
    void FbConnect();
    [[nodiscard]] bool IsFbInitialized() const { return _sdk.IsInitialized(); }
    [[nodiscard]] bool IsFbLogged() const { return _sdk.IsLoggedIn(); }

    /// Stores the typed name and announces the name to show.
    void ChangeName(std::string playerName);
    /// The account's first name when there is one, else the typed name.
    [[nodiscard]] std::string GetPlayerName() const;
    Runtime::Task<> OpenAvatarChange() { return _avatarChange.OpenAvatarChange(); }
    /// A GET query on the logged-in account; {false} when the SDK has not started.
    Runtime::Task<FbAsyncResult> FBApiGetTask(std::string url);

    [[nodiscard]] const std::vector<std::string>& Permissions() const noexcept { return _permissions; }

private:
    void OnPause(bool paused);
    void Initialized();
    void OnLogin(const mox::platform::social::LoginResult& result);
    void UpdateAccountData();
    void OnProfile(const mox::platform::social::QueryResult& reply);
    void Diagnostic(std::string_view line) const;
    Shared::Entities::PlayerData::Identity* LiveIdentity() const;

    Game::Services::PlayerData::PlayerDataStore& _playerDataStore;
    Runtime::IPublisher<NameChange>& _nameChangedPublisher;
    Runtime::IPublisher<FacebookLoginSuccess>& _fbLoginSuccess;
    Runtime::IPublisher<FacebookLoginFailed>& _fbLoginFailed;
    Runtime::IPublisher<FacebookUserDataUpdated>& _fbDataUpdated;
    Runtime::ISubscriber<Game::Services::Utility::ApplicationFlow::Pause>& _pauseSubscriber;
    IAvatarChangeOpener& _avatarChange;
    IKeyboardShortcuts& _keyboard;
    mox::platform::social::ISocialSdk& _sdk;
    Runtime::FrameLoop& _loop;
    bool _development;
    std::vector<std::string> _permissions{"email", "gaming_user_picture", "gaming_profile"};
    Runtime::Subscription _pause;
    /// The SDK's callbacks may come after the service has gone; they then do nothing.
    std::shared_ptr<FacebookService*> _alive;
};

} // namespace Game::Outside::Social

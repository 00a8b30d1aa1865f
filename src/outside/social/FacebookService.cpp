/*
 * Keeps the player's identity record in step with a Facebook login and reports the outcome through
 * publishers. A connection runs as a chain of SDK callbacks: FbConnect starts the SDK, Initialized
 * takes the existing session or asks for a login, OnLogin checks the answer, UpdateAccountData
 * stores the account id and OnProfile fills in names and e-mail. The callbacks of this chain hold
 * a weak pointer to _alive, and the steps that write the identity fetch it afresh from the player
 * data store.
 */
#include "outside/social/FacebookService.h"

#include "platform/net/ForeignCompletion.h"
#include "runtime/Log.h"

namespace Game::Outside::Social {

namespace pd = Shared::Entities::PlayerData;
using mox::platform::social::LoginResult;
using mox::platform::social::QueryResult;

FacebookService::FacebookService(
    Game::Services::PlayerData::PlayerDataStore& playerDataStore,
    Runtime::IPublisher<NameChange>& nameChangedPublisher,
    Runtime::IPublisher<FacebookLoginSuccess>& fbLoginSuccess,
    Runtime::IPublisher<FacebookLoginFailed>& fbLoginFailed,
    Runtime::IPublisher<FacebookUserDataUpdated>& fbDataUpdated,
    Runtime::ISubscriber<Game::Services::Utility::ApplicationFlow::Pause>& pauseSubscriber,
    IAvatarChangeOpener& avatarChange, IKeyboardShortcuts& keyboard, mox::platform::social::ISocialSdk& sdk,
    Runtime::FrameLoop& loop, const SocialSettings& settings)
    : _playerDataStore(playerDataStore),
      _nameChangedPublisher(nameChangedPublisher),
      _fbLoginSuccess(fbLoginSuccess),
      _fbLoginFailed(fbLoginFailed),
      _fbDataUpdated(fbDataUpdated),
      _pauseSubscriber(pauseSubscriber),
      _avatarChange(avatarChange),
      _keyboard(keyboard),
      _sdk(sdk),
      _loop(loop),
      _development(settings.DevelopmentBuild),
      _alive(std::make_shared<FacebookService*>(this)) {}

FacebookService::~FacebookService() = default;

void FacebookService::Initialize() {
    _pause = _pauseSubscriber.Subscribe(
        [this](const Game::Services::Utility::ApplicationFlow::Pause& pause) { OnPause(pause.State); });
    TryFbConnection();
}

void FacebookService::Tick() {
    // Forget lets the popup task run on by itself, as Tick cannot wait for it.
    if (_keyboard.WasReleased(AvatarShortcut)) Runtime::Forget(OpenAvatarChange());
}

// Returns null while no player record is loaded, and otherwise creates a missing Identity, so even
// a const reader such as GetPlayerName can change the record. The pointer leads into that record:
// fetch it again in each callback instead of keeping it.
pd::Identity* FacebookService::LiveIdentity() const {
    auto* record = _playerDataStore.PlayerData().get();
    if (!record) return nullptr;
    if (!record->Identity) record->Identity.emplace();
    return &*record->Identity;
}

void FacebookService::TryFbConnection() {
    const pd::Identity* identity = LiveIdentity();
    if (identity && identity->FbId && !identity->FbId->empty()) FbConnect();
}

void FacebookService::FbConnect() {
    if (_sdk.IsInitialized()) {
        Initialized();
        return;
    }
    std::weak_ptr<FacebookService*> alive = _alive;
    _sdk.Initialize([alive] {
        if (auto self = alive.lock()) (*self)->Initialized();
    });
}

void FacebookService::Initialized() {
    // The SDK's callback carries no result, so this check is what stops the chain when the start
    // failed.
    if (!_sdk.IsInitialized()) return;
    _sdk.ActivateApp();
    if (_sdk.IsLoggedIn()) {
        Diagnostic("Social: the player is logged in already");
        UpdateAccountData();
        return;
    }
    std::weak_ptr<FacebookService*> alive = _alive;
    _sdk.LogInWithReadPermissions(_permissions, [alive](const LoginResult& result) {
        if (auto self = alive.lock()) (*self)->OnLogin(result);
    });
}

void FacebookService::OnLogin(const LoginResult& result) {
    if (!result.Error.empty()) {
        Diagnostic("Social: login failed: " + result.Error);
        _fbLoginFailed.Publish({});
        return;
    }
    // No error text does not yet mean a login, so the SDK's own state has to agree before the
    // account is used.
    if (result.Cancelled || !_sdk.IsLoggedIn()) {
        Diagnostic("Social: login cancelled");
        _fbLoginFailed.Publish({});
        return;
    }
    Diagnostic("Social: logged in");
    UpdateAccountData();
}

void FacebookService::UpdateAccountData() {
    // The stored id is what TryFbConnection looks for at the next start.
    if (pd::Identity* identity = LiveIdentity()) identity->FbId = _sdk.CurrentUserId();
    std::weak_ptr<FacebookService*> alive = _alive;
    _sdk.Get(std::string(ProfileQuery), [alive](const QueryResult& reply) {
        if (auto self = alive.lock()) (*self)->OnProfile(reply);
    });
    // Announced without waiting for the profile; listeners that need the names wait for
    // FacebookUserDataUpdated.
    _fbLoginSuccess.Publish({});
}

void FacebookService::OnProfile(const QueryResult& reply) {
    if (!reply.Error.empty() || !reply.Result) return;
    pd::Identity* identity = LiveIdentity();
    if (!identity) return;
    auto field = [&](const char* key) {
        const auto found = reply.Result->find(key);
        return found == reply.Result->end() ? std::string() : found->second;
    };
    // A key missing from the reply stores an empty string over the old value; GetPlayerName treats
    // an empty first name as none and shows the typed one.
    identity->FbFirstName = field("first_name");
    identity->FbLastName = field("last_name");
    identity->Email = field("email");
    _fbDataUpdated.Publish({});
}

void FacebookService::OnPause(bool paused) {
    if (paused) return;
    if (_sdk.IsInitialized())
        _sdk.ActivateApp();
    else
        TryFbConnection();
}

void FacebookService::ChangeName(std::string playerName) {
    if (pd::Identity* identity = LiveIdentity()) identity->Name = std::move(playerName);
    // Publishes the name to show, not the one just typed: with the account name "Ann" and "Rex"
    // typed, "Ann" goes out and "Rex" is merely stored.
    _nameChangedPublisher.Publish({GetPlayerName()});
}

std::string FacebookService::GetPlayerName() const {
    const pd::Identity* identity = LiveIdentity();
    if (!identity) return {};
    if (identity->FbFirstName && !identity->FbFirstName->empty()) return *identity->FbFirstName;
    return identity->Name.value_or("");
}

Runtime::Task<FacebookService::FbAsyncResult> FacebookService::FBApiGetTask(std::string url) {
    if (!_sdk.IsInitialized()) co_return FbAsyncResult{};
    auto reply = std::make_shared<mox::platform::net::ForeignCompletion<QueryResult>>();
    // The completion is shared between the callback and the wait, so it outlives whichever ends
    // first.
    _sdk.Get(url, [reply](const QueryResult& result) { reply->Complete(result); });
    co_await _loop.WaitUntil([reply] { return reply->IsDone(); });
    QueryResult result = reply->Take();
    const bool success = result.Error.empty() && result.Result.has_value();
    co_return FbAsyncResult{.Success = success, .Result = std::move(result)};
}

void FacebookService::Diagnostic(std::string_view line) const {
    if (_development) Runtime::Log::Error(line);
}

} // namespace Game::Outside::Social

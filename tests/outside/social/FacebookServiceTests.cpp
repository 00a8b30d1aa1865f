// The social login over a fake SDK that answers at once, late or never, and over the desktop's
// stand-in, which has no social network at all.
#include "outside/social/FacebookService.h"
#include "platform/social/SocialSdk.h"
#include "services/ServicesTesting.h"

#include <set>

namespace Game::Outside::Social {
namespace {

using Game::Services::Testing::Recorded;
namespace social = mox::platform::social;

// Each callback runs inside the call that receives it, so a test can check the outcome on the next
// line. Only the start can be delayed, through AnswerLate. A default Login has no error and is not
// cancelled, which makes it a success.
class FakeSocialSdk final : public social::ISocialSdk {
public:
    [[nodiscard]] bool IsInitialized() const override { return Initialized; }
    [[nodiscard]] bool IsLoggedIn() const override { return LoggedIn; }
    void Initialize(std::function<void()> done) override {
        ++Starts;
        // A second start before the first has answered replaces its callback, so FinishStart then
        // answers only the latest request.
        PendingStart = std::move(done);
        if (!AnswerLate) FinishStart();
    }
    void FinishStart() {
        // The flag is set before the callback, which may already depend on a started SDK. The
        // exchange empties the slot first, so a repeated FinishStart calls nothing.
        Initialized = true;
        if (auto done = std::exchange(PendingStart, {})) done();
    }
    void ActivateApp() override { ++Activations; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const social::LoginResult&)> done) override {
        Asked = permissions;
        // Set before the callback runs, so that CurrentUserId already returns "fb-42" when the
        // service asks for it from there.
        LoggedIn = Login.Error.empty() && !Login.Cancelled;
        done(Login);
    }
    [[nodiscard]] std::string CurrentUserId() const override { return LoggedIn ? "fb-42" : ""; }
    void Get(const std::string& query, std::function<void(const social::QueryResult&)> done) override {
        Queries.push_back(query);
        // The same Profile answers whatever query is sent; the query text is only recorded.
        done(Profile);
    }

    bool Initialized = false;
    bool LoggedIn = false;
    bool AnswerLate = false;
    int Starts = 0;
    int Activations = 0;
    std::function<void()> PendingStart;
    social::LoginResult Login;
    social::QueryResult Profile;
    std::vector<std::string> Asked;
    std::vector<std::string> Queries;
};

class FakeAvatarChange final : public IAvatarChangeOpener {
public:
    Runtime::Task<> OpenAvatarChange() override {
        ++Opened;
        co_return;
    }
    int Opened = 0;
};

class FakeKeyboard final : public IKeyboardShortcuts {
public:
    // Reading does not clear the key, so a key stays released for each further Tick until the test
    // replaces the set.
    [[nodiscard]] bool WasReleased(std::string_view keyName) const override {
        return Released.contains(std::string(keyName));
    }
    std::set<std::string> Released;
};

class FacebookServiceTest : public Game::Services::Testing::ServiceTest {
protected:
    Shared::Entities::PlayerData::Identity& Identity() {
        // Creates the identity on first use, so tests can fill in or check its fields without any
        // setup.
        if (!Player().Identity) Player().Identity.emplace();
        return *Player().Identity;
    }

    std::unique_ptr<FacebookService> Make(social::ISocialSdk& with) {
        return std::make_unique<FacebookService>(store, names.Broker, successes.Broker, failures.Broker,
                                                 updates.Broker, pauses, avatar, keyboard, with, loop,
                                                 SocialSettings{});
    }

    FakeSocialSdk sdk;
    FakeAvatarChange avatar;
    FakeKeyboard keyboard;
    Recorded<FacebookService::NameChange> names;
    Recorded<FacebookService::FacebookLoginSuccess> successes;
    Recorded<FacebookService::FacebookLoginFailed> failures;
    Recorded<FacebookService::FacebookUserDataUpdated> updates;
};

TEST_F(FacebookServiceTest, ANewPlayerStartsNoSdkUntilAsked) {
    auto service = Make(sdk);
    service->Initialize();
    // A pause state of false means the player is coming back. Without a stored account id, neither
    // the start nor the return may wake the SDK.
    pauses.Publish({.State = false});
    EXPECT_EQ(sdk.Starts, 0);
}

TEST_F(FacebookServiceTest, AStoredAccountReconnectsAndTakesTheProfile) {
    Identity().FbId = "fb-42";
    Identity().Email = "old@example.com";
    sdk.Profile = {.Result =
                       std::map<std::string, std::string>{{"first_name", "Ada"}, {"last_name", "Byron"}}};
    auto service = Make(sdk);
    // The fake answers at once, so this single call runs the whole chain: start, activation,
    // login, profile query and the update of the identity.
    service->Initialize();
    EXPECT_EQ(sdk.Starts, 1);
    EXPECT_EQ(sdk.Activations, 1);
    EXPECT_EQ(sdk.Asked, (std::vector<std::string>{"email", "gaming_user_picture", "gaming_profile"}));
    EXPECT_EQ(sdk.Queries, std::vector<std::string>{"/me?fields=first_name,last_name,email"});
    EXPECT_EQ(successes.Messages.size(), 1U);
    EXPECT_EQ(updates.Messages.size(), 1U);
    EXPECT_EQ(Identity().FbFirstName, "Ada");
    EXPECT_EQ(Identity().FbLastName, "Byron");
    EXPECT_EQ(Identity().Email, "") << "a profile without an e-mail clears it";
}

TEST_F(FacebookServiceTest, AFailedOrCancelledLoginChangesNothing) {
    // The two cases cover both ways a login can miss: an error text, or a cancellation with no
    // error.
    const social::LoginResult cases[] = {{.Error = "network down"}, {.Cancelled = true}};
    for (const social::LoginResult& login : cases) {
        failures.Messages.clear();
        Identity().FbId = std::nullopt;
        sdk.Login = login;
        auto service = Make(sdk);
        service->FbConnect();
        EXPECT_EQ(failures.Messages.size(), 1U) << login.Error;
        // Successes and queries are not cleared between the cases, so neither case may have added
        // one.
        EXPECT_TRUE(successes.Messages.empty());
        EXPECT_FALSE(Identity().FbId.has_value());
        EXPECT_TRUE(sdk.Queries.empty());
    }
}

TEST_F(FacebookServiceTest, AProfileQueryThatFailsLeavesTheProfileAsItWas) {
    Identity().FbFirstName = "Ada";
    sdk.Profile = {.Error = "timeout"};
    auto service = Make(sdk);
    service->FbConnect();
    EXPECT_EQ(successes.Messages.size(), 1U) << "the login itself went through";
    EXPECT_TRUE(updates.Messages.empty());
    EXPECT_EQ(Identity().FbFirstName, "Ada");
    // The id comes from the login and not from the profile, so it is stored even when the query
    // fails.
    EXPECT_EQ(Identity().FbId, "fb-42");
}

TEST_F(FacebookServiceTest, AStartThatAnswersAfterTheServiceHasGoneDoesNothing) {
    Identity().FbId = "fb-42";
    sdk.AnswerLate = true;
    auto service = Make(sdk);
    service->Initialize();
    service.reset();
    // The callback outlives the service that passed it. It has to notice this and stop, because
    // going on to the login would use a destroyed object.
    sdk.FinishStart();
    EXPECT_TRUE(sdk.Asked.empty());
    EXPECT_TRUE(successes.Messages.empty());
    EXPECT_TRUE(failures.Messages.empty());
}

TEST_F(FacebookServiceTest, TheShownNamePrefersTheAccountsFirstName) {
    auto service = Make(sdk);
    service->ChangeName("Tilly");
    EXPECT_EQ(names.Messages.back().Name, "Tilly");
    Identity().FbFirstName = "Ada";
    service->ChangeName("Bramble");
    // The chosen name is stored even when the account's first name is the one announced.
    EXPECT_EQ(Identity().Name, "Bramble");
    EXPECT_EQ(names.Messages.back().Name, "Ada");
}

TEST_F(FacebookServiceTest, ComingBackActivatesAStartedSdkAndReconnectsOtherwise) {
    Identity().FbId = "fb-42";
    sdk.AnswerLate = true;
    auto service = Make(sdk);
    service->Initialize();
    pauses.Publish({.State = true});
    EXPECT_EQ(sdk.Starts, 1) << "going away does nothing";
    pauses.Publish({.State = false});
    EXPECT_EQ(sdk.Starts, 2) << "not started yet: connect again";
    sdk.FinishStart();
    // Counted after the start has finished, because the start may activate the SDK itself; the
    // next return must then add exactly one.
    const int activations = sdk.Activations;
    pauses.Publish({.State = false});
    EXPECT_EQ(sdk.Activations, activations + 1);
    EXPECT_EQ(sdk.Starts, 2);
}

TEST_F(FacebookServiceTest, ReleasingF9OpensTheAvatarPopup) {
    auto service = Make(sdk);
    service->Tick();
    keyboard.Released = {"F8"};
    service->Tick();
    EXPECT_EQ(avatar.Opened, 0);
    keyboard.Released = {"F9"};
    service->Tick();
    // Pressing nothing and releasing F8 were both ignored before, so the count of one comes from
    // F9 alone.
    EXPECT_EQ(avatar.Opened, 1);
}

TEST_F(FacebookServiceTest, TheQueryTaskAnswersFalseBeforeTheStartAndTheReplyAfter) {
    auto service = Make(sdk);
    auto early = service->FBApiGetTask("/me");
    RunFrames(1);
    ASSERT_TRUE(early.IsDone());
    EXPECT_FALSE(early.Result().Success);
    // The early task completes with a failed result instead of waiting for a start, and its query
    // never reaches the SDK.
    EXPECT_TRUE(sdk.Queries.empty());

    // Setting the flag directly is enough: the query depends on a started SDK, and no login takes
    // place here.
    sdk.Initialized = true;
    sdk.Profile = {.Result = std::map<std::string, std::string>{{"first_name", "Ada"}}};
    auto late = service->FBApiGetTask("/me");
    RunFrames(2);
    ASSERT_TRUE(late.IsDone());
    const FacebookService::FbAsyncResult reply = late.Result();
    EXPECT_TRUE(reply.Success);
    ASSERT_TRUE(reply.Result.Result.has_value());
    EXPECT_EQ(reply.Result.Result->at("first_name"), "Ada");
}

TEST_F(FacebookServiceTest, TheDesktopHasNoSocialNetworkAndInventsNoAccount) {
    social::UnavailableSocialSdk desktop;
    auto service = Make(desktop);
    service->FbConnect();
    EXPECT_TRUE(desktop.IsInitialized());
    EXPECT_FALSE(service->IsFbLogged());
    EXPECT_EQ(failures.Messages.size(), 1U);
    EXPECT_FALSE(Identity().FbId.has_value());
}

} // namespace
} // namespace Game::Outside::Social

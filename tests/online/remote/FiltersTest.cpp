// The filters and the identity service against a scripted channel: every call is recorded with
// its headers, and each answer is given in advance.
#include "online/remote/Filters.h"
#include "online/identity/IdentityService.h"
#include "online/remote/Clients.h"
#include "online/remote/PlayerSaveClient.h"
#include "online/remote/RemoteCallError.h"
#include "platform/secrets/SecretStore.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

namespace {

using namespace Game::Services::Connection;
using Game::Services::Identity::IdentityService;
namespace Models = Shared::Communication::Identity::Models;

using Answer = std::variant<Reply, StatusCode>;

// Each path has its own first-in, first-out queue of answers, so a test scripts Authorize and
// CreateProfile separately and their relative order shows up only in Calls. UnaryCall has no point
// where it waits, which is why the tests can demand IsDone right after starting a call.
class ScriptedChannel final : public IRemoteChannel {
public:
    struct Sent {
        std::string Path;
        HeaderList Headers;
    };

    // The leading colons are needed: inside the class, Answer names this method and hides the
    // variant alias.
    void Answer(std::string path, ::Answer answer) { _answers[std::move(path)].push_back(std::move(answer)); }

    // The call is recorded before an answer is looked up, so refused calls count in Calls too. The
    // throws happen inside a coroutine body and therefore surface at Result(), not at the call.
    Runtime::Task<Reply> UnaryCall(std::shared_ptr<const CallContext> call) override {
        Calls.push_back({call->Path, call->Headers});
        auto& queue = _answers[call->Path];
        if (queue.empty())
            throw RemoteCallError(StatusCode::Unimplemented, "no answer scripted for " + call->Path);
        const ::Answer answer = queue.front();
        queue.pop_front();
        if (const auto* code = std::get_if<StatusCode>(&answer)) throw RemoteCallError(*code, "scripted");
        co_return std::get<Reply>(answer);
    }

    [[nodiscard]] std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& call : Calls)
            paths.push_back(call.Path);
        return paths;
    }

    std::vector<Sent> Calls;

private:
    std::map<std::string, std::deque<::Answer>> _answers;
};

class FixedDevice final : public mox::platform::device::IDeviceId {
public:
    std::string GetDeviceId() override { return "device-1"; }
};

Reply AuthorizeReply(std::string token, std::string player) {
    return EncodeMessage(std::optional(Models::AuthorizeResponse{.JwtToken = token, .PlayerId = player}));
}
Reply ProfileReply(std::string player) {
    return EncodeMessage(
        std::optional(Models::CreateProfileResponse{.PlayerId = player, .JwtToken = "unused"}));
}
Reply SaveReply() {
    return EncodeMessage(std::optional(Shared::Communication::DataStorage::Models::GetPlayerSaveResponse{
        .Contents = std::vector<std::uint8_t>{1, 2, 3}}));
}

// Keeps duplicates and their order, which lets a test tell one Authorization header from two.
std::vector<std::string> AuthorizationValues(const HeaderList& headers) {
    std::vector<std::string> values;
    for (const auto& header : headers)
        if (header.Name == "Authorization") values.push_back(header.Value);
    return values;
}

constexpr const char* AuthPath = "IAuthorizationService/Authorize";
constexpr const char* ProfilePath = "IProfileService/CreateProfile";
constexpr const char* GetSavePath = "IPlayerSaveService/GetPlayerSave";

class FiltersTest : public ::testing::Test {
protected:
    // Declaration order matters from here on: connection is built from both channels, tokens from
    // secrets, and identity from connection, tokens and device, so each must exist before its user
    // and be destroyed after it.
    std::shared_ptr<ScriptedChannel> main = std::make_shared<ScriptedChannel>();
    std::shared_ptr<ScriptedChannel> storage = std::make_shared<ScriptedChannel>();
    ConnectionService connection{main, storage};
    mox::platform::secrets::MemorySecretStore secrets;
    AuthTokenStorage tokens{secrets};
    FixedDevice device;
    IdentityService identity{connection, tokens, device};

    // Reads the store and not the token object, so it shows what was persisted. The fallback text
    // keeps a missing entry apart from an empty token.
    std::string StoredToken() { return secrets.Read(AuthTokenStorage::EntryName).value_or("<none>"); }
};

// The first attempt goes out with the old token and is rejected, the filter authorises over the
// main channel, and the second attempt carries the new token. Each scripted answer is used exactly
// once.
TEST_F(FiltersTest, ExpiredTokenIsRenewedOnceAndTheCallResentWithOneHeader) {
    tokens.Set("old");
    storage->Answer(GetSavePath, StatusCode::Unauthenticated);
    storage->Answer(GetSavePath, SaveReply());
    main->Answer(AuthPath, AuthorizeReply("new", "player-7"));

    // A header list that already holds two Authorization entries ends with exactly one.
    auto client = CreatePlayerSaveClient(connection, identity).WithHeaders({{"Authorization", "stale"}});
    auto task = client.GetPlayerSave();
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(*task.Result().Contents, (std::vector<std::uint8_t>{1, 2, 3}));

    ASSERT_EQ(storage->Calls.size(), 2u);
    // On the first attempt the filter adds its header behind the caller's and leaves the stale one
    // in place; only the resend clears both before adding the new one.
    EXPECT_EQ(AuthorizationValues(storage->Calls[0].Headers),
              (std::vector<std::string>{"stale", "Bearer old"}));
    EXPECT_EQ(AuthorizationValues(storage->Calls[1].Headers), (std::vector<std::string>{"Bearer new"}));
    EXPECT_EQ(storage->Calls[1].Headers.front(), (Header{"x-mox-server", "storage"}));
    EXPECT_EQ(main->Paths(), (std::vector<std::string>{AuthPath}));
    EXPECT_EQ(identity.PlayerId(), "player-7");
    EXPECT_EQ(StoredToken(), "new");
}

TEST_F(FiltersTest, SecondRejectionReachesTheCallerAfterOneReauthorisation) {
    // Two rejections are scripted and no third answer: another attempt would end in Unimplemented
    // and fail the check on the code below.
    storage->Answer(GetSavePath, StatusCode::Unauthenticated);
    storage->Answer(GetSavePath, StatusCode::Unauthenticated);
    main->Answer(AuthPath, AuthorizeReply("new", "p"));

    auto task = CreatePlayerSaveClient(connection, identity).GetPlayerSave();
    ASSERT_TRUE(task.IsDone());
    try {
        task.Result();
        FAIL() << "the second rejection must reach the caller";
    } catch (const RemoteCallError& error) {
        EXPECT_EQ(error.Code(), StatusCode::Unauthenticated);
    }
    EXPECT_EQ(storage->Calls.size(), 2u);
    EXPECT_EQ(main->Calls.size(), 1u);
    // Without a token the first attempt carries "Bearer " alone.
    EXPECT_EQ(AuthorizationValues(storage->Calls[0].Headers), (std::vector<std::string>{"Bearer "}));
}

TEST_F(FiltersTest, OtherStatusesFailAtOnceWithoutReauthorisation) {
    for (const auto code : {StatusCode::NotFound, StatusCode::Unavailable}) {
        // The fixture lives through both rounds, so the record is emptied to let the count below
        // speak for one status.
        storage->Calls.clear();
        storage->Answer(GetSavePath, code);
        auto task = CreatePlayerSaveClient(connection, identity).GetPlayerSave();
        ASSERT_TRUE(task.IsDone());
        try {
            task.Result();
            FAIL();
        } catch (const RemoteCallError& error) {
            EXPECT_EQ(error.Code(), code);
        }
        EXPECT_EQ(storage->Calls.size(), 1u);
    }
    EXPECT_TRUE(main->Calls.empty());
}

TEST_F(FiltersTest, RetryGivesUpWithRetryFailedAndTheLastFailureNested) {
    // Three failures match the number of attempts CreateProfile makes; a fourth would show up in
    // the call count below.
    for (int i = 0; i < 3; ++i)
        main->Answer(ProfilePath, StatusCode::Unavailable);
    auto task = identity.CreateProfile(std::string("device-1"));
    ASSERT_TRUE(task.IsDone());
    try {
        task.Result();
        FAIL();
    } catch (const RemoteCallError&) {
        FAIL() << "the retry filter must hide the status";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Retry failed");
        // rethrow_if_nested throws the stored exception when the caught object carries one and
        // otherwise just returns, which is what the zero-attempt case further down relies on.
        EXPECT_THROW(std::rethrow_if_nested(error), RemoteCallError);
    }
    EXPECT_EQ(main->Calls.size(), 3u);

    // No attempt at all: "Retry failed" with nothing nested.
    auto none = CreateClient<Shared::Communication::Identity::IProfileService>(
                    main, {std::make_shared<Filters::WithRetry>(0)})
                    .CreateProfile({});
    try {
        none.Result();
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Retry failed");
        EXPECT_NO_THROW(std::rethrow_if_nested(error));
    }
    // Still three, the count from the first half: with zero attempts the channel is not reached.
    EXPECT_EQ(main->Calls.size(), 3u);
}

TEST_F(FiltersTest, DebugHeadersNeverLogTheToken) {
    tokens.Set("secret-token");
    std::string logged;
    storage->Answer(GetSavePath, SaveReply());
    // The filters act in list order. The debug filter sits after the auth filter, so it sees
    // Authorization, and before the storage filter, so x-mox-server is missing from the log but
    // present in what is sent.
    auto client = CreateClient<Shared::Communication::DataStorage::IPlayerSaveService>(
        storage, {std::make_shared<Filters::WithAuthFilter>(identity),
                  std::make_shared<Filters::WithDebugHeaders>([&](std::string_view text) { logged = text; }),
                  std::make_shared<Filters::WithStorageServer>()});
    auto task = client.GetPlayerSave();
    EXPECT_NO_THROW(task.Result());
    EXPECT_EQ(logged, "Authorization / <redacted>\n");
    EXPECT_EQ(storage->Calls[0].Headers,
              (HeaderList{{"Authorization", "Bearer secret-token"}, {"x-mox-server", "storage"}}));
}

TEST_F(FiltersTest, AuthorizeCreatesTheProfileOfAnUnknownDevice) {
    // Traced: Authorize answers NotFound, CreateProfile fails once with Unavailable and is
    // retried, and the second Authorize supplies the token and player id that are kept.
    main->Answer(AuthPath, StatusCode::NotFound);
    main->Answer(ProfilePath, StatusCode::Unavailable);
    main->Answer(ProfilePath, ProfileReply("from-profile"));
    main->Answer(AuthPath, AuthorizeReply("token-2", "from-auth"));

    auto task = identity.Authorize();
    ASSERT_TRUE(task.IsDone());
    EXPECT_NO_THROW(task.Result());
    EXPECT_EQ(main->Paths(), (std::vector<std::string>{AuthPath, ProfilePath, ProfilePath, AuthPath}));
    // Neither call carries an Authorization header, so getting a token does not depend on already
    // having one.
    for (const auto& call : main->Calls)
        EXPECT_EQ(call.Headers, (HeaderList{{"x-mox-server", "main"}}));
    EXPECT_EQ(identity.PlayerId(), "from-auth");
    EXPECT_EQ(StoredToken(), "token-2");
}

TEST_F(FiltersTest, AuthorizeOutcomesOnFailure) {
    // Unavailable: ends quietly and changes nothing.
    tokens.Set("kept");
    main->Answer(AuthPath, StatusCode::Unavailable);
    auto quiet = identity.Authorize();
    EXPECT_NO_THROW(quiet.Result());
    EXPECT_FALSE(identity.PlayerId());
    EXPECT_EQ(StoredToken(), "kept");

    // A profile that cannot be made fails Authorize, and the stored token stays.
    main->Answer(AuthPath, StatusCode::NotFound);
    for (int i = 0; i < 3; ++i)
        main->Answer(ProfilePath, StatusCode::Internal);
    auto failed = identity.Authorize();
    EXPECT_THROW(failed.Result(), std::runtime_error);
    EXPECT_EQ(StoredToken(), "kept");
    EXPECT_EQ(tokens.Token(), "kept");
}

TEST(AuthTokenStorage, LoadsWhatIsStoredAndNothingElse) {
    mox::platform::secrets::MemorySecretStore secrets;
    AuthTokenStorage empty{secrets};
    empty.Load();
    EXPECT_FALSE(empty.HasToken());
    EXPECT_FALSE(empty.Token());

    // An empty stored token still counts as one: the start-up skips authorising.
    secrets.Write("token", "");
    AuthTokenStorage blank{secrets};
    blank.Load();
    EXPECT_TRUE(blank.HasToken());
    EXPECT_EQ(blank.Token(), "");

    // Clearing the token leaves the entry in the store with an empty value, which a later Load
    // counts as a token, as shown above.
    blank.Set(std::nullopt);
    EXPECT_EQ(secrets.Read("token"), "");
}

} // namespace

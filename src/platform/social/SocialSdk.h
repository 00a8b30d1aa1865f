#pragma once
/// The social network's SDK as the game sees it: started once, told when the game becomes active,
/// logging the player in with read permissions and answering GET queries on the logged-in
/// account. Callbacks come on the thread that asked.
///
/// On the desktop there is no social network: UnavailableSocialSdk starts, refuses every login as
/// unavailable and invents no account. Nothing leaves the machine.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mox::platform::social {

struct LoginResult {
    /// Empty when the login went through (or the player cancelled it).
    std::string Error;
    bool Cancelled = false;
};

struct QueryResult {
    /// Empty on success.
    std::string Error;
    /// The reply's fields as texts; absent when the reply carried none.
    std::optional<std::map<std::string, std::string>> Result;
};

class ISocialSdk {
public:
    virtual ~ISocialSdk() = default;

    [[nodiscard]] virtual bool IsInitialized() const = 0;
    [[nodiscard]] virtual bool IsLoggedIn() const = 0;
    /// `done` runs when the SDK has started (IsInitialized then tells whether it did).
    virtual void Initialize(std::function<void()> done) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const LoginResult&)> done) = 0;
    /// The user id of the current access token; empty when nobody is logged in.
    [[nodiscard]] virtual std::string CurrentUserId() const = 0;
    virtual void Get(const std::string& query, std::function<void(const QueryResult&)> done) = 0;
};

/// No social network on this machine: it starts, but every login fails as unavailable and every
/// query fails; nobody is ever logged in.
class UnavailableSocialSdk final : public ISocialSdk {
public:
    static constexpr const char* Unavailable = "social login is not available on this device";

    [[nodiscard]] bool IsInitialized() const override { return _initialized; }
    [[nodiscard]] bool IsLoggedIn() const override { return false; }
    void Initialize(std::function<void()> done) override;
    void ActivateApp() override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginResult&)> done) override;
    [[nodiscard]] std::string CurrentUserId() const override { return {}; }
    void Get(const std::string& query, std::function<void(const QueryResult&)> done) override;

private:
    bool _initialized = false;
};

} // namespace mox::platform::social

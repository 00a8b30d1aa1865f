/*
 * Runs the callbacks of social requests directly inside the call, on the caller's thread, with no
 * network involved. Start-up succeeds, while logins and queries hand the same fixed error text to
 * their callback.
 */
#include "platform/social/SocialSdk.h"
#include "runtime/Log.h"

namespace mox::platform::social {

void UnavailableSocialSdk::Initialize(std::function<void()> done) {
    // Set before the callback, which may ask IsInitialized.
    _initialized = true;
    Runtime::Log::Message("Social: started without a social network");
    if (done) done();
}

void UnavailableSocialSdk::ActivateApp() {}

void UnavailableSocialSdk::LogInWithReadPermissions(const std::vector<std::string>& /*permissions*/,
                                                    std::function<void(const LoginResult&)> done) {
    Runtime::Log::Message(std::string("Social: login refused, ") + Unavailable);
    if (done) done({.Error = Unavailable});
}

void UnavailableSocialSdk::Get(const std::string& /*query*/, std::function<void(const QueryResult&)> done) {
    if (done) done({.Error = Unavailable});
}

} // namespace mox::platform::social

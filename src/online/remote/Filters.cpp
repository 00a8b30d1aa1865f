/*
 * Implements the client filters: each one changes or reads the shared call context and then runs
 * the rest of the chain through next. WithAuth and WithRetry can run next repeatedly, so they hand
 * on a copy of the context pointer and keep their own for another attempt. The bearer filters take
 * the token from the identity service when the call passes them.
 */
#include "online/remote/Filters.h"

#include "online/identity/IdentityService.h"
#include "online/remote/RemoteCallError.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Game::Services::Connection::Filters {

namespace {

// The characters are taken as unsigned because std::tolower is undefined for negative values other
// than EOF.
bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

Header Bearer(Game::Services::Identity::IdentityService& identity) {
    return {std::string(AuthorizationHeader), "Bearer " + identity.Tokens().Token().value_or("")};
}

} // namespace

Runtime::Task<Reply> WithAuth::SendAsync(std::shared_ptr<CallContext> context, CallStep next) {
    context->Headers.push_back(Bearer(_identityService));
    bool expired = false;
    try {
        co_return co_await next(context);
    } catch (const RemoteCallError& error) {
        // Any other status leaves at once, without a second attempt.
        if (error.Code() != StatusCode::Unauthenticated) throw;
        expired = true;
    }
    // Outside the handler: a coroutine cannot wait inside a catch block.
    if (expired) {
        co_await _identityService.Authorize();
        // Without this the second attempt would carry the old token beside the new one.
        std::erase_if(context->Headers,
                      [](const Header& header) { return SameName(header.Name, AuthorizationHeader); });
        context->Headers.push_back(Bearer(_identityService));
    }
    co_return co_await next(context);
}

Runtime::Task<Reply> WithRetry::SendAsync(std::shared_ptr<CallContext> context, CallStep next) {
    std::exception_ptr lastFailure;
    // A count of 0 or below makes no attempt at all.
    for (std::int32_t attempt = 0; attempt < _retryCount; ++attempt) {
        try {
            co_return co_await next(context);
        } catch (...) {
            lastFailure = std::current_exception();
        }
    }
    // Still null only when the loop made no attempt, so there is no failure to nest.
    if (!lastFailure) throw std::runtime_error("Retry failed");
    try {
        // std::throw_with_nested nests the exception being handled, so the stored one is thrown
        // again to make it current. With a count of 3, the third failure is nested and the first
        // two are dropped.
        std::rethrow_exception(lastFailure);
    } catch (...) {
        std::throw_with_nested(std::runtime_error("Retry failed"));
    }
}

Runtime::Task<Reply> WithAuthFilter::SendAsync(std::shared_ptr<CallContext> context, CallStep next) {
    context->Headers.push_back(Bearer(_identityService));
    co_return co_await next(context);
}

Runtime::Task<Reply> WithDebugHeaders::SendAsync(std::shared_ptr<CallContext> context, CallStep next) {
    std::string text;
    // Headers that filters further in will add are not in the context yet and so are not listed.
    for (const auto& header : context->Headers) {
        text += header.Name;
        text += " / ";
        text += SameName(header.Name, AuthorizationHeader) ? RedactionMark : std::string_view(header.Value);
        text += '\n';
    }
    if (_log) _log(text);
    co_return co_await next(context);
}

Runtime::Task<Reply> WithStorageServer::SendAsync(std::shared_ptr<CallContext> context, CallStep next) {
    context->Headers.push_back({std::string(ServerHeader), "storage"});
    co_return co_await next(context);
}

} // namespace Game::Services::Connection::Filters

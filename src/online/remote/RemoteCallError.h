#pragma once
/// How a remote call fails. A call that reaches no server, or that the server answers with a
/// status other than OK, raises RemoteCallError carrying the gRPC status code; callers act on
/// NotFound (the server does not know the device, or has no save) and Unauthenticated (the token
/// is expired or not this player's). Every other failure (a reply that does not decode, a nil reply
/// where a record is needed, the retry filter giving up) is some other exception.
#include "core/Fields.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Game::Services::Connection {

/// The status codes of gRPC, by their published numbers.
enum class StatusCode : std::int32_t {
    OK = 0,
    Cancelled = 1,
    Unknown = 2,
    InvalidArgument = 3,
    DeadlineExceeded = 4,
    NotFound = 5,
    AlreadyExists = 6,
    PermissionDenied = 7,
    ResourceExhausted = 8,
    FailedPrecondition = 9,
    Aborted = 10,
    OutOfRange = 11,
    Unimplemented = 12,
    Internal = 13,
    Unavailable = 14,
    DataLoss = 15,
    Unauthenticated = 16,
};

class RemoteCallError : public std::runtime_error {
public:
    RemoteCallError(StatusCode code, const std::string& detail);

    [[nodiscard]] StatusCode Code() const noexcept { return _code; }
    [[nodiscard]] const std::string& Detail() const noexcept { return _detail; }

private:
    StatusCode _code;
    std::string _detail;
};

/// The server answered nil where the caller needs a record.
class NullReplyError : public std::runtime_error {
public:
    explicit NullReplyError(const std::string& path)
        : std::runtime_error("the server answered nil to " + path) {}
};

} // namespace Game::Services::Connection

template <>
inline constexpr auto mox::core::EnumMembers<Game::Services::Connection::StatusCode> = [] {
    using enum Game::Services::Connection::StatusCode;
    return std::array{EnumMember{OK, "OK"},
                      EnumMember{Cancelled, "Cancelled"},
                      EnumMember{Unknown, "Unknown"},
                      EnumMember{InvalidArgument, "InvalidArgument"},
                      EnumMember{DeadlineExceeded, "DeadlineExceeded"},
                      EnumMember{NotFound, "NotFound"},
                      EnumMember{AlreadyExists, "AlreadyExists"},
                      EnumMember{PermissionDenied, "PermissionDenied"},
                      EnumMember{ResourceExhausted, "ResourceExhausted"},
                      EnumMember{FailedPrecondition, "FailedPrecondition"},
                      EnumMember{Aborted, "Aborted"},
                      EnumMember{OutOfRange, "OutOfRange"},
                      EnumMember{Unimplemented, "Unimplemented"},
                      EnumMember{Internal, "Internal"},
                      EnumMember{Unavailable, "Unavailable"},
                      EnumMember{DataLoss, "DataLoss"},
                      EnumMember{Unauthenticated, "Unauthenticated"}};
}();

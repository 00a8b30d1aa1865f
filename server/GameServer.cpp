/*
 * Runs a gRPC server and an HTTP server over one store and one clock, all held in Impl. Each gRPC
 * call gets its own UnaryReactor, which reads one message, lets Handle choose the answer by method
 * name and finishes with one reply or an error status. HTTP requests pass the fault check first
 * and then reach the routes that ServeHttp registers. Start opens the store, then gRPC, then HTTP;
 * Stop ends both servers before it closes the store, because their threads use it.
 */
#include "server/GameServer.h"

#include "serialization/SerializationError.h"
#include "server/ServerCrypto.h"
#include "server/ServerMessages.h"
#include "server/ServerStore.h"

#include <grpcpp/generic/async_generic_service.h>
#include <grpcpp/grpcpp.h>
#include <grpcpp/support/byte_buffer.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

namespace mox::server {

namespace {

// The outcome of one call before it is sent. Body counts only when Status is OK: the reactor drops
// it for an error.
struct Reply {
    grpc::Status Status;
    std::vector<std::uint8_t> Body;
};

Reply Fail(grpc::StatusCode code, const std::string& message) { return {grpc::Status(code, message), {}}; }
Reply Ok(std::vector<std::uint8_t> body) { return {grpc::Status::OK, std::move(body)}; }

// Copies the value out, since the string_ref points into metadata owned by the call. gRPC metadata
// keys are lowercase, so `name` must be too.
std::optional<std::string> Metadata(const grpc::GenericCallbackServerContext& context,
                                    std::string_view name) {
    const auto& all = context.client_metadata();
    const auto found = all.find(grpc::string_ref(name.data(), name.size()));
    if (found == all.end()) return std::nullopt;
    return std::string(found->second.data(), found->second.size());
}

// A message may arrive split over several slices, while the reader needs one contiguous run. A
// buffer that cannot be dumped yields no bytes.
std::vector<std::uint8_t> Flatten(const grpc::ByteBuffer& buffer) {
    std::vector<grpc::Slice> slices;
    std::vector<std::uint8_t> bytes;
    if (!buffer.Dump(&slices).ok()) return bytes;
    for (const auto& slice : slices)
        bytes.insert(bytes.end(), slice.begin(), slice.end());
    return bytes;
}

constexpr const char* PrivacyPage =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>Varnox privacy</title></head><body>"
    "<h1>Privacy</h1><p>This server keeps a random id of your device, your saved game and the gameplay "
    "events "
    "the game sends. Device ids and sign-in tokens are stored only as hashes. Nothing leaves this "
    "machine.</p>"
    "</body></html>";

/// Bytes that no caller can take for a message: random, with a few MessagePack markers that
/// promise more than follows.
std::vector<std::uint8_t> Garbage() {
    // gRPC and HTTP threads both come here and the generator is shared state, so each draw happens
    // under the lock. The seed is fixed, so every run of the server produces the same sequence.
    static std::mutex guard;
    static std::mt19937 random(20260101);
    const std::scoped_lock lock(guard);
    // The length is 1 to 96, never 0, so front() below always has a byte to overwrite.
    std::vector<std::uint8_t> bytes(1 + random() % 96);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(random());
    bytes.front() = static_cast<std::uint8_t>(0xdc + random() % 4); // array 16/32 or map 16
    return bytes;
}

/// What the fault file asks for.
enum class ServerFault {
    None,
    Hang,
    Garbage
};

// Opens the file anew for each call, so a fault can be switched on or off while the server runs.
// Only the first word counts, after any leading white space; a missing or empty file leaves `word`
// empty and means None.
ServerFault ReadFault(const std::string& file) {
    if (file.empty()) return ServerFault::None;
    std::ifstream in(file);
    std::string word;
    in >> word;
    if (word == "hang") return ServerFault::Hang;
    if (word == "garbage") return ServerFault::Garbage;
    return ServerFault::None;
}

} // namespace

// All the state of a running server. gRPC and the HTTP handlers keep raw pointers to this object,
// so it must stay at one address and outlive both servers; moving the unique_ptr that owns it does
// not move the object.
struct GameServer::Impl final : grpc::CallbackGenericService {
    ServerOptions Options;
    std::unique_ptr<ServerStore> Store;
    std::unique_ptr<grpc::Server> Grpc;
    httplib::Server Http;
    std::thread HttpThread;
    // Set by the HTTP thread when its loop has returned, for whatever reason, so that Stop does
    // not wait for a loop that will never run.
    std::atomic<bool> HttpEnded = false;
    int GrpcPortNumber = 0;
    int HttpPortNumber = 0;
    // Makes a second Stop, such as the destructor's after an explicit one, return at once.
    bool Stopped = false;

    // Whole Unix seconds from the configured clock. Token expiry, token checks and stored times
    // all use it, so a test clock moves them together.
    std::int64_t Now() const {
        return std::chrono::duration_cast<std::chrono::seconds>(Options.Clock().time_since_epoch()).count();
    }

    grpc::ServerGenericBidiReactor* CreateReactor(grpc::GenericCallbackServerContext* context) override;

    Reply Handle(const grpc::GenericCallbackServerContext& context, const std::vector<std::uint8_t>& body);
    Reply IssueToken(const std::string& playerId, bool forProfile);
    std::optional<std::string> Caller(const grpc::GenericCallbackServerContext& context);
    void ServeHttp();
};

namespace {

/// One unary call on the generic service: read the request, answer, finish.
class UnaryReactor final : public grpc::ServerGenericBidiReactor {
public:
    UnaryReactor(GameServer::Impl& server, grpc::GenericCallbackServerContext* context)
        : _server(server), _context(context) {
        // The only read of the call; later messages from the caller are never looked at. gRPC
        // holds the read back until CreateReactor has returned the reactor.
        StartRead(&_request);
    }

    // Each path through here ends the call exactly once, except a hang, which leaves that to
    // whichever of this method and OnCancel comes second.
    void OnReadDone(bool ok) override {
        if (!ok) {
            Finish(grpc::Status(grpc::StatusCode::INVALID_ARGUMENT, "no request message"));
            return;
        }
        const ServerFault fault = ReadFault(_server.Options.FaultFile);
        if (fault == ServerFault::Hang) {
            // Finished only once the caller gives up or the server stops (OnCancel).
            bool finish = false;
            {
                const std::scoped_lock lock(_guard);
                _hanging = true;
                // The cancel may have arrived before `_hanging` was set, and OnCancel then did
                // nothing. Checking `_cancelled` under the same lock catches that case, and the
                // exchange lets only one side call Finish.
                finish = _cancelled && !std::exchange(_finished, true);
            }
            if (finish) Finish(grpc::Status(grpc::StatusCode::CANCELLED, "cancelled"));
            return;
        }
        if (fault == ServerFault::Garbage) {
            const std::vector<std::uint8_t> bytes = Garbage();
            grpc::Slice slice(bytes.data(), bytes.size());
            // The response is a member because the write goes on after this method returns; a
            // local buffer would be gone by then.
            _response = grpc::ByteBuffer(&slice, 1);
            StartWriteAndFinish(&_response, grpc::WriteOptions(), grpc::Status::OK);
            return;
        }
        Reply reply;
        // Keeps standard exceptions out of gRPC's callback. A malformed body is reported as the
        // caller's error; other failures, such as one from the store, become INTERNAL.
        try {
            reply = _server.Handle(*_context, Flatten(_request));
        } catch (const serialization::SerializationError& error) {
            reply =
                Fail(grpc::StatusCode::INVALID_ARGUMENT, std::string("malformed request: ") + error.what());
        } catch (const std::exception& error) {
            reply = Fail(grpc::StatusCode::INTERNAL, error.what());
        }
        if (!reply.Status.ok()) {
            Finish(reply.Status);
            return;
        }
        grpc::Slice slice(reply.Body.data(), reply.Body.size());
        _response = grpc::ByteBuffer(&slice, 1);
        StartWriteAndFinish(&_response, grpc::WriteOptions(), grpc::Status::OK);
    }

    // May run at the same time as OnReadDone. It finishes the call only if that call is hanging;
    // in the other cases OnReadDone finishes it, and a second Finish would break the reactor's
    // contract.
    void OnCancel() override {
        bool finish = false;
        {
            const std::scoped_lock lock(_guard);
            _cancelled = true;
            finish = _hanging && !std::exchange(_finished, true);
        }
        if (finish) Finish(grpc::Status(grpc::StatusCode::CANCELLED, "cancelled"));
    }

    // The last callback of a call, so the reactor made by CreateReactor can free itself here.
    // Nothing else owns it.
    void OnDone() override { delete this; }

private:
    std::mutex _guard;
    bool _hanging = false;
    bool _cancelled = false;
    bool _finished = false;
    GameServer::Impl& _server;
    grpc::GenericCallbackServerContext* _context;
    grpc::ByteBuffer _request;
    grpc::ByteBuffer _response;
};

} // namespace

grpc::ServerGenericBidiReactor* GameServer::Impl::CreateReactor(grpc::GenericCallbackServerContext* context) {
    return new UnaryReactor(*this, context);
}

// Finds the player behind the bearer token, or nothing when the header is missing, has another
// scheme or holds no token after the prefix. The store knows tokens only by hash, so the token is
// hashed before the lookup.
std::optional<std::string> GameServer::Impl::Caller(const grpc::GenericCallbackServerContext& context) {
    const auto header = Metadata(context, "authorization");
    constexpr std::string_view Prefix = "Bearer ";
    if (!header || !header->starts_with(Prefix) || header->size() == Prefix.size()) return std::nullopt;
    return Store->PlayerOfToken(Sha256Hex(std::string_view(*header).substr(Prefix.size())), Now());
}

// The plain token exists only in this reply; the store gets its hash. With the default lifetime of
// 24 hours, a token issued at second 1000 expires at 1000 + 86400 = 87400. `forProfile` only
// selects the order of the reply's elements.
Reply GameServer::Impl::IssueToken(const std::string& playerId, bool forProfile) {
    const std::string token = RandomToken();
    const std::int64_t expires = Now() + Options.TokenLifetime.count();
    Store->AddToken(Sha256Hex(token), playerId, expires);
    return Ok(forProfile ? ProfileReply(playerId, token, expires) : AuthorizeReply(token, expires, playerId));
}

// The checks run in a fixed order: routing header, calls that need no token, unknown names, then
// the token. A misspelt method therefore gets UNIMPLEMENTED and not a misleading UNAUTHENTICATED.
Reply GameServer::Impl::Handle(const grpc::GenericCallbackServerContext& context,
                               const std::vector<std::uint8_t>& body) {
    const std::string& method = context.method();
    const bool storageCall = method.starts_with("/IPlayerSaveService/");
    const auto side = Metadata(context, "x-mox-server");
    // An absent header is an empty optional, which equals neither word, so it is refused like a
    // wrong one.
    if (side != std::optional<std::string>(storageCall ? "storage" : "main"))
        return Fail(grpc::StatusCode::INVALID_ARGUMENT, std::string("x-mox-server must be \"") +
                                                            (storageCall ? "storage" : "main") + "\" for " +
                                                            method);

    if (method == "/IStatusService/GetServerStatus") return Ok(StatusReply(Now(), "varnox-server 0.1", 1));

    if (method == "/IAuthorizationService/Authorize") {
        // The device id is element 0 of the request array. Nil, a missing element and empty text
        // are all refused, so no player is ever tied to the hash of an empty id.
        const auto device = RequestText(body, 0);
        if (!device || device->empty()) return Fail(grpc::StatusCode::INVALID_ARGUMENT, "no device id");
        const auto player = Store->PlayerOfDevice(Sha256Hex(*device));
        if (!player) return Fail(grpc::StatusCode::NOT_FOUND, "unknown device");
        return IssueToken(*player, false);
    }

    if (method == "/IProfileService/CreateProfile") {
        const auto device = RequestText(body, 0);
        if (!device || device->empty()) return Fail(grpc::StatusCode::INVALID_ARGUMENT, "no device id");
        // Made once per device: a profile call retried after a lost reply finds the same player.
        const auto player = Store->CreatePlayer(Sha256Hex(*device), RandomPlayerId(), Now());
        // `player` may be an older id than the one just generated: for a known device the store
        // ignores the new id and returns the one it has.
        return IssueToken(player, true);
    }

    if (method == "/IConfigService/GetDynamicConfig") return Ok(DynamicConfigReply(0));

    // Each name listed here needs its own branch below. A name added without one would fall
    // through to the deletion at the end.
    const bool knownMethod = method == "/IPlayerSaveService/GetPlayerSave" ||
                             method == "/IPlayerSaveService/SetPlayerSave" ||
                             method == "/IDevelopmentService/DeletePlayer";
    if (!knownMethod) return Fail(grpc::StatusCode::UNIMPLEMENTED, "no such call: " + method);

    // From here on the player comes from the token alone; the request body has no say in whose
    // data is touched.
    const auto player = Caller(context);
    if (!player) return Fail(grpc::StatusCode::UNAUTHENTICATED, "missing, unknown or expired token");

    if (method == "/IPlayerSaveService/GetPlayerSave") {
        const auto save = Store->Save(*player);
        if (!save) return Fail(grpc::StatusCode::NOT_FOUND, "no save for this player");
        return Ok(SaveReply(*save));
    }
    if (method == "/IPlayerSaveService/SetPlayerSave") {
        const auto contents = RequestBytes(body, 0);
        if (!contents) return Fail(grpc::StatusCode::INVALID_ARGUMENT, "no save contents");
        Store->PutSave(*player, *contents, Now());
        return Ok(EmptyReply());
    }
    // Reached only by DeletePlayer, the one name in `knownMethod` without a branch above. The
    // player's tokens go as well, so the token used for this call no longer works afterwards.
    Store->DeletePlayerData(*player);
    return Ok(EmptyReply());
}

// Registers limits and handlers but does not listen. It must run before the HTTP thread starts, so
// that the routes are in place for the first request.
void GameServer::Impl::ServeHttp() {
    Http.set_payload_max_length(Options.MaxBodyBytes);
    // Runs before routing, so a fault covers every path, including those without a route.
    // Unhandled passes the request on to the routes.
    Http.set_pre_routing_handler([this](const httplib::Request&, httplib::Response& response) {
        ServerFault fault = ReadFault(Options.FaultFile);
        // A hanging page holds its connection until the fault is lifted or the server stops.
        while (fault == ServerFault::Hang && Http.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            fault = ReadFault(Options.FaultFile);
        }
        if (fault != ServerFault::Garbage) return httplib::Server::HandlerResponse::Unhandled;
        const std::vector<std::uint8_t> bytes = Garbage();
        response.set_content(std::string(bytes.begin(), bytes.end()), "application/json");
        return httplib::Server::HandlerResponse::Handled;
    });
    Http.Post("/proc/", [this](const httplib::Request& request, httplib::Response& response) {
        // With exceptions turned off, bad JSON gives a discarded value, which is tested first. The
        // test for the key must also come before the lookup, because operator[] on a const object
        // requires the key to exist.
        const auto batch = nlohmann::json::parse(request.body, nullptr, false);
        if (batch.is_discarded() || !batch.is_object() || !batch.contains("Events") ||
            !batch["Events"].is_array()) {
            response.status = 400;
            response.set_content("expected a JSON object with an Events array", "text/plain");
            return;
        }
        // A body of exactly the limit is kept. This limit is smaller than the payload limit by
        // default, 262144 bytes against 2097152, so a batch can be accepted as a request and still
        // be refused here.
        if (request.body.size() > Options.MaxLogBodyBytes) {
            response.status = 413;
            return;
        }
        // Stores the text as it was received, not the parsed form, so TelemetryBatches returns
        // exactly what was sent.
        Store->AddTelemetry(request.body, Now());
        response.set_content("{}", "application/json");
    });
    Http.Post("/proc/support_submit", [this](const httplib::Request& request, httplib::Response& response) {
        if (request.body.empty() || request.body.size() > Options.MaxLogBodyBytes) {
            // Support messages are not parsed, so only the size can be wrong: 400 for an empty
            // body, 413 for one over the limit.
            response.status = request.body.empty() ? 400 : 413;
            return;
        }
        Store->AddSupport(request.body, Now());
        response.set_content("{}", "application/json");
    });
    Http.Get("/privacy", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(PrivacyPage, "text/html; charset=utf-8");
    });
}

// Options and the store are set before gRPC starts, since calls can arrive as soon as
// BuildAndStart returns.
std::unique_ptr<GameServer> GameServer::Start(ServerOptions options) {
    auto impl = std::make_unique<Impl>();
    impl->Options = std::move(options);
    impl->Store = std::make_unique<ServerStore>(impl->Options.DataFile);

    grpc::ServerBuilder builder;
    builder.AddListeningPort("127.0.0.1:" + std::to_string(impl->Options.GrpcPort),
                             grpc::InsecureServerCredentials(), &impl->GrpcPortNumber);
    // gRPC keeps this raw pointer and does not own the service, so Impl must live until the server
    // has shut down.
    builder.RegisterCallbackGenericService(impl.get());
    builder.SetMaxReceiveMessageSize(static_cast<int>(impl->Options.MaxBodyBytes));
    // The game's channels ping every 5 s; let them, even between calls.
    builder.AddChannelArgument(GRPC_ARG_HTTP2_MIN_RECV_PING_INTERVAL_WITHOUT_DATA_MS, 4000);
    // Without this, gRPC holds idle connections to a far longer gap between pings than the 4 s
    // above, and closes a connection whose pings keep coming sooner.
    builder.AddChannelArgument(GRPC_ARG_KEEPALIVE_PERMIT_WITHOUT_CALLS, 1);
    impl->Grpc = builder.BuildAndStart();
    // The port number is filled in during BuildAndStart and stays 0 when the address could not be
    // bound, even if a server object comes back.
    if (!impl->Grpc || impl->GrpcPortNumber == 0)
        throw std::runtime_error("the game server cannot listen on 127.0.0.1:" +
                                 std::to_string(impl->Options.GrpcPort));

    impl->ServeHttp();
    // Binding happens on the calling thread, so the real port is known and a failure can be thrown
    // before Start returns. Only the accept loop moves to the thread.
    if (impl->Options.HttpPort == 0)
        impl->HttpPortNumber = impl->Http.bind_to_any_port("127.0.0.1");
    else if (impl->Http.bind_to_port("127.0.0.1", impl->Options.HttpPort))
        impl->HttpPortNumber = impl->Options.HttpPort;
    // Covers both failures: bind_to_any_port returns a negative number, while a failed
    // bind_to_port leaves the initial 0. gRPC is already serving through `impl`, so it must be
    // shut down before the throw destroys that object.
    if (impl->HttpPortNumber <= 0) {
        impl->Grpc->Shutdown();
        impl->Grpc->Wait();
        throw std::runtime_error("the web server cannot listen on 127.0.0.1:" +
                                 std::to_string(impl->Options.HttpPort));
    }
    impl->HttpThread = std::thread([server = impl.get()] {
        server->Http.listen_after_bind();
        server->HttpEnded = true;
    });
    return std::unique_ptr<GameServer>(new GameServer(std::move(impl)));
}

GameServer::GameServer(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

GameServer::~GameServer() { Stop(); }

std::uint16_t GameServer::GrpcPort() const { return static_cast<std::uint16_t>(_impl->GrpcPortNumber); }
std::uint16_t GameServer::HttpPort() const { return static_cast<std::uint16_t>(_impl->HttpPortNumber); }

// The store goes last, after gRPC has drained and the HTTP thread is joined, so no handler can
// find it gone. The Impl itself stays, so the port getters still work afterwards.
void GameServer::Stop() {
    if (_impl->Stopped) return;
    _impl->Stopped = true;
    // Calls still open after 2 seconds are cancelled. That triggers OnCancel, which is what
    // finishes a hanging call and lets Wait return.
    _impl->Grpc->Shutdown(std::chrono::system_clock::now() + std::chrono::seconds(2));
    _impl->Grpc->Wait();
    // The web server forgets a stop that comes before its loop has begun, and would then listen
    // for ever: a server stopped right after its start waits for the loop first.
    while (!_impl->Http.is_running() && !_impl->HttpEnded)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    _impl->Http.stop();
    if (_impl->HttpThread.joinable()) _impl->HttpThread.join();
    _impl->Store.reset();
}

// After Stop there is no store, and the answer is an empty list.
std::vector<std::string> GameServer::TelemetryBatches(int limit) const {
    return _impl->Store ? _impl->Store->Telemetry(limit) : std::vector<std::string>{};
}

} // namespace mox::server

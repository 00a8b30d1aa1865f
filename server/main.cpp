// varnox-server: the stand-in game server on its own, for playing against one server from several
// game processes or for trying the game's calls by hand.
#include "server/GameServer.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>

namespace {
// The handler does nothing but set this flag, since little else is allowed inside a signal
// handler; volatile makes the loop in main read it afresh each time.
volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) { stopRequested = 1; }
} // namespace

int main(int argc, char** argv) {
    CLI::App app{"The stand-in Varnox game server; listens on 127.0.0.1 only."};
    mox::server::ServerOptions options;
    options.DataFile = "varnox-server.sqlite";
    int tokenHours = 24;
    app.add_option("--data", options.DataFile, "SQLite data file (\":memory:\" keeps nothing)");
    app.add_option("--grpc-port", options.GrpcPort, "port of the remote calls (0: any free port)");
    app.add_option("--http-port", options.HttpPort,
                   "port of /proc/, /proc/support_submit and /privacy (0: any)");
    app.add_option("--fault-file", options.FaultFile,
                   "a file read at every call: \"hang\" never answers, \"garbage\" answers nonsense");
    app.add_option("--token-hours", tokenHours, "how long a sign-in token lasts")->check(CLI::PositiveNumber);
    // Returns from main on --help or a bad option, so no server starts then. The token lifetime is
    // converted only after this, once tokenHours holds the parsed value.
    CLI11_PARSE(app, argc, argv);
    options.TokenLifetime = std::chrono::hours(tokenHours);

    // Installed before Start, so a signal during start-up sets the flag instead of killing the
    // process, and the loop below is then skipped.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    try {
        auto server = mox::server::GameServer::Start(options);
        // The ports come from the server, not the options, where 0 may stand for any free port.
        // std::endl flushes, so a program reading through a pipe gets them at once.
        std::cout << "grpc http://127.0.0.1:" << server->GrpcPort()
                  << "\nweb http://127.0.0.1:" << server->HttpPort() << std::endl;
        sigset_t none;
        sigemptyset(&none);
        while (!stopRequested)
            sigsuspend(&none);
        server->Stop();
    } catch (const std::exception& error) {
        std::cerr << "varnox-server: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

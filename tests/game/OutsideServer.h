#pragma once
/// The stand-in game server as a program of its own, so that a test can take it down, freeze it
/// or make it answer badly while the game runs.
#include <filesystem>
#include <string>

#include <sys/types.h>

namespace Game::Testing {

class OutsideServer {
public:
    /// Starts varnox-server on `dataFile` on free loopback ports. With a `faultFile`, the server
    /// reads it at every call: "hang" or "garbage" there makes it fail that way (see SetFault).
    explicit OutsideServer(const std::filesystem::path& dataFile, std::filesystem::path faultFile = {});
    ~OutsideServer();
    OutsideServer(const OutsideServer&) = delete;
    OutsideServer& operator=(const OutsideServer&) = delete;

    /// Takes the server down at once.
    void Stop();
    /// Stops the process without closing its ports: connections are accepted by the system and
    /// nothing ever answers them, until Thaw.
    void Freeze();
    void Thaw();
    /// "hang", "garbage", or empty for serving well again; needs a fault file.
    void SetFault(const std::string& fault);

    std::string Grpc;
    std::string Web;

private:
    std::filesystem::path _faultFile;
    pid_t _pid = -1;
};

} // namespace Game::Testing

/*
 * Runs the server as a child process, learns its two addresses from what it prints, and then
 * steers it with signals and a fault file. The constructor blocks until two lines have arrived,
 * the pipe ends, or 30 seconds pass without output. The process id is the shared state: once Stop
 * has set it to -1, Stop, Freeze and Thaw do nothing.
 */
#include "OutsideServer.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Game::Testing {

OutsideServer::OutsideServer(const std::filesystem::path& dataFile, std::filesystem::path faultFile)
    : _faultFile(std::move(faultFile)) {
    // Both ends close on exec, but the copy that dup2 makes on standard output does not, so the
    // server keeps just that one.
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the server");
    std::vector<std::string> arguments{VARNOX_SERVER_PROGRAM, "--data", dataFile.string(), "--grpc-port", "0",
                                       "--http-port",         "0"};
    if (!_faultFile.empty()) {
        SetFault("");
        arguments.insert(arguments.end(), {"--fault-file", _faultFile.string()});
    }
    // These pointers lead into the strings of arguments, which must not change until execv has
    // used them.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    _pid = ::fork();
    if (_pid < 0) throw std::runtime_error("could not start the server");
    if (_pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::execv(VARNOX_SERVER_PROGRAM, argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    // "grpc http://127.0.0.1:N" and "web http://127.0.0.1:M", one a line.
    std::string text;
    while (std::ranges::count(text, '\n') < 2) {
        pollfd wait{.fd = out[0], .events = POLLIN, .revents = 0};
        char buffer[256];
        const ssize_t got = ::poll(&wait, 1, 30'000) > 0 ? ::read(out[0], buffer, sizeof buffer) : 0;
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(out[0]);
    const auto grpc = text.find("grpc ");
    const auto web = text.find("web ");
    if (grpc == std::string::npos || web == std::string::npos)
        throw std::runtime_error("the server did not say where it listens: " + text);
    Grpc = text.substr(grpc + 5, text.find('\n', grpc) - grpc - 5);
    Web = text.substr(web + 4, text.find('\n', web) - web - 4);
}

OutsideServer::~OutsideServer() { Stop(); }

void OutsideServer::Stop() {
    if (_pid <= 0) return;
    ::kill(_pid, SIGKILL);
    ::waitpid(_pid, nullptr, 0);
    // After waitpid the system may give this number to another process, so it must not be
    // signalled again.
    _pid = -1;
}

void OutsideServer::Freeze() {
    if (_pid > 0) ::kill(_pid, SIGSTOP);
}

void OutsideServer::Thaw() {
    if (_pid > 0) ::kill(_pid, SIGCONT);
}

void OutsideServer::SetFault(const std::string& fault) {
    if (_faultFile.empty()) throw std::logic_error("this server was started without a fault file");
    // Written whole and renamed, so that the server never reads half a word.
    const std::filesystem::path next = _faultFile.string() + ".next";
    // The temporary stream is flushed and closed at the end of this statement, before the rename.
    std::ofstream(next) << fault << '\n';
    std::filesystem::rename(next, _faultFile);
}

} // namespace Game::Testing

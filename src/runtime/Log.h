#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Runtime {

enum class LogLevel : std::uint8_t {
    Message = 0,
    Warning = 1,
    Error = 2,
    Exception = 3,
};

/// The game's log: fixed English texts at four levels. Lines go to standard error until a sink is
/// installed (the engine installs one that also shows them in the developer panel; tests capture them).
/// Safe to call from any thread; a sink is called under a lock and must not log itself.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Message(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    /// Logs the failure's own text, after `context` and ": " when a context is given.
    static void Exception(const std::exception& failure, std::string_view context = {});
    static void Exception(const std::exception_ptr& failure, std::string_view context = {});

    /// Installs `sink` (an empty one restores standard error) and returns the sink it replaces.
    static Sink SetSink(Sink sink);

    /// The text of a failure: what() of a standard exception, a fixed text for anything else.
    static std::string DescribeFailure(const std::exception_ptr& failure);
};

struct LogEntry {
    LogLevel Level;
    std::string Text;
};

/// Collects every log line while it lives, in place of the sink it replaces; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::vector<LogEntry> Entries() const;
    [[nodiscard]] std::vector<std::string> Texts(LogLevel level) const;
    [[nodiscard]] bool Contains(std::string_view text) const;
    void Clear();

private:
    struct State;
    std::shared_ptr<State> _state;
    Log::Sink _previous;
};

/// Failures of tasks that nobody awaited (fire-and-forget tasks, and finished tasks dropped without
/// looking at their result), in the order they happened. Cancellation is never recorded here. The
/// play driver and the tests read it; each text is also logged as an error.
class UnobservedFailures {
public:
    static void Add(std::string text);
    [[nodiscard]] static std::vector<std::string> Texts();
    [[nodiscard]] static std::size_t Count();
    static void Clear();
};

} // namespace Runtime

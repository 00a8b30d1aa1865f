/*
 * Sends each log line, under one process-wide lock, to the installed sink, or to standard error
 * when there is none. LogCapture builds on this by swapping in a sink that records entries and
 * putting the old one back when it is destroyed. UnobservedFailures logs each text it is given and
 * also keeps it in a separate list with its own mutex.
 */
#include "runtime/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace Runtime {

namespace {

std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

void WriteToStandardError(LogLevel level, std::string_view text) {
    const char* prefix = "";
    switch (level) {
    case LogLevel::Message:
        break;
    case LogLevel::Warning:
        prefix = "warning: ";
        break;
    case LogLevel::Error:
        prefix = "error: ";
        break;
    case LogLevel::Exception:
        prefix = "exception: ";
        break;
    }
    // The view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

void Write(LogLevel level, std::string_view text) {
    // Held through the sink call, so SetSink cannot replace a sink while it runs. The mutex is not
    // recursive, which is why a sink must not log.
    std::lock_guard lock(LogMutex());
    if (CurrentSink())
        CurrentSink()(level, text);
    else
        WriteToStandardError(level, text);
}

std::string WithContext(std::string_view context, const std::string& text) {
    if (context.empty()) return text;
    std::string line(context);
    line += ": ";
    line += text;
    return line;
}

} // namespace

void Log::Message(std::string_view text) { Write(LogLevel::Message, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Exception(const std::exception& failure, std::string_view context) {
    Write(LogLevel::Exception, WithContext(context, failure.what()));
}

void Log::Exception(const std::exception_ptr& failure, std::string_view context) {
    Write(LogLevel::Exception, WithContext(context, DescribeFailure(failure)));
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(LogMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

std::string Log::DescribeFailure(const std::exception_ptr& failure) {
    // Rethrowing a null exception_ptr is undefined, so null is answered first.
    if (!failure) return "no failure";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "a failure that is not a standard exception";
    }
}

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

// The sink holds its own reference to the state, so the entries live as long as the sink does,
// even past this object.
LogCapture::LogCapture() : _state(std::make_shared<State>()) {
    _previous = Log::SetSink([state = _state](LogLevel level, std::string_view text) {
        std::lock_guard lock(state->mutex);
        state->entries.push_back({level, std::string(text)});
    });
}

// Puts back whatever was installed before, so nested captures must end in reverse order: if the
// outer one ended first, the inner one would later reinstall the outer one's sink.
LogCapture::~LogCapture() { Log::SetSink(std::move(_previous)); }

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_state->mutex);
    return _state->entries;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::lock_guard lock(_state->mutex);
    std::vector<std::string> texts;
    for (const LogEntry& entry : _state->entries)
        if (entry.Level == level) texts.push_back(entry.Text);
    return texts;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(_state->mutex);
    for (const LogEntry& entry : _state->entries)
        if (entry.Text.find(text) != std::string::npos) return true;
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(_state->mutex);
    _state->entries.clear();
}

namespace {

struct FailureList {
    std::mutex mutex;
    std::vector<std::string> texts;
};

FailureList& Failures() {
    static FailureList list;
    return list;
}

} // namespace

void UnobservedFailures::Add(std::string text) {
    // Logged before the list is locked, so the log mutex and the list mutex are not held together
    // here and a sink may read this list.
    Log::Error("Unobserved task failure: " + text);
    std::lock_guard lock(Failures().mutex);
    Failures().texts.push_back(std::move(text));
}

std::vector<std::string> UnobservedFailures::Texts() {
    std::lock_guard lock(Failures().mutex);
    return Failures().texts;
}

std::size_t UnobservedFailures::Count() {
    std::lock_guard lock(Failures().mutex);
    return Failures().texts.size();
}

void UnobservedFailures::Clear() {
    std::lock_guard lock(Failures().mutex);
    Failures().texts.clear();
}

} // namespace Runtime

#pragma once

#include <functional>
#include <utility>

namespace Runtime {

/// Where a long operation reports how far it has come (a loading bar's fill, a download's bytes).
template <class T>
class IProgress {
public:
    virtual ~IProgress() = default;
    virtual void Report(const T& value) = 0;
};

/// Progress that calls a function with each report, at once and on the reporting thread.
template <class T>
class Progress final : public IProgress<T> {
public:
    explicit Progress(std::function<void(const T&)> handler) : _handler(std::move(handler)) {}

    void Report(const T& value) override {
        if (_handler) _handler(value);
    }

private:
    std::function<void(const T&)> _handler;
};

} // namespace Runtime

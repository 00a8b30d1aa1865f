#pragma once
/// Lets a plain callback follow a ReactiveValue: the home screen's energy, the top bar's coins,
/// cups and gems. Errors and completion are ignored.
#include "core/Observer.h"

#include <functional>
#include <utility>

template <class T>
class CallbackObserver final : public mox::core::IObserver<T> {
public:
    explicit CallbackObserver(std::function<void(const T&)> callback) : _callback(std::move(callback)) {}

    void OnNext(const T& value) override {
        if (_callback) _callback(value);
    }
    void OnError(std::exception_ptr) override {}
    void OnCompleted() override {}

private:
    std::function<void(const T&)> _callback;
};

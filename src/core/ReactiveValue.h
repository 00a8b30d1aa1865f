#pragma once
/// One value that tells its observers about every change: the model behind each number the HUD
/// shows (a currency's count, "display frozen", "animating now").
///
/// Setting a value equal to the current one does nothing. Otherwise every observer subscribed at
/// that moment hears OnNext with the new value, in subscription order; an observer subscribed or
/// removed during the pass takes effect from the next pass. Subscribing does not call the observer:
/// read Value first if you need it. Main thread only.
///
/// The value shares ownership of its observers; a subscription lasts until its Unsubscriber is
/// disposed (dropping the handle does not end it).
#include "core/Observer.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

template <class T>
class ReactiveValue {
public:
    using Observer = std::shared_ptr<mox::core::IObserver<T>>;

    /// Removes one observer from the value it came from; harmless to dispose twice, or after the
    /// value is gone.
    class Unsubscriber final : public mox::core::IDisposable {
    public:
        Unsubscriber(std::weak_ptr<std::vector<Observer>> observers, Observer observer)
            : _observers(std::move(observers)), _observer(std::move(observer)) {}

        void Dispose() override {
            if (!_observer) return;
            if (auto observers = _observers.lock()) std::erase(*observers, _observer);
        }

    private:
        std::weak_ptr<std::vector<Observer>> _observers;
        Observer _observer;
    };

    ReactiveValue() = default;
    explicit ReactiveValue(T value) : _value(std::move(value)) {}
    ReactiveValue(const ReactiveValue&) = delete;
    ReactiveValue& operator=(const ReactiveValue&) = delete;

    [[nodiscard]] const T& Value() const { return _value; }
    operator const T&() const { return _value; } // NOLINT: reads as its value

    /// Stores the value and notifies, unless it equals the current one.
    void Set(T newValue) {
        if (newValue == _value) return;
        _value = std::move(newValue);
        const std::uint64_t change = ++_changes;
        // The outermost pass reuses one snapshot list; a Set made by an observer during a pass
        // gets its own.
        if (_passDepth == 0) {
            Notify(_observersBackup, change);
        } else {
            std::vector<Observer> snapshot;
            Notify(snapshot, change);
        }
    }

    /// Adds the observer unless it is already there; either way returns a handle that removes it.
    Unsubscriber Subscribe(Observer observer) {
        if (observer && std::find(_observers->begin(), _observers->end(), observer) == _observers->end())
            _observers->push_back(observer);
        return Unsubscriber(_observers, std::move(observer));
    }

private:
    void Notify(std::vector<Observer>& snapshot, std::uint64_t change) {
        snapshot.assign(_observers->begin(), _observers->end());
        struct PassEnd {
            ReactiveValue& Owner;
            std::vector<Observer>& Snapshot;
            ~PassEnd() {
                --Owner._passDepth;
                Snapshot.clear();
            }
        } passEnd{*this, snapshot};
        ++_passDepth;
        const T value = _value; // an observer may change _value; this pass keeps telling its own
        for (std::size_t i = 0; i < snapshot.size(); ++i) {
            snapshot[i]->OnNext(value);
            // A newer Set from inside the pass has told everyone the newer value; telling the rest
            // this older one would leave them behind.
            if (_changes != change) return;
        }
    }

    std::shared_ptr<std::vector<Observer>> _observers = std::make_shared<std::vector<Observer>>();
    std::vector<Observer> _observersBackup;
    T _value{};
    std::uint64_t _changes = 0;
    int _passDepth = 0;
};

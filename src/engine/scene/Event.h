#pragma once
/// A scene event (a click, a toggle's change, the application's pause). Invoking calls a snapshot
/// of the listeners taken when the invocation began: a listener may unsubscribe itself or others,
/// subscribe new ones, or destroy the object that raised the event, and the invocation goes on
/// safely. A listener released during the invocation is not called after its release.
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/Subscription.h"

namespace Engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Runtime::Subscription Subscribe(Listener listener) {
        auto entry = std::make_shared<Entry>(Entry{std::move(listener), true});
        _state->Entries.push_back(entry);
        std::weak_ptr<State> state = _state;
        return Runtime::Subscription([state, weak = std::weak_ptr<Entry>(entry)] {
            auto target = weak.lock();
            if (!target) return;
            target->Alive = false;
            if (auto owner = state.lock()) std::erase(owner->Entries, target);
        });
    }

    /// For listeners that live as long as the event's owner (a button's own sound, a test).
    void AddPermanent(Listener listener) {
        _state->Entries.push_back(std::make_shared<Entry>(Entry{std::move(listener), true}));
    }

    void Invoke(Args... args) const {
        if (_state->Entries.empty()) return;
        auto keep = _state; // the owner may be destroyed by a listener
        // The snapshot lives on the stack for the usual few listeners: raising an event each
        // frame must not allocate.
        constexpr std::size_t Inline = 8;
        const std::size_t count = keep->Entries.size();
        if (count <= Inline) {
            std::array<std::shared_ptr<Entry>, Inline> snapshot;
            std::copy(keep->Entries.begin(), keep->Entries.end(), snapshot.begin());
            for (std::size_t i = 0; i < count; ++i)
                if (snapshot[i]->Alive) snapshot[i]->Call(args...);
            return;
        }
        const std::vector<std::shared_ptr<Entry>> snapshot = keep->Entries;
        for (const auto& entry : snapshot)
            if (entry->Alive) entry->Call(args...);
    }

    [[nodiscard]] std::size_t ListenerCount() const { return _state->Entries.size(); }
    void Clear() {
        for (auto& entry : _state->Entries)
            entry->Alive = false;
        _state->Entries.clear();
    }

private:
    struct Entry {
        Listener Call;
        bool Alive;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> Entries;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};

} // namespace Engine

#pragma once

#include "runtime/Log.h"
#include "runtime/Subscription.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Runtime::detail {

/// Callbacks called in subscription order. A call walks the callbacks present when it began:
/// one added during the call waits for the next call, one released during the call is skipped
/// from then on, and a callback may release itself. A failing callback is logged and the others
/// still run. Main thread only.
template <class... Args>
class CallbackList {
public:
    CallbackList() : _core(std::make_shared<Core>()) {}

    Subscription Add(std::function<void(Args...)> callback) {
        const std::uint64_t id = ++_core->lastId;
        _core->entries.push_back(std::make_unique<Entry>(Entry{std::move(callback), id, true}));
        return Subscription([weak = std::weak_ptr<Core>(_core), id] {
            if (auto core = weak.lock()) core->Remove(id);
        });
    }

    void Invoke(std::string_view failureContext, Args... args) const {
        std::shared_ptr<Core> core = _core; // a callback may destroy the list's owner
        ++core->depth;
        const std::size_t count = core->entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry* entry = core->entries[i].get();
            if (!entry->active) continue;
            try {
                entry->callback(args...);
            } catch (...) {
                Log::Exception(std::current_exception(), failureContext);
            }
        }
        if (--core->depth == 0) core->Compact();
    }

    [[nodiscard]] std::size_t Count() const {
        std::size_t count = 0;
        for (const auto& entry : _core->entries)
            count += entry->active ? 1 : 0;
        return count;
    }

    void Clear() {
        for (auto& entry : _core->entries)
            entry->active = false;
        _core->dirty = true;
        if (_core->depth == 0) _core->Compact();
    }

private:
    struct Entry {
        std::function<void(Args...)> callback;
        std::uint64_t id; // a released subscription may outlive its entry: it finds it by id
        bool active;
    };

    struct Core {
        std::vector<std::unique_ptr<Entry>> entries;
        std::uint64_t lastId = 0;
        int depth = 0;
        bool dirty = false;

        void Remove(std::uint64_t id) {
            const auto found =
                std::find_if(entries.begin(), entries.end(),
                             [id](const std::unique_ptr<Entry>& entry) { return entry->id == id; });
            if (found == entries.end()) return;
            (*found)->active = false;
            dirty = true;
            // The callback may be running right now: destroy it only once no call is under way.
            if (depth == 0) Compact();
        }

        void Compact() {
            if (!dirty) return;
            dirty = false;
            std::vector<std::unique_ptr<Entry>> kept;
            std::vector<std::unique_ptr<Entry>> removed;
            kept.reserve(entries.size());
            for (auto& entry : entries)
                (entry->active ? kept : removed).push_back(std::move(entry));
            entries = std::move(kept);
            // `removed` dies here, after the list is consistent again: a destroyed callback's
            // captures may release further subscriptions of this same list.
        }
    };

    std::shared_ptr<Core> _core;
};

} // namespace Runtime::detail

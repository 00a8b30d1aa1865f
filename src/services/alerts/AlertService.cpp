/*
 * Shows toasts keyed by the hash of their text, suppressing repeats through the list in progress
 * and, on request, a count per text.
 */
#include "services/alerts/AlertService.h"

#include <algorithm>

namespace Game::Services {

bool AlertService::IsShowing(const std::string& alert) const {
    return std::ranges::find(*_inProgress, StringHash(alert)) != _inProgress->end();
}

Runtime::Task<> AlertService::ShowAlert(std::string alert, AlertType type, bool checkHistory, float seconds) {
    const StringHash key(alert);
    // Tested before the history, so a duplicate on screen does not use up a showing.
    if (std::ranges::find(*_inProgress, key) != _inProgress->end()) co_return;
    if (checkHistory) {
        auto [entry, added] = _alertHistory.try_emplace(key, 0);
        if (entry->second >= AlertLimit) co_return;
        ++entry->second;
    }
    _inProgress->push_back(key);
    // A toast that fails must not keep its text suppressed for the rest of the run.
    struct Shown {
        std::shared_ptr<std::vector<StringHash>> list;
        StringHash key;
        // Runs when the coroutine ends, by completion or exception; the shared list needs no
        // living service.
        ~Shown() {
            if (const auto at = std::ranges::find(*list, key); at != list->end()) list->erase(at);
        }
    } shown{_inProgress, key};
    co_await _view.CreateAlert(std::move(alert), type, seconds);
}

} // namespace Game::Services

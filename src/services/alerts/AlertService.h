#pragma once
/// Short coloured toasts over the interface for refusals: not enough currency, a locked feature,
/// an incomplete deck, an ability on cooldown. A text already on screen is not shown again, and a
/// caller may ask that one text be shown at most AlertLimit times per run. Callers own the texts
/// and start ShowAlert without waiting. Main thread only; nothing is saved.
#include "online/shared/StringHash.h"
#include "runtime/Task.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Game::Services {

/// The text colour of a toast.
enum class AlertType : std::int32_t {
    None = 0,
    White = 1,
    Green = 2,
    Yellow = 3,
    Red = 4
};

/// The alert window, as the alert service drives it.
class IAlertView {
public:
    virtual ~IAlertView() = default;
    /// Loads the alert window when needed and shows one toast for `seconds`; completes when the
    /// toast is gone.
    virtual Runtime::Task<> CreateAlert(std::string text, AlertType type, float seconds) = 0;
};

class AlertService final {
public:
    /// How often one text may be shown per run when the caller asks for the history check.
    static constexpr std::int32_t AlertLimit = 2;

    explicit AlertService(IAlertView& view) : _view(view) {}

    /// Shows the toast for `seconds` unless the same text is on screen, or, with `checkHistory`,
    /// has been shown AlertLimit times already. Completes when the toast is gone (at once when
    /// suppressed). A toast that fails still leaves the list of texts on screen.
    Runtime::Task<> ShowAlert(std::string alert, AlertType type, bool checkHistory, float seconds);

    [[nodiscard]] bool IsShowing(const std::string& alert) const;

private:
    IAlertView& _view;
    std::unordered_map<StringHash, std::int32_t> _alertHistory;
    /// Shared with the toasts in flight, which may outlive the service when the loop goes last.
    std::shared_ptr<std::vector<StringHash>> _inProgress = std::make_shared<std::vector<StringHash>>();
};

} // namespace Game::Services

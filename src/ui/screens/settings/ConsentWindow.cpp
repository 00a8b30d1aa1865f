/*
 * Edits the two privacy consents on a working copy, the Analytics and Advertising flags. SetState
 * fills the flags from the player record, the toggles flip them and redraw the switches, and
 * OnAccept alone writes them back. LiveStats is the single way to the record for both reading and
 * writing.
 */
#include "ui/screens/settings/ConsentWindow.h"

#include "ui/flows/IPopupCommandListener.h"
#include "ui/framework/widgets/UiExtensions.h"

namespace Game::UI::Windows {

namespace pd = Shared::Entities::PlayerData;

void ConsentWindow::Awake() {
    if (Accept) Accept->OnClick().AddPermanent([this] { OnAccept(); });
    if (Close) Close->OnClick().AddPermanent([this] { OnCloseClicked(); });
    if (AnalyticsButton) AnalyticsButton->OnClick().AddPermanent([this] { ToggleAnalytics(); });
    if (AdvertisingButton) AdvertisingButton->OnClick().AddPermanent([this] { ToggleAdvertising(); });
    if (ConsentWarningAccept)
        ConsentWarningAccept->OnClick().AddPermanent([this] { TrySetActive(ConsentWarningWindow, false); });
    // By the time the warning shows, OnAccept has dealt with storing the choice, so this only has
    // to hide the warning and close.
    if (ConsentWarningClose)
        ConsentWarningClose->OnClick().AddPermanent([this] {
            TrySetActive(ConsentWarningWindow, false);
            ClosePopup();
        });
}

void ConsentWindow::OnEnable() {
    if (Animation) Animation->Play();
    // Each opening shows the saved consents; the first is set up before the popup has woken and
    // been given the record.
    SetState();
}

// Null when there is no store or no record yet. A record without Stats gets an empty one here, so
// even a read through SetState can add it. The pointer leads into the live record, so callers
// fetch it afresh and don't keep it.
pd::Stats* ConsentWindow::LiveStats() const {
    auto* record = _playerDataStore ? _playerDataStore->PlayerData().get() : nullptr;
    if (!record) return nullptr;
    if (!record->Stats) record->Stats.emplace();
    return &*record->Stats;
}

void ConsentWindow::SetState() {
    const pd::Stats* stats = LiveStats();
    // Without a record both consents count as refused.
    Analytics = stats && stats->PrivacyPolicyAnalyticsAccepted;
    Advertising = stats && stats->PrivacyPolicyAdvertisingAccepted;
    // Clears a warning left showing from an earlier opening.
    TrySetActive(ConsentWarningWindow, false);
    ShowSwitches();
}

void ConsentWindow::ShowSwitches() {
    if (AnalyticsSwitch) AnalyticsSwitch->SetSwitch(Analytics);
    if (AdvertisingSwitch) AdvertisingSwitch->SetSwitch(Advertising);
}

void ConsentWindow::ToggleAnalytics() {
    Analytics = !Analytics;
    ShowSwitches();
}

void ConsentWindow::ToggleAdvertising() {
    Advertising = !Advertising;
    ShowSwitches();
}

void ConsentWindow::OnAccept() {
    if (pd::Stats* stats = LiveStats()) {
        stats->PrivacyPolicyAnalyticsAccepted = Analytics;
        stats->PrivacyPolicyAdvertisingAccepted = Advertising;
        if (_playerDataService) _playerDataService->Save();
    }
    // Both flags are needed to close: analytics on with advertising off is stored as chosen, but
    // the warning appears and the popup stays.
    if (Analytics && Advertising)
        ClosePopup();
    else
        TrySetActive(ConsentWarningWindow, true);
}

void ConsentWindow::OnCloseClicked() {
    // Puts the flags and switches back to the stored values before the popup goes.
    SetState();
    ClosePopup();
}

void ConsentWindow::ClosePopup() {
    if (_popupCommandListener) _popupCommandListener->ClosePopup(Engine::Ref<Engine::Component>(this));
}

void ConsentWindow::Register(Engine::ComponentRegistry& registry) {
    registry.Register<ConsentWindow>("ConsentWindow", [](Engine::FieldList<ConsentWindow>& f) {
        f.Add("accept", &ConsentWindow::Accept);
        f.Add("close", &ConsentWindow::Close);
        f.Add("analytics", &ConsentWindow::AnalyticsButton);
        f.Add("advertising", &ConsentWindow::AdvertisingButton);
        f.Add("consentWarningWindow", &ConsentWindow::ConsentWarningWindow);
        f.Add("consentWarningAccept", &ConsentWindow::ConsentWarningAccept);
        f.Add("consentWarningClose", &ConsentWindow::ConsentWarningClose);
        f.Add("advertisingSwitch", &ConsentWindow::AdvertisingSwitch);
        f.Add("analyticsSwitch", &ConsentWindow::AnalyticsSwitch);
        f.Add("animation", &ConsentWindow::Animation);
    });
}

} // namespace Game::UI::Windows

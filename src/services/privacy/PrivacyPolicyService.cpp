/*
 * Writes the agreement and both consents into the live record before asking for the save; without
 * a record it does neither.
 */
#include "services/privacy/PrivacyPolicyService.h"

namespace Game::Services {

void PrivacyPolicyService::AcceptPrivacyPolicy() {
    const auto& record = _store.PlayerData();
    if (!record) return;
    if (!record->Stats) record->Stats.emplace();
    record->Stats->PrivacyPolicyAccepted = true;
    record->Stats->PrivacyPolicyAnalyticsAccepted = true;
    record->Stats->PrivacyPolicyAdvertisingAccepted = true;
    _saver.Save();
}

} // namespace Game::Services

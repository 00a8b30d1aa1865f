/*
 * Formats a purchase for the log, counting absent items as 0, and refills two record members that
 * a nil left absent.
 */
#include "playerdata/PlayerData.h"

std::string Purchase::ToString() const {
    return ProductId.value_or("") + " :: Count = " + std::to_string(Items ? Items->size() : 0);
}

namespace Shared::Entities::PlayerData {

void PlayerData::OnAfterDeserialize() {
    if (!FooterNotificationData) FooterNotificationData.emplace();
    if (!SettingData) SettingData = pd::SettingData::On();
}

} // namespace Shared::Entities::PlayerData

#pragma once
/// Messages of the menus that the services hear. The screens publish them and alias them in the
/// classes whose names they carry (MainSceneLoader::MainSceneLoaded, PrivacyPolicyWindow::Agree,
/// FooterItem::ToggleSection, HomeWindow::BattlePlay). Those that telemetry hears as well are
/// declared beside it; one message type, one broker.
#include <cstdint>

#include "online/shared/MenuMessages.h"

namespace Game::Services::Messages {

using Game::Services::Menu::MainSceneLoaded;
using Game::Services::Menu::SectionType;
using Game::Services::Menu::ShopGroupItem;
using Game::Services::Menu::ToggleSection;

/// The player agreed to the privacy policy in its popup.
struct PrivacyPolicyAgree {};

/// The home screen's play button was pressed, for the campaign level the live record stands at.
struct BattlePlay {
    std::int32_t Chapter = 0;
    std::int32_t Level = 0;
};

} // namespace Game::Services::Messages

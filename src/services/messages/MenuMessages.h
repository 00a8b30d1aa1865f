#pragma once
/// Messages of the menus that the services hear. The screens publish them and alias them in the
/// classes whose names they carry (MainSceneLoader::MainSceneLoaded, PrivacyPolicyWindow::Agree,
/// FooterItem::ToggleSection, HomeWindow::BattlePlay).
#include "online/telemetry/TelemetryKey.h"

#include <cstdint>

namespace Game::Services::Messages {

using Game::Services::Telemetry::SectionType;

/// The shop's scroll groups: where the shop scrolls to when a section switch opens it.
enum class ShopGroupItem : std::int32_t {
    None = 0,
    Coins = 1,
    Energy = 2,
    Summons = 3,
    Gems = 4
};

/// The main scene has loaded and its menu is on screen.
struct MainSceneLoaded {};

/// The player agreed to the privacy policy in its popup.
struct PrivacyPolicyAgree {};

/// A footer tab switched the menu's section. Carried by an asynchronous broker.
struct ToggleSection {
    SectionType Section = SectionType::None;
    ShopGroupItem ShopFocus = ShopGroupItem::None;
};

/// The home screen's play button was pressed.
struct BattlePlay {};

} // namespace Game::Services::Messages

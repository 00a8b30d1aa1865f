#pragma once
/// Messages of the main menu that the online layer hears, declared here so that telemetry can
/// subscribe to them. The screens publish them; the classes whose names they carry alias them
/// (MainSceneLoader::MainSceneLoaded, FooterItem::ToggleSection), and so must every other
/// declaration of them: one message type, one broker.
#include "core/Fields.h"

#include <array>
#include <cstdint>

namespace Game::Services::Menu {

/// The main menu's sections; telemetry sends the member's name.
enum class SectionType : std::int32_t {
    None = 0,
    Shop = 1,
    Base = 2,
    Home = 3,
    Troops = 4,
};

/// The shop's scroll groups: where the shop scrolls to when a section switch opens it.
enum class ShopGroupItem : std::int32_t {
    None = 0,
    Coins = 1,
    Energy = 2,
    Summons = 3,
    Gems = 4,
};

/// The main scene has loaded and its menu is on screen. Published once, synchronously.
struct MainSceneLoaded {};

/// A switch of the menu's section, from a footer tab, a top-bar counter, the troops screen or the
/// out-of-coins offer. Carried by an asynchronous broker.
struct ToggleSection {
    SectionType Section = SectionType::None;
    /// After switching, the base section opens its summon popup.
    bool OpenSummon = false;
    /// After switching, the base section opens the achievement road.
    bool OpenAchievement = false;
    /// Where the shop scrolls to when the section is the shop.
    ShopGroupItem ShopFocus = ShopGroupItem::None;
};

} // namespace Game::Services::Menu

template <>
inline constexpr auto mox::core::EnumMembers<Game::Services::Menu::SectionType> = [] {
    using enum Game::Services::Menu::SectionType;
    return std::array{EnumMember{None, "None"}, EnumMember{Shop, "Shop"}, EnumMember{Base, "Base"},
                      EnumMember{Home, "Home"}, EnumMember{Troops, "Troops"}};
}();

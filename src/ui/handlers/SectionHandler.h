#pragma once
/// Switches the main menu between its sections. Every ToggleSection (from a tab, a top-bar
/// counter, the troops screen or the out-of-coins offer) becomes the changes of the section
/// layer, the top bar and the tab bar, and then the follow-ups for the screens that need more than
/// the switch: the base screen opens its summon popup or the achievement road (ExtraToggleOptions),
/// the shop scrolls to a group (ShopFocusOn). Keeps no state; its subscriptions last as long as the
/// main scene. It catches nothing: a failing step ends that handler's task with the failure.
#include <memory>

#include "runtime/Container.h"
#include "runtime/MessageBroker.h"
#include "runtime/Subscription.h"
#include "runtime/Task.h"
#include "services/messages/MenuMessages.h"

namespace Game::UI::Windows {
class UiRoot;
}

namespace Game::UI::Handlers {

class TroopsHandler;

class SectionHandler final : public Runtime::IInitializable {
public:
    using ToggleSection = Services::Messages::ToggleSection;
    using ShopGroupItem = Services::Messages::ShopGroupItem;

    /// Asks the base screen to open its summon popup or the achievement road; each message has
    /// exactly one of the two set. A class message: brokers carry ExtraToggleOptionsMessage.
    struct ExtraToggleOptions {
        bool OpenSummon = false;
        bool OpenAchievement = false;
    };
    using ExtraToggleOptionsMessage = std::shared_ptr<const ExtraToggleOptions>;

    /// Asks the shop to scroll to a group (None included).
    struct ShopFocusOn {
        ShopGroupItem ShopFocus = ShopGroupItem::None;
        bool operator==(const ShopFocusOn&) const = default;
    };

    SectionHandler(Windows::UiRoot& uiRoot, Runtime::IAsyncSubscriber<ToggleSection>& toggleSubscriber,
                   Runtime::IPublisher<ExtraToggleOptionsMessage>& extraTogglePublisher,
                   Runtime::IPublisher<ShopFocusOn>& shopFocusPublisher);
    /// With the troops screen's rules: every switch also deselects its troop card and marks its deck.
    SectionHandler(Windows::UiRoot& uiRoot, Runtime::IAsyncSubscriber<ToggleSection>& toggleSubscriber,
                   TroopsHandler& troopsHandler,
                   Runtime::IPublisher<ExtraToggleOptionsMessage>& extraTogglePublisher,
                   Runtime::IPublisher<ShopFocusOn>& shopFocusPublisher);

    /// Subscribes the section switch, then the tab-bar switch.
    void Initialize() override;

    /// The top bar hears the section, the section layer switches (one frame per section), then
    /// the follow-ups are published: summon before achievement, and the shop's focus for the shop.
    Runtime::Task<> HandleSectionToggle(ToggleSection toggle);
    /// The tab bar marks the section's tab chosen.
    Runtime::Task<> HandleFooterToggle(ToggleSection toggle);

private:
    Windows::UiRoot& _uiRoot;
    Runtime::IAsyncSubscriber<ToggleSection>& _toggleSubscriber;
    Runtime::IPublisher<ExtraToggleOptionsMessage>& _extraTogglePublisher;
    Runtime::IPublisher<ShopFocusOn>& _shopFocusPublisher;
    TroopsHandler* _troopsHandler = nullptr;
    Runtime::Subscription _sectionToggle;
    Runtime::Subscription _footerToggle;
};

} // namespace Game::UI::Handlers

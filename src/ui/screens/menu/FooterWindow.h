#pragma once
/// The main menu's tab bar: one tab per section, the chosen one raised, and a notification bubble
/// per tab (the troops tab also has an upgrade bubble). A tap on a tab asks for its section with
/// ToggleSection; the section handler then marks the tab chosen here. The base tab's bubble says
/// that a summon is affordable or an achievement tier waits to be claimed, once the campaign is past
/// its third level.
#include <string_view>
#include <vector>

#include "battle/runner/BattleRunnerMessages.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "runtime/FrameLoop.h"
#include "runtime/MessageBroker.h"
#include "runtime/Subscription.h"
#include "runtime/Task.h"
#include "services/messages/MenuMessages.h"
#include "services/notifications/NotificationBubbleService.h"
#include "services/summon/SummonService.h"
#include "services/wallet/PlayerCurrencyService.h"
#include "ui/framework/widgets/CustomButton.h"
#include "ui/screens/base/AchievementRoadTypes.h"

namespace Game::UI::Handlers {
class AchievementRoadHandler;
}

namespace Game::UI::Windows {

class FooterItem final : public Engine::Component {
public:
    /// A switch of the menu's section. The only message of the game carried by an asynchronous
    /// broker: its handlers take frames.
    using ToggleSection = Services::Messages::ToggleSection;

    [[nodiscard]] std::string_view TypeName() const override { return "FooterItem"; }
    void Construct(Runtime::IAsyncPublisher<ToggleSection>& publisher, Runtime::FrameLoop& loop) {
        _publisher = &publisher;
        _loop = &loop;
    }

    Services::Messages::SectionType SectionType = Services::Messages::SectionType::None;
    /// Shown while the tab is the chosen one: its being active is the tab's "selected" state.
    Engine::Ref<Engine::SceneObject> ActiveBackground;

    /// Chosen: the raised background shows and both bubbles hide. Not chosen: the background
    /// hides and the bubbles stay as they are.
    void SetState(bool active);
    [[nodiscard]] bool IsSelected() const;
    /// SetState(toggleSectionType == SectionType), then one frame.
    Runtime::Task<> SetActiveState(Services::Messages::SectionType toggleSectionType);
    /// The notification bubble shows `active`; the upgrade bubble shows `activeUpdate` unless the
    /// notification bubble shows.
    void SetNotification(bool active, bool activeUpdate);

    [[nodiscard]] Engine::Ref<CustomButton> Button() const noexcept { return _button; }
    [[nodiscard]] Engine::Ref<Engine::SceneObject> NotificationBubble() const noexcept {
        return _notificationBubble;
    }
    [[nodiscard]] Engine::Ref<Engine::SceneObject> NotificationUpgradeBubble() const noexcept {
        return _notificationUpgradeBubble;
    }

    /// The scene fields `sectionType`, `activeBackground`, `button`, `notificationBubble` and
    /// `notificationUpgradeBubble`.
    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    void OnClick();

    Runtime::IAsyncPublisher<ToggleSection>* _publisher = nullptr;
    Runtime::FrameLoop* _loop = nullptr;
    Engine::Ref<CustomButton> _button;
    Engine::Ref<Engine::SceneObject> _notificationBubble;
    Engine::Ref<Engine::SceneObject> _notificationUpgradeBubble;
};

class FooterWindow final : public Engine::Component {
public:
    using SectionType = Services::Messages::SectionType;

    [[nodiscard]] std::string_view TypeName() const override { return "FooterWindow"; }
    void Construct(Services::PlayerData::PlayerDataStore& playerDataStore,
                   Services::SummonService& summonService,
                   Runtime::ISubscriber<Services::CurrencyChanged>& currencyChangedSubscriber,
                   Runtime::ISubscriber<Services::NotificationBubbleStatusChange>& notificationStatusChange,
                   Services::NotificationBubbleService& notificationBubbleService,
                   Runtime::ISubscriber<Battle::LocationBattleOutcome>& battleOutcome,
                   Handlers::AchievementRoadHandler& achievementRoadHandler,
                   Runtime::ISubscriber<AchievementRoad::AchievementClaimed>& achievementClaimed);

    // Where the tutorial points.
    Engine::Ref<Engine::RectTransform> TutorialTroopSection;
    Engine::Ref<Engine::RectTransform> TutorialHomeSection;
    Engine::Ref<Engine::RectTransform> TutorialBaseSection;
    Engine::Ref<Engine::RectTransform> TutorialBaseSectionLeft;

    /// Each tab not chosen shows the bubbles its section has saved; a chosen one shows none.
    void SetNotifications();
    /// Marks the tab of `toggle.Section` chosen and the others not, one per frame in scene order;
    /// then clears that section's saved bubble and refreshes the bubbles.
    Runtime::Task<> ToggleFooter(Services::Messages::ToggleSection toggle);
    /// Whether the base tab has something to show (an affordable summon or a reward waiting on the
    /// achievement road), saved as its bubble.
    void UpdateBaseNotification();

    [[nodiscard]] const std::vector<Engine::Ref<FooterItem>>& Items() const noexcept { return _footerItems; }
    /// The tab of `section`, or null.
    [[nodiscard]] FooterItem* Item(SectionType section) const;

    /// The scene fields `footerItems` and the four tutorial anchors.
    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    void RefreshBase();

    std::vector<Engine::Ref<FooterItem>> _footerItems;
    Services::PlayerData::PlayerDataStore* _playerDataStore = nullptr;
    Services::SummonService* _summonService = nullptr;
    Runtime::ISubscriber<Services::CurrencyChanged>* _currencyChangedSubscriber = nullptr;
    Runtime::ISubscriber<Services::NotificationBubbleStatusChange>* _notificationStatusChange = nullptr;
    Services::NotificationBubbleService* _notificationBubbleService = nullptr;
    Runtime::ISubscriber<Battle::LocationBattleOutcome>* _battleOutcome = nullptr;
    Handlers::AchievementRoadHandler* _achievementRoadHandler = nullptr;
    Runtime::ISubscriber<AchievementRoad::AchievementClaimed>* _achievementClaimed = nullptr;
    std::vector<Runtime::Subscription> _subscriptions;
};

} // namespace Game::UI::Windows

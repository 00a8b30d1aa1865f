/*
 * Publishes a section request when a tab is clicked and keeps the tabs' highlights and bubbles up
 * to date. A click does not move the highlight; ToggleFooter does. The bubble service holds the
 * flags: FooterWindow works out the one for the base, then reads the flags of every unselected tab
 * back to draw them. Tabs and bar must both be constructed before use, the bar even before Awake.
 */
#include "ui/screens/menu/FooterWindow.h"

#include <stdexcept>

#include "ui/framework/widgets/UiExtensions.h"
#include "ui/handlers/AchievementRoadHandler.h"

namespace Game::UI::Windows {

using Services::Messages::SectionType;
using Services::Messages::ShopGroupItem;

// ---- One tab

void FooterItem::Awake() {
    if (_button) _button->OnClick().AddPermanent([this] { OnClick(); });
    // Home is highlighted from the start, before any ToggleFooter call.
    if (SectionType == SectionType::Home) SetState(true);
}

void FooterItem::OnClick() {
    if (!_publisher) throw std::logic_error("FooterItem was used before it was injected");
    _publisher->Publish({.Section = SectionType,
                         .OpenSummon = false,
                         .OpenAchievement = false,
                         .ShopFocus = ShopGroupItem::None});
}

// Selecting hides both bubbles at once. Deselecting leaves them alone, so a tab that was just left
// gets its bubble back only when SetNotifications runs.
void FooterItem::SetState(bool active) {
    TrySetActive(ActiveBackground, active);
    if (!active) return;
    TrySetActive(_notificationBubble, false);
    TrySetActive(_notificationUpgradeBubble, false);
}

// The background's active flag is the only record of the selection, so a tab without a background
// counts as unselected and can show bubbles while its section is open.
bool FooterItem::IsSelected() const { return ActiveBackground && ActiveBackground->ActiveSelf(); }

Runtime::Task<> FooterItem::SetActiveState(Services::Messages::SectionType toggleSectionType) {
    if (!_loop) throw std::logic_error("FooterItem was used before it was injected");
    Runtime::FrameLoop& loop = *_loop;
    SetState(toggleSectionType == SectionType);
    // Spreads the switch over frames: ToggleFooter awaits the tabs one after another, so five tabs
    // mean five such waits.
    co_await loop.NextFrame();
}

void FooterItem::SetNotification(bool active, bool activeUpdate) {
    TrySetActive(_notificationBubble, active);
    // At most one bubble shows, and the plain one wins: (true, true) shows only the plain one,
    // (false, true) only the upgrade one.
    TrySetActive(_notificationUpgradeBubble, activeUpdate && !active);
}

void FooterItem::Register(Engine::ComponentRegistry& registry) {
    registry.Register<FooterItem>("FooterItem", [](Engine::FieldList<FooterItem>& f) {
        f.Add("sectionType", &FooterItem::SectionType);
        f.Add("activeBackground", &FooterItem::ActiveBackground);
        f.Add("button", &FooterItem::_button);
        f.Add("notificationBubble", &FooterItem::_notificationBubble);
        f.Add("notificationUpgradeBubble", &FooterItem::_notificationUpgradeBubble);
    });
}

// ---- The tab bar

void FooterWindow::Construct(
    Services::PlayerData::PlayerDataStore& playerDataStore, Services::SummonService& summonService,
    Runtime::ISubscriber<Services::CurrencyChanged>& currencyChangedSubscriber,
    Runtime::ISubscriber<Services::NotificationBubbleStatusChange>& notificationStatusChange,
    Services::NotificationBubbleService& notificationBubbleService,
    Runtime::ISubscriber<Battle::LocationBattleOutcome>& battleOutcome,
    Handlers::AchievementRoadHandler& achievementRoadHandler,
    Runtime::ISubscriber<AchievementRoad::AchievementClaimed>& achievementClaimed) {
    _playerDataStore = &playerDataStore;
    _summonService = &summonService;
    _currencyChangedSubscriber = &currencyChangedSubscriber;
    _notificationStatusChange = &notificationStatusChange;
    _notificationBubbleService = &notificationBubbleService;
    _battleOutcome = &battleOutcome;
    _achievementRoadHandler = &achievementRoadHandler;
    _achievementClaimed = &achievementClaimed;
}

void FooterWindow::Awake() {
    // Construct sets all eight pointers together, so testing one answers for the rest.
    if (!_notificationBubbleService) throw std::logic_error("FooterWindow woke before it was injected");
    // Draws the flags as the service holds them now; the base's flag is not worked out anew here.
    SetNotifications();
    _subscriptions.push_back(
        _currencyChangedSubscriber->Subscribe([this](const Services::CurrencyChanged& changed) {
            switch (changed.Operation.Currency.Type) {
            case Currency::CurrencyType::Cups:
            case Currency::CurrencyType::SummonRegular:
            case Currency::CurrencyType::SummonSpecial:
                RefreshBase();
                break;
            default:
                break;
            }
        }));
    _subscriptions.push_back(
        _notificationStatusChange->Subscribe([this](const Services::NotificationBubbleStatusChange& change) {
            if (change.Section == SectionType::Base) RefreshBase();
        }));
    _subscriptions.push_back(
        _battleOutcome->Subscribe([this](const Battle::LocationBattleOutcome&) { RefreshBase(); }));
    _subscriptions.push_back(_achievementClaimed->Subscribe(
        [this](const AchievementRoad::AchievementClaimed&) { RefreshBase(); }));
}

// The order matters: the first call writes the flag that the second reads, and the other way round
// the tab would show the previous result.
void FooterWindow::RefreshBase() {
    UpdateBaseNotification();
    SetNotifications();
}

void FooterWindow::SetNotifications() {
    for (const Engine::Ref<FooterItem>& tab : _footerItems) {
        if (!tab) continue;
        if (tab->IsSelected()) {
            // The open section shows no bubble even if its flag is set. The flag itself stays in
            // the service, so it can show after the tab is left.
            tab->SetNotification(false, false);
            continue;
        }
        const bool notification = _notificationBubbleService->GetNotificationBubble(tab->SectionType);
        const bool upgrade = _notificationBubbleService->GetTroopUpgradeNotificationBubble(tab->SectionType);
        tab->SetNotification(notification, upgrade);
    }
}

Runtime::Task<> FooterWindow::ToggleFooter(Services::Messages::ToggleSection toggle) {
    // The loop is suspended between tabs, so it walks its own copy, which later changes to the
    // member list cannot disturb.
    const std::vector<Engine::Ref<FooterItem>> tabs = _footerItems;
    for (const Engine::Ref<FooterItem>& tab : tabs)
        if (tab) co_await tab->SetActiveState(toggle.Section);
    // Opening a section clears its plain flag, not its upgrade one. The redraw that follows also
    // restores the bubbles of the tab just left.
    _notificationBubbleService->SetNotificationBubble(toggle.Section, false);
    SetNotifications();
}

void FooterWindow::UpdateBaseNotification() {
    const auto& record = _playerDataStore->PlayerData();
    // Without a record the answer stays false. Chapter 1 level 3 gives false unasked, while
    // chapter 1 level 4 and chapter 2 level 1 both go on to ask about summons and achievements.
    bool available = false;
    // The base has nothing to offer before the campaign is past its third level.
    if (record && (record->Chapter > 1 || record->Level >= 4))
        available = _summonService->IsAffordableSummon() || _achievementRoadHandler->ClaimAvailable();
    // Written when false too, so the bubble goes once nothing is left to summon or claim.
    _notificationBubbleService->SetNotificationBubble(SectionType::Base, available);
}

FooterItem* FooterWindow::Item(SectionType section) const {
    for (const Engine::Ref<FooterItem>& tab : _footerItems)
        if (tab && tab->SectionType == section) return tab.Get();
    // No tab has this section, so callers must expect null; with duplicates the first in the list
    // is returned.
    return nullptr;
}

void FooterWindow::Register(Engine::ComponentRegistry& registry) {
    registry.Register<FooterWindow>("FooterWindow", [](Engine::FieldList<FooterWindow>& f) {
        f.Add("footerItems", &FooterWindow::_footerItems);
        f.Add("tutorialTroopSection", &FooterWindow::TutorialTroopSection);
        f.Add("tutorialHomeSection", &FooterWindow::TutorialHomeSection);
        f.Add("tutorialBaseSection", &FooterWindow::TutorialBaseSection);
        f.Add("tutorialBaseSectionLeft", &FooterWindow::TutorialBaseSectionLeft);
    });
    FooterItem::Register(registry);
}

} // namespace Game::UI::Windows

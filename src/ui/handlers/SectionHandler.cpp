/*
 * Fans one section switch out to the menu's windows through two subscriptions to the same message:
 * one drives the top bar, the section layer and the troops screen, the other the tab bar. The
 * first runs its steps one after another and publishes the follow-ups last, so their receivers
 * hear them once the switch has finished. Which constructor was used decides whether the troops
 * steps take part.
 */
#include "ui/handlers/SectionHandler.h"

#include <stdexcept>

#include "ui/handlers/TroopsHandler.h"
#include "ui/screens/UiRoot.h"

namespace Game::UI::Handlers {

using Services::Messages::SectionType;

SectionHandler::SectionHandler(Windows::UiRoot& uiRoot,
                               Runtime::IAsyncSubscriber<ToggleSection>& toggleSubscriber,
                               Runtime::IPublisher<ExtraToggleOptionsMessage>& extraTogglePublisher,
                               Runtime::IPublisher<ShopFocusOn>& shopFocusPublisher)
    : _uiRoot(uiRoot),
      _toggleSubscriber(toggleSubscriber),
      _extraTogglePublisher(extraTogglePublisher),
      _shopFocusPublisher(shopFocusPublisher) {}

SectionHandler::SectionHandler(Windows::UiRoot& uiRoot,
                               Runtime::IAsyncSubscriber<ToggleSection>& toggleSubscriber,
                               TroopsHandler& troopsHandler,
                               Runtime::IPublisher<ExtraToggleOptionsMessage>& extraTogglePublisher,
                               Runtime::IPublisher<ShopFocusOn>& shopFocusPublisher)
    : SectionHandler(uiRoot, toggleSubscriber, extraTogglePublisher, shopFocusPublisher) {
    // Not owned: the troops handler must outlive this one. The shorter constructor leaves the
    // pointer null.
    _troopsHandler = &troopsHandler;
}

void SectionHandler::Initialize() {
    _sectionToggle =
        _toggleSubscriber.Subscribe([this](ToggleSection toggle) { return HandleSectionToggle(toggle); });
    _footerToggle =
        _toggleSubscriber.Subscribe([this](ToggleSection toggle) { return HandleFooterToggle(toggle); });
}

// The toggle is taken by value because it is read again after several waits, when the sender's
// object may be gone.
Runtime::Task<> SectionHandler::HandleSectionToggle(ToggleSection toggle) {
    Engine::Ref<Windows::SectionWindow> section = co_await _uiRoot.Section.GetAsync();
    Engine::Ref<Windows::HudWindow> hud = co_await _uiRoot.Hud.GetAsync();
    // Both windows are checked before either is touched, so a missing one cannot leave the top bar
    // switched and the section layer not.
    if (!section || !hud) throw std::runtime_error("The main menu has no section window or top bar");
    hud->OnSectionToggled(toggle.Section);
    co_await section->ToggleSection(toggle);
    // Runs for every section, not just the troops one, so a selected card does not stay selected
    // when the player leaves.
    if (_troopsHandler) {
        co_await _troopsHandler->DeselectTroop();
        co_await _troopsHandler->SetCurrentDeckVisuals();
    }
    // Each follow-up carries one request, summon first.
    if (toggle.OpenSummon)
        _extraTogglePublisher.Publish(
            std::make_shared<const ExtraToggleOptions>(ExtraToggleOptions{.OpenSummon = true}));
    // Not an alternative to the summon request: a toggle with both flags set sends two messages,
    // the first with only OpenSummon true, the second with only OpenAchievement true.
    if (toggle.OpenAchievement)
        _extraTogglePublisher.Publish(
            std::make_shared<const ExtraToggleOptions>(ExtraToggleOptions{.OpenAchievement = true}));
    // The focus of a toggle to another section is ignored.
    if (toggle.Section == SectionType::Shop) _shopFocusPublisher.Publish({.ShopFocus = toggle.ShopFocus});
}

// Looks up only the tab bar, so it does not depend on the section window or the top bar being
// there.
Runtime::Task<> SectionHandler::HandleFooterToggle(ToggleSection toggle) {
    Engine::Ref<Windows::FooterWindow> footer = co_await _uiRoot.Footer.GetAsync();
    if (!footer) throw std::runtime_error("The main menu has no tab bar");
    co_await footer->ToggleFooter(toggle);
}

} // namespace Game::UI::Handlers

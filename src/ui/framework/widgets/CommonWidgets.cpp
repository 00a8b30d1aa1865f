/*
 * Fills small widgets from plain values: texts, colours and active flags are set within the call,
 * while icons arrive later through a task that ShowSpriteWhenLoaded() starts and nobody awaits.
 * The widgets with icons need Construct() to have stored the atlas registry; without it their
 * SetUp() still runs but starts no load.
 */
#include "ui/framework/widgets/CommonWidgets.h"

#include <string>

#include "ui/framework/atlas/CurrencyIcons.h"
#include "ui/framework/widgets/UiExtensions.h"

namespace Game::UI::Common {

namespace {

// The caller does not wait, so the image reference and the address are held by value in the task.
// The registry is held by reference and must outlive the load.
Runtime::Task<> LoadInto(Atlas::SpriteAtlasRegistry& atlases, Engine::Ref<Engine::Image> image,
                         Atlas::AssetReferenceAddress address) {
    Engine::SpritePtr sprite = co_await atlases.LoadSprite(std::move(address));
    TrySetSprite(image, sprite);
}

} // namespace

void ShowSpriteWhenLoaded(Atlas::SpriteAtlasRegistry* atlases, Engine::Ref<Engine::Image> image,
                          Atlas::AssetReferenceAddress address) {
    // Before Construct() the registry pointer is null; the request is then dropped and the image
    // keeps its sprite.
    if (!atlases) return;
    Runtime::Forget(LoadInto(*atlases, image, std::move(address)));
}

Atlas::AssetReferenceAddress GeneralAbility::AbilityToSpriteAddress(SpecialAbility ability) {
    switch (ability) {
    case SpecialAbility::Gunner:
        return {"general_ability", "rocket_rain_icn"};
    case SpecialAbility::Puncher:
        return {"general_ability", "power_punch_icn"};
    case SpecialAbility::None:
        break;
    }
    // SetUp() returns on None before it asks for an address, so from there only a value without
    // its own case ends up here.
    return {};
}

void GeneralAbility::SetUp(SpecialAbility ability) {
    // Clearing comes before the test, so a widget that showed an ability earlier turns transparent
    // when it is set up again with None.
    TrySetColor(Icon, Engine::Color::Clear());
    if (ability == SpecialAbility::None) return;
    ShowSpriteWhenLoaded(_atlases, Icon, AbilityToSpriteAddress(ability));
    TrySetColor(Icon, Engine::Color::White());
}

void SimpleCurrencyItem::SetUp(const Currency::PlayerCurrency& currency) {
    ShowSpriteWhenLoaded(_atlases, Icon, Atlas::CurrencyIconAddress(currency.Type, 1));
    // The amount does not wait for the icon, so the new number can appear while the earlier
    // picture is still shown.
    TrySetText(Amount, std::to_string(currency.Count));
}

void SwitchItem::SetSwitch(bool on) {
    // Both objects are written on each call, so the outcome does not depend on which one was
    // active before.
    TrySetActive(On, on);
    TrySetActive(Off, !on);
}

void ActiveInactiveSpriteSetter::TrySetState(bool state) {
    // The state is kept only as the component's enabled flag. The sprite is chosen here, so a
    // change of state should go through this method to keep the two in step.
    SetEnabled(state);
    TrySetSprite(Background, state ? EnabledSprite : DisabledSprite);
}

void RegisterCommonWidgets(Engine::ComponentRegistry& registry) {
    // The quoted names are the keys of the scene's data: a member can be renamed freely, but a
    // changed string no longer matches existing scenes.
    registry.Register<GeneralAbility>(
        "GeneralAbility", [](Engine::FieldList<GeneralAbility>& f) { f.Add("icon", &GeneralAbility::Icon); });
    registry.Register<SimpleCurrencyItem>("SimpleCurrencyItem", [](Engine::FieldList<SimpleCurrencyItem>& f) {
        f.Add("icon", &SimpleCurrencyItem::Icon);
        f.Add("amount", &SimpleCurrencyItem::Amount);
    });
    registry.Register<SwitchItem>("SwitchItem", [](Engine::FieldList<SwitchItem>& f) {
        f.Add("on", &SwitchItem::On);
        f.Add("off", &SwitchItem::Off);
    });
    registry.Register<ActiveInactiveSpriteSetter>(
        "ActiveInactiveSpriteSetter", [](Engine::FieldList<ActiveInactiveSpriteSetter>& f) {
            f.Add("background", &ActiveInactiveSpriteSetter::Background);
            f.Add("enabledSprite", &ActiveInactiveSpriteSetter::EnabledSprite);
            f.Add("disabledSprite", &ActiveInactiveSpriteSetter::DisabledSprite);
        });
}

} // namespace Game::UI::Common

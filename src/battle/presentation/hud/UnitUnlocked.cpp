/*
 * Shows a newly won unit and, on closing, resumes leaving the battle with the outcome it was
 * given. SetUp looks up the portrait by type and id and the texts in the unit config table, then
 * stores the close request inside the button's handler. The popup keeps no other record of the
 * battle, so SetUp must run before each opening.
 */
#include "battle/presentation/hud/UnitUnlocked.h"

#include "battle/presentation/hud/WarfrayHud.h"
#include "config/ConfigTables.h"
#include "services/audio/AudioHandler.h"
#include "services/config/GameConfigService.h"
#include "ui/flows/BattleAnimationService.h"
#include "ui/flows/IPopupCommandListener.h"
#include "ui/framework/widgets/CommonWidgets.h"
#include "ui/framework/widgets/UiExtensions.h"

namespace Game::Battle {

using Shared::Entities::Game::UnitType;

void UnitUnlocked::Construct(Services::BattleAnimationService& battleAnimationService,
                             Services::GameConfigService& gameConfigService,
                             Services::Audio::AudioHandler& audioHandler,
                             Services::IPopupCommandListener& popupCommandListener,
                             UI::Atlas::SpriteAtlasRegistry& atlases) {
    _battleAnimationService = &battleAnimationService;
    _gameConfigService = &gameConfigService;
    _audioHandler = &audioHandler;
    _popupCommandListener = &popupCommandListener;
    _atlases = &atlases;
}

UI::Atlas::AssetReferenceAddress
UnitUnlocked::PortraitAddress(const Shared::Entities::PlayerData::UnitData& unit) {
    // Any type other than General takes the "unit_" prefix: a general with id 3 gives "general_3",
    // a troop with id 3 "unit_3".
    const std::string prefix = unit.Type == UnitType::General ? "general_" : "unit_";
    return {"warfray_unit_purchase", prefix + std::to_string(unit.Id)};
}

void UnitUnlocked::SetUp(const UnlockedNewUnit& data) {
    UI::Common::ShowSpriteWhenLoaded(_atlases, Unit, PortraitAddress(data.Unit));
    // Without the config service or a matching row, both labels keep their current text.
    if (_gameConfigService)
        if (const Config::UnitConfig* row =
                _gameConfigService->Database().Get<Config::UnitConfigTable>().TryFindByTypeAndId(
                    {data.Unit.Type, data.Unit.Id})) {
            UI::TrySetText(UnitName, row->Title);
            UI::TrySetText(UnitDescription, row->Description);
        }
    Engine::Button* button = CloseButton.Get();
    if (!button) return;
    // Removes the handler of an earlier unit, which would otherwise start a second close flow with
    // that battle's data.
    button->Clicked.Clear();
    const Hud::WarfrayHud::WarfrayClose close{.Outcome = data.Outcome,
                                              .LocationId = data.LocationId,
                                              .NextChapter = data.NextChapter,
                                              .Type = data.Type};
    // The request is a local value, so the handler takes a copy. On a tap the close flow is
    // started first and the popup asked to close last; each step is skipped if its service is
    // absent.
    button->Clicked.AddPermanent([this, close] {
        if (_audioHandler) _audioHandler->PlaySound("Click");
        if (_battleAnimationService) _battleAnimationService->MakeCloseBattleFlow(close);
        if (_popupCommandListener) _popupCommandListener->ClosePopup(this);
    });
}

} // namespace Game::Battle

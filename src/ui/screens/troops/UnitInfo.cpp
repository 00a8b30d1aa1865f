/*
 * Fills the popup for one unit and turns its button taps into results for the troops handler.
 * SetUp does all the drawing: it keeps the card's data record, then sets texts, pictures and
 * button visibility from the unit's type, its location and the way the popup was opened. Click
 * later sends that kept record with the chosen result, and the handler may call SetUp again during
 * the call. Construct must run before Awake, because Awake replays a set-up that came too early
 * and needs the services for it.
 */
#include "ui/screens/troops/UnitInfo.h"

#include "engine/scene/SceneObject.h"
#include "services/tutorial/TutorialService.h"
#include "services/wallet/PlayerCurrencyService.h"
#include "ui/flows/IPopupCommandListener.h"
#include "ui/framework/widgets/UiExtensions.h"
#include "ui/handlers/TroopsHandler.h"

namespace Game::UI::Windows::Troops {

using Game::Configs::Player::UnitConfig;
using Game::Configs::Player::UnitUpgradeConfig;
using Shared::Entities::Game::UnitType;
namespace Tutorials = Services::Tutorials;

namespace {

// A button missing from the template gives a null reference here, where calling Owner on it
// directly would crash.
Engine::Ref<Engine::SceneObject> ObjectOf(const Engine::Ref<CustomButton>& button) {
    return Engine::Ref<Engine::SceneObject>(button ? &button->Owner() : nullptr);
}

/// Loads both halves of the backdrop and shows them together.
Runtime::Task<> LoadBackground(Atlas::SpriteAtlasRegistry& atlases, Engine::Ref<Engine::Image> left,
                               Engine::Ref<Engine::Image> right, std::string key) {
    // The parameters are taken by value because the caller does not wait: the references and the
    // key must outlive the call across both awaits. Only the registry is held by reference, so it
    // has to outlive the load. The key "garage" asks for "bg_garage_left" and "bg_garage_right".
    Engine::SpritePtr leftSprite = co_await atlases.LoadSprite({"upgrade_background", "bg_" + key + "_left"});
    Engine::SpritePtr rightSprite =
        co_await atlases.LoadSprite({"upgrade_background", "bg_" + key + "_right"});
    // Set only after both awaits; setting the left half after the first would put it beside the
    // previous right half until the second load finished.
    TrySetSprite(left, leftSprite);
    TrySetSprite(right, rightSprite);
}

} // namespace

void UnitInfo::Construct(Handlers::TroopsHandler& troopsHandler, Services::TutorialService& tutorialService,
                         Services::PlayerCurrencyService& playerCurrencyService,
                         Services::IPopupCommandListener& popupCommandListener,
                         Atlas::SpriteAtlasRegistry& atlases) {
    // Only the addresses are kept, so each service must outlive the popup.
    _troopsHandler = &troopsHandler;
    _tutorialService = &tutorialService;
    _playerCurrencyService = &playerCurrencyService;
    _popupCommandListener = &popupCommandListener;
    _atlases = &atlases;
}

void UnitInfo::Awake() {
    // A card set up before it first showed had no services yet (they come as it wakes): once
    // more, with them.
    if (_pending) {
        // Copied out first, since SetUp resets or overwrites _pending while it is still reading
        // its arguments.
        const auto [data, openType] = *_pending;
        SetUp(data, openType);
    }
    // A button absent from the template is skipped, so one layout may leave out buttons that
    // another has.
    const auto bind = [](const Engine::Ref<CustomButton>& button, auto action) {
        if (button) button->OnClick().AddPermanent(action);
    };
    // The coins are read after Click returns, so the label shows the balance as the handler left
    // it.
    bind(Upgrade, [this] {
        Click(TroopClickResult::Upgrade);
        SetCoins();
    });
    bind(DebugUpgrade, [this] {
        Click(TroopClickResult::DebugUpgrade);
        SetCoins();
    });
    bind(Downgrade, [this] {
        Click(TroopClickResult::Downgrade);
        SetCoins();
    });
    // The tutorial steps go first, then the handler, and the popup closes last, while Click can
    // still read _data.
    bind(Use, [this] {
        if (_tutorialService) {
            _tutorialService->ProceedToNextStep(Tutorials::Summon);
            _tutorialService->ProceedToNextStep(Tutorials::SummonNext);
        }
        Click(TroopClickResult::Use);
        ClosePopup();
    });
    bind(Remove, [this] {
        Click(TroopClickResult::Remove);
        ClosePopup();
    });
    bind(Close, [this] {
        if (_tutorialService) _tutorialService->ProceedToNextStep(Tutorials::UpgradeTroops);
        ClosePopup();
    });
    // Unlike Use, this reports nothing to the handler: it moves the tutorial on and closes.
    bind(Claim, [this] {
        if (_tutorialService) {
            _tutorialService->ProceedToNextStep(Tutorials::Summon);
            _tutorialService->ProceedToNextStep(Tutorials::SummonNext);
        }
        ClosePopup();
    });
}

void UnitInfo::Click(TroopClickResult result) {
    // A copy: the handler sets the card up again, replacing _data, while it handles the tap.
    TroopSelectDataPtr data = _data;
    if (_troopsHandler && data) _troopsHandler->OnTroopClicked({result, std::move(data)});
}

void UnitInfo::SetCoins() {
    if (_playerCurrencyService)
        TrySetText(Coins, std::to_string(_playerCurrencyService->GetCount(Currency::CurrencyType::Coins)));
}

void UnitInfo::ClosePopup() {
    if (_popupCommandListener) _popupCommandListener->ClosePopup(Engine::Ref<Engine::Component>(this));
}

// Only a record with no location gets a special backdrop. A general in the deck or in the
// available area has the default one, as does a troop anywhere.
std::string_view UnitInfo::BackgroundKey(const TroopSelectData& data) {
    if (data.Location == TroopSelectLocation::None) {
        if (data.UnitData.Type == UnitType::Building) return "garage";
        if (data.UnitData.Type == UnitType::General) return "hero";
    }
    return DefaultBackground;
}

// The order of the checks is the order of the rows. The current level decides whether a row
// exists: a unit with 0 damage now and 5 at the next level gets no damage row.
std::vector<StatsPanelView::StatsView> UnitInfo::GetStats(const UnitUpgradeConfig& current,
                                                          const UnitUpgradeConfig* next,
                                                          const UnitConfig& unitConfig) {
    using StatsView = StatsPanelView::StatsView;
    // With health of 100 now and 120 next the gain is 20; at the last level next is null and each
    // gain is 0.
    const auto gain = [next](double UnitUpgradeConfig::*field, const UnitUpgradeConfig& now) {
        return next ? (*next).*field - now.*field : 0.0;
    };
    std::vector<StatsView> stats;
    if (current.MaxHealth > 0)
        stats.push_back({StatType::Health, current.MaxHealth, gain(&UnitUpgradeConfig::MaxHealth, current)});
    if (current.Damage > 0)
        stats.push_back({current.AoeRadius > 0 ? StatType::AoeDamage : StatType::Damage, current.Damage,
                         gain(&UnitUpgradeConfig::Damage, current)});
    // The subtraction is turned round here: 1.5 now and 1.2 next gives a gain of 0.3, where the
    // shared helper would give -0.3.
    if (current.AttackCooldown > 0)
        // A shorter wait is the gain.
        stats.push_back({current.Type == UnitType::General ? StatType::Downtime : StatType::HitSpeed,
                         current.AttackCooldown, next ? current.AttackCooldown - next->AttackCooldown : 0.0});
    if (current.AttackRange > 0)
        stats.push_back(
            {StatType::Range, current.AttackRange, gain(&UnitUpgradeConfig::AttackRange, current)});
    if (current.MovementSpeed > 0)
        stats.push_back(
            {StatType::Speed, current.MovementSpeed, gain(&UnitUpgradeConfig::MovementSpeed, current)});
    // These two rows carry their content in the fourth field, so their number and gain stay 0.
    if (unitConfig.Type == UnitType::Troop) {
        stats.push_back({StatType::Transport, 0, 0, unitConfig.TargetSelf});
        stats.push_back({StatType::Target, 0, 0, unitConfig.TargetAttack});
    }
    // The energy cost belongs to the unit and not to its upgrade level, hence no gain.
    if (unitConfig.EnergyCost > 0)
        stats.push_back({StatType::Cost, static_cast<double>(unitConfig.EnergyCost), 0});
    return stats;
}

void UnitInfo::SetUp(const UnitInfoData& data, OpenType openType) {
    if (!data.SelectData) return;
    // Without the services the set-up still runs as far as it can, and the arguments are kept for
    // Awake. A later early call replaces them, so the last one wins; a set-up with services drops
    // them.
    if (!_playerCurrencyService)
        _pending = std::pair{data, openType};
    else
        _pending.reset();
    _data = data.SelectData;
    const TroopSelectData& select = *_data;
    const UnitType type = select.UnitData.Type;
    const bool deckCard = select.Location == TroopSelectLocation::General ||
                          select.Location == TroopSelectLocation::CurrentDeck;

    if (type == UnitType::Building) {
        TrySetComponentActive(Unit, false);
    } else {
        // A general with id 3 gives "general_3", a troop with id 12 gives "unit_12".
        const std::string name =
            (type == UnitType::General ? "general_" : "unit_") + std::to_string(select.UnitData.Id);
        Common::ShowSpriteWhenLoaded(_atlases, Unit, {"warfray_unit_purchase", name});
        TrySetComponentActive(Unit, true);
    }
    TrySetActive(ObjectOf(Use),
                 select.Location == TroopSelectLocation::AvailableArea || openType == OpenType::SummonUse);
    // At the last level the old cost text stays, but the Upgrade button is hidden just below.
    if (data.NextConfig) TrySetText(UpgradeCost, std::to_string(data.NextConfig->Cost));
    SetCoins();
    TrySetText(Level, "Level " + std::to_string(select.UnitData.Upgrade));
    TrySetActive(ObjectOf(Upgrade), data.NextConfig && openType == OpenType::None);
    if (data.UnitConfig) {
        TrySetText(Title, data.UnitConfig->Title);
        TrySetText(Description, data.UnitConfig->Description);
    }
    // Claim and Close exclude each other, and SummonUse shows neither: there the Use button, shown
    // above, closes the popup.
    TrySetActive(ObjectOf(Claim), openType == OpenType::SummonClaim);
    TrySetActive(ObjectOf(Close), openType == OpenType::None);
    const auto rarity = data.UnitConfig ? data.UnitConfig->Rarity : Game::Configs::Player::UnitRarity::None;
    TrySetText(Rarity, Handlers::TroopsHandler::GetRarityTitle(rarity, type));
    // UpgradeAvailable changes only the look; the button's visibility depends on the next level
    // and the open type.
    if (UpgradeSpriteSetter) UpgradeSpriteSetter->TrySetState(data.UpgradeAvailable);
    TrySetActive(ObjectOf(Remove), deckCard);
    // If either config is missing, the panel is left as it was.
    if (Stats && data.CurrentConfig && data.UnitConfig) {
        const std::vector<StatsPanelView::StatsView> stats =
            GetStats(*data.CurrentConfig, data.NextConfig, *data.UnitConfig);
        Stats->SetVisuals(stats);
    }
    TrySetActive(HeroFrame, type == UnitType::General);
    // Frame i stands for rarity i + 1, so a troop of rarity 2 shows Frames[1] alone. Other types
    // hide every frame, which matters when the same popup is set up for another unit.
    for (std::size_t i = 0; i < Frames.size(); ++i)
        TrySetActive(Frames[i], type == UnitType::Troop &&
                                    static_cast<std::int64_t>(i) + 1 == static_cast<std::int64_t>(rarity));
    if (GeneralAbility)
        GeneralAbility->SetUp(data.UnitConfig ? data.UnitConfig->Ability
                                              : Shared::Simulation::Entities::SpecialAbility::None);
    // Not awaited: SetUp returns before the backdrop has arrived. The key is worked out now, so
    // the load does not depend on the record.
    if (_atlases)
        Runtime::Forget(
            LoadBackground(*_atlases, BackgroundLeft, BackgroundRight, std::string(BackgroundKey(select))));
    // Set on each set-up, so a change of the handler's flag shows only at the next one.
    const bool debug = _troopsHandler && _troopsHandler->DebugUnitUpgrade;
    TrySetActive(ObjectOf(Downgrade), debug);
    TrySetActive(ObjectOf(DebugUpgrade), debug);
}

void UnitInfo::Register(Engine::ComponentRegistry& registry) {
    // The strings are the lookup names of the fields and are separate from the member names:
    // renaming a member leaves its string as it is.
    registry.Register<UnitInfo>("UnitInfo", [](Engine::FieldList<UnitInfo>& f) {
        f.Add("unit", &UnitInfo::Unit);
        f.Add("backgroundLeft", &UnitInfo::BackgroundLeft);
        f.Add("backgroundRight", &UnitInfo::BackgroundRight);
        f.Add("coins", &UnitInfo::Coins);
        f.Add("title", &UnitInfo::Title);
        f.Add("description", &UnitInfo::Description);
        f.Add("level", &UnitInfo::Level);
        f.Add("rarity", &UnitInfo::Rarity);
        f.Add("stats", &UnitInfo::Stats);
        f.Add("upgradeCost", &UnitInfo::UpgradeCost);
        f.Add("upgrade", &UnitInfo::Upgrade);
        f.Add("downgrade", &UnitInfo::Downgrade);
        f.Add("debugUpgrade", &UnitInfo::DebugUpgrade);
        f.Add("upgradeSpriteSetter", &UnitInfo::UpgradeSpriteSetter);
        f.Add("use", &UnitInfo::Use);
        f.Add("claim", &UnitInfo::Claim);
        f.Add("close", &UnitInfo::Close);
        f.Add("remove", &UnitInfo::Remove);
        f.Add("frames", &UnitInfo::Frames);
        f.Add("heroFrame", &UnitInfo::HeroFrame);
        f.Add("generalAbility", &UnitInfo::GeneralAbility);
        f.Add("tutorialUpgrade", &UnitInfo::TutorialUpgrade);
        f.Add("tutorialClose", &UnitInfo::TutorialClose);
        f.Add("tutorialClaim", &UnitInfo::TutorialClaim);
        f.Add("tutorialUse", &UnitInfo::TutorialUse);
    });
}

} // namespace Game::UI::Windows::Troops

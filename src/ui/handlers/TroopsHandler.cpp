/*
 * Runs the rules of the troops screen: it turns the player record, the current deck and the
 * upgrade tables into cards for the window, and turns taps on those cards into deck changes,
 * upgrades and popups. Initialize subscribes to section, unlock and currency messages, while taps
 * enter through OnTroopClicked. A change goes to the record or the deck service first and to the
 * window afterwards, and RedrawTroops rebuilds the cards from that stored data. Between taps the
 * code remembers the filter, the selected card and a flag that a full deck is waiting for a slot
 * to be chosen.
 */
#include "ui/handlers/TroopsHandler.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>

#include "config/ConfigTables.h"
#include "core/Fields.h"
#include "online/telemetry/Telemetry.h"
#include "online/telemetry/TelemetryKey.h"
#include "runtime/Log.h"
#include "services/alerts/AlertService.h"
#include "services/config/GameConfigService.h"
#include "services/notifications/NotificationBubbleService.h"
#include "services/tutorial/TutorialService.h"
#include "services/units/DeckService.h"
#include "services/units/UnitService.h"
#include "ui/flows/IPopupCommandListener.h"
#include "ui/handlers/OutOfOffersHandler.h"
#include "ui/screens/UiRoot.h"

namespace Game::UI::Handlers {

namespace Tutorials = Services::Tutorials;
using Game::Configs::Player::UnitConfig;
using Game::Configs::Player::UnitUpgradeConfig;
using Services::Telemetry::TelemetryKey;
using Shared::Entities::PlayerData::UnitUnlockedState;
using Windows::Troops::TroopsWindow;
using Windows::Troops::UnitInfo;

namespace {

// OnSectionToggled picks between these two texts when the player goes Home with a deck that is not
// playable.
constexpr std::string_view NoHeroAlert = "Current Deck Hero is Empty, please add Hero";
constexpr std::string_view NoTroopsAlert =
    "Current Deck is Empty, please add units to your deck in Troops section";

// A value without an enumerator name becomes "None", so telemetry and log lines still get a text.
std::string TypeName(Shared::Entities::Game::UnitType type) {
    return std::string(mox::core::EnumName(type).value_or("None"));
}

TelemetryKey::TroopInfoData TroopInfo(const Shared::Entities::PlayerData::UnitData& unit) {
    return {.Type = TypeName(unit.Type), .Id = unit.Id, .Upgrade = unit.Upgrade};
}

} // namespace

TroopsHandler::TroopsHandler(
    Windows::UiRoot& uiRoot, Runtime::IAsyncSubscriber<ToggleSection>& toggleSubscriber,
    Services::PlayerData::PlayerDataStore& playerDataStore, Services::DeckService& deckService,
    Services::PlayerCurrencyService& playerCurrencyService, Services::GameConfigService& gameConfigService,
    Runtime::IPublisher<TroopUpgraded>& troopUpgradedPublisher,
    Runtime::ISubscriber<Services::UnlockedNewUnit>& unitUnlockedSubscriber,
    Services::TutorialService& tutorialService,
    Runtime::ISubscriber<Services::CurrencyChanged>& currencyChangedSubscriber,
    Services::AlertService& alertService, OutOfOffersHandler& outOfOffersHandler,
    Services::NotificationBubbleService& notificationBubbleService, Services::Telemetry::Telemetry& telemetry,
    Services::IPopupCommandListener& popupCommandListener, Services::UnitService& unitService)
    : _uiRoot(uiRoot),
      _toggleSubscriber(toggleSubscriber),
      _playerDataStore(playerDataStore),
      _deckService(deckService),
      _playerCurrencyService(playerCurrencyService),
      _gameConfigService(gameConfigService),
      _troopUpgradedPublisher(troopUpgradedPublisher),
      _unitUnlockedSubscriber(unitUnlockedSubscriber),
      _tutorialService(tutorialService),
      _currencyChangedSubscriber(currencyChangedSubscriber),
      _alertService(alertService),
      _outOfOffersHandler(outOfOffersHandler),
      _notificationBubbleService(notificationBubbleService),
      _telemetry(telemetry),
      _popupCommandListener(popupCommandListener),
      _unitService(unitService) {}

TroopsHandler::~TroopsHandler() = default;

// The three handlers capture this, so the subscriptions kept in the members must not outlive the
// object. The filter starts at All and is sent to the window here, before the first rebuild.
void TroopsHandler::Initialize() {
    _sectionToggled =
        _toggleSubscriber.Subscribe([this](ToggleSection toggle) { return OnSectionToggled(toggle); });
    _unitUnlocked = _unitUnlockedSubscriber.Subscribe(
        [this](const Services::UnlockedNewUnit& unlocked) { OnNewUnitUnlocked(unlocked); });
    _currencyChanged = _currencyChangedSubscriber.Subscribe(
        [this](const Services::CurrencyChanged& changed) { OnCurrencyChanged(changed); });
    _currentFilter = {TroopFilter::All};
    OnWindow([filter = _currentFilter.Filter](TroopsWindow& window) { window.SetFilter(filter); });
}

// ---- Looking things up ----

std::int64_t TroopsHandler::Coins() const {
    return _playerCurrencyService.GetCount(Currency::CurrencyType::Coins);
}

// Null means the tables hold no row for this type and id. Most callers then drop the unit or stop,
// since a card needs its config.
const UnitConfig* TroopsHandler::FindUnitConfig(UnitType type, std::int32_t id) const {
    return _gameConfigService.Database().Get<Game::Config::UnitConfigTable>().TryFindByTypeAndId({type, id});
}

// The level is 64 bits wide so that a caller can ask for "current + 1" without overflow. At level
// 2147483647 the next one is 2147483648, which fails the range check and gives null instead of
// wrapping to a negative level.
const UnitUpgradeConfig* TroopsHandler::FindUpgrade(UnitType type, std::int32_t id,
                                                    std::int64_t level) const {
    if (level < std::numeric_limits<std::int32_t>::min() || level > std::numeric_limits<std::int32_t>::max())
        return nullptr;
    return _gameConfigService.Database()
        .Get<Game::Config::UnitUpgradeConfigTable>()
        .TryFindByTypeAndIdAndUpgrade({type, id, static_cast<std::int32_t>(level)});
}

// The cost of a level is stored in the row of the level it leads to: a unit at level 4 pays the
// cost of row 5. Without such a row the result is 0, which CountTroopAvailableUpgrades reads as
// "no upgrade to buy".
std::int32_t TroopsHandler::NextCost(const OwnedUnit& unit) const {
    const UnitUpgradeConfig* next = FindUpgrade(unit.Type, unit.Id, std::int64_t{unit.Upgrade} + 1);
    return next ? next->Cost : 0;
}

// The card gets its own copy of the unit, so later changes to the record do not reach it by
// themselves. Its config pointer is null when the unit has no row.
TroopsHandler::TroopSelectDataPtr TroopsHandler::MakeData(const OwnedUnit& unit, TroopSelectLocation location,
                                                          bool withCost) const {
    return std::make_shared<TroopSelectData>(unit, location, FindUnitConfig(unit.Type, unit.Id),
                                             withCost ? NextCost(unit) : 0);
}

// Before the record or its deck data exists this gives a default address, so callers need no null
// check of their own.
Shared::Entities::PlayerData::DeckAddress TroopsHandler::CurrentDeck() const {
    const auto& record = _playerDataStore.PlayerData();
    if (!record || !record->DeckData) return {};
    return record->DeckData->CurrentDeck;
}

// The pointer leads into the record's own list, so writing through it changes the player's data.
// Use it at once and look it up again after a call that could change the list. Null means no
// record, no unit list or a unit that is not owned.
TroopsHandler::OwnedUnit* TroopsHandler::FindOwned(UnitType type, std::int32_t id) const {
    const auto& record = _playerDataStore.PlayerData();
    if (!record || !record->Units) return nullptr;
    auto found = std::ranges::find_if(
        *record->Units, [&](const OwnedUnit& unit) { return unit.Type == type && unit.Id == id; });
    return found == record->Units->end() ? nullptr : &*found;
}

// The lambdas passed in hold their data by value, so a step does not depend on the caller's
// locals. A missing window throws inside the started task.
void TroopsHandler::OnWindow(std::function<void(TroopsWindow&)> step) {
    // The troops screen lives in the scene, so the window is at hand and the step runs now.
    Runtime::Forget(Runtime::Start([this, step = std::move(step)]() -> Runtime::Task<> {
        Engine::Ref<TroopsWindow> window = co_await _uiRoot.Troops.GetAsync();
        if (!window) throw std::runtime_error("The main menu has no troops screen");
        step(*window);
    }));
}

// The names are passed on in list order, without first asking whether the tutorial is active.
void TroopsHandler::ProceedTutorials(std::initializer_list<std::string_view> tutorials) {
    for (std::string_view tutorial : tutorials)
        _tutorialService.ProceedToNextStep(tutorial);
}

void TroopsHandler::SendTroopTelemetry(std::string_view key, const OwnedUnit& unit) {
    _telemetry.Enqueue(key, TroopInfo(unit));
}

// ---- The rules the screen offers ----

std::string TroopsHandler::GetRarityTitle(UnitRarity rarity, UnitType unitType) {
    // The rarity counts for troops alone; other unit types get the same title whatever their
    // rarity.
    if (unitType != UnitType::Troop) return "Hero";
    switch (rarity) {
    case UnitRarity::None:
    case UnitRarity::Common:
        return "Common";
    case UnitRarity::Rare:
        return "Rare";
    case UnitRarity::SuperRare:
        return "Super Rare";
    case UnitRarity::Epic:
        return "Epic";
    case UnitRarity::Legendary:
        return "Legendary";
    }
    // Reached by a value that no case above names.
    return "";
}

// A building passes under All, though RedrawTroops has already left buildings out by then. A
// filter value without a case lets nothing through.
bool TroopsHandler::CheckTroopByFilter(UnitType unitType, TroopFilter filterType) {
    switch (filterType) {
    case TroopFilter::All:
        return true;
    case TroopFilter::Troops:
        return unitType == UnitType::Troop;
    case TroopFilter::Heroes:
        return unitType == UnitType::General;
    default:
        return false;
    }
}

// Counts the cards whose next level the coins could pay, judging each one against the full amount
// and not against what is left after the others. With 100 coins and costs of 0, 60, 100 and 150
// the result is 2, although 60 and 100 together exceed the purse. Null entries, which stand for
// empty deck slots, and cost 0 do not count.
std::int32_t TroopsHandler::CountTroopAvailableUpgrades(std::span<const TroopSelectDataPtr> availableTroops,
                                                        std::span<const TroopSelectDataPtr> currentTroopDeck,
                                                        const TroopSelectDataPtr& general,
                                                        std::int64_t currentCoins) {
    const auto affordable = [currentCoins](const TroopSelectDataPtr& data) {
        return data && data->UpgradeCost > 0 && data->UpgradeCost <= currentCoins;
    };
    auto count = static_cast<std::int32_t>(std::ranges::count_if(availableTroops, affordable) +
                                           std::ranges::count_if(currentTroopDeck, affordable));
    if (affordable(general)) ++count;
    return count;
}

// ---- The rebuild ----

void TroopsHandler::RedrawTroops() {
    // The cards are built from the record and the deck service first, and the window gets them in
    // one step at the end. Without a record or deck data the screen is left as it is.
    const auto& record = _playerDataStore.PlayerData();
    if (!record || !record->DeckData) return;
    const std::int64_t coins = Coins();
    const Services::DeckContents deck = _deckService.GetOrCreateDeck(record->DeckData->CurrentDeck);
    const std::int32_t deckId = record->DeckData->CurrentDeck.Id;

    // The list starts as UnitCount null pointers and each card goes to the index of its slot. An
    // empty slot, or a troop without a config row, stays null, so the cards after it keep their
    // places.
    std::vector<TroopSelectDataPtr> deckCards(UnitCount);
    for (std::size_t slot = 0; slot < deck.Units.size() && slot < deckCards.size(); ++slot) {
        const OwnedUnit& unit = deck.Units[slot];
        if (unit.Type != UnitType::Troop) continue;
        const UnitConfig* config = FindUnitConfig(unit.Type, unit.Id);
        if (!config) continue;
        deckCards[slot] =
            std::make_shared<TroopSelectData>(unit, TroopSelectLocation::CurrentDeck, config, NextCost(unit));
    }
    const OwnedUnit general = deck.General;
    // An empty hero place is passed on as type None with a null config and cost 0, without a table
    // lookup.
    const UnitConfig* generalConfig =
        general.Type == UnitType::None ? nullptr : FindUnitConfig(general.Type, general.Id);
    const std::int32_t generalCost = general.Type == UnitType::None ? 0 : NextCost(general);

    std::vector<TroopSelectDataPtr> available;
    if (record->Units)
        for (const OwnedUnit& unit : *record->Units) {
            if (unit.Type != UnitType::Troop && unit.Type != UnitType::General) continue;
            if (!CheckTroopByFilter(unit.Type, _currentFilter.Filter)) continue;
            // Deck slots are compared by id alone, which is why the test applies to troops: a hero
            // with id 3 must not vanish because troop 3 is in the deck. The None check stops an
            // empty slot from matching through whatever id it holds.
            const bool inDeck =
                unit.Type == UnitType::Troop && std::ranges::any_of(deck.Units, [&](const OwnedUnit& slot) {
                    return slot.Type != UnitType::None && slot.Id == unit.Id;
                });
            if (inDeck) continue;
            // The hero in the deck is matched by type and id together, so a troop that shares the
            // hero's id stays in the list.
            if (unit.Type == general.Type && unit.Id == general.Id) continue;
            const UnitConfig* config = FindUnitConfig(unit.Type, unit.Id);
            if (!config) continue;
            available.push_back(std::make_shared<TroopSelectData>(unit, TroopSelectLocation::AvailableArea,
                                                                  config, NextCost(unit)));
        }

    // From BubbleLevel on, the notification bubble needs three affordable upgrades instead of one.
    // With two of them it shows below that level and is hidden at or above it.
    const bool manyNeeded = record->TotalLevel >= BubbleLevel;
    OnWindow([this, deckCards = std::move(deckCards), general, generalConfig, generalCost,
              available = std::move(available), deckId, coins, filter = _currentFilter.Filter,
              manyNeeded](TroopsWindow& window) {
        window.SetUpCurrentDeck(deckCards, coins);
        window.SetUpGeneral(general, generalConfig, generalCost, coins);
        window.SetCurrentDeck(deckId);
        window.SetUpAvailableTroops(available, coins);
        window.ResetTroopPanelIndexes();
        window.SetFilter(filter);
        // No card for the hero is built in this method, so its data is read back from the window.
        // That has to follow SetUpGeneral, or the count would use the hero card from before the
        // rebuild.
        const Windows::Troops::TroopSelectItem* generalCard = window.GetCurrentGeneral();
        const std::int32_t upgrades = CountTroopAvailableUpgrades(
            available, deckCards, generalCard ? generalCard->Data : nullptr, coins);
        _notificationBubbleService.SetTroopUpgradeNotificationBubble(upgrades >= (manyNeeded ? 3 : 1));
    });
}

// ---- Taps ----

void TroopsHandler::OnTroopClicked(TroopClickAction clickAction) {
    // This copy keeps the card's data alive while the calls below rebuild the screen.
    const TroopSelectDataPtr data = clickAction.TroopData;
    if (!data) return;
    switch (clickAction.Result) {
    case TroopClickResult::Troop:
        TroopSelected(data);
        break;
    case TroopClickResult::TopButton:
        // OpenType::None keeps OpenTroopInfo from advancing tutorials itself; the next line does
        // it instead. TryDeselectActiveTroop runs last because it asks which tutorials are active
        // after that step.
        Runtime::Forget(OpenTroopInfo(data->UnitData.Type, data->UnitData.Id, data, OpenType::None));
        ProceedTutorials({Tutorials::UpgradeTroops, Tutorials::UpgradeNext});
        _unitService.SetUnitUnlockState(data->UnitData, UnitUnlockedState::Seen);
        RedrawTroops();
        TryDeselectActiveTroop();
        break;
    case TroopClickResult::BottomButton:
        // The meaning of this button depends on where the card lies: a card in the deck or the
        // hero place is upgraded, one from the available area is put to use.
        if (data->Location == TroopSelectLocation::General ||
            data->Location == TroopSelectLocation::CurrentDeck) {
            TroopUpgradeClicked(data, false);
            RedrawTroops();
        } else {
            TroopUseClicked(data);
        }
        break;
    case TroopClickResult::Upgrade:
        // The unit card is filled again only after a successful upgrade. When coins are short,
        // TroopUpgradeClicked has opened the out-of-coins offer instead.
        if (TroopUpgradeClicked(data, false)) RefreshCard(data);
        break;
    case TroopClickResult::DebugUpgrade:
        // The true argument skips both the coin check and the withdrawal.
        if (TroopUpgradeClicked(data, true)) RefreshCard(data);
        break;
    case TroopClickResult::Downgrade:
        if (TroopDowngradeClicked(data)) RefreshCard(data);
        break;
    case TroopClickResult::Remove:
        TroopRemoveClicked(data);
        break;
    case TroopClickResult::Use:
        TroopUseClicked(data);
        break;
    case TroopClickResult::None:
    case TroopClickResult::Filter:
        break;
    }
}

// Runs the opening of the unit card again with the same data object, so the card gets the new
// level and the config rows that belong to it.
void TroopsHandler::RefreshCard(const TroopSelectDataPtr& data) {
    Runtime::Forget(OpenTroopInfo(data->UnitData.Type, data->UnitData.Id, data, OpenType::None));
}

// The filter narrows the available area; the deck and the hero are drawn whatever it says.
void TroopsHandler::OnFilter(FilterData filterData) {
    _currentFilter = filterData;
    RedrawTroops();
}

// The screen is redrawn only if the deck service accepts the switch, so a refused deck leaves the
// old one in view.
void TroopsHandler::OnDeckSelected(DeckSelected deckSelected) {
    if (_deckService.TrySetCurrentDeck({deckSelected.ID, Shared::Entities::PlayerData::DeckType::Main}))
        RedrawTroops();
}

// While one of these two tutorials runs, the highlighted card stays as it is.
void TroopsHandler::TryDeselectActiveTroop() {
    if (_tutorialService.IsTutorialActive(Tutorials::UseNewTroop) ||
        _tutorialService.IsTutorialActive(Tutorials::UpgradeTroops))
        return;
    ShowUnselected();
}

// Only the window's highlight changes. _currentSelectedTroop stays set, so TroopSelected can still
// use the remembered troop when a slot is chosen in a full deck.
void TroopsHandler::ShowUnselected() {
    if (!_currentSelectedTroop) return;
    OnWindow(
        [selection = _currentSelectedTroop](TroopsWindow& window) { window.SelectTroop(*selection, false); });
}

Runtime::Task<> TroopsHandler::DeselectTroop() {
    ShowUnselected();
    co_return;
}

// Unlike OnWindow, this can be awaited, so the caller knows when the window has the deck id. The
// id is read before the wait and is the one current at the time of the call.
Runtime::Task<> TroopsHandler::SetCurrentDeckVisuals() {
    const std::int32_t deckId = CurrentDeck().Id;
    Engine::Ref<TroopsWindow> window = co_await _uiRoot.Troops.GetAsync();
    if (!window) throw std::runtime_error("The main menu has no troops screen");
    window->SetCurrentDeck(deckId);
}

// A tap has one of three results. With a slot choice open, the tapped deck card is replaced by the
// remembered troop; a tap on the highlighted card clears the selection; otherwise the tapped card
// becomes the selection. A unit without a config row is ignored.
void TroopsHandler::TroopSelected(const TroopSelectDataPtr& selected) {
    const UnitConfig* config = FindUnitConfig(selected->UnitData.Type, selected->UnitData.Id);
    if (!config) return;
    if (const TroopSelectDataPtr current = _currentSelectedTroop) {
        const UnitConfig* currentConfig = FindUnitConfig(current->UnitData.Type, current->UnitData.Id);
        if (!currentConfig) return;
        // Read before the window is told to unselect the old card, so the tests below use the
        // state at the moment of the tap.
        const bool highlighted = selected->Highlighted;
        // The first deck tutorials keep their card selected.
        if (highlighted && (_tutorialService.IsTutorialActive(Tutorials::UseNewTroop) ||
                            _tutorialService.IsTutorialActive(Tutorials::UpgradeTroops) ||
                            _tutorialService.IsTutorialActive(Tutorials::UpgradeNext)))
            return;
        OnWindow([current](TroopsWindow& window) { window.SelectTroop(*current, false); });
        if (_selectDeckSlot) {
            // The deck was full: the tapped deck card gives its own slot to the remembered troop,
            // and the rest of the deck keeps its order.
            CloseDeckSlotChoice();
            // The slot is looked up in the deck by the tapped unit. If that unit is not in the
            // deck, the choice is already closed and the remembered troop stays selected.
            const std::optional<std::int32_t> slot = TryGetDeckSlot(selected->UnitData);
            if (!slot) return;
            // The leaving unit is copied because it is still needed for its card and for telemetry
            // after the deck has changed.
            const OwnedUnit leaving = selected->UnitData;
            if (PutTroopInSlot(current->UnitData, *slot)) {
                // The card goes over with cost 0 for the moment: ShowTroopInSlot below ends in a
                // redraw that sends the available list again with costs from NextCost.
                OnWindow([data = std::make_shared<TroopSelectData>(leaving, TroopSelectLocation::CurrentDeck,
                                                                   config, 0),
                          filter = _currentFilter, coins = Coins()](TroopsWindow& window) {
                    window.AddTroopToAvailableArea(data, filter, coins);
                });
                SendTroopTelemetry(TelemetryKey::TroopRemove, leaving);
                ShowTroopInSlot(current->UnitData, *slot);
            }
            // The selection ends here even when the deck service refused the swap.
            _currentSelectedTroop = nullptr;
            return;
        }
        _currentSelectedTroop = nullptr;
        // The tap was on the highlighted card, so clearing it was the whole action. For any other
        // card the code goes on and selects it.
        if (highlighted) return;
    }
    ProceedTutorials({Tutorials::UpgradeTroops, Tutorials::UseNewTroop, Tutorials::UpgradeNext});
    // The selection is a separate object, so it does not change when the tapped card's data does.
    // It carries cost 0 because it serves to name the card and not to price it.
    _currentSelectedTroop =
        std::make_shared<TroopSelectData>(selected->UnitData, selected->Location, config, 0);
    OnWindow(
        [selection = _currentSelectedTroop](TroopsWindow& window) { window.SelectTroop(*selection, true); });
}

void TroopsHandler::CloseDeckSlotChoice() {
    OnWindow([](TroopsWindow& window) { window.EnableSelectedCardView(false); });
    _selectDeckSlot = false;
}

// Gives the lowest empty slot: for troop, None, troop, None the answer is 1. An empty result means
// that the deck is full or that no deck exists at the current address.
std::optional<std::int32_t> TroopsHandler::DeckHasSlot() {
    const std::optional<Services::DeckContents> deck = _deckService.GetDeckByAddress(CurrentDeck());
    if (!deck) return std::nullopt;
    const auto empty =
        std::ranges::find_if(deck->Units, [](const OwnedUnit& slot) { return slot.Type == UnitType::None; });
    if (empty != deck->Units.end()) return static_cast<std::int32_t>(empty - deck->Units.begin());
    return std::nullopt;
}

// Matches type and id but not the level, so a card with an outdated level still finds its slot.
std::optional<std::int32_t> TroopsHandler::TryGetDeckSlot(const OwnedUnit& data) {
    const std::optional<Services::DeckContents> deck = _deckService.GetDeckByAddress(CurrentDeck());
    if (!deck) return std::nullopt;
    for (std::size_t slot = 0; slot < deck->Units.size(); ++slot) {
        const OwnedUnit& unit = deck->Units[slot];
        if (unit.Type != UnitType::None && unit.Type == data.Type && unit.Id == data.Id)
            return static_cast<std::int32_t>(slot);
    }
    return std::nullopt;
}

// A hero replaces the one in the deck directly, while a troop needs an empty slot or a choice of
// which troop to replace.
void TroopsHandler::TroopUseClicked(const TroopSelectDataPtr& troopUse) {
    const OwnedUnit unit = troopUse->UnitData;
    const Shared::Entities::PlayerData::DeckAddress deck = CurrentDeck();
    if (unit.Type == UnitType::General) {
        _unitService.SetUnitUnlockState(unit, UnitUnlockedState::Seen);
        if (!FindUnitConfig(unit.Type, unit.Id)) return;
        if (!_deckService.TryAddGeneralToDeck(deck, unit)) {
            Runtime::Log::Error("Couldn't add general to current deck");
            return;
        }
        // The hero card on show is moved out before the new one is put in; in the other order the
        // new card would be the one to move.
        OnWindow(
            [filter = _currentFilter](TroopsWindow& window) { window.MoveGeneralToAvailableArea(filter); });
        OnWindow([data = MakeData(unit, TroopSelectLocation::General, true)](TroopsWindow& window) {
            window.AddTroopToDeck(0, data);
        });
        RedrawTroops();
    } else {
        const std::optional<std::int32_t> index = DeckHasSlot();
        if (!index) {
            // A full deck: the player picks the deck troop to replace.
            OnWindow(
                [data = MakeData(unit, troopUse->Location, true), coins = Coins()](TroopsWindow& window) {
                    window.SetSelectedCardView(data, coins);
                    window.EnableSelectedCardView(true);
                });
            // From now on TroopSelected treats the next tap as the choice of a slot. Nothing has
            // entered the deck yet, so the method ends without telemetry.
            _selectDeckSlot = true;
            _unitService.SetUnitUnlockState(unit, UnitUnlockedState::Seen);
            return;
        }
        if (!PutTroopInSlot(unit, *index)) return;
        ShowTroopInSlot(unit, *index);
        // ShowTroopInSlot has already sent the selection event; falling through to the last line
        // would send it twice.
        return;
    }
    SendTroopTelemetry(TelemetryKey::TroopSelected, unit);
}

// Changes the deck data and leaves the window alone; callers go on to ShowTroopInSlot after true.
// The unit is marked as seen even if the placement then fails, and one without a config row is
// turned away before the deck is touched.
bool TroopsHandler::PutTroopInSlot(const OwnedUnit& unit, std::int32_t index) {
    _unitService.SetUnitUnlockState(unit, UnitUnlockedState::Seen);
    if (!FindUnitConfig(unit.Type, unit.Id)) return false;
    if (!_deckService.TryAddUnitToDeck(CurrentDeck(), index, unit)) {
        Runtime::Log::Error("Couldn't add unit to current deck");
        return false;
    }
    return true;
}

// Call this after PutTroopInSlot has succeeded, because the redraw reads the deck back from the
// service and would otherwise not contain the new card.
void TroopsHandler::ShowTroopInSlot(const OwnedUnit& unit, std::int32_t index) {
    OnWindow([index, data = MakeData(unit, TroopSelectLocation::CurrentDeck, true)](TroopsWindow& window) {
        window.AddTroopToDeck(index, data);
    });
    RedrawTroops();
    ProceedTutorials({Tutorials::UseNewTroop});
    SendTroopTelemetry(TelemetryKey::TroopSelected, unit);
}

void TroopsHandler::TroopRemoveClicked(const TroopSelectDataPtr& troopRemove) {
    const OwnedUnit unit = troopRemove->UnitData;
    const Shared::Entities::PlayerData::DeckAddress deck = CurrentDeck();
    if (unit.Type == UnitType::General) {
        if (!_deckService.TryRemoveGeneralFromDeck(deck)) return;
        OnWindow(
            [filter = _currentFilter](TroopsWindow& window) { window.MoveGeneralToAvailableArea(filter); });
    } else {
        const std::optional<std::int32_t> slot = TryGetDeckSlot(unit);
        // The empty result is tested first, so the slot is read only when there is one. If the
        // deck service refuses, the window keeps the card and no telemetry is sent.
        if (!slot || !_deckService.TryRemoveUnitFromDeck(deck, *slot)) return;
        OnWindow([data = std::make_shared<TroopSelectData>(unit, troopRemove->Location,
                                                           troopRemove->UnitConfig, 0),
                  filter = _currentFilter, coins = Coins()](TroopsWindow& window) {
            window.AddTroopToAvailableArea(data, filter, coins);
        });
        RedrawTroops();
    }
    SendTroopTelemetry(TelemetryKey::TroopRemove, unit);
}

// Raises a unit by one level and returns true only if that happened. Say the card shows level 3
// but the record says 4: the card is set to 4, row 5 costs 200, a purse of 250 drops to 50, and
// record and card both end at level 5 with the cost of row 6. In debug mode the purse is not
// touched.
bool TroopsHandler::TroopUpgradeClicked(TroopSelectDataPtr upgradeTroop, bool debug) {
    if (!upgradeTroop) return false;
    const UnitType type = upgradeTroop->UnitData.Type;
    const std::int32_t id = upgradeTroop->UnitData.Id;
    // The record's level counts, not the card's copy: a level is never paid for twice.
    const OwnedUnit* owned = FindOwned(type, id);
    if (!owned) return false;
    upgradeTroop->UnitData.Upgrade = owned->Upgrade;
    const UnitUpgradeConfig* next = FindUpgrade(type, id, std::int64_t{owned->Upgrade} + 1);
    // No row for the next level means the unit is at its top level, and the method ends before
    // coins are involved.
    if (!next) return false;
    if (!debug) {
        if (Coins() < next->Cost) {
            Runtime::Forget(_outOfOffersHandler.OpenOutOfCoins());
            return false;
        }
        // The wallet announces the change at once: the screen is rebuilt inside this call.
        if (!_playerCurrencyService.TryWithdraw({Currency::CurrencyOperationContext::UpgradeTroop(id),
                                                 Currency::PlayerCurrency::Coins(next->Cost)}))
            return false;
    }
    upgradeTroop->UnitData.Upgrade += 1;
    // The entry is looked up again instead of reusing owned, because the withdrawal runs other
    // code inside the call and the old pointer may no longer be valid.
    if (OwnedUnit* entry = FindOwned(type, id)) *entry = upgradeTroop->UnitData;
    upgradeTroop->UpgradeCost = NextCost(upgradeTroop->UnitData);
    // Published after the record holds the new level, so a listener that reads the record sees the
    // upgraded unit.
    _troopUpgradedPublisher.Publish({upgradeTroop, next});
    // The coins are read again here, so the window gets the amount left after the payment.
    OnWindow([upgradeTroop, coins = Coins()](TroopsWindow& window) {
        window.UpdateTroopData(upgradeTroop, coins);
    });
    ProceedTutorials({Tutorials::UpgradeTroops, Tutorials::UpgradeNext});
    // Buildings and heroes have their own event keys; any other type is reported as a troop.
    const std::string_view key = type == UnitType::Building  ? TelemetryKey::MobileBaseUpgrade
                                 : type == UnitType::General ? TelemetryKey::HeroUpgrade
                                                             : TelemetryKey::TroopUpgrade;
    _telemetry.Enqueue(key, TelemetryKey::TroopUpgradeEvent{.TroopInfo = TroopInfo(upgradeTroop->UnitData),
                                                            .CoinsSpent = next->Cost});
    return true;
}

// Goes straight back to level 1, not one level down: a unit at level 7 ends at 1 with the cost of
// row 2. No coins are returned, and nothing happens if the tables have no row for level 1.
bool TroopsHandler::TroopDowngradeClicked(TroopSelectDataPtr upgradeTroop) {
    if (!upgradeTroop) return false;
    const UnitType type = upgradeTroop->UnitData.Type;
    const std::int32_t id = upgradeTroop->UnitData.Id;
    const UnitUpgradeConfig* first = FindUpgrade(type, id, 1);
    if (!first) return false;
    upgradeTroop->UnitData.Upgrade = 1;
    if (OwnedUnit* entry = FindOwned(type, id)) *entry = upgradeTroop->UnitData;
    upgradeTroop->UpgradeCost = NextCost(upgradeTroop->UnitData);
    _troopUpgradedPublisher.Publish({upgradeTroop, first});
    OnWindow([upgradeTroop, coins = Coins()](TroopsWindow& window) {
        window.UpdateTroopData(upgradeTroop, coins);
    });
    ProceedTutorials({Tutorials::UpgradeTroops});
    return true;
}

// ---- The unit card ----

Runtime::Task<> TroopsHandler::OpenTroopInfo(UnitType type, std::int32_t unitId,
                                             TroopSelectDataPtr troopSelectData, OpenType openType) {
    // The unit, its rows and the coins are read after this wait, so the card shows the state at
    // the time it opens and not at the time of the tap.
    Engine::Ref<UnitInfo> card = co_await _uiRoot.UnitInfo.GetAsync();
    if (!card) throw std::runtime_error("The unit card could not be loaded");
    const std::optional<OwnedUnit> owned = _deckService.TryGetUnitData(type, unitId);
    if (!owned) co_return;
    // The row of the current level is required, while the next one may be null: at the top level
    // the card opens with a null NextConfig and no upgrade available.
    const UnitUpgradeConfig* current = FindUpgrade(type, unitId, owned->Upgrade);
    const UnitUpgradeConfig* next = FindUpgrade(type, unitId, std::int64_t{owned->Upgrade} + 1);
    const UnitConfig* config = FindUnitConfig(type, unitId);
    if (!current || !config) {
        Runtime::Log::Error("The unit card of " + TypeName(type) + " " + std::to_string(unitId) +
                            " at level " + std::to_string(owned->Upgrade) +
                            " was not opened: its configuration rows are missing");
        co_return;
    }
    const std::int32_t cost = next ? next->Cost : 0;
    const bool available = next && Coins() >= next->Cost;
    TroopSelectDataPtr data = troopSelectData;
    // A data object from the caller is updated in place and shared with the card, so later taps on
    // the card work on the same object the caller holds. Without one, a new object with no
    // location is made.
    if (data)
        data->UnitData = *owned;
    else
        data = std::make_shared<TroopSelectData>(*owned, TroopSelectLocation::None, config, cost);
    card->SetUp({.SelectData = data,
                 .CurrentConfig = current,
                 .NextConfig = next,
                 .UnitConfig = config,
                 .UpgradeAvailable = available},
                openType);
    _popupCommandListener.OpenPopup(card);
    // Callers that pass None advance their tutorials themselves; doing it here as well would move
    // UpgradeNext twice for one tap on the top button.
    if (openType != OpenType::None)
        ProceedTutorials({Tutorials::Summon, Tutorials::SummonNext, Tutorials::UpgradeNext});
}

// ---- Messages ----

void TroopsHandler::OnCurrencyChanged(const Services::CurrencyChanged& changed) {
    // Upgrades are paid in coins, so a change in another currency affects nothing on this screen.
    // This handler also runs inside TroopUpgradeClicked, when the withdrawal is announced and the
    // level has not risen yet.
    if (changed.AfterOperation.Type != Currency::CurrencyType::Coins) return;
    OnWindow([coins = changed.AfterOperation.Count](TroopsWindow& window) {
        window.SetTroopUpgradeVisuals(coins);
    });
    RedrawTroops();
}

// The new card is added at once, and the redraw then rebuilds the list from the record under the
// current filter.
void TroopsHandler::OnNewUnitUnlocked(const Services::UnlockedNewUnit& unlocked) {
    OnWindow(
        [data = MakeData(unlocked.Unit, TroopSelectLocation::AvailableArea, true), filter = _currentFilter,
         coins = Coins()](TroopsWindow& window) { window.AddTroopToAvailableArea(data, filter, coins); });
    RedrawTroops();
}

Runtime::Task<> TroopsHandler::OnSectionToggled(ToggleSection toggle) {
    const Services::DeckStatus status = _deckService.IsCurrentDeckEmpty();
    // The alert appears on arrival at Home alone. A status other than Playable or NoHero gets the
    // text about missing troops.
    if (toggle.Section == Services::Menu::SectionType::Home && status != Services::DeckStatus::Playable) {
        const std::string_view text = status == Services::DeckStatus::NoHero ? NoHeroAlert : NoTroopsAlert;
        Runtime::Forget(
            _alertService.ShowAlert(std::string(text), Services::AlertType::Red, true, AlertSeconds));
    }
    // The redraw follows a toggle to any section, whatever the state of the deck, so the cards are
    // up to date when the screen is shown.
    RedrawTroops();
    co_return;
}

} // namespace Game::UI::Handlers

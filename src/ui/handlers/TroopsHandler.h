#pragma once
/// The rules of the troops section. It fills the troops screen from the owned units, the current
/// deck and the coins; edits the current deck (put a unit in, take it out, swap a troop into a
/// full deck, switch decks); keeps the selected card; opens the unit card for any owned unit (also
/// for the base and summon screens); pays and applies upgrades of troops, generals and the base;
/// raises the troops tab's upgrade bubble; and records the deck and upgrade telemetry.
///
/// Every change of the screen is one small task that obtains the window and calls one of its
/// operations; those tasks are started and not awaited, and since the window is at hand each one
/// has made its call before the caller goes on. Cards are rebuilt by nearly every change, so no
/// card's data is held across a change: the handler keeps copies.
///
/// A main-scene singleton. Its subscriptions last as long as the scope; the selection and the
/// filter are not saved; unit and deck changes go into the live record for the autosave. Main
/// thread only.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/UnitRecords.h"
#include "playerdata/PlayerDataStore.h"
#include "runtime/Container.h"
#include "runtime/MessageBroker.h"
#include "runtime/Subscription.h"
#include "runtime/Task.h"
#include "services/messages/MenuMessages.h"
#include "services/wallet/PlayerCurrencyService.h"
#include "ui/screens/troops/TroopTypes.h"
#include "ui/screens/troops/UnitInfo.h"
#include "values/BattleValues.h"

namespace Game::Services {
class AlertService;
class DeckService;
class GameConfigService;
class IPopupCommandListener;
class NotificationBubbleService;
class TutorialService;
class UnitService;
} // namespace Game::Services
namespace Game::Services::Telemetry {
class Telemetry;
}
namespace Game::UI::Windows {
class UiRoot;
}
namespace Game::UI::Windows::Troops {
class TroopsWindow;
}

namespace Game::UI::Handlers {

class OutOfOffersHandler;

class TroopsHandler final : public Runtime::IInitializable {
public:
    using TroopSelectData = Windows::Troops::TroopSelectData;
    using TroopSelectDataPtr = Windows::Troops::TroopSelectDataPtr;
    using TroopSelectLocation = Windows::Troops::TroopSelectLocation;
    using TroopClickAction = Windows::Troops::TroopClickAction;
    using TroopClickResult = Windows::Troops::TroopClickResult;
    using TroopFilter = Windows::Troops::TroopFilter;
    using FilterData = Windows::Troops::FilterData;
    using DeckSelected = Windows::Troops::DeckSelected;
    using TroopUpgraded = Windows::Troops::TroopUpgraded;
    using OpenType = Windows::Troops::UnitInfo::OpenType;
    using ToggleSection = Services::Messages::ToggleSection;
    using UnitType = Shared::Entities::Game::UnitType;
    using UnitRarity = Game::Configs::Player::UnitRarity;
    using OwnedUnit = Shared::Entities::PlayerData::UnitData;

    /// The troop slots of a deck.
    static constexpr std::int32_t UnitCount = 8;
    static constexpr float AlertSeconds = 3;
    /// From this total level on, the upgrade bubble needs three affordable upgrades, not one.
    static constexpr std::int32_t BubbleLevel = 10;

    TroopsHandler(Windows::UiRoot& uiRoot, Runtime::IAsyncSubscriber<ToggleSection>& toggleSubscriber,
                  Services::PlayerData::PlayerDataStore& playerDataStore, Services::DeckService& deckService,
                  Services::PlayerCurrencyService& playerCurrencyService,
                  Services::GameConfigService& gameConfigService,
                  Runtime::IPublisher<TroopUpgraded>& troopUpgradedPublisher,
                  Runtime::ISubscriber<Services::UnlockedNewUnit>& unitUnlockedSubscriber,
                  Services::TutorialService& tutorialService,
                  Runtime::ISubscriber<Services::CurrencyChanged>& currencyChangedSubscriber,
                  Services::AlertService& alertService, OutOfOffersHandler& outOfOffersHandler,
                  Services::NotificationBubbleService& notificationBubbleService,
                  Services::Telemetry::Telemetry& telemetry,
                  Services::IPopupCommandListener& popupCommandListener, Services::UnitService& unitService);
    TroopsHandler(const TroopsHandler&) = delete;
    TroopsHandler& operator=(const TroopsHandler&) = delete;
    ~TroopsHandler() override;

    /// Subscribes the section switch, new units and coin changes; the filter starts at All.
    void Initialize() override;

    /// The one entry of every card button and of the unit card's buttons.
    void OnTroopClicked(TroopClickAction clickAction);
    /// A filter button: the available area is rebuilt with it.
    void OnFilter(FilterData filterData);
    /// A deck selector: switches the current deck and rebuilds; the deck already current does nothing.
    void OnDeckSelected(DeckSelected deckSelected);
    /// The deselect area: shows the selected card unselected, keeping the selection (and an open
    /// deck-slot choice). Nothing while the first deck tutorials run.
    void TryDeselectActiveTroop();
    /// Shows the selected card unselected; the selection remains. Awaited on every section switch.
    Runtime::Task<> DeselectTroop();
    /// Marks the current deck's selector. Awaited on every section switch.
    Runtime::Task<> SetCurrentDeckVisuals();
    /// Rebuilds the whole screen from the record.
    void RedrawTroops();

    /// Opens (or refreshes) the unit card of an owned unit; a unit not owned opens nothing, and
    /// nor does one whose configuration rows are missing (logged). `troopSelectData` may be null.
    Runtime::Task<> OpenTroopInfo(UnitType type, std::int32_t unitId, TroopSelectDataPtr troopSelectData,
                                  OpenType openType);

    /// Pays (unless `debug`) and applies the next level of the unit; false at the highest level,
    /// when the coins are short (the out-of-coins offer opens) or when the wallet refuses.
    /// The data is taken by value: it may belong to a card that the payment's rebuild destroys.
    bool TroopUpgradeClicked(TroopSelectDataPtr upgradeTroop, bool debug);
    /// Back to level 1, without refund; the developer's button only.
    bool TroopDowngradeClicked(TroopSelectDataPtr upgradeTroop);

    /// "Common" ... "Legendary" for a troop ("Common" for None), "Hero" for every other type.
    [[nodiscard]] static std::string GetRarityTitle(UnitRarity rarity, UnitType unitType);
    /// All passes everything, Troops passes troops, Heroes passes generals; the rest pass nothing.
    [[nodiscard]] static bool CheckTroopByFilter(UnitType unitType, TroopFilter filterType);
    /// The entries (null ones skipped) whose next level costs more than 0 and at most `currentCoins`.
    [[nodiscard]] static std::int32_t
    CountTroopAvailableUpgrades(std::span<const TroopSelectDataPtr> availableTroops,
                                std::span<const TroopSelectDataPtr> currentTroopDeck,
                                const TroopSelectDataPtr& general, std::int64_t currentCoins);

    /// The developer panel's switch for the unit card's debug upgrade and downgrade buttons.
    bool DebugUnitUpgrade = false;

    /// The selection, for the screen's tests and the developer panel.
    [[nodiscard]] const TroopSelectDataPtr& CurrentSelectedTroop() const noexcept {
        return _currentSelectedTroop;
    }
    /// The deck-slot choice is open.
    [[nodiscard]] bool SelectingDeckSlot() const noexcept { return _selectDeckSlot; }
    [[nodiscard]] FilterData CurrentFilter() const noexcept { return _currentFilter; }

private:
    /// Starts one screen change; the window is at hand, so it has run when this returns.
    void OnWindow(std::function<void(Windows::Troops::TroopsWindow&)> step);
    void ShowUnselected();
    /// Sets the open unit card up again after a level change.
    void RefreshCard(const TroopSelectDataPtr& data);
    [[nodiscard]] Shared::Entities::PlayerData::DeckAddress CurrentDeck() const;
    [[nodiscard]] OwnedUnit* FindOwned(UnitType type, std::int32_t id) const;
    void TroopSelected(const TroopSelectDataPtr& selected);
    void TroopUseClicked(const TroopSelectDataPtr& troopUse);
    void TroopRemoveClicked(const TroopSelectDataPtr& troopRemove);
    /// Puts an owned troop into deck slot `index`, whatever the slot held; false (and a log line)
    /// when the troop has no row or is not owned.
    bool PutTroopInSlot(const OwnedUnit& unit, std::int32_t index);
    /// Moves the troop's card into slot `index`, rebuilds the screen and reports the choice.
    void ShowTroopInSlot(const OwnedUnit& unit, std::int32_t index);
    void CloseDeckSlotChoice();
    std::optional<std::int32_t> DeckHasSlot();
    std::optional<std::int32_t> TryGetDeckSlot(const OwnedUnit& data);
    Runtime::Task<> OnSectionToggled(ToggleSection toggle);
    void OnCurrencyChanged(const Services::CurrencyChanged& changed);
    void OnNewUnitUnlocked(const Services::UnlockedNewUnit& unlocked);
    void ProceedTutorials(std::initializer_list<std::string_view> tutorials);
    void SendTroopTelemetry(std::string_view key, const OwnedUnit& unit);

    [[nodiscard]] std::int64_t Coins() const;
    [[nodiscard]] const Game::Configs::Player::UnitConfig* FindUnitConfig(UnitType type,
                                                                          std::int32_t id) const;
    [[nodiscard]] const Game::Configs::Player::UnitUpgradeConfig* FindUpgrade(UnitType type, std::int32_t id,
                                                                              std::int64_t level) const;
    /// The cost of the level after `unit`'s, 0 at the highest level.
    [[nodiscard]] std::int32_t NextCost(const OwnedUnit& unit) const;
    [[nodiscard]] TroopSelectDataPtr MakeData(const OwnedUnit& unit, TroopSelectLocation location,
                                              bool withCost) const;

    Windows::UiRoot& _uiRoot;
    Runtime::IAsyncSubscriber<ToggleSection>& _toggleSubscriber;
    Services::PlayerData::PlayerDataStore& _playerDataStore;
    Services::DeckService& _deckService;
    Services::PlayerCurrencyService& _playerCurrencyService;
    Services::GameConfigService& _gameConfigService;
    Runtime::IPublisher<TroopUpgraded>& _troopUpgradedPublisher;
    Runtime::ISubscriber<Services::UnlockedNewUnit>& _unitUnlockedSubscriber;
    Services::TutorialService& _tutorialService;
    Runtime::ISubscriber<Services::CurrencyChanged>& _currencyChangedSubscriber;
    Services::AlertService& _alertService;
    OutOfOffersHandler& _outOfOffersHandler;
    Services::NotificationBubbleService& _notificationBubbleService;
    Services::Telemetry::Telemetry& _telemetry;
    Services::IPopupCommandListener& _popupCommandListener;
    Services::UnitService& _unitService;

    TroopSelectDataPtr _currentSelectedTroop;
    bool _selectDeckSlot = false;
    FilterData _currentFilter{TroopFilter::All};
    Runtime::Subscription _sectionToggled;
    Runtime::Subscription _unitUnlocked;
    Runtime::Subscription _currencyChanged;
};

} // namespace Game::UI::Handlers

/*
 * Keeps the cards of the troops screen: the available list, the deck slots, the general and one
 * lone selected card. The handler passes in records and coins; CreateTroop makes or reuses a card,
 * SetTroopData fills it, and taps go back to the handler with the card's record. MoveTroop carries
 * a card between areas, and ClearTroop puts its object among the spares for the next CreateTroop.
 * Cards can be made only after PreloadTemplates has finished, which then asks for a redraw.
 * Records are shared, so Index, Location and Highlighted written here are seen by their other
 * holders.
 */
#include "ui/screens/troops/TroopsWindow.h"

#include <algorithm>
#include <utility>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "runtime/Log.h"
#include "ui/framework/widgets/UiExtensions.h"
#include "ui/handlers/TroopsHandler.h"
#include "ui/screens/tutorial/TutorialAnchor.h"

namespace Game::UI::Windows::Troops {

using Shared::Entities::Game::UnitType;

namespace {

template <class T>
Engine::Ref<T> ComponentAt(Engine::SceneObject& root, std::string_view path) {
    // A missing object or component gives an empty reference instead of a failure, so a template
    // may leave parts out and the code using them has to check.
    Engine::SceneObject* object = root.Find(path);
    return Engine::Ref<T>(object ? object->GetComponent<T>() : nullptr);
}

Engine::Ref<Engine::SceneObject> ObjectAt(Engine::SceneObject& root, std::string_view path) {
    return Engine::Ref<Engine::SceneObject>(root.Find(path));
}

Engine::Ref<Engine::RectTransform> RectAt(Engine::SceneObject& root, std::string_view path) {
    Engine::SceneObject* object = root.Find(path);
    return Engine::Ref<Engine::RectTransform>(object ? object->Rect() : nullptr);
}

void SetAnchorKey(const Engine::Ref<Engine::SceneObject>& object, std::string_view key) {
    if (!object) return;
    // A part without a TutorialAnchor is passed over, so the template has to carry one wherever
    // the tutorial should point.
    if (auto* anchor = object->GetComponent<TutorialAnchor>()) anchor->Key = std::string(key);
}

// The general's slot counts as deck here, so a selected general in it offers Remove and not Use.
bool IsDeckLocation(TroopSelectLocation location) {
    return location == TroopSelectLocation::General || location == TroopSelectLocation::CurrentDeck;
}

/// The tutorial's names for the cards it points at: troop 2 waiting in the available area, and
/// troops 1 to 3 in the deck.
void SetTutorialKeys(const TroopSelectItem& item) {
    const OwnedUnit& unit = item.Data->UnitData;
    const bool troop = unit.Type == UnitType::Troop;
    const bool available = troop && item.Data->Location == TroopSelectLocation::AvailableArea;
    const bool deck = troop && item.Data->Location == TroopSelectLocation::CurrentDeck;
    // Every key is written on each call, whether it applies or not. Card objects are reused for
    // other units and move between areas, and would otherwise keep an earlier key: when troop 2
    // goes from the available area to the deck, its "select_new_unit" has to go as
    // "select_upgrade_unit2" comes.
    SetAnchorKey(item.TutorialHighlight, available && unit.Id == 2 ? "select_new_unit" : "");
    SetAnchorKey(item.Level, available && unit.Id == 2 ? "select_new_unit_bottom" : "");
    SetAnchorKey(item.NotificationBubble, available && unit.Id == 2 ? "select_new_unit_notification" : "");
    std::string_view background;
    std::string_view use;
    if (deck && unit.Id == 1) background = "select_upgrade_unit";
    // The comma joins both assignments into the one statement that the condition guards.
    if (deck && unit.Id == 2) background = "select_upgrade_unit2", use = "upgrade_deck_unit_2";
    if (deck && unit.Id == 3) background = "select_upgrade_unit3", use = "upgrade_deck_unit_3";
    SetAnchorKey(item.TroopBackground, background);
    SetAnchorKey(item.Buttons.UseButton, use);
    SetAnchorKey(item.Buttons.InfoButton, deck && unit.Id == 1 ? "upgrade_unit_info" : "");
}

} // namespace

// ---- The small items ----

void DeckSelectItem::Awake() {
    if (!SelectButton) return;
    // The handler is looked up at the tap, not when the listener is added, so a tap before it is
    // set does nothing.
    SelectButton->OnClick().AddPermanent([this] {
        if (_troopsHandler) _troopsHandler->OnDeckSelected({DeckId});
    });
}

void DeckSelectItem::SetVisual(bool active) {
    TrySetActive(EnabledBg, active);
    TrySetActive(DisabledBg, !active);
}

void FilterButtonItem::Awake() {
    if (!SelectButton) return;
    // The tap only reports the filter; the button's look changes when SetFilter runs over the
    // whole set.
    SelectButton->OnClick().AddPermanent([this] {
        if (_troopsHandler) _troopsHandler->OnFilter({Filter});
    });
}

void FilterButtonItem::SetVisual(bool active) {
    TrySetActive(EnabledBackground, active);
    TrySetActive(DisabledBackground, !active);
}

// ---- The window ----

void TroopsWindow::Construct(Handlers::TroopsHandler& troopsHandler,
                             Runtime::IAsyncPublisher<ToggleSection>& togglePublisher,
                             Engine::AssetLoader& loader, Atlas::SpriteAtlasRegistry& atlases) {
    // Only addresses are kept, so the four services have to outlive the window. The loader must be
    // set before Awake starts the preload: without it _templatesReady stays false and CreateTroop
    // makes no cards.
    _troopsHandler = &troopsHandler;
    _togglePublisher = &togglePublisher;
    _loader = &loader;
    _atlases = &atlases;
}

void TroopsWindow::Awake() {
    if (GetMoreTroopsButton)
        GetMoreTroopsButton->OnClick().AddPermanent([this] {
            if (!_togglePublisher) return;
            // The tap does not wait for the section change to finish.
            Runtime::Forget(_togglePublisher->PublishAsync({.Section = Services::Menu::SectionType::Base,
                                                            .OpenSummon = true,
                                                            .OpenAchievement = false}));
        });
    if (DeselectArea)
        DeselectArea->OnClick().AddPermanent([this] {
            if (_troopsHandler) _troopsHandler->TryDeselectActiveTroop();
        });
    // The window starts with the available list showing and the selected card's area hidden.
    EnableSelectedCardView(false);
    Runtime::Forget(PreloadTemplates());
}

void TroopsWindow::OnDestroy() { *_alive = false; }

Runtime::Task<> TroopsWindow::PreloadTemplates() {
    if (!_loader) co_return;
    // The window can be destroyed while a template loads; this reference tells the coroutine so
    // after each wait.
    Engine::Ref<TroopsWindow> self(this);
    // The braces copy both paths, so the loop does not read the window's own strings across a
    // wait.
    for (const std::string& path : {TroopPrefab, GeneralPrefab}) {
        if (path.empty()) continue;
        // The instance itself is not wanted. Making it once gets the template loaded, so that
        // CreateTroop can later have its copies at once.
        Engine::Ref<Engine::SceneObject> warm =
            co_await _loader->InstantiateAsync(path, Owner().GetScene(), nullptr);
        // The instance is destroyed before the window is checked, so it is not left in the scene
        // when the window has gone meanwhile.
        if (warm) warm->Destroy();
        if (!self) co_return;
    }
    // The flag has to be set before the redraw, because CreateTroop returns null while it is
    // false. The redraw brings in the cards that were asked for too early.
    _templatesReady = true;
    if (_troopsHandler) _troopsHandler->RedrawTroops();
}

// Returns a card for the record under `parent`, or null when the templates are not ready, the
// record is null or no object could be made. The card has its pictures and listeners but not its
// numbers, so callers follow up with SetTroopData.
TroopSelectItemPtr TroopsWindow::CreateTroop(const TroopSelectDataPtr& data, Engine::SceneObject& parent) {
    if (!_loader || !_templatesReady || !data) return nullptr;
    const bool general = data->UnitData.Type == UnitType::General;
    const std::string& path = general ? GeneralPrefab : TroopPrefab;
    Engine::Ref<Engine::SceneObject> root;
    // A spare may have been destroyed since it was put away, which leaves an empty reference. The
    // loop drops such entries and stops at the first live one or when the list runs out.
    for (auto& spares = general ? _spareGenerals : _spareTroops; !root && !spares.empty();) {
        root = spares.back();
        spares.pop_back();
    }
    if (root) {
        // ClearTroop left the spare inactive under the window's object, so it needs both its new
        // parent and switching on.
        root->SetParent(&parent);
        root->SetActive(true);
    } else {
        Runtime::Task<Engine::Ref<Engine::SceneObject>> made =
            _loader->InstantiateAsync(path, Owner().GetScene(), &parent);
        if (!made.IsDone()) {
            // Loaded templates are made at once; anything else is put away when it arrives.
            Runtime::Forget(Runtime::Start([made = std::move(made)]() mutable -> Runtime::Task<> {
                Engine::Ref<Engine::SceneObject> late = co_await std::move(made);
                if (late) late->Destroy();
            }));
            return nullptr;
        }
        root = made.Result();
    }
    if (!root) return nullptr;
    // The record is new even when the object is reused, so the references below are looked up
    // again each time.
    auto item = std::make_shared<TroopSelectItem>();
    item->Data = data;
    item->Troop = {.RootObject = root,
                   .RootRect = Engine::Ref<Engine::RectTransform>(root->Rect()),
                   .HighlightTransform = RectAt(*root, "Troop/HighlightButton"),
                   .Canvas = Engine::Ref<Engine::Canvas>(root->GetComponent<Engine::Canvas>())};
    item->Buttons = {.Buttons = ObjectAt(*root, "Troop/Buttons"),
                     .InfoButton = ObjectAt(*root, "Troop/Buttons/Info"),
                     .UseButton = ObjectAt(*root, "Troop/Buttons/Use"),
                     .RemoveButton = ObjectAt(*root, "Troop/Buttons/Remove"),
                     .TopButton = RectAt(*root, "Troop/Buttons/TopButton"),
                     .BottomButton = RectAt(*root, "Troop/Buttons/BottomButton"),
                     .TopListener = ComponentAt<CustomButton>(*root, "Troop/Buttons/TopButton"),
                     .BottomListener = ComponentAt<CustomButton>(*root, "Troop/Buttons/BottomButton"),
                     .ObjectListener = ComponentAt<CustomButton>(*root, "Troop/HighlightButton")};
    item->TroopImage = ComponentAt<Engine::Image>(*root, "Troop/TroopImage");
    item->WeaponImage = ComponentAt<Engine::Image>(*root, "Troop/Weapon");
    item->HighlightBg = ObjectAt(*root, "Troop/HighlightBg");
    item->Cost = ComponentAt<Engine::Label>(*root, "Troop/Value/Cost");
    // The upgrade price and the picture set by SetLevelUpMarks both sit on the object named
    // Remove. They can be seen only while RemoveButton is active, which SetTroopSelection allows
    // for the deck and the general's slot.
    item->UpgradeCost = ComponentAt<Engine::Label>(*root, "Troop/Buttons/Remove/UpgradeCost");
    item->CostPanel = ObjectAt(*root, "Troop/Value");
    item->Level = ObjectAt(*root, "Troop/Level");
    item->LevelText = ComponentAt<Engine::Label>(*root, "Troop/Level/Text");
    item->LevelUpAvailable = ObjectAt(*root, "Troop/Level/LevelUpAvailable");
    item->LevelUpUnavailable = ObjectAt(*root, "Troop/Level/LevelUpUnavailable");
    item->TroopBackground = ObjectAt(*root, "Troop/Background");
    item->GeneralBackground = ObjectAt(*root, "Troop/GeneralBackground");
    item->NotificationBubble = ObjectAt(*root, "Troop/NotificationBubble");
    item->TutorialHighlight = ObjectAt(*root, "Troop/TutorialHighlight");
    item->UpdateButtonVisuals = ComponentAt<Engine::Image>(*root, "Troop/Buttons/Remove");
    item->GeneralAbility = ComponentAt<Common::GeneralAbility>(*root, "Troop/GeneralAbility");
    // ClearTroop removed the listeners of a reused object, so they are added here for new and
    // reused cards alike.
    AddListeners(item);
    SetTroopVisual(*item);
    return item;
}

void TroopsWindow::AddListeners(const TroopSelectItemPtr& item) {
    // The handler may rebuild the screen, and so destroy this card, while it handles the tap: the
    // listener holds the card's record weakly and hands over a copy of its data pointer.
    const auto bind = [this, weak = std::weak_ptr<TroopSelectItem>(item)](
                          const Engine::Ref<CustomButton>& button, TroopClickResult result) {
        if (!button) return;
        button->OnClick().AddPermanent([this, weak, result] {
            // Once ClearTroop has let go of the last reference to the record, the lock fails and a
            // late tap is ignored.
            const TroopSelectItemPtr card = weak.lock();
            if (!card || !_troopsHandler) return;
            // Data is read at the tap, so a record swapped in by UpdateTroopData is the one
            // reported, without binding the buttons again.
            TroopSelectDataPtr data = card->Data;
            _troopsHandler->OnTroopClicked({result, std::move(data)});
        });
    };
    bind(item->Buttons.TopListener, TroopClickResult::TopButton);
    bind(item->Buttons.BottomListener, TroopClickResult::BottomButton);
    bind(item->Buttons.ObjectListener, TroopClickResult::Troop);
}

// Empties the caller's reference and parks the card's object for reuse. A null item is fine, so
// callers can pass empty slots.
void TroopsWindow::ClearTroop(TroopSelectItemPtr& item) {
    if (!item) return;
    // The object will be used for another card, and CreateTroop adds its listeners again; without
    // this the old ones would pile up on the button.
    for (const Engine::Ref<CustomButton>& button :
         {item->Buttons.TopListener, item->Buttons.BottomListener, item->Buttons.ObjectListener})
        if (button) button->OnClick().Clear();
    // If the object has already been destroyed, there is nothing to park and only the record is
    // dropped. Otherwise SetTroopSelection also clears Highlighted in the shared data.
    if (Engine::SceneObject* root = item->Troop.RootObject.Get()) {
        // Put away as it came from its template: unselected, drawn in its parent's order.
        SetTroopSelection(*item, false);
        if (item->Troop.Canvas) item->Troop.Canvas->OverrideSorting = false;
        // The spare waits switched off under the window's own object, out of the areas that show
        // cards. Generals and troops come from different templates, so the type in the data
        // decides which list takes it.
        root->SetActive(false);
        root->SetParent(&Owner());
        (item->Data->UnitData.Type == UnitType::General ? _spareGenerals : _spareTroops)
            .push_back(item->Troop.RootObject);
    }
    item.reset();
}

// Sets what depends only on the unit's type and id: pictures and background. Troop 3 asks for
// "weapon_3" and "unit_3", general 3 for "general_3" and no weapon. Selection is reset as well, so
// a new card starts unselected.
void TroopsWindow::SetTroopVisual(const TroopSelectItem& item) {
    const OwnedUnit& unit = item.Data->UnitData;
    const bool general = unit.Type == UnitType::General;
    if (general) {
        TrySetActive(
            Engine::Ref<Engine::SceneObject>(item.WeaponImage ? &item.WeaponImage->Owner() : nullptr), false);
    } else if (item.WeaponImage) {
        Common::ShowSpriteWhenLoaded(_atlases, item.WeaponImage,
                                     {"battle_unit_weapons_ui", "weapon_" + std::to_string(unit.Id)});
    }
    Common::ShowSpriteWhenLoaded(
        _atlases, item.TroopImage,
        {"warfray_unit_purchase", (general ? "general_" : "unit_") + std::to_string(unit.Id)});
    TrySetActive(item.HighlightBg, false);
    TrySetActive(item.Buttons.Buttons, false);
    TrySetActive(item.TroopBackground, !general);
    TrySetActive(item.GeneralBackground, general);
}

TroopsWindow::CardNames TroopsWindow::ButtonNames(const OwnedUnit& unit, bool deck) {
    // A general and a troop can have the same id, so the general's key carries its type. Troop 2
    // in the deck gives "troop_section_selected_deck_unit_2" and, for its top button,
    // "troop_section_selected_deck_unit_top_2"; general 1 in the list gives
    // "troop_section_available_troop_general_1".
    const std::string key =
        unit.Type == UnitType::General ? "general_" + std::to_string(unit.Id) : std::to_string(unit.Id);
    const std::string_view prefix =
        deck ? "troop_section_selected_deck_unit_" : "troop_section_available_troop_";
    const std::string base(prefix);
    return {base + key, base + "top_" + key, base + "bottom_" + key};
}

// Fills in what can change while the unit stays the same: costs, level, the new mark and the
// button names. `deck` only chooses the names; the tutorial keys go by the record's Location,
// which has to be right before this call.
void TroopsWindow::SetTroopData(const TroopSelectItem& item, std::int64_t currentCoins, bool deck) {
    const TroopSelectData& data = *item.Data;
    const Game::Configs::Player::UnitConfig* config = data.UnitConfig;
    // Without a configuration the cost is -1, and the panel that holds the label is hidden for 0
    // and below, so that number is not seen.
    const std::int32_t energyCost = config ? config->EnergyCost : -1;
    if (item.GeneralAbility)
        item.GeneralAbility->SetUp(config ? config->Ability
                                          : Shared::Simulation::Entities::SpecialAbility::None);
    TrySetText(item.UpgradeCost, std::to_string(data.UpgradeCost));
    TrySetText(item.Cost, std::to_string(energyCost));
    TrySetActive(item.CostPanel, energyCost > 0);
    TrySetText(item.LevelText, "Level " + std::to_string(data.UnitData.Upgrade));
    TrySetActive(item.NotificationBubble, data.New);
    SetLevelUpMarks(item, currentCoins);
    const CardNames names = ButtonNames(data.UnitData, deck);
    if (item.Buttons.ObjectListener) item.Buttons.ObjectListener->SetButtonName(names.Card);
    if (item.Buttons.TopListener) item.Buttons.TopListener->SetButtonName(names.Top);
    if (item.Buttons.BottomListener) item.Buttons.BottomListener->SetButtonName(names.Bottom);
    SetTutorialKeys(item);
}

void TroopsWindow::SetLevelUpMarks(const TroopSelectItem& item, std::int64_t currentCoins) {
    const std::int32_t cost = item.Data->UpgradeCost;
    // A cost of 0 marks the highest level and must not count as affordable, though any balance
    // would cover it. With a cost of 100, a balance of 100 is enough and 99 is not.
    const bool affordable = cost > 0 && cost <= currentCoins;
    TrySetColor(item.LevelText, affordable ? TroopLevelColor : Engine::Color::White());
    TrySetActive(item.LevelUpAvailable, affordable);
    TrySetActive(item.LevelUpUnavailable, !affordable);
    TrySetSprite(item.UpdateButtonVisuals, affordable ? AvailableButton : UnavailableButton);
}

// The card is passed as const, but the record behind its Data pointer is changed: Highlighted
// follows `select`. Which buttons show depends on Location, so after a move this has to be called
// once MoveTroop has updated it.
void TroopsWindow::SetTroopSelection(const TroopSelectItem& item, bool select) {
    TrySetActive(item.Buttons.Buttons, select);
    TrySetActive(item.HighlightBg, select);
    item.Data->Highlighted = select;
    // Only a selected card sorts on its own; the others are drawn in their parent's order.
    if (item.Troop.Canvas) item.Troop.Canvas->OverrideSorting = select;
    TrySetActive(item.Buttons.InfoButton, true);
    TrySetActive(item.Buttons.UseButton, item.Data->Location == TroopSelectLocation::AvailableArea);
    TrySetActive(item.Buttons.RemoveButton, IsDeckLocation(item.Data->Location));
}

// Cards are matched by id and type, not by record, so a fresh record for the same unit still finds
// its card. The general counts as in the deck. The lone selected card is not searched, and an
// empty Item means there is no match.
TroopsWindow::Found TroopsWindow::TryGetTroop(const TroopSelectData& data) const {
    const auto same = [&data](const TroopSelectItemPtr& item) {
        return item && item->Data->UnitData.Id == data.UnitData.Id &&
               item->Data->UnitData.Type == data.UnitData.Type;
    };
    if (auto found = std::ranges::find_if(_availableTroops, same); found != _availableTroops.end())
        return {*found, false};
    if (auto found = std::ranges::find_if(_currentDeckTroops, same); found != _currentDeckTroops.end())
        return {*found, true};
    if (same(_selectedGeneral)) return {_selectedGeneral, true};
    return {};
}

// Takes the card out of wherever it stands, then puts it into the new area and updates its record.
// The item comes by reference, so the caller must pass its own copy and not one of the fields that
// are emptied here. Cards behind it in the available list keep their old Index until
// ReindexAvailable runs.
void TroopsWindow::MoveTroop(const TroopSelectItemPtr& item, std::int32_t index,
                             TroopSelectLocation location) {
    if (!item || !item->Troop.RootObject) return;
    TroopSelectData& data = *item->Data;
    // Only a card that leaves the deck (or the general's slot) empties it; an available card
    // moving again leaves the deck as it is.
    if (_selectedGeneral == item) _selectedGeneral.reset();
    for (TroopSelectItemPtr& slot : _currentDeckTroops)
        if (slot == item) slot.reset();
    // Removal comes before insertion, so a card that moves within its own area is not listed
    // twice.
    std::erase(_availableTroops, item);
    Engine::SceneObject* parent = nullptr;
    switch (location) {
    case TroopSelectLocation::AvailableArea: {
        parent = TroopAvailableSpawnArea.Get();
        // The limit is the size after the removal. With five cards, moving a listed one to index 5
        // leaves four and gives position 4, the end; a card coming from the deck gets position 5.
        const auto position = static_cast<std::size_t>(
            std::clamp<std::int32_t>(index, 0, static_cast<std::int32_t>(_availableTroops.size())));
        _availableTroops.insert(_availableTroops.begin() + static_cast<std::ptrdiff_t>(position), item);
        data.Index = static_cast<std::int32_t>(position);
        if (parent) item->Troop.RootObject->SetParent(parent, position);
        break;
    }
    case TroopSelectLocation::CurrentDeck:
        if (index < 0 || index >= static_cast<std::int32_t>(SlotCount)) return;
        if (static_cast<std::size_t>(index) < TroopCurrentSpawnAreas.size())
            parent = TroopCurrentSpawnAreas[static_cast<std::size_t>(index)].Get();
        // The slot's former card is put away as a spare, and no card is made for it elsewhere. If
        // the moving card held this same slot, the loop above has already emptied it, so it does
        // not clear itself.
        ClearTroop(_currentDeckTroops[static_cast<std::size_t>(index)]);
        _currentDeckTroops[static_cast<std::size_t>(index)] = item;
        data.Index = index;
        if (parent) item->Troop.RootObject->SetParent(parent);
        break;
    case TroopSelectLocation::General:
        parent = GeneralSpawnArea.Get();
        // As with the slots, the moving card was taken out of this field above, so only a
        // different general is put away.
        if (_selectedGeneral) ClearTroop(_selectedGeneral);
        _selectedGeneral = item;
        data.Index = 0;
        if (parent) item->Troop.RootObject->SetParent(parent);
        break;
    case TroopSelectLocation::None:
        return;
    }
    data.Location = location;
    // Drops the offset the card had under its former parent.
    if (item->Troop.RootRect) item->Troop.RootRect->SetAnchoredPosition({0, 0});
    // The keys depend on Location, so they are set only after it has changed.
    SetTutorialKeys(*item);
}

// MoveTroop numbers only the card it moves. If A, B, C have 0, 1, 2 and B goes to the end, B and C
// both hold 2 until this gives A, C, B the numbers 0, 1, 2. The objects' order in the scene is
// left alone.
void TroopsWindow::ReindexAvailable() {
    for (std::size_t i = 0; i < _availableTroops.size(); ++i)
        if (_availableTroops[i]) _availableTroops[i]->Data->Index = static_cast<std::int32_t>(i);
}

// ---- The handler's operations ----

void TroopsWindow::SetUpCurrentDeck(std::span<const TroopSelectDataPtr> currentDeck,
                                    std::int64_t currentCoins) {
    // All slots are cleared before any is filled, so their objects can serve as spares for the new
    // cards.
    for (TroopSelectItemPtr& slot : _currentDeckTroops)
        ClearTroop(slot);
    for (std::size_t i = 0; i < currentDeck.size() && i < SlotCount; ++i) {
        const TroopSelectDataPtr& data = currentDeck[i];
        // An empty entry, or a slot without a spawn area, leaves that slot empty; the others keep
        // their positions. Entries beyond SlotCount are ignored.
        if (!data || data->UnitData.Type == UnitType::None || i >= TroopCurrentSpawnAreas.size() ||
            !TroopCurrentSpawnAreas[i])
            continue;
        TroopSelectItemPtr item = CreateTroop(data, *TroopCurrentSpawnAreas[i]);
        if (!item) continue;
        SetTroopData(*item, currentCoins, true);
        // The slot number is written to the shared record. Location is not set here, so the record
        // has to arrive with it.
        data->Index = static_cast<std::int32_t>(i);
        _currentDeckTroops[i] = std::move(item);
    }
}

void TroopsWindow::SetUpGeneral(const OwnedUnit& general, const Game::Configs::Player::UnitConfig* config,
                                std::int32_t upgradeCost, std::int64_t currentCoins) {
    // The old card goes first, so a call with no general or no configuration leaves the slot
    // empty.
    ClearTroop(_selectedGeneral);
    if (general.Type == UnitType::None || !config || !GeneralSpawnArea) return;
    // The general's record is made here from the values passed in, while deck and available cards
    // use the records they are given.
    auto data = std::make_shared<TroopSelectData>(general, TroopSelectLocation::General, config, upgradeCost);
    TroopSelectItemPtr item = CreateTroop(data, *GeneralSpawnArea);
    if (!item) return;
    SetTroopData(*item, currentCoins, true);
    data->Index = 0;
    _selectedGeneral = std::move(item);
}

void TroopsWindow::SetUpAvailableTroops(std::span<const TroopSelectDataPtr> troopSelectData,
                                        std::int64_t currentCoins) {
    // Clearing only empties the references; the list itself is emptied after the loop. The freed
    // objects are then reused for the cards made below.
    for (TroopSelectItemPtr& item : _availableTroops)
        ClearTroop(item);
    _availableTroops.clear();
    if (!TroopAvailableSpawnArea) return;
    for (const TroopSelectDataPtr& data : troopSelectData) {
        TroopSelectItemPtr item = CreateTroop(data, *TroopAvailableSpawnArea);
        if (!item) continue;
        SetTroopData(*item, currentCoins, false);
        // The index comes from the cards made so far, not from the input position, so a record
        // that gets no card leaves no gap: if the second of four fails, the rest get 0, 1 and 2.
        data->Index = static_cast<std::int32_t>(_availableTroops.size());
        _availableTroops.push_back(std::move(item));
    }
}

void TroopsWindow::ResetTroopPanelIndexes() {
    for (std::size_t i = 0; i < _availableTroops.size(); ++i) {
        const TroopSelectItemPtr& item = _availableTroops[i];
        if (!item) continue;
        // Going upwards matters: each card is placed at position i after the ones before it are in
        // place, so the scene order ends up the same as the list's.
        item->Data->Index = static_cast<std::int32_t>(i);
        if (item->Troop.RootObject && TroopAvailableSpawnArea)
            item->Troop.RootObject->SetParent(TroopAvailableSpawnArea.Get(), i);
    }
}

// Runs over every selector, so the one with this id lights up and the previous one goes dark in
// the same call. An id that matches none leaves all of them dark.
void TroopsWindow::SetCurrentDeck(std::int32_t id) {
    for (const Engine::Ref<DeckSelectItem>& item : DeckSelectItems)
        if (item) item->SetVisual(item->DeckId == id);
}

// Works like SetCurrentDeck, comparing each button's filter with the one in force.
void TroopsWindow::SetFilter(TroopFilter filter) {
    for (const Engine::Ref<FilterButtonItem>& item : FilterButtonItems)
        if (item) item->SetVisual(item->Filter == filter);
}

void TroopsWindow::SelectTroop(const TroopSelectData& data, bool select) {
    // A unit without a card, for example one that is not listed at present, is ignored.
    if (const Found found = TryGetTroop(data); found.Item) SetTroopSelection(*found.Item, select);
}

void TroopsWindow::UpdateTroopData(const TroopSelectDataPtr& data, std::int64_t currentCoins) {
    if (!data) return;
    const Found found = TryGetTroop(*data);
    if (!found.Item) return;
    // The card takes over the new record, and later taps report it. Id and type are the same as
    // before, so the pictures need no update, only the numbers.
    found.Item->Data = data;
    SetTroopData(*found.Item, currentCoins, found.InDeck);
}

void TroopsWindow::AddTroopToDeck(std::int32_t index, const TroopSelectDataPtr& troop) {
    if (!troop) return;
    const Found found = TryGetTroop(*troop);
    if (!found.Item) return;
    // A general has one slot of its own, so `index` matters only for troops. The new Location and
    // Index go to the record the card holds.
    if (troop->UnitData.Type == UnitType::General)
        MoveTroop(found.Item, 0, TroopSelectLocation::General);
    else
        MoveTroop(found.Item, index, TroopSelectLocation::CurrentDeck);
    // Deselecting comes after the move, so the buttons are chosen for the new Location.
    SetTroopSelection(*found.Item, false);
}

void TroopsWindow::AddTroopToAvailableArea(const TroopSelectDataPtr& troop, FilterData /*filterBy*/,
                                           std::int64_t currentCoins) {
    if (!troop) return;
    if (const Found found = TryGetTroop(*troop); found.Item) {
        // The current size asks for the end of the list; MoveTroop lowers it by itself if the card
        // was already listed.
        MoveTroop(found.Item, static_cast<std::int32_t>(_availableTroops.size()),
                  TroopSelectLocation::AvailableArea);
        SetTroopSelection(*found.Item, false);
    } else if (TroopAvailableSpawnArea) {
        // A unit that had no card on the screen gets a new one. Its Index is set by
        // ReindexAvailable below, which covers both branches.
        if (TroopSelectItemPtr item = CreateTroop(troop, *TroopAvailableSpawnArea)) {
            SetTroopData(*item, currentCoins, false);
            _availableTroops.push_back(std::move(item));
        }
    }
    ReindexAvailable();
}

void TroopsWindow::MoveGeneralToAvailableArea(FilterData /*filterBy*/) {
    if (!_selectedGeneral) return;
    // This copy is needed: MoveTroop empties _selectedGeneral, and a reference to that field would
    // turn null in the middle of the move.
    TroopSelectItemPtr general = _selectedGeneral;
    SetTroopSelection(*general, false);
    MoveTroop(general, static_cast<std::int32_t>(_availableTroops.size()),
              TroopSelectLocation::AvailableArea);
    ReindexAvailable();
}

void TroopsWindow::SetSelectedCardView(const TroopSelectDataPtr& troop, std::int64_t currentCoins) {
    if (!troop) return;
    const bool deck = troop->Location == TroopSelectLocation::CurrentDeck;
    // The card is kept between selections and only given the next record. Its pictures are set
    // again because, unlike in UpdateTroopData, the unit may be a different one.
    if (_selectedTroop) {
        _selectedTroop->Data = troop;
        SetTroopVisual(*_selectedTroop);
        SetTroopData(*_selectedTroop, currentCoins, deck);
        return;
    }
    if (!TroopSelectedSpawnArea) return;
    _selectedTroop = CreateTroop(troop, *TroopSelectedSpawnArea);
    if (!_selectedTroop) return;
    SetTroopData(*_selectedTroop, currentCoins, deck);
    // The chosen troop stands alone here; its buttons have nothing to offer.
    for (const Engine::Ref<CustomButton>& button :
         {_selectedTroop->Buttons.TopListener, _selectedTroop->Buttons.BottomListener,
          _selectedTroop->Buttons.ObjectListener})
        if (button) button->SetButtonName("troops_selectedCard");
}

// The selected card's area takes the place of the available list and its button for more troops,
// so the two views do not show together.
void TroopsWindow::EnableSelectedCardView(bool active) {
    TrySetActive(SelectedCardArea, active);
    TrySetActive(TroopAvailableArea, !active);
    TrySetActive(GetMoreTroopsButtonObject, !active);
}

// After a change of coins only the level marks need an update, so the cards are neither rebuilt
// nor refilled. The lone selected card is not included; SetSelectedCardView refreshes it.
void TroopsWindow::SetTroopUpgradeVisuals(std::int64_t currentCoins) {
    for (const TroopSelectItemPtr& item : _availableTroops)
        if (item) SetLevelUpMarks(*item, currentCoins);
    for (const TroopSelectItemPtr& item : _currentDeckTroops)
        if (item) SetLevelUpMarks(*item, currentCoins);
    if (_selectedGeneral) SetLevelUpMarks(*_selectedGeneral, currentCoins);
}

// Only troops are compared, as a general may have the same id. The result is borrowed from the
// card list and must not be kept past a rebuild. A missing unit is logged and gives null, which
// the caller has to check.
const TroopSelectItem* TroopsWindow::GetTutorialAvailableUnit(std::int32_t unitId) const {
    for (const TroopSelectItemPtr& item : _availableTroops)
        if (item && item->Data->UnitData.Type == UnitType::Troop && item->Data->UnitData.Id == unitId)
            return item.get();
    Runtime::Log::Error("Couldn't find available unit " + std::to_string(unitId));
    return nullptr;
}

// Follows the same rules for the deck slots; the general's slot is not searched.
const TroopSelectItem* TroopsWindow::GetTutorialDeckUnit(std::int32_t unitId) const {
    for (const TroopSelectItemPtr& item : _currentDeckTroops)
        if (item && item->Data->UnitData.Type == UnitType::Troop && item->Data->UnitData.Id == unitId)
            return item.get();
    Runtime::Log::Error("Couldn't find deck unit " + std::to_string(unitId));
    return nullptr;
}

// Registers the deck and filter items together with the window, as they have no Register call of
// their own here. The prefab fields are paths, which PreloadTemplates and CreateTroop pass to the
// loader.
void TroopsWindow::Register(Engine::ComponentRegistry& registry) {
    registry.Register<DeckSelectItem>("DeckSelectItem", [](Engine::FieldList<DeckSelectItem>& f) {
        f.Add("deckId", &DeckSelectItem::DeckId);
        f.Add("selectButton", &DeckSelectItem::SelectButton);
        f.Add("disabledBg", &DeckSelectItem::DisabledBg);
        f.Add("enabledBg", &DeckSelectItem::EnabledBg);
    });
    registry.Register<FilterButtonItem>("FilterButtonItem", [](Engine::FieldList<FilterButtonItem>& f) {
        f.Add("filter", &FilterButtonItem::Filter);
        f.Add("selectButton", &FilterButtonItem::SelectButton);
        f.Add("disabledBackground", &FilterButtonItem::DisabledBackground);
        f.Add("enabledBackground", &FilterButtonItem::EnabledBackground);
    });
    registry.Register<TroopsWindow>("TroopsWindow", [](Engine::FieldList<TroopsWindow>& f) {
        f.Add("selectedCardArea", &TroopsWindow::SelectedCardArea);
        f.Add("troopAvailableArea", &TroopsWindow::TroopAvailableArea);
        f.Add("troopPrefab", &TroopsWindow::TroopPrefab);
        f.Add("generalPrefab", &TroopsWindow::GeneralPrefab);
        f.Add("troopAvailableSpawnArea", &TroopsWindow::TroopAvailableSpawnArea);
        f.Add("troopSelectedSpawnArea", &TroopsWindow::TroopSelectedSpawnArea);
        f.Add("troopCurrentSpawnAreas", &TroopsWindow::TroopCurrentSpawnAreas);
        f.Add("generalSpawnArea", &TroopsWindow::GeneralSpawnArea);
        f.Add("deckSelectItems", &TroopsWindow::DeckSelectItems);
        f.Add("filterButtonItems", &TroopsWindow::FilterButtonItems);
        f.Add("getMoreTroopsButton", &TroopsWindow::GetMoreTroopsButton);
        f.Add("getMoreTroopsButtonObject", &TroopsWindow::GetMoreTroopsButtonObject);
        f.Add("troopLevelColor", &TroopsWindow::TroopLevelColor);
        f.Add("deselectArea", &TroopsWindow::DeselectArea);
        f.Add("availableButton", &TroopsWindow::AvailableButton);
        f.Add("unavailableButton", &TroopsWindow::UnavailableButton);
    });
}

} // namespace Game::UI::Windows::Troops

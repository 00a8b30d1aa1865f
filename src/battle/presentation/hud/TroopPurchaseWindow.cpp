/*
 * Fills the troop cards for a battle, then keeps each card's look in step with the player's energy
 * and its cooldowns. The window passes deck data and energy down to its items, and turns spawn
 * messages into cooldowns on the matching slots. A tap goes the other way: the item publishes its
 * slot index and changes nothing on itself, so a cooldown starts only once the spawn message comes
 * back. The portrait depends on both energy and _troopAvailable, the cost badge on energy alone.
 */
#include "battle/presentation/hud/TroopPurchaseWindow.h"

#include <algorithm>

#include "battle/presentation/hud/HudTexts.h"
#include "engine/scene/World.h"
#include "ui/framework/widgets/CommonWidgets.h"
#include "ui/framework/widgets/UiExtensions.h"

namespace Game::Battle::Hud {

using Shared::Entities::Game::UnitType;
using Shared::Simulation::Entities::Team;

void TroopPurchaseItem::Construct(Runtime::IPublisher<TroopPurchase>& troopPurchase,
                                  UI::Atlas::SpriteAtlasRegistry& atlases, UI::ILocalization& localization) {
    _troopPurchase = &troopPurchase;
    _atlases = &atlases;
    _localization = &localization;
}

void TroopPurchaseItem::SetUp(const std::optional<Data::TroopStartData>& startData,
                              std::int32_t initialEnergy) {
    _startData = startData;
    UI::TrySetActive(FilledFace, startData.has_value());
    UI::TrySetActive(EmptyFace, !startData.has_value());
    // Drops cooldowns left from the previous battle. Availability has to be reset before
    // SetTroopActiveState below, which reads it to choose the portrait.
    _cooldowns.clear();
    UI::TrySetActive(Cooldown, false);
    _troopAvailable = true;
    if (!startData) return;

    // Energy equal to the cost is enough: with a cost of 5, 5 energy shows the colour faces and 4
    // the grey ones.
    const bool affordable = initialEnergy >= startData->EnergyCost;
    SetTroopActiveState(affordable);
    SetEnergyActiveState(affordable);
    if (UI::CustomButton* button = PurchaseButton.Get()) {
        button->SetButtonName(std::string(ButtonNamePrefix) + std::to_string(startData->ConfigId.Id));
        // Without this, a card filled for a second battle would publish twice per tap, once with
        // the old slot index.
        button->OnClick().Clear();
        // The handler holds copies of the index and the publisher pointer, so it does not depend
        // on the start data, which the next SetUp replaces.
        const std::int32_t index = startData->Index;
        Runtime::IPublisher<TroopPurchase>* publisher = _troopPurchase;
        button->OnClick().AddPermanent([publisher, index] {
            if (publisher) publisher->Publish(TroopPurchase{.Index = index});
        });
    }
    SetPurchaseText(*startData);
    LoadUnitImage(startData->ConfigId.Id);
}

void TroopPurchaseItem::SetPurchaseText(const Data::TroopStartData& startData) {
    const std::string cost = std::to_string(startData.EnergyCost);
    UI::TrySetText(CostRegular, cost);
    UI::TrySetText(CostGrayscale, cost);
    UI::TrySetText(TroopLevel, Texts::Format(_localization, Texts::LevelNumber,
                                             {std::to_string(startData.ConfigId.Upgrade)}));
}

// Both portrait faces get the same sprite, so switching between them later needs no further load.
// Unit 7, for example, uses "unit_7" for the portrait and "weapon_7" for the badge.
void TroopPurchaseItem::LoadUnitImage(std::int32_t unitId) {
    if (!_atlases) return;
    const UI::Atlas::AssetReferenceAddress portrait("warfray_unit_purchase",
                                                    "unit_" + std::to_string(unitId));
    UI::Common::ShowSpriteWhenLoaded(_atlases, UnitImageRegular, portrait);
    UI::Common::ShowSpriteWhenLoaded(_atlases, UnitImageGrayscale, portrait);
    if (WeaponImage)
        UI::Common::ShowSpriteWhenLoaded(_atlases, WeaponImage,
                                         {"battle_unit_weapons_ui", "weapon_" + std::to_string(unitId)});
}

void TroopPurchaseItem::SetTroopActiveState(bool active) {
    // The two faces are exact opposites: colour needs energy and availability together, and losing
    // either one shows grey.
    UI::TrySetActive(TroopRegular, active && _troopAvailable);
    UI::TrySetActive(TroopGrayscale, !active || !_troopAvailable);
    // The weapon badge sits over both faces and greys with the portrait.
    if (Engine::Image* weapon = WeaponImage.Get()) weapon->SetGrey(!active || !_troopAvailable);
}

void TroopPurchaseItem::SetEnergyActiveState(bool active) {
    UI::TrySetActive(EnergyRegular, active);
    UI::TrySetActive(EnergyGrayscale, !active);
}

void TroopPurchaseItem::SetPurchasableState(std::int32_t energy) {
    if (!_startData) return;
    const bool affordable = energy >= _startData->EnergyCost;
    SetEnergyActiveState(affordable);
    SetTroopActiveState(affordable);
}

// Changes availability but not the portrait, which turns grey at the next SetTroopActiveState
// call, normally through the next energy update. A second spawn during a cooldown adds another
// entry instead of restarting the first.
void TroopPurchaseItem::SetCooldown(double spawnCooldown) {
    _troopAvailable = false;
    UI::TrySetActive(Cooldown, true);
    _cooldowns.push_back({.Elapsed = 0, .Length = spawnCooldown});
}

void TroopPurchaseItem::Update() {
    if (_cooldowns.empty()) return;
    const double delta = GetWorld().Time().Delta;
    for (auto it = _cooldowns.begin(); it != _cooldowns.end(); ++it) {
        // The fill is drawn before the frame time is added. With a length of 1 second and frames
        // of 0.25, four updates draw 0, 0.25, 0.5 and 0.75, and the fifth ends the cooldown. A
        // length of 0 fails this test at once, so the division below never sees it.
        if (it->Elapsed < it->Length) {
            if (Engine::Image* fill = CooldownFill.Get())
                fill->SetFillAmount(static_cast<float>(std::clamp(it->Elapsed / it->Length, 0.0, 1.0)));
            it->Elapsed += delta;
            continue;
        }
        // The first cooldown to run out frees the slot, whatever others still run.
        if (Engine::Image* fill = CooldownFill.Get()) fill->SetFillAmount(1);
        UI::TrySetActive(Cooldown, false);
        _troopAvailable = true;
        _cooldowns.erase(it);
        // Erasing invalidates the iterator, so the loop must stop here; entries after this one are
        // next advanced in the following frame.
        return;
    }
}

void TroopPurchaseWindow::Awake() {
    // Construct must have supplied the subscriber by now, or no slot will ever cool down. The
    // subscription is kept in a member so that it lasts beyond this call.
    if (_unitSpawnSubscriber)
        _unitSpawned = _unitSpawnSubscriber->Subscribe([this](const UnitSpawnMessage& message) {
            if (message) OnUnitSpawned(*message);
        });
}

void TroopPurchaseWindow::SetPurchaseItems(const std::vector<std::optional<Data::TroopStartData>>& troops,
                                           std::int32_t initialEnergy) {
    // Each slot is set up, even past the end of the deck: with five slots and three troops, slots
    // 3 and 4 receive nullopt and lose what the last battle put there.
    for (std::size_t i = 0; i < TroopPurchaseItems.size(); ++i)
        if (TroopPurchaseItem* item = TroopPurchaseItems[i].Get())
            item->SetUp(i < troops.size() ? troops[i] : std::nullopt, initialEnergy);
}

void TroopPurchaseWindow::SetPurchasableUnits(std::int32_t energy) {
    for (const Engine::Ref<TroopPurchaseItem>& item : TroopPurchaseItems)
        if (TroopPurchaseItem* slot = item.Get()) slot->SetPurchasableState(energy);
}

void TroopPurchaseWindow::OnUnitSpawned(const UnitSpawnData& data) {
    // The base and the general share ids with the troops; only a troop cools a slot down.
    if (data.Id.Team != Team::Left || data.Setup.ConfigId.Type != UnitType::Troop) return;
    for (const Engine::Ref<TroopPurchaseItem>& item : TroopPurchaseItems) {
        TroopPurchaseItem* slot = item.Get();
        // The search does not stop at the first match, so a troop held in two slots cools both
        // down.
        if (slot && slot->StartData() && slot->StartData()->ConfigId.Id == data.Setup.ConfigId.Id)
            slot->SetCooldown(data.Setup.Data.SpawnCooldown);
    }
}

} // namespace Game::Battle::Hud

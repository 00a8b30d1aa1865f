#pragma once
/// The troop bar of a running battle: one card per deck slot with the troop's portrait, its energy
/// cost and level, grey while the player cannot afford it, and a fill that runs while the slot
/// cools down after a spawn. Tapping a card asks for a spawn of its slot (TroopPurchase); the
/// runner refuses a spawn without energy or during the cooldown with its own alert, so the card
/// stays tappable in both.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/presentation/flow/BattleHudData.h"
#include "battle/runner/BattleRunnerMessages.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "runtime/MessageBroker.h"
#include "runtime/Subscription.h"
#include "ui/framework/atlas/SpriteAtlasRegistry.h"
#include "ui/framework/localization/Localization.h"
#include "ui/framework/widgets/CustomButton.h"

namespace Game::Battle::Hud {

/// One slot of the troop bar. Empty slots show their empty face and ignore energy updates.
class TroopPurchaseItem final : public Engine::Component {
public:
    /// The tutorial lets exactly this button work: "battleHud_troop_<troop id>".
    static constexpr std::string_view ButtonNamePrefix = "battleHud_troop_";

    [[nodiscard]] std::string_view TypeName() const override { return "TroopPurchaseItem"; }
    void Construct(Runtime::IPublisher<TroopPurchase>& troopPurchase, UI::Atlas::SpriteAtlasRegistry& atlases,
                   UI::ILocalization& localization);

    Engine::Ref<Engine::SceneObject> EmptyFace;
    Engine::Ref<Engine::SceneObject> FilledFace;
    Engine::Ref<Engine::SceneObject> TroopRegular;
    Engine::Ref<Engine::SceneObject> TroopGrayscale;
    Engine::Ref<Engine::SceneObject> EnergyRegular;
    Engine::Ref<Engine::SceneObject> EnergyGrayscale;
    Engine::Ref<Engine::Label> CostRegular;
    Engine::Ref<Engine::Label> CostGrayscale;
    Engine::Ref<Engine::Label> TroopLevel;
    Engine::Ref<Engine::Image> UnitImageRegular;
    Engine::Ref<Engine::Image> UnitImageGrayscale;
    /// Optional: a layout without a weapon badge leaves it out.
    Engine::Ref<Engine::Image> WeaponImage;
    Engine::Ref<Engine::SceneObject> Cooldown;
    Engine::Ref<Engine::Image> CooldownFill;
    Engine::Ref<UI::CustomButton> PurchaseButton;

    /// Fills the slot for a new battle (empty: shows the empty face and nothing more).
    void SetUp(const std::optional<Data::TroopStartData>& startData, std::int32_t initialEnergy);
    void SetPurchaseText(const Data::TroopStartData& startData);
    /// Starts loading the portrait and weapon sprites of the troop; does not wait for them.
    void LoadUnitImage(std::int32_t unitId);
    /// The colour portrait while affordable and not cooling down, else the grey one.
    void SetTroopActiveState(bool active);
    /// Shows the colour cost badge when affordable, else the grey one.
    void SetEnergyActiveState(bool active);
    void SetPurchasableState(std::int32_t energy);
    /// Runs the cooldown fill for `spawnCooldown` seconds of frame time; the slot is available again
    /// when the first running cooldown ends.
    void SetCooldown(double spawnCooldown);

    [[nodiscard]] const std::optional<Data::TroopStartData>& StartData() const noexcept { return _startData; }
    [[nodiscard]] bool TroopAvailable() const noexcept { return _troopAvailable; }

protected:
    void Update() override;

private:
    struct RunningCooldown {
        double Elapsed = 0;
        double Length = 0;
    };

    Runtime::IPublisher<TroopPurchase>* _troopPurchase = nullptr;
    UI::Atlas::SpriteAtlasRegistry* _atlases = nullptr;
    UI::ILocalization* _localization = nullptr;
    std::optional<Data::TroopStartData> _startData;
    bool _troopAvailable = true;
    std::vector<RunningCooldown> _cooldowns;
};

/// The bar itself: fills its slots at the start of a battle, greys them by the energy of every
/// tick, and starts a slot's cooldown when the player's side spawns that slot's troop.
class TroopPurchaseWindow final : public Engine::Component {
public:
    /// The request to spawn a deck slot of the player's side.
    using TroopPurchase = Battle::TroopPurchase;

    [[nodiscard]] std::string_view TypeName() const override { return "TroopPurchaseWindow"; }
    void Construct(Runtime::ISubscriber<UnitSpawnMessage>& unitSpawned) {
        _unitSpawnSubscriber = &unitSpawned;
    }

    /// The slots in slot order (the layout decides how many).
    std::vector<Engine::Ref<TroopPurchaseItem>> TroopPurchaseItems;

    /// Slot i shows troops[i]; slots beyond the deck show their empty face.
    void SetPurchaseItems(const std::vector<std::optional<Data::TroopStartData>>& troops,
                          std::int32_t initialEnergy);
    void SetPurchasableUnits(std::int32_t energy);
    /// Only a troop of the player's side cools slots down: every slot holding that troop starts.
    void OnUnitSpawned(const UnitSpawnData& data);

protected:
    void Awake() override;

private:
    Runtime::ISubscriber<UnitSpawnMessage>* _unitSpawnSubscriber = nullptr;
    Runtime::Subscription _unitSpawned;
};

} // namespace Game::Battle::Hud

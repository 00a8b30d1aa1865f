#pragma once
/// The troops section of the main menu: the current deck (eight troop slots and the general's
/// slot), the player's other units in a scrolling available area, the selected-card view shown
/// while the player picks which deck troop a new one replaces, the deck selectors, the filters,
/// the button to the summon portal and an invisible deselect area.
///
/// The window keeps the cards and holds no rules: every tap goes to the troops handler, which
/// decides and then calls the operations below. One card template per kind (troop, general)
/// serves all three areas. Cards are made and destroyed by the set-up operations; each card owns
/// its data record, and a card's buttons read that record at the moment of the tap. A card may be
/// destroyed by the very tap it is handling: its buttons copy what they need before they call.
/// Built once with the main scene; main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "runtime/MessageBroker.h"
#include "services/messages/MenuMessages.h"
#include "ui/framework/atlas/SpriteAtlasRegistry.h"
#include "ui/framework/widgets/CommonWidgets.h"
#include "ui/framework/widgets/CustomButton.h"
#include "ui/screens/troops/TroopTypes.h"

namespace Game::UI::Handlers {
class TroopsHandler;
}

namespace Game::UI::Windows::Troops {

/// The parts of one card's template, found by their paths when the card is made.
struct TroopObject {
    Engine::Ref<Engine::SceneObject> RootObject;
    Engine::Ref<Engine::RectTransform> RootRect;
    Engine::Ref<Engine::RectTransform> HighlightTransform;
    Engine::Ref<Engine::Canvas> Canvas;
};

struct TroopButtons {
    Engine::Ref<Engine::SceneObject> Buttons;
    Engine::Ref<Engine::SceneObject> InfoButton;
    Engine::Ref<Engine::SceneObject> UseButton;
    Engine::Ref<Engine::SceneObject> RemoveButton;
    Engine::Ref<Engine::RectTransform> TopButton;
    Engine::Ref<Engine::RectTransform> BottomButton;
    Engine::Ref<CustomButton> TopListener;
    Engine::Ref<CustomButton> BottomListener;
    Engine::Ref<CustomButton> ObjectListener;
};

/// One card: its data and the references to its parts.
struct TroopSelectItem {
    TroopSelectDataPtr Data;
    TroopObject Troop;
    TroopButtons Buttons;
    Engine::Ref<Engine::Image> TroopImage;
    Engine::Ref<Engine::Image> WeaponImage;
    Engine::Ref<Engine::SceneObject> HighlightBg;
    Engine::Ref<Engine::Label> Cost;
    Engine::Ref<Engine::Label> UpgradeCost;
    Engine::Ref<Engine::SceneObject> Level;
    Engine::Ref<Engine::Label> LevelText;
    Engine::Ref<Engine::SceneObject> LevelUpAvailable;
    Engine::Ref<Engine::SceneObject> LevelUpUnavailable;
    Engine::Ref<Engine::SceneObject> CostPanel;
    Engine::Ref<Engine::SceneObject> TroopBackground;
    Engine::Ref<Engine::SceneObject> GeneralBackground;
    Engine::Ref<Engine::SceneObject> NotificationBubble;
    Engine::Ref<Engine::SceneObject> TutorialHighlight;
    Engine::Ref<Engine::Image> UpdateButtonVisuals;
    Engine::Ref<Common::GeneralAbility> GeneralAbility;
};
using TroopSelectItemPtr = std::shared_ptr<TroopSelectItem>;

/// One deck selector button.
class DeckSelectItem final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "DeckSelectItem"; }
    void Construct(Handlers::TroopsHandler& troopsHandler) { _troopsHandler = &troopsHandler; }

    void SetVisual(bool active);

    std::int32_t DeckId = 0;
    Engine::Ref<CustomButton> SelectButton;
    Engine::Ref<Engine::SceneObject> DisabledBg;
    Engine::Ref<Engine::SceneObject> EnabledBg;

protected:
    void Awake() override;

private:
    Handlers::TroopsHandler* _troopsHandler = nullptr;
};

/// One filter button.
class FilterButtonItem final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "FilterButtonItem"; }
    void Construct(Handlers::TroopsHandler& troopsHandler) { _troopsHandler = &troopsHandler; }

    void SetVisual(bool active);

    TroopFilter Filter = TroopFilter::None;
    Engine::Ref<CustomButton> SelectButton;
    Engine::Ref<Engine::SceneObject> DisabledBackground;
    Engine::Ref<Engine::SceneObject> EnabledBackground;

protected:
    void Awake() override;

private:
    Handlers::TroopsHandler* _troopsHandler = nullptr;
};

class TroopsWindow final : public Engine::Component {
public:
    using ToggleSection = Services::Messages::ToggleSection;
    static constexpr std::size_t SlotCount = 8;

    [[nodiscard]] std::string_view TypeName() const override { return "TroopsWindow"; }
    void Construct(Handlers::TroopsHandler& troopsHandler,
                   Runtime::IAsyncPublisher<ToggleSection>& togglePublisher, Engine::AssetLoader& loader,
                   Atlas::SpriteAtlasRegistry& atlases);

    // The handler's operations.
    void SetUpCurrentDeck(std::span<const TroopSelectDataPtr> currentDeck, std::int64_t currentCoins);
    void SetUpGeneral(const OwnedUnit& general, const Game::Configs::Player::UnitConfig* config,
                      std::int32_t upgradeCost, std::int64_t currentCoins);
    [[nodiscard]] const TroopSelectItem* GetCurrentGeneral() const { return _selectedGeneral.get(); }
    void SetUpAvailableTroops(std::span<const TroopSelectDataPtr> troopSelectData, std::int64_t currentCoins);
    void ResetTroopPanelIndexes();
    void SetCurrentDeck(std::int32_t id);
    void SetFilter(TroopFilter filter);
    void SelectTroop(const TroopSelectData& data, bool select);
    void UpdateTroopData(const TroopSelectDataPtr& data, std::int64_t currentCoins);
    void AddTroopToDeck(std::int32_t index, const TroopSelectDataPtr& troop);
    void AddTroopToAvailableArea(const TroopSelectDataPtr& troop, FilterData filterBy,
                                 std::int64_t currentCoins);
    void MoveGeneralToAvailableArea(FilterData filterBy);
    void SetSelectedCardView(const TroopSelectDataPtr& troop, std::int64_t currentCoins);
    void EnableSelectedCardView(bool active);
    void SetTroopUpgradeVisuals(std::int64_t currentCoins);

    // The tutorial's targets; a missing card is logged and yields null.
    [[nodiscard]] const TroopSelectItem* GetTutorialAvailableUnit(std::int32_t unitId) const;
    [[nodiscard]] const TroopSelectItem* GetTutorialDeckUnit(std::int32_t unitId) const;

    // What the screen shows, for tests and the bench.
    [[nodiscard]] std::span<const TroopSelectItemPtr> AvailableTroops() const { return _availableTroops; }
    [[nodiscard]] std::span<const TroopSelectItemPtr, SlotCount> CurrentDeckTroops() const {
        return _currentDeckTroops;
    }
    [[nodiscard]] const TroopSelectItem* SelectedCard() const { return _selectedTroop.get(); }

    /// The click-gate names of a card: its own, its top and its bottom button.
    struct CardNames {
        std::string Card, Top, Bottom;
    };
    [[nodiscard]] static CardNames ButtonNames(const OwnedUnit& unit, bool deck);

    Engine::Ref<Engine::SceneObject> SelectedCardArea;
    Engine::Ref<Engine::SceneObject> TroopAvailableArea;
    std::string TroopPrefab;
    std::string GeneralPrefab;
    Engine::Ref<Engine::SceneObject> TroopAvailableSpawnArea;
    Engine::Ref<Engine::SceneObject> TroopSelectedSpawnArea;
    std::vector<Engine::Ref<Engine::SceneObject>> TroopCurrentSpawnAreas;
    Engine::Ref<Engine::SceneObject> GeneralSpawnArea;
    std::vector<Engine::Ref<DeckSelectItem>> DeckSelectItems;
    std::vector<Engine::Ref<FilterButtonItem>> FilterButtonItems;
    Engine::Ref<CustomButton> GetMoreTroopsButton;
    Engine::Ref<Engine::SceneObject> GetMoreTroopsButtonObject;
    Engine::Color TroopLevelColor{0, 1, 0, 1};
    Engine::Ref<CustomButton> DeselectArea;
    Engine::SpritePtr AvailableButton;
    Engine::SpritePtr UnavailableButton;

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Found {
        TroopSelectItemPtr Item;
        bool InDeck = false;
    };

    /// A card under `parent`, bound and pictured; null when its template is not loaded yet (a
    /// rebuild follows once it is).
    TroopSelectItemPtr CreateTroop(const TroopSelectDataPtr& data, Engine::SceneObject& parent);
    void AddListeners(const TroopSelectItemPtr& item);
    void ClearTroop(TroopSelectItemPtr& item);
    void SetTroopVisual(const TroopSelectItem& item);
    void SetTroopData(const TroopSelectItem& item, std::int64_t currentCoins, bool deck);
    void SetLevelUpMarks(const TroopSelectItem& item, std::int64_t currentCoins);
    static void SetTroopSelection(const TroopSelectItem& item, bool select);
    [[nodiscard]] Found TryGetTroop(const TroopSelectData& data) const;
    void MoveTroop(const TroopSelectItemPtr& item, std::int32_t index, TroopSelectLocation location);
    void ReindexAvailable();
    /// Loads the card templates once; the first rebuild after they arrive shows the cards.
    Runtime::Task<> PreloadTemplates();

    Handlers::TroopsHandler* _troopsHandler = nullptr;
    Runtime::IAsyncPublisher<ToggleSection>* _togglePublisher = nullptr;
    Engine::AssetLoader* _loader = nullptr;
    Atlas::SpriteAtlasRegistry* _atlases = nullptr;

    std::vector<TroopSelectItemPtr> _availableTroops;
    std::array<TroopSelectItemPtr, SlotCount> _currentDeckTroops{};
    TroopSelectItemPtr _selectedGeneral;
    TroopSelectItemPtr _selectedTroop;
    bool _templatesReady = false;
    /// Cards taken off the screen, kept inactive under the window to be used again: a rebuild then
    /// costs a reset of each card rather than a new copy of its template.
    std::vector<Engine::Ref<Engine::SceneObject>> _spareTroops;
    std::vector<Engine::Ref<Engine::SceneObject>> _spareGenerals;
    /// Tells card picture loads whether their card still exists.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Game::UI::Windows::Troops

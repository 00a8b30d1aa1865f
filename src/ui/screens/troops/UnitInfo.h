#pragma once
/// The unit card: the popup that shows one owned troop, general or the player's base with its
/// portrait, name, description, rarity, level, stats with the next level's gains, the coins at
/// hand and the upgrade price, and the buttons to upgrade, put the unit into the deck, take it
/// out, claim it after a summon or close. It keeps only the data of its last set-up; every
/// decision goes back to the troops handler, which sets the card up again after a change.
/// Loaded on first use ("Prefabs/Windows/UnitInfo") and kept for the life of the process.
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "config/UnitRecords.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/framework/atlas/SpriteAtlasRegistry.h"
#include "ui/framework/widgets/CommonWidgets.h"
#include "ui/framework/widgets/CustomButton.h"
#include "ui/screens/troops/StatsPanelView.h"
#include "ui/screens/troops/TroopTypes.h"

namespace Game::Services {
class IPopupCommandListener;
class TutorialService;
class PlayerCurrencyService;
} // namespace Game::Services
namespace Game::UI::Handlers {
class TroopsHandler;
}

namespace Game::UI::Windows::Troops {

class UnitInfo final : public Engine::Component {
public:
    /// How the card was opened: from a screen (None), or after a summon with room in the deck
    /// (SummonUse: the unit can be put in) or with a full deck (SummonClaim: only claimed).
    enum class OpenType : std::int32_t {
        None = 0,
        SummonUse = 1,
        SummonClaim = 2
    };

    /// What the card shows. The rows may be null when the configuration lacks them.
    struct UnitInfoData {
        TroopSelectDataPtr SelectData;
        const Game::Configs::Player::UnitUpgradeConfig* CurrentConfig = nullptr;
        const Game::Configs::Player::UnitUpgradeConfig* NextConfig = nullptr;
        const Game::Configs::Player::UnitConfig* UnitConfig = nullptr;
        /// There is a next level and the coins pay for it.
        bool UpgradeAvailable = false;
    };

    static constexpr std::string_view DefaultBackground = "dark";

    [[nodiscard]] std::string_view TypeName() const override { return "UnitInfo"; }
    void Construct(Handlers::TroopsHandler& troopsHandler, Services::TutorialService& tutorialService,
                   Services::PlayerCurrencyService& playerCurrencyService,
                   Services::IPopupCommandListener& popupCommandListener,
                   Atlas::SpriteAtlasRegistry& atlases);

    /// Fills the card for `data`; the portrait and backdrop arrive as they load.
    void SetUp(const UnitInfoData& data, OpenType openType);
    /// The coin label from the wallet.
    void SetCoins();
    void ClosePopup();

    /// The stat rows of a unit: health, damage (area damage with splash), hit speed (downtime for
    /// a general), range, speed, then a troop's transport and target, and the energy cost. With
    /// no next row every gain is 0.
    [[nodiscard]] static std::vector<StatsPanelView::StatsView>
    GetStats(const Game::Configs::Player::UnitUpgradeConfig& current,
             const Game::Configs::Player::UnitUpgradeConfig* next,
             const Game::Configs::Player::UnitConfig& unitConfig);
    /// "garage" for the base and "hero" for a general opened without a card; "dark" otherwise.
    [[nodiscard]] static std::string_view BackgroundKey(const TroopSelectData& data);

    /// The data of the last set-up, which the buttons hand to the handler.
    [[nodiscard]] const TroopSelectDataPtr& Data() const noexcept { return _data; }

    Engine::Ref<Engine::Image> Unit;
    Engine::Ref<Engine::Image> BackgroundLeft;
    Engine::Ref<Engine::Image> BackgroundRight;
    Engine::Ref<Engine::Label> Coins;
    Engine::Ref<Engine::Label> Title;
    Engine::Ref<Engine::Label> Description;
    Engine::Ref<Engine::Label> Level;
    Engine::Ref<Engine::Label> Rarity;
    Engine::Ref<StatsPanelView> Stats;
    Engine::Ref<Engine::Label> UpgradeCost;
    Engine::Ref<CustomButton> Upgrade;
    Engine::Ref<CustomButton> Downgrade;
    Engine::Ref<CustomButton> DebugUpgrade;
    Engine::Ref<Common::ActiveInactiveSpriteSetter> UpgradeSpriteSetter;
    Engine::Ref<CustomButton> Use;
    Engine::Ref<CustomButton> Claim;
    Engine::Ref<CustomButton> Close;
    Engine::Ref<CustomButton> Remove;
    /// One frame per troop rarity, Common first.
    std::vector<Engine::Ref<Engine::SceneObject>> Frames;
    Engine::Ref<Engine::SceneObject> HeroFrame;
    Engine::Ref<Common::GeneralAbility> GeneralAbility;
    /// Where the tutorial points.
    Engine::Ref<Engine::RectTransform> TutorialUpgrade;
    Engine::Ref<Engine::RectTransform> TutorialClose;
    Engine::Ref<Engine::RectTransform> TutorialClaim;
    Engine::Ref<Engine::RectTransform> TutorialUse;

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    void Click(TroopClickResult result);

    Handlers::TroopsHandler* _troopsHandler = nullptr;
    Services::TutorialService* _tutorialService = nullptr;
    Services::PlayerCurrencyService* _playerCurrencyService = nullptr;
    Services::IPopupCommandListener* _popupCommandListener = nullptr;
    Atlas::SpriteAtlasRegistry* _atlases = nullptr;
    TroopSelectDataPtr _data;
    /// The set-up made before the card woke, to run again with its services.
    std::optional<std::pair<UnitInfoData, OpenType>> _pending;
};

} // namespace Game::UI::Windows::Troops

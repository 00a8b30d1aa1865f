#pragma once
/// The research house's popup: the player's research level, the energy capacity of the battle
/// base at this level with the gain of the next, the coin balance and the price of the next level,
/// and the button that buys it. The rules are the research service's; the popup shows them and
/// fills itself again after every purchase. Made on first use and kept.
#include <string_view>

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "playerdata/PlayerDataStore.h"
#include "runtime/Task.h"
#include "services/research/ResearchService.h"
#include "ui/framework/localization/Localization.h"
#include "ui/framework/widgets/CommonWidgets.h"
#include "ui/framework/widgets/CustomButton.h"
#include "ui/screens/troops/StatsPanelView.h"

namespace Game::Services {
class IPopupCommandListener;
class PlayerCurrencyService;
} // namespace Game::Services
namespace Game::UI::Handlers {
class TroopsHandler;
}

namespace Game::UI::Windows {
class UiRoot;
}

namespace Game::UI::Windows::Troops {

class ResearchInfo final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "ResearchInfo"; }
    void Construct(Services::PlayerCurrencyService& playerCurrencyService,
                   Services::IPopupCommandListener& popupCommandListener,
                   Services::ResearchService& researchService,
                   Services::PlayerData::PlayerDataStore& playerDataStore,
                   Handlers::TroopsHandler& troopsHandler, ILocalization& localization);

    /// Fills the popup from the record and the research service.
    void SetUpData();
    void ClosePopup();
    /// Buys the next research level; false when there is none or the coins fall short.
    bool Upgrade();
    /// The developer's buttons: back to level 1 (no refund), and one level up for nothing.
    void Downgrade();
    void DebugUpgrade();

    /// Scene fields.
    Engine::Ref<Engine::Label> Coins;
    Engine::Ref<Engine::Label> Level;
    Engine::Ref<StatsPanelView> Stats;
    Engine::Ref<Engine::Label> UpgradeCost;
    Engine::Ref<CustomButton> UpgradeButton;
    Engine::Ref<CustomButton> DowngradeButton;
    Engine::Ref<CustomButton> DebugUpgradeButton;
    Engine::Ref<Common::ActiveInactiveSpriteSetter> UpgradeSpriteSetter;
    Engine::Ref<CustomButton> CloseButton;
    Engine::Ref<Engine::SceneObject> UpgradeBtn;
    Engine::Ref<Engine::SceneObject> DowngradeBtn;
    Engine::Ref<Engine::SceneObject> DebugUpgradeBtn;
    /// Where the tutorial points: the upgrade button.
    Engine::Ref<Engine::RectTransform> TutorialUpgrade;

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    Services::PlayerCurrencyService* _playerCurrencyService = nullptr;
    Services::IPopupCommandListener* _popupCommandListener = nullptr;
    Services::ResearchService* _researchService = nullptr;
    Services::PlayerData::PlayerDataStore* _playerDataStore = nullptr;
    Handlers::TroopsHandler* _troopsHandler = nullptr;
    ILocalization* _localization = nullptr;
};

/// How the research service shows its popup: the window from the registry, filled and opened.
class ResearchPopupView final : public Services::IResearchPopupView {
public:
    ResearchPopupView(UiRoot& uiRoot, Services::IPopupCommandListener& popupCommandListener)
        : _uiRoot(uiRoot), _popupCommandListener(popupCommandListener) {}

    Runtime::Task<> Obtain() override;
    void SetUpAndOpen() override;

private:
    UiRoot& _uiRoot;
    Services::IPopupCommandListener& _popupCommandListener;
    Engine::Ref<ResearchInfo> _window;
};

} // namespace Game::UI::Windows::Troops

#pragma once
/// The base section of the main menu: a little fortified camp whose five buildings are its
/// buttons. The summon portal opens the summon popup, the achievement road the road of cup
/// rewards, the general's tower the current general's unit card, the garage the base's unit card
/// and the research house the research popup. Every building but the tower stays locked until the
/// campaign's total level reaches its requirement. Behind the tower the general of the current
/// deck stands in its studio (HeroTowerScene) while the base is shown.
///
/// Every enabling refreshes all buildings, so their locks and dots are current whenever the base
/// is shown; its subscriptions are made when it wakes and last as long as the main scene.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "playerdata/PlayerDataStore.h"
#include "runtime/MessageBroker.h"
#include "runtime/Subscription.h"
#include "runtime/Task.h"
#include "services/wallet/PlayerCurrencyService.h"
#include "ui/framework/localization/Localization.h"
#include "ui/framework/widgets/CustomButton.h"
#include "ui/handlers/SectionHandler.h"
#include "ui/screens/base/AchievementRoadTypes.h"

namespace Game::Services {
class IPopupCommandListener;
class TutorialService;
class DeckService;
class SummonService;
class ResearchService;
} // namespace Game::Services
namespace Game::UI::Handlers {
class AchievementRoadHandler;
class TroopsHandler;
} // namespace Game::UI::Handlers

namespace Game::UI::Windows {

class UiRoot;

/// One building: its button, the locked and unlocked looks, the requirement shown while locked and
/// its notification dot.
class BaseButtonItem final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "BaseButtonItem"; }

    void SetUp(std::string lockedText, bool locked, bool notification);
    void AddListener(std::function<void()> action);

    [[nodiscard]] bool Locked() const;
    [[nodiscard]] bool Notified() const;

    Engine::Ref<CustomButton> Button;
    Engine::Ref<Engine::SceneObject> LockedLook;
    Engine::Ref<Engine::SceneObject> UnlockedLook;
    Engine::Ref<Engine::Label> Text;
    Engine::Ref<Engine::SceneObject> Notification;

    static void Register(Engine::ComponentRegistry& registry);
};

class BaseWindow final : public Engine::Component {
public:
    using ExtraToggleOptionsMessage = Handlers::SectionHandler::ExtraToggleOptionsMessage;
    using AchievementClaimed = AchievementRoad::AchievementClaimed;

    /// The campaign levels that open the buildings (the tower is always open).
    static constexpr std::int32_t AchievementLevelRequirements = 1;
    static constexpr std::int32_t SummonLevelRequirements = 2;
    static constexpr std::int32_t MobileBaseLevelRequirements = 20;
    static constexpr std::int32_t FusionGeneratorLevelRequirements = 20;
    /// The player's base is the building with this id.
    static constexpr std::int32_t PlayerBaseId = 1;

    [[nodiscard]] std::string_view TypeName() const override { return "BaseWindow"; }
    void Construct(UiRoot& uiRoot, Services::PlayerCurrencyService& playerCurrencyService,
                   Handlers::AchievementRoadHandler& achievementRoadHandler,
                   Runtime::ISubscriber<ExtraToggleOptionsMessage>& subscriber,
                   Services::PlayerData::PlayerDataStore& playerDataStore,
                   Services::TutorialService& tutorialService, Services::DeckService& deckService,
                   Services::SummonService& summonService, Handlers::TroopsHandler& troopsHandler,
                   Services::ResearchService& researchService,
                   Runtime::ISubscriber<Services::CurrencyChanged>& currencyChangedSubscriber,
                   Runtime::ISubscriber<AchievementClaimed>& achievementClaimed,
                   Services::IPopupCommandListener& popupCommandListener, ILocalization& localization);

    [[nodiscard]] bool AchievementLocked() const;
    [[nodiscard]] bool SummonLocked() const;
    [[nodiscard]] bool MobileBaseLocked() const;
    [[nodiscard]] bool FusionGeneratorLocked() const;

    /// Every building's lock and dot, and the general in the tower.
    void Refresh();
    void SetAchievementState();
    void SetSummonState();
    void SetHeroTowerState();
    void SetGarage();
    void SetResearchHouse();

    void OnSectionToggle(const Handlers::SectionHandler::ExtraToggleOptions& options);

    void OpenSummon();
    Runtime::Task<> OpenUnitSummon();
    Runtime::Task<> OpenAchievementRoad();
    void OpenHeroTower();
    void OpenGarage();
    void OpenResearchHouse();

    Runtime::Task<> OpenHeroTowerScene();
    Runtime::Task<> CloseHeroTowerScene();

    /// Scene fields: the buildings, the picture of the general's tower and the tutorial anchors.
    Engine::Ref<BaseButtonItem> SummonPortal;
    Engine::Ref<BaseButtonItem> AchievementRoadButton;
    Engine::Ref<BaseButtonItem> HerosTower;
    Engine::Ref<BaseButtonItem> Garage;
    Engine::Ref<BaseButtonItem> ResearchHouse;
    Engine::Ref<Engine::Image> HeroRenderTexture;
    Engine::Ref<Engine::RectTransform> TutorialSummonPortal;
    Engine::Ref<Engine::RectTransform> TutorialSummonPortalButton;
    Engine::Ref<Engine::RectTransform> TutorialSummonPortalNotification;
    Engine::Ref<Engine::RectTransform> TutorialFusionGenerator;
    Engine::Ref<Engine::RectTransform> TutorialFusionGeneratorButton;

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    [[nodiscard]] std::int32_t TotalLevel() const;
    [[nodiscard]] std::string LevelText(std::int32_t level) const;
    /// The current deck's general when it is of the general type.
    [[nodiscard]] std::optional<std::int32_t> CurrentGeneral() const;

    UiRoot* _uiRoot = nullptr;
    Services::PlayerCurrencyService* _playerCurrencyService = nullptr;
    Handlers::AchievementRoadHandler* _achievementRoadHandler = nullptr;
    Runtime::ISubscriber<ExtraToggleOptionsMessage>* _subscriber = nullptr;
    Services::PlayerData::PlayerDataStore* _playerDataStore = nullptr;
    Services::TutorialService* _tutorialService = nullptr;
    Services::DeckService* _deckService = nullptr;
    Services::SummonService* _summonService = nullptr;
    Handlers::TroopsHandler* _troopsHandler = nullptr;
    Services::ResearchService* _researchService = nullptr;
    Runtime::ISubscriber<Services::CurrencyChanged>* _currencyChangedSubscriber = nullptr;
    Runtime::ISubscriber<AchievementClaimed>* _achievementClaimed = nullptr;
    Services::IPopupCommandListener* _popupCommandListener = nullptr;
    ILocalization* _localization = nullptr;
    std::vector<Runtime::Subscription> _subscriptions;
    bool _awake = false;
};

} // namespace Game::UI::Windows

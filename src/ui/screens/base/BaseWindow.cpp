/*
 * Turns the player's level, summon currencies and claimable rewards into the look of five building
 * buttons, and their clicks into popups. Construct stores the services, Awake subscribes and wires
 * the clicks, and from then on each enabling runs Refresh, while currency and claim messages redo
 * just the button they touch. Locks are worked out from the player record at each call, so a click
 * on a lockable building is judged by the level at that moment. The popup openers here are
 * coroutines that wait for a view from UiRoot and test it before use.
 */
#include "ui/screens/base/BaseWindow.h"

#include "services/research/ResearchService.h"
#include "services/summon/SummonService.h"
#include "services/tutorial/TutorialService.h"
#include "services/units/DeckService.h"
#include "ui/flows/IPopupCommandListener.h"
#include "ui/framework/widgets/UiExtensions.h"
#include "ui/handlers/AchievementRoadHandler.h"
#include "ui/handlers/TroopsHandler.h"
#include "ui/screens/UiRoot.h"
#include "ui/screens/home/HomeTexts.h"

namespace Game::UI::Windows {

namespace {

namespace Tutorials = Services::Tutorials;
using Currency::CurrencyType;
using Shared::Entities::Game::UnitType;

constexpr std::string_view LevelKey = "base_level";
/// The garage and the research house name the campaign level that opens them.
constexpr std::string_view LevelThreeOneKey = "base_levelThreeOne";

} // namespace

// Both looks are set on every call, to opposite states, so a building unlocked since the last call
// switches over without a reset. The dot follows its own flag and does not depend on the lock.
void BaseButtonItem::SetUp(std::string lockedText, bool locked, bool notification) {
    TrySetText(Text, lockedText);
    TrySetActive(LockedLook, locked);
    TrySetActive(UnlockedLook, !locked);
    TrySetActive(Notification, notification);
}

// Nothing here replaces an earlier action, so BaseWindow calls this from Awake and not from
// OnEnable, which would add one more action at each showing.
void BaseButtonItem::AddListener(std::function<void()> action) {
    if (Button) Button->OnClick().AddPermanent(std::move(action));
}

// Read back from the scene object, so a button without a locked look reports false even after
// SetUp was told it is locked.
bool BaseButtonItem::Locked() const { return LockedLook && LockedLook->ActiveSelf(); }
bool BaseButtonItem::Notified() const { return Notification && Notification->ActiveSelf(); }

void BaseButtonItem::Register(Engine::ComponentRegistry& registry) {
    registry.Register<BaseButtonItem>("BaseButtonItem", [](Engine::FieldList<BaseButtonItem>& f) {
        f.Add("button", &BaseButtonItem::Button);
        f.Add("locked", &BaseButtonItem::LockedLook);
        f.Add("unlocked", &BaseButtonItem::UnlockedLook);
        f.Add("text", &BaseButtonItem::Text);
        f.Add("notification", &BaseButtonItem::Notification);
    });
}

void BaseWindow::Construct(UiRoot& uiRoot, Services::PlayerCurrencyService& playerCurrencyService,
                           Handlers::AchievementRoadHandler& achievementRoadHandler,
                           Runtime::ISubscriber<ExtraToggleOptionsMessage>& subscriber,
                           Services::PlayerData::PlayerDataStore& playerDataStore,
                           Services::TutorialService& tutorialService, Services::DeckService& deckService,
                           Services::SummonService& summonService, Handlers::TroopsHandler& troopsHandler,
                           Services::ResearchService& researchService,
                           Runtime::ISubscriber<Services::CurrencyChanged>& currencyChangedSubscriber,
                           Runtime::ISubscriber<AchievementClaimed>& achievementClaimed,
                           Services::IPopupCommandListener& popupCommandListener,
                           ILocalization& localization) {
    // Only addresses are kept, so each service has to outlive this window.
    _uiRoot = &uiRoot;
    _playerCurrencyService = &playerCurrencyService;
    _achievementRoadHandler = &achievementRoadHandler;
    _subscriber = &subscriber;
    _playerDataStore = &playerDataStore;
    _tutorialService = &tutorialService;
    _deckService = &deckService;
    _summonService = &summonService;
    _troopsHandler = &troopsHandler;
    _researchService = &researchService;
    _currencyChangedSubscriber = &currencyChangedSubscriber;
    _achievementClaimed = &achievementClaimed;
    _popupCommandListener = &popupCommandListener;
    _localization = &localization;
}

void BaseWindow::Awake() {
    // Construct sets all the pointers together, so testing the first one covers the others, which
    // are used below without a test.
    if (!_uiRoot) throw std::logic_error("BaseWindow woke before it was injected");
    _subscriptions.push_back(
        _currencyChangedSubscriber->Subscribe([this](const Services::CurrencyChanged& changed) {
            const CurrencyType type = changed.Operation.Currency.Type;
            // Just these two currencies rerun SetSummonState, which asks again whether a summon is
            // affordable.
            if (type == CurrencyType::SummonRegular || type == CurrencyType::SummonSpecial) SetSummonState();
        }));
    _subscriptions.push_back(
        _achievementClaimed->Subscribe([this](const AchievementClaimed&) { SetAchievementState(); }));
    if (SummonPortal) SummonPortal->AddListener([this] { OpenSummon(); });
    if (AchievementRoadButton)
        AchievementRoadButton->AddListener([this] {
            // OpenAchievementRoad makes the same test itself, because OnSectionToggle starts it
            // without passing through this listener.
            if (!AchievementLocked()) Runtime::Forget(OpenAchievementRoad());
        });
    if (HerosTower) HerosTower->AddListener([this] { OpenHeroTower(); });
    if (ResearchHouse) ResearchHouse->AddListener([this] { OpenResearchHouse(); });
    if (Garage) Garage->AddListener([this] { OpenGarage(); });
    _subscriptions.push_back(_subscriber->Subscribe([this](const ExtraToggleOptionsMessage& options) {
        if (options) OnSectionToggle(*options);
    }));
    // If Awake throws above, this stays false, and OnEnable and OnDisable then leave the unset
    // pointers alone.
    _awake = true;
    Refresh();
}

void BaseWindow::OnEnable() {
    // The first enabling comes before the view has woken; waking runs the refresh then.
    if (_awake) Refresh();
}

void BaseWindow::OnDisable() {
    if (_awake) Runtime::Forget(CloseHeroTowerScene());
}

// Without a player record the level counts as 0, which is below the lowest requirement of 1, so
// every lockable building stays locked until the record is there.
std::int32_t BaseWindow::TotalLevel() const {
    const auto& record = _playerDataStore ? _playerDataStore->PlayerData() : nullptr;
    return record ? record->TotalLevel : 0;
}

// The requirement itself already opens a building: at level 1 the road is open and the summon
// portal, which needs 2, is still locked; at 19 the garage is locked and at 20 it is open.
bool BaseWindow::AchievementLocked() const { return TotalLevel() < AchievementLevelRequirements; }
bool BaseWindow::SummonLocked() const { return TotalLevel() < SummonLevelRequirements; }
bool BaseWindow::MobileBaseLocked() const { return TotalLevel() < MobileBaseLevelRequirements; }
bool BaseWindow::FusionGeneratorLocked() const { return TotalLevel() < FusionGeneratorLevelRequirements; }

std::string BaseWindow::LevelText(std::int32_t level) const {
    return HomeTexts::Get(_localization, LevelKey, {std::to_string(level)});
}

void BaseWindow::Refresh() {
    SetAchievementState();
    SetSummonState();
    SetHeroTowerState();
    // Started without waiting for its end, so the two buttons below do not depend on the scene
    // being loaded.
    Runtime::Forget(OpenHeroTowerScene());
    SetGarage();
    SetResearchHouse();
}

void BaseWindow::SetAchievementState() {
    if (AchievementRoadButton)
        AchievementRoadButton->SetUp(LevelText(AchievementLevelRequirements), AchievementLocked(),
                                     _achievementRoadHandler->ClaimAvailable());
}

void BaseWindow::SetSummonState() {
    if (SummonPortal)
        SummonPortal->SetUp(LevelText(SummonLevelRequirements), SummonLocked(),
                            _summonService->IsAffordableSummon());
}

void BaseWindow::SetHeroTowerState() {
    // The tower has no requirement, yet SetUp is still called so that the unlocked look is on
    // whatever state the scene was saved in.
    if (HerosTower) HerosTower->SetUp("", false, false);
}

void BaseWindow::SetGarage() {
    // This text comes from a fixed key and takes no number, unlike LevelText, so a change to the
    // requirement of 20 has to be matched in the localized text. The same goes for the research
    // house.
    if (Garage) Garage->SetUp(HomeTexts::Get(_localization, LevelThreeOneKey), MobileBaseLocked(), false);
}

void BaseWindow::SetResearchHouse() {
    if (ResearchHouse)
        ResearchHouse->SetUp(HomeTexts::Get(_localization, LevelThreeOneKey), FusionGeneratorLocked(), false);
}

// The flags are tested separately: with both set, both openers are started and neither waits for
// the other. A locked building is turned away inside its opener.
void BaseWindow::OnSectionToggle(const Handlers::SectionHandler::ExtraToggleOptions& options) {
    if (options.OpenSummon) Runtime::Forget(OpenUnitSummon());
    if (options.OpenAchievement) Runtime::Forget(OpenAchievementRoad());
}

void BaseWindow::OpenSummon() {
    if (!SummonLocked()) Runtime::Forget(OpenUnitSummon());
}

Runtime::Task<> BaseWindow::OpenUnitSummon() {
    if (SummonLocked()) co_return;
    Engine::Ref<Summon::UnitSummonWindow> popup = co_await _uiRoot->UnitSummon.GetAsync();
    if (!popup) co_return;
    _tutorialService->ProceedToNextStep(Tutorials::Summon);
    _tutorialService->ProceedToNextStep(Tutorials::SummonNext);
    // The tower's scene is closed here as well as in OnDisable; the next Refresh opens it again.
    Runtime::Forget(CloseHeroTowerScene());
    _popupCommandListener->OpenPopup(popup);
    // Has to follow OpenPopup, for the same reason as with the road below.
    popup->SetState();
}

Runtime::Task<> BaseWindow::OpenAchievementRoad() {
    if (AchievementLocked()) co_return;
    Engine::Ref<AchievementRoad::AchievementRoadWindow> road = co_await _uiRoot->AchievementRoad.GetAsync();
    if (!road) co_return;
    // Read after the wait, so the road shows the cups held when it opens, not those held when it
    // was asked for.
    const std::int64_t cups = _playerCurrencyService->GetCount(CurrencyType::Cups);
    std::vector<AchievementRoad::TierData> tiers = _achievementRoadHandler->GetTierList(0, cups);
    // An empty list has no front or back to mark. Tiers of 300, 200 and 100 cups get Last on 300
    // and First on 100, and max becomes 300; a single tier gets both marks.
    if (!tiers.empty()) {
        // The list runs from the highest tier to the lowest.
        tiers.front().Last = true;
        tiers.back().First = true;
    }
    const std::int64_t max = tiers.empty() ? 0 : tiers.front().TierAmount;
    // Must be read before SetLastSeenProgress overwrites it with the present cups, or SetUp would
    // receive the same number twice.
    const std::int64_t lastSeen = _achievementRoadHandler->GetLastSeenProgress();
    // A loaded window gets its services when it is first shown, so it is shown before it is filled.
    _popupCommandListener->OpenPopup(road);
    _achievementRoadHandler->SetLastSeenProgress(cups);
    co_await road->SetUp(std::move(tiers), cups, lastSeen, max);
    // The road can go away while its tiers are being made, so it is tested again before the
    // tutorial is shown.
    if (!road) co_return;
    _tutorialService->TryShowTutorial(Tutorials::AchievementRoad);
}

// Goes from the player record to the address of the current deck, then to the deck and its
// general. A gap at any step, or a unit of another type in that place, gives no value. The store
// is used without a null test here, so this needs Construct to have run.
std::optional<std::int32_t> BaseWindow::CurrentGeneral() const {
    const auto& record = _playerDataStore->PlayerData();
    if (!record || !record->DeckData) return std::nullopt;
    const auto deck = _deckService->GetDeckByAddress(record->DeckData->CurrentDeck);
    if (!deck || deck->General.Type != UnitType::General) return std::nullopt;
    return deck->General.Id;
}

void BaseWindow::OpenHeroTower() {
    if (const auto general = CurrentGeneral())
        Runtime::Forget(_troopsHandler->OpenTroopInfo(UnitType::General, *general, nullptr,
                                                      Troops::UnitInfo::OpenType::None));
}

void BaseWindow::OpenGarage() {
    // The garage's click listener has no lock test, so this is what stops a click on the locked
    // building; the research house works the same way.
    if (MobileBaseLocked()) return;
    Runtime::Forget(_troopsHandler->OpenTroopInfo(UnitType::Building, PlayerBaseId, nullptr,
                                                  Troops::UnitInfo::OpenType::None));
}

void BaseWindow::OpenResearchHouse() {
    if (!FusionGeneratorLocked()) Runtime::Forget(_researchService->OpenResearchPopup());
}

Runtime::Task<> BaseWindow::OpenHeroTowerScene() {
    Engine::Ref<HeroTowerScene> scene = co_await _uiRoot->HeroTowerScene.GetAsync();
    Engine::Ref<BaseWindow> self = this;
    if (!scene || !self) co_return;
    const auto general = CurrentGeneral();
    // The return comes before the scene is switched on, so without a general this call changes
    // neither the scene nor the picture.
    if (!general) co_return;
    TrySetComponentActive(scene, true);
    if (Engine::Image* picture = HeroRenderTexture.Get()) {
        scene->ShowOn(*picture);
        TrySetActive(&picture->Owner(), true);
    }
    // The id was read above, so a deck changed during this wait shows at the next Refresh.
    co_await scene->Set(*general);
}

// The counterpart of OpenHeroTowerScene: the scene is switched off and lets go of the picture,
// then the picture's own object is hidden.
Runtime::Task<> BaseWindow::CloseHeroTowerScene() {
    Engine::Ref<HeroTowerScene> scene = co_await _uiRoot->HeroTowerScene.GetAsync();
    if (!scene) co_return;
    TrySetComponentActive(scene, false);
    scene->ReleasePicture();
    Engine::Ref<BaseWindow> self = this;
    if (self && HeroRenderTexture) TrySetActive(&HeroRenderTexture->Owner(), false);
}

// A new scene field needs an entry here. The quoted key need not match the member, as with
// achievementRoad, which fills AchievementRoadButton.
void BaseWindow::Register(Engine::ComponentRegistry& registry) {
    registry.Register<BaseWindow>("BaseWindow", [](Engine::FieldList<BaseWindow>& f) {
        f.Add("summonPortal", &BaseWindow::SummonPortal);
        f.Add("achievementRoad", &BaseWindow::AchievementRoadButton);
        f.Add("herosTower", &BaseWindow::HerosTower);
        f.Add("garage", &BaseWindow::Garage);
        f.Add("researchHouse", &BaseWindow::ResearchHouse);
        f.Add("heroRenderTexture", &BaseWindow::HeroRenderTexture);
        f.Add("tutorialSummonPortal", &BaseWindow::TutorialSummonPortal);
        f.Add("tutorialSummonPortalButton", &BaseWindow::TutorialSummonPortalButton);
        f.Add("tutorialSummonPortalNotification", &BaseWindow::TutorialSummonPortalNotification);
        f.Add("tutorialFusionGenerator", &BaseWindow::TutorialFusionGenerator);
        f.Add("tutorialFusionGeneratorButton", &BaseWindow::TutorialFusionGeneratorButton);
    });
}

} // namespace Game::UI::Windows

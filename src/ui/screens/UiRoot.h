#pragma once
/// The registry of the main scene's windows: one holder per window, and the only way any code finds
/// a window. Windows placed in the scene are assigned to its fields by the scene file; windows made
/// on first use get a ResourcesUI holder over "Prefabs/Windows/<name>", bound when the container
/// injects the registry, and nothing is read before a first request.
///
/// To add a window: a field for its holder, and one line in the constructor that lists it (and, for
/// a scene window, one scene field in UiRoot's registration). UiRoot also raises and lowers the
/// touch blocker for CommonTasks::BlockInput.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "ui/framework/common/IInputBlocker.h"
#include "ui/framework/transitions/ArenaBattleTransition.h"
#include "ui/framework/transitions/BattleTransition.h"
#include "ui/framework/windows/DirectReferenceUI.h"
#include "ui/framework/windows/ResourcesUI.h"
#include "ui/framework/windows/TestWindow1.h"
#include "ui/framework/windows/TouchBlockerWindow.h"
// The windows themselves: a holder's checks need the complete type. These headers must not include
// this one (a window that needs the registry declares `class UiRoot;`).
#include "battle/presentation/Warfray.h"
#include "battle/presentation/hud/UnitUnlocked.h"
#include "battle/presentation/hud/WarfrayHud.h"
#include "ui/screens/base/AchievementRoadWindow.h"
#include "ui/screens/base/BaseWindow.h"
#include "ui/screens/base/HeroTowerScene.h"
#include "ui/screens/base/RewardWindow.h"
#include "ui/screens/home/ChapterCompletedWindow.h"
#include "ui/screens/home/HomeWindow.h"
#include "ui/screens/home/MapWindow.h"
#include "ui/screens/intro/IntroStory.h"
#include "ui/screens/intro/PrivacyPolicyWindow.h"
#include "ui/screens/menu/AlertWindow.h"
#include "ui/screens/menu/FooterWindow.h"
#include "ui/screens/menu/HudWindow.h"
#include "ui/screens/menu/SectionWindow.h"
#include "ui/screens/menu/UIAnimationView.h"
#include "ui/screens/pvp/PvpBonusWindow.h"
#include "ui/screens/research/ResearchInfo.h"
#include "ui/screens/settings/AvatarChangeWindow.h"
#include "ui/screens/settings/ConsentWindow.h"
#include "ui/screens/settings/SettingsWindow.h"
#include "ui/screens/settings/SupportWindow.h"
#include "ui/screens/shop/OfferWindows.h"
#include "ui/screens/shop/ShopWindow.h"
#include "ui/screens/summon/SummoningScene.h"
#include "ui/screens/summon/UnitSummonWindow.h"
#include "ui/screens/troops/TroopsWindow.h"
#include "ui/screens/troops/UnitInfo.h"
#include "ui/screens/tutorial/NameChangeWindow.h"
#include "ui/screens/tutorial/TutorialOverlay.h"

namespace Game::UI::Windows {

class UiRoot final : public Engine::Component, public Common::IInputBlocker {
    // First, so that the holders below may refer to them.
    Engine::Ref<Engine::SceneObject> _parent;
    Engine::Ref<TouchBlockerWindow> _touchBlocker;
    Engine::Ref<Transitions::BattleTransition> _battleTransition;
    Engine::Ref<Transitions::ArenaBattleTransition> _arenaBattleTransition;
    Engine::Ref<HudWindow> _hud;
    Engine::Ref<HomeWindow> _home;
    Engine::Ref<SectionWindow> _section;
    Engine::Ref<FooterWindow> _footer;
    Engine::Ref<Battle::Warfray> _warfray;
    Engine::Ref<Battle::Hud::WarfrayHud> _warfrayHud;
    Engine::Ref<Troops::TroopsWindow> _troops;
    Engine::Ref<BaseWindow> _base;
    Engine::Ref<TutorialWindow> _tutorial;
    Engine::Ref<UIAnimationView> _uiAnimation;
    Engine::Ref<Windows::Shop::ShopWindow> _shop;
    Engine::Ref<Alert::AlertWindow> _alert;
    Engine::Ref<Windows::SummoningScene> _summoningScene;
    Engine::Ref<Windows::HeroTowerScene> _heroTowerScene;

public:
    /// Where loaded window templates live; a holder's path is this plus the window's name.
    static constexpr std::string_view WindowsFolder = "Prefabs/Windows/";

    UiRoot();
    UiRoot(const UiRoot&) = delete;
    UiRoot& operator=(const UiRoot&) = delete;
    ~UiRoot() override;

    [[nodiscard]] std::string_view TypeName() const override { return "UiRoot"; }

    /// The container's injection step: binds every loaded holder; loads nothing.
    void Construct(Runtime::FrameLoop& loop, Engine::AssetLoader& loader);

    // Scene windows.
    DirectReferenceUI<HudWindow> Hud{_hud};
    DirectReferenceUI<HomeWindow> Home{_home};
    DirectReferenceUI<SectionWindow> Section{_section};
    DirectReferenceUI<FooterWindow> Footer{_footer};
    DirectReferenceUI<Battle::Warfray> Warfray{_warfray};
    DirectReferenceUI<Battle::Hud::WarfrayHud> WarfrayHud{_warfrayHud};
    DirectReferenceUI<Troops::TroopsWindow> Troops{_troops};
    DirectReferenceUI<BaseWindow> Base{_base};
    DirectReferenceUI<TutorialWindow> Tutorial{_tutorial};
    DirectReferenceUI<TouchBlockerWindow> TouchBlocker{_touchBlocker};
    DirectReferenceUI<Transitions::BattleTransition> BattleTransition{_battleTransition};
    DirectReferenceUI<Transitions::ArenaBattleTransition> ArenaBattleTransition{_arenaBattleTransition};
    DirectReferenceUI<UIAnimationView> UIAnimation{_uiAnimation};
    DirectReferenceUI<Windows::Shop::ShopWindow> Shop{_shop};
    DirectReferenceUI<Alert::AlertWindow> Alert{_alert};
    DirectReferenceUI<Windows::SummoningScene> SummoningScene{_summoningScene};
    DirectReferenceUI<Windows::HeroTowerScene> HeroTowerScene{_heroTowerScene};

    // Windows made on first use, from WindowsFolder + the name given in the constructor.
    ResourcesUI<PrivacyPolicyWindow> PrivacyPolicy{std::string(WindowsFolder) + "PrivacyPolicy"};
    ResourcesUI<Battle::UnitUnlocked> UnitUnlocked{std::string(WindowsFolder) + "UnitUnlocked"};
    ResourcesUI<Troops::UnitInfo> UnitInfo{std::string(WindowsFolder) + "UnitInfo"};
    ResourcesUI<Troops::ResearchInfo> ResearchInfo{std::string(WindowsFolder) + "ResearchInfo"};
    ResourcesUI<Summon::UnitSummonWindow> UnitSummon{std::string(WindowsFolder) + "UnitSummon"};
    ResourcesUI<AchievementRoad::AchievementRoadWindow> AchievementRoad{std::string(WindowsFolder) +
                                                                        "AchievementRoad"};
    ResourcesUI<Windows::TestWindow1> TestWindow1{std::string(WindowsFolder) + "TestWindow1"};
    ResourcesUI<Windows::RewardWindow> RewardWindow{std::string(WindowsFolder) + "RewardWindow"};
    // The one window whose template is not named after its holder.
    ResourcesUI<Windows::IntroStory> IntroStory{std::string(WindowsFolder) + "GameIntro"};
    ResourcesUI<Windows::PurchaseSuccess> PurchaseSuccess{std::string(WindowsFolder) + "PurchaseSuccess"};
    ResourcesUI<Offers::OutOfBulletsWindow> OutOfBullets{std::string(WindowsFolder) + "OutOfBullets"};
    ResourcesUI<Offers::OutOfCoinsWindow> OutOfCoins{std::string(WindowsFolder) + "OutOfCoins"};
    ResourcesUI<NameChangeWindow> NameChange{std::string(WindowsFolder) + "NameChange"};
    ResourcesUI<ChapterCompletedWindow> ChapterCompleted{std::string(WindowsFolder) + "ChapterCompleted"};
    ResourcesUI<MapWindow> Map{std::string(WindowsFolder) + "Map"};
    ResourcesUI<SettingsWindow> Settings{std::string(WindowsFolder) + "Settings"};
    ResourcesUI<ConsentWindow> Consent{std::string(WindowsFolder) + "Consent"};
    ResourcesUI<SupportWindow> Support{std::string(WindowsFolder) + "Support"};
    ResourcesUI<Pvp::PvpBonusWindow> PvpBonus{std::string(WindowsFolder) + "PvpBonus"};
    ResourcesUI<AvatarChangeWindow> AvatarChange{std::string(WindowsFolder) + "AvatarChange"};

    struct NamedHolder {
        std::string_view Name;
        IWindowHolder* Holder;
    };
    /// Every holder with its field's name, in declaration order.
    [[nodiscard]] std::span<const NamedHolder> Holders() const noexcept { return _holders; }
    /// The names of the holders whose window is open (what the play driver reports).
    [[nodiscard]] std::vector<std::string> OpenWindows() const;

    // IInputBlocker, over the touch blocker's object.
    Runtime::Task<bool> WaitForBlocker() override;
    [[nodiscard]] bool IsBlocking() const override;
    void SetBlocking(bool block) override;

    /// Tests and the scene's code place windows through these; scene files use the fields.
    void SetParent(Engine::Ref<Engine::SceneObject> parent) { _parent = parent; }
    void AssignTouchBlocker(Engine::Ref<TouchBlockerWindow> window) { _touchBlocker = window; }
    void AssignBattleTransition(Engine::Ref<Transitions::BattleTransition> window) {
        _battleTransition = window;
    }
    void AssignArenaBattleTransition(Engine::Ref<Transitions::ArenaBattleTransition> window) {
        _arenaBattleTransition = window;
    }
    void AssignTroops(Engine::Ref<Troops::TroopsWindow> window) { _troops = window; }

    /// The scene fields: `parent` and one per scene window, named as the holder with a small first
    /// letter (`hud`, `warfrayHud`, `uiAnimation`, `touchBlocker`, ...).
    static void Register(Engine::ComponentRegistry& registry);

private:
    /// A holder for a window loaded on first use, from WindowsFolder + `name`.
    template <class T>
    void Loaded(std::string_view field, ResourcesUI<T>& holder) {
        _holders.push_back({field, &holder});
        _bind.push_back([&holder](const WindowFactory& factory, Engine::Ref<Engine::SceneObject> parent) {
            holder.Bind(factory, parent);
        });
    }

    std::vector<NamedHolder> _holders;
    std::vector<std::function<void(const WindowFactory&, Engine::Ref<Engine::SceneObject>)>> _bind;
    std::unique_ptr<WindowFactory> _factory;
};

} // namespace Game::UI::Windows

/*
 * Keeps one table of window holders and ties them to their windows in two ways. Scene windows
 * reach their holders through the fields that Register exposes to the scene file, while loaded
 * ones wait for Construct to hand them the factory and the parent. The table tells which windows
 * are open; the touch blocker field alone serves the input-blocking calls.
 */
#include "ui/screens/UiRoot.h"

namespace Game::UI::Windows {

UiRoot::UiRoot() {
    // Assigned before the first Loaded call, since those append to the same list and a later
    // assignment would drop their entries.
    _holders = {
        {"Hud", &Hud},
        {"Home", &Home},
        {"Section", &Section},
        {"Footer", &Footer},
        {"Warfray", &Warfray},
        {"WarfrayHud", &WarfrayHud},
        {"Troops", &Troops},
        {"Base", &Base},
        {"Tutorial", &Tutorial},
        {"TouchBlocker", &TouchBlocker},
        {"BattleTransition", &BattleTransition},
        {"ArenaBattleTransition", &ArenaBattleTransition},
        {"UIAnimation", &UIAnimation},
        {"Shop", &Shop},
        {"Alert", &Alert},
        {"SummoningScene", &SummoningScene},
        {"HeroTowerScene", &HeroTowerScene},
    };
    Loaded("PrivacyPolicy", PrivacyPolicy);
    Loaded("UnitUnlocked", UnitUnlocked);
    Loaded("UnitInfo", UnitInfo);
    Loaded("ResearchInfo", ResearchInfo);
    Loaded("UnitSummon", UnitSummon);
    Loaded("AchievementRoad", AchievementRoad);
    Loaded("TestWindow1", TestWindow1);
    Loaded("RewardWindow", RewardWindow);
    Loaded("IntroStory", IntroStory);
    Loaded("PurchaseSuccess", PurchaseSuccess);
    Loaded("OutOfBullets", OutOfBullets);
    Loaded("OutOfCoins", OutOfCoins);
    Loaded("NameChange", NameChange);
    Loaded("ChapterCompleted", ChapterCompleted);
    Loaded("Map", Map);
    Loaded("Settings", Settings);
    Loaded("Consent", Consent);
    Loaded("Support", Support);
    Loaded("PvpBonus", PvpBonus);
    Loaded("AvatarChange", AvatarChange);
}

UiRoot::~UiRoot() = default;

void UiRoot::Construct(Runtime::FrameLoop& loop, Engine::AssetLoader& loader) {
    // The factory must exist before the loop, as each binding receives a reference to it. The
    // parent is passed by value, so it has to be set by now: a later SetParent does not reach the
    // holders.
    _factory = std::make_unique<WindowFactory>(WindowFactory{loop, loader});
    for (const auto& bind : _bind)
        bind(*_factory, _parent);
}

std::vector<std::string> UiRoot::OpenWindows() const {
    std::vector<std::string> open;
    for (const NamedHolder& entry : _holders)
        if (entry.Holder->IsOpen()) open.emplace_back(entry.Name);
    return open;
}

// Waits for nothing: the task is already complete and tells whether a blocker is assigned.
Runtime::Task<bool> UiRoot::WaitForBlocker() { return Runtime::FromResult(static_cast<bool>(_touchBlocker)); }

bool UiRoot::IsBlocking() const {
    const TouchBlockerWindow* blocker = _touchBlocker.Get();
    return blocker && blocker->Owner().ActiveSelf();
}

// No count is kept, so the last call wins: after two calls with true, one with false lifts the
// block. Without a blocker nothing happens and IsBlocking stays false.
void UiRoot::SetBlocking(bool block) {
    if (TouchBlockerWindow* blocker = _touchBlocker.Get()) blocker->Owner().SetActive(block);
}

void UiRoot::Register(Engine::ComponentRegistry& registry) {
    registry.Register<UiRoot>("UiRoot", [](Engine::FieldList<UiRoot>& f) {
        f.Add("parent", &UiRoot::_parent);
        f.Add("touchBlocker", &UiRoot::_touchBlocker);
        f.Add("battleTransition", &UiRoot::_battleTransition);
        f.Add("arenaBattleTransition", &UiRoot::_arenaBattleTransition);
        f.Add("hud", &UiRoot::_hud);
        f.Add("home", &UiRoot::_home);
        f.Add("section", &UiRoot::_section);
        f.Add("footer", &UiRoot::_footer);
        f.Add("warfray", &UiRoot::_warfray);
        f.Add("warfrayHud", &UiRoot::_warfrayHud);
        f.Add("troops", &UiRoot::_troops);
        f.Add("base", &UiRoot::_base);
        f.Add("tutorial", &UiRoot::_tutorial);
        f.Add("uiAnimation", &UiRoot::_uiAnimation);
        f.Add("shop", &UiRoot::_shop);
        f.Add("alert", &UiRoot::_alert);
        f.Add("summoningScene", &UiRoot::_summoningScene);
        f.Add("heroTowerScene", &UiRoot::_heroTowerScene);
    });
}

} // namespace Game::UI::Windows

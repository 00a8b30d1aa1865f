#include "ui/screens/UiRoot.h"

namespace Game::UI::Windows {

UiRoot::UiRoot() {
    _holders = {
        {"Hud", &Hud},
        {"Home", &Home},
        {"Section", &Section},
        {"Footer", &Footer},
        {"Warfray", &Warfray},
        {"WarfrayHud", &WarfrayHud},
        {"TouchBlocker", &TouchBlocker},
        {"BattleTransition", &BattleTransition},
        {"ArenaBattleTransition", &ArenaBattleTransition},
        {"UIAnimation", &UIAnimation},
        {"Alert", &Alert},
    };
    Loaded("UnitUnlocked", UnitUnlocked);
    Loaded("TestWindow1", TestWindow1);
    Loaded("ChapterCompleted", ChapterCompleted);
    Loaded("Map", Map);
    Loaded("PvpBonus", PvpBonus);
}

UiRoot::~UiRoot() = default;

void UiRoot::Construct(Runtime::FrameLoop& loop, Engine::AssetLoader& loader) {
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

Runtime::Task<bool> UiRoot::WaitForBlocker() { return Runtime::FromResult(static_cast<bool>(_touchBlocker)); }

bool UiRoot::IsBlocking() const {
    const TouchBlockerWindow* blocker = _touchBlocker.Get();
    return blocker && blocker->Owner().ActiveSelf();
}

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
        f.Add("uiAnimation", &UiRoot::_uiAnimation);
        f.Add("alert", &UiRoot::_alert);
    });
}

} // namespace Game::UI::Windows

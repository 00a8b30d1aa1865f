/*
 * Connects the window references filled by the scene with the holders through which other code
 * reaches them. The constructor lists the holders by name, Construct later hands the loading ones
 * their factory and parent, and the open-window query walks the same list. The blocker functions
 * bypass the holders and work on the scene reference itself.
 */
#include "ui/framework/windows/UiRoot.h"

namespace Game::UI::Windows {

UiRoot::UiRoot() {
    // The list stores addresses of this object's own members, so it is valid just as long as the
    // object stays in place.
    _holders = {
        {"TouchBlocker", &TouchBlocker},
        {"BattleTransition", &BattleTransition},
        {"ArenaBattleTransition", &ArenaBattleTransition},
    };
    // Windows loaded on first use are listed here with Loaded("Field", Field).
}

UiRoot::~UiRoot() = default;

void UiRoot::Construct(Runtime::FrameLoop& loop, Engine::AssetLoader& loader) {
    // Must come before the loop: a loaded holder keeps the factory's address, which the heap
    // allocation holds steady.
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
    // Reads the object's own flag, so an inactive parent does not change the answer.
    return blocker && blocker->Owner().ActiveSelf();
}

void UiRoot::SetBlocking(bool block) {
    if (TouchBlockerWindow* blocker = _touchBlocker.Get()) blocker->Owner().SetActive(block);
}

void UiRoot::Register(Engine::ComponentRegistry& registry) {
    registry.Register<TouchBlockerWindow>("TouchBlockerWindow",
                                          [](Engine::FieldList<TouchBlockerWindow>&) {});
    registry.Register<UiRoot>("UiRoot", [](Engine::FieldList<UiRoot>& f) {
        f.Add("parent", &UiRoot::_parent);
        f.Add("touchBlocker", &UiRoot::_touchBlocker);
        f.Add("battleTransition", &UiRoot::_battleTransition);
        f.Add("arenaBattleTransition", &UiRoot::_arenaBattleTransition);
    });
}

} // namespace Game::UI::Windows

#pragma once
/// A developer's test popup of the typed kind, loaded from "Prefabs/Windows/TestWindow1". No flow
/// of the game opens it. Its close button closes it; the open-next and queue-next buttons do
/// nothing. Scene fields: `animation`, `openNext`, `close`, `queueNext` (buttons).
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Controls.h"
#include "runtime/Subscription.h"
#include "ui/framework/windows/PopupWindow.h"

namespace Game::UI::Windows {

class TestWindow1 final : public PopupWindow {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "TestWindow1"; }
    [[nodiscard]] Services::PopupType Type() const override { return Services::PopupType::TestWindow1; }

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Button> _openNext;
    Engine::Ref<Engine::Button> _close;
    Engine::Ref<Engine::Button> _queueNext;
    std::vector<Runtime::Subscription> _clicks;
};

} // namespace Game::UI::Windows

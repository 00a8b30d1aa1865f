#pragma once
/// The middle of the main menu: one of four sections (shop, base, home, troops) is shown at a
/// time. A switch walks the sections in scene order, one frame each, so two quick switches
/// interleave and the later one wins. The menu's canvas (the scene field `canvas`, else the canvas
/// of the object the sections hang under, which holds the top bar and the footer too) is switched
/// off while a battle is shown.
#include <string_view>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "runtime/FrameLoop.h"
#include "runtime/Task.h"
#include "services/messages/MenuMessages.h"

namespace Game::UI::Windows {

/// One section: its type and the object shown exactly while it is the chosen one.
class SectionItem final : public Engine::Component {
public:
    using SectionType = Services::Messages::SectionType;

    [[nodiscard]] std::string_view TypeName() const override { return "SectionItem"; }
    /// Given by the section window: a hidden section has not woken to be injected.
    void Construct(Runtime::FrameLoop& loop) { _loop = &loop; }

    [[nodiscard]] SectionType Type() const noexcept { return _sectionType; }
    [[nodiscard]] Engine::Ref<Engine::SceneObject> Section() const noexcept { return _section; }

    /// Shows the section exactly when its type is `sectionType`, then waits one frame.
    Runtime::Task<> SetActiveState(SectionType sectionType);

    /// The scene fields `sectionType` and `section`.
    static void Register(Engine::ComponentRegistry& registry);

private:
    SectionType _sectionType = SectionType::None;
    Engine::Ref<Engine::SceneObject> _section;
    Runtime::FrameLoop* _loop = nullptr;
};

class SectionWindow final : public Engine::Component {
public:
    using SectionType = Services::Messages::SectionType;

    [[nodiscard]] std::string_view TypeName() const override { return "SectionWindow"; }
    void Construct(Runtime::FrameLoop& loop);

    /// Shows the section of `toggle.Section` and hides the others, one per frame in scene order.
    Runtime::Task<> ToggleSection(Services::Messages::ToggleSection toggle);
    /// Switches the menu's canvas on or off, then waits one frame.
    Runtime::Task<> SetSectionState(bool active);

    [[nodiscard]] const std::vector<Engine::Ref<SectionItem>>& Items() const noexcept {
        return _sectionItems;
    }
    /// The section shown now; None when none is (before the first switch, all but home are hidden).
    [[nodiscard]] SectionType ShownSection() const;

    /// The scene fields `canvas` and `sectionItems`.
    static void Register(Engine::ComponentRegistry& registry);

private:
    Engine::Ref<Engine::Canvas> _canvas;
    std::vector<Engine::Ref<SectionItem>> _sectionItems;
    Runtime::FrameLoop* _loop = nullptr;
};

} // namespace Game::UI::Windows

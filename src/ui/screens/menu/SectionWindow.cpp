/*
 * Shows one menu section at a time and switches the canvas that holds them. ToggleSection passes
 * the wanted type to each SectionItem, which shows or hides its own object and then gives up a
 * frame, so a switch over four items takes four frames. Both classes need the frame loop from
 * Construct and throw without it.
 */
#include "ui/screens/menu/SectionWindow.h"

#include <stdexcept>

#include "ui/framework/widgets/UiExtensions.h"

namespace Game::UI::Windows {

namespace {

Runtime::FrameLoop& Checked(Runtime::FrameLoop* loop, std::string_view who) {
    if (!loop) throw std::logic_error(std::string(who) + " was used before it was injected");
    return *loop;
}

} // namespace

Runtime::Task<> SectionItem::SetActiveState(SectionType sectionType) {
    Runtime::FrameLoop& loop = Checked(_loop, TypeName());
    TrySetActive(_section, _sectionType == sectionType);
    co_await loop.NextFrame();
}

void SectionItem::Register(Engine::ComponentRegistry& registry) {
    registry.Register<SectionItem>("SectionItem", [](Engine::FieldList<SectionItem>& f) {
        f.Add("sectionType", &SectionItem::_sectionType);
        f.Add("section", &SectionItem::_section);
    });
}

void SectionWindow::Construct(Runtime::FrameLoop& loop) {
    _loop = &loop;
    // Reaches just the items bound by now, so the scene fields must be filled before this call.
    for (const Engine::Ref<SectionItem>& item : _sectionItems)
        if (item) item->Construct(loop);
}

Runtime::Task<> SectionWindow::ToggleSection(Services::Messages::ToggleSection toggle) {
    // A copy: a section item added or removed meanwhile does not disturb the walk.
    const std::vector<Engine::Ref<SectionItem>> items = _sectionItems;
    for (const Engine::Ref<SectionItem>& item : items)
        if (item) co_await item->SetActiveState(toggle.Section);
}

Runtime::Task<> SectionWindow::SetSectionState(bool active) {
    Runtime::FrameLoop& loop = Checked(_loop, TypeName());
    Engine::Ref<Engine::Canvas> canvas = _canvas;
    if (!canvas)
        if (Engine::SceneObject* parent = Owner().Parent()) canvas = parent->GetComponent<Engine::Canvas>();
    TrySetEnabled(canvas, active);
    co_await loop.NextFrame();
}

// Reads each object's own flag, so a canvas switched off does not matter. Halfway through a switch
// two sections can be active: going from the last item to the first shows the first while the last
// is still up, and the earlier one in the list is returned.
SectionWindow::SectionType SectionWindow::ShownSection() const {
    for (const Engine::Ref<SectionItem>& item : _sectionItems)
        if (item && item->Section() && item->Section()->ActiveSelf()) return item->Type();
    return SectionType::None;
}

void SectionWindow::Register(Engine::ComponentRegistry& registry) {
    registry.Register<SectionWindow>("SectionWindow", [](Engine::FieldList<SectionWindow>& f) {
        f.Add("canvas", &SectionWindow::_canvas);
        f.Add("sectionItems", &SectionWindow::_sectionItems);
    });
    SectionItem::Register(registry);
}

} // namespace Game::UI::Windows

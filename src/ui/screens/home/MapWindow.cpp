#include "ui/screens/home/MapWindow.h"

#include "engine/graphics/Color.h"
#include "ui/flows/IPopupCommandListener.h"
#include "ui/framework/widgets/UiExtensions.h"

namespace Game::UI::Windows {

namespace {

/// The label of the chapter the player is in, of a reached one and of the next one.
constexpr float CurrentSize = 50;
constexpr float OtherSize = 35;

void SetLabel(const Engine::Ref<Engine::Label>& label, std::optional<Engine::Color> color, float size) {
    if (!label) return;
    if (color) TrySetColor(label, *color);
    // A label of size 0 must vanish, and the text system draws even an empty size a little.
    TrySetEnabled(label, size > 0);
    Engine::TextStyle style = label->Style();
    if (style.Size == size) return;
    style.Size = size;
    // A label that shrinks to fit would otherwise never reach 0, and one of 0 must vanish.
    style.MinSize = std::min(style.MinSize, size);
    label->SetStyle(style);
}

} // namespace

void MapLand::SetState() {
    TrySetActive(Visuals, Available);
    TrySetActive(LockedVisuals, !Available);
    TrySetActive(Player, Last);
    TrySetActive(Done, !Last);
    const Engine::Color white{1, 1, 1, 1};
    if (Last)
        SetLabel(Text, white, CurrentSize);
    else if (Available)
        SetLabel(Text, white, OtherSize);
    else if (Next)
        SetLabel(Text, Engine::Color{1, 0, 0, 1}, OtherSize);
    else
        SetLabel(Text, std::nullopt, 0);
}

void MapWindow::Awake() {
    if (CloseButton) CloseButton->OnClick().AddPermanent([this] { OnClose(); });
}

void MapWindow::UpdateMapState(std::int32_t currentChapter) {
    for (const Engine::Ref<MapLand>& land : LandButtons) {
        if (!land) continue;
        land->Available = currentChapter >= land->LandId;
        land->Last = currentChapter == land->LandId;
        land->Next = currentChapter + 1 == land->LandId;
        land->SetState();
    }
}

void MapWindow::OnClose() {
    if (_popupCommandListener) _popupCommandListener->ClosePopup(Engine::Ref<Engine::Component>(this));
}

void MapWindow::Register(Engine::ComponentRegistry& registry) {
    registry.Register<MapLand>("MapLand", [](Engine::FieldList<MapLand>& f) {
        f.Add("landId", &MapLand::LandId);
        f.Add("player", &MapLand::Player);
        f.Add("text", &MapLand::Text);
        f.Add("visuals", &MapLand::Visuals);
        f.Add("lockedVisuals", &MapLand::LockedVisuals);
        f.Add("done", &MapLand::Done);
        f.Add("button", &MapLand::Button);
    });
    registry.Register<MapWindow>("MapWindow", [](Engine::FieldList<MapWindow>& f) {
        f.Add("landButtons", &MapWindow::LandButtons);
        f.Add("closeButton", &MapWindow::CloseButton);
    });
}

} // namespace Game::UI::Windows

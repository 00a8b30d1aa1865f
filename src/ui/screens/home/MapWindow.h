#pragma once
/// The chapter map popup: every chapter of the campaign, the reached ones open, the one the player
/// is in marked, the next one named in red and the rest hidden under clouds. Display only: tapping
/// a chapter does nothing. It is set up anew each time it opens.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Label.h"
#include "ui/framework/widgets/CustomButton.h"

namespace Game::Services {
class IPopupCommandListener;
}

namespace Game::UI::Windows {

/// One chapter on the map.
class MapLand final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "MapLand"; }

    /// Shows the faces and styles the label for `Available`, `Last` and `Next`.
    void SetState();

    /// The chapter number.
    std::int32_t LandId = 0;
    /// Reached: the player is in this chapter or past it.
    bool Available = false;
    /// The chapter the player is in.
    bool Last = false;
    /// The chapter after it.
    bool Next = false;

    Engine::Ref<Engine::SceneObject> Player;
    Engine::Ref<Engine::Label> Text;
    Engine::Ref<Engine::SceneObject> Visuals;
    Engine::Ref<Engine::SceneObject> LockedVisuals;
    Engine::Ref<Engine::SceneObject> Done;
    Engine::Ref<Engine::Button> Button;

protected:
    void Start() override { SetState(); }
};

class MapWindow final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "MapWindow"; }
    void Construct(Services::IPopupCommandListener& popupCommandListener) {
        _popupCommandListener = &popupCommandListener;
    }

    void SetUp(std::int32_t currentChapter) { UpdateMapState(currentChapter); }
    void UpdateMapState(std::int32_t currentChapter);
    void OnClose();

    std::vector<Engine::Ref<MapLand>> LandButtons;
    Engine::Ref<CustomButton> CloseButton;

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    Services::IPopupCommandListener* _popupCommandListener = nullptr;
};

} // namespace Game::UI::Windows

#pragma once
/// The avatar popup: the nine player portraits, the tapped one highlighted. The choice is shown
/// only while the popup is open; the record keeps no avatar, and both its buttons simply hide it.
/// Each opening starts again on portrait 1.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "ui/framework/atlas/SpriteAtlasRegistry.h"
#include "ui/framework/widgets/CustomButton.h"

namespace Game::UI::Windows {

/// One portrait to choose.
class AvatarSelectionView final : public Engine::Component {
public:
    static constexpr std::string_view Atlas = "avatar";
    static constexpr std::string_view SpritePrefix = "avatar_";

    [[nodiscard]] std::string_view TypeName() const override { return "AvatarSelectionView"; }
    void Construct(Atlas::SpriteAtlasRegistry& atlases) { _atlases = &atlases; }

    /// Takes the id and starts loading its portrait ("avatar/avatar_<id>").
    void SetVisuals(std::int32_t avatarId);
    /// Highlighted exactly when `avatarId` is this view's.
    void SetSelection(std::int32_t avatarId);

    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::SceneObject> SelectionPanel;
    Engine::Ref<CustomButton> SelectButton;
    std::int32_t AvatarId = 0;

    /// The scene fields: `icon`, `selectionPanel`, `selectButton`, `avatarId`.
    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    void LoadIcon();

    Atlas::SpriteAtlasRegistry* _atlases = nullptr;
};

class AvatarChangeWindow final : public Engine::Component {
public:
    static constexpr std::int32_t AvatarCount = 9;

    [[nodiscard]] std::string_view TypeName() const override { return "AvatarChangeWindow"; }

    /// Portraits 1 to 9 on the first nine views, the rest hidden; portrait 1 highlighted.
    void SetUp();
    void UpdateAvatarSelection(std::int32_t avatarId);
    void OnAvatarSelected(std::int32_t avatarId);
    /// Hides the popup directly, not through the popup presenter.
    void OnClose();

    Engine::Ref<CustomButton> CloseButton;
    Engine::Ref<CustomButton> ChooseButton;
    std::vector<Engine::Ref<AvatarSelectionView>> AvatarViews;
    Engine::Ref<Engine::ClipPlayer> Animation;

    /// The scene fields: `closeButton`, `chooseButton`, `avatarViews`, `animation`.
    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;
    void OnEnable() override;
};

} // namespace Game::UI::Windows

#pragma once
/// The popup that presents a troop or a general won in a battle: its portrait, name and
/// description. Loaded on first use; the post-battle flow fills and opens it, and its close
/// button goes on with leaving the battle.
#include <string_view>

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/wallet/PlayerCurrencyService.h"
#include "ui/framework/atlas/SpriteAtlasRegistry.h"

namespace Game::Services::Audio {
class AudioHandler;
}
namespace Game::Services {
class BattleAnimationService;
class GameConfigService;
class IPopupCommandListener;
} // namespace Game::Services

namespace Game::Battle {

class UnitUnlocked final : public Engine::Component {
public:
    /// The won unit with the outcome of its battle, handed back to the close flow on closing.
    using UnlockedNewUnit = Services::UnlockedNewUnit;

    [[nodiscard]] std::string_view TypeName() const override { return "UnitUnlocked"; }
    void Construct(Services::BattleAnimationService& battleAnimationService,
                   Services::GameConfigService& gameConfigService,
                   Services::Audio::AudioHandler& audioHandler,
                   Services::IPopupCommandListener& popupCommandListener,
                   UI::Atlas::SpriteAtlasRegistry& atlases);

    Engine::Ref<Engine::Image> Unit;
    /// A plain button: the popup plays its own click.
    Engine::Ref<Engine::Button> CloseButton;
    Engine::Ref<Engine::Label> UnitName;
    Engine::Ref<Engine::Label> UnitDescription;

    void SetUp(const UnlockedNewUnit& data);

    /// ("warfray_unit_purchase", "general_<id>") for a general, ("warfray_unit_purchase", "unit_<id>")
    /// for a troop.
    [[nodiscard]] static UI::Atlas::AssetReferenceAddress
    PortraitAddress(const Shared::Entities::PlayerData::UnitData& unit);

private:
    Services::BattleAnimationService* _battleAnimationService = nullptr;
    Services::GameConfigService* _gameConfigService = nullptr;
    Services::Audio::AudioHandler* _audioHandler = nullptr;
    Services::IPopupCommandListener* _popupCommandListener = nullptr;
    UI::Atlas::SpriteAtlasRegistry* _atlases = nullptr;
};

} // namespace Game::Battle

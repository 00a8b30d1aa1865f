#pragma once
/// Small parts that several windows place in their templates, each set up by its owning view.
///   GeneralAbility      the icon of a general's special ability (invisible for none);
///   SimpleCurrencyItem  a currency's icon and its amount in plain digits;
///   SwitchItem          one of two objects for an on/off state;
///   ActiveInactiveSpriteSetter  a button background that swaps sprites with its state.
/// Icons load from the sprite atlases without the caller waiting; a failed load ends that task
/// (logged) and leaves the image as it was.
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/framework/atlas/SpriteAtlasRegistry.h"
#include "values/BattleValues.h"
#include "values/Currency.h"

namespace Game::UI::Common {

using Shared::Simulation::Entities::SpecialAbility;

/// Starts a sprite's load and shows it on `image` when it comes, through the change-only setter.
void ShowSpriteWhenLoaded(Atlas::SpriteAtlasRegistry* atlases, Engine::Ref<Engine::Image> image,
                          Atlas::AssetReferenceAddress address);

class GeneralAbility final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "GeneralAbility"; }
    void Construct(Atlas::SpriteAtlasRegistry& atlases) { _atlases = &atlases; }

    Engine::Ref<Engine::Image> Icon;

    /// "general_ability" atlas: "rocket_rain_icn" for the gunner, "power_punch_icn" for the
    /// puncher, an empty address for anything else.
    [[nodiscard]] static Atlas::AssetReferenceAddress AbilityToSpriteAddress(SpecialAbility ability);
    /// None hides the icon (transparent); any other shows it at once, its picture as it loads.
    void SetUp(SpecialAbility ability);

private:
    Atlas::SpriteAtlasRegistry* _atlases = nullptr;
};

class SimpleCurrencyItem final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "SimpleCurrencyItem"; }
    void Construct(Atlas::SpriteAtlasRegistry& atlases) { _atlases = &atlases; }

    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::Label> Amount;

    /// The icon of version 1 and the count in plain decimal digits (no grouping, no suffix).
    void SetUp(const Currency::PlayerCurrency& currency);

private:
    Atlas::SpriteAtlasRegistry* _atlases = nullptr;
};

class SwitchItem final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "SwitchItem"; }
    Engine::Ref<Engine::SceneObject> On;
    Engine::Ref<Engine::SceneObject> Off;
    void SetSwitch(bool on);
};

class ActiveInactiveSpriteSetter final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "ActiveInactiveSpriteSetter"; }
    Engine::Ref<Engine::Image> Background;
    Engine::SpritePtr EnabledSprite;
    Engine::SpritePtr DisabledSprite;
    /// Enables this component when `state` holds, and shows the matching sprite.
    void TrySetState(bool state);
};

/// The scene fields: GeneralAbility `icon`; SimpleCurrencyItem `icon`, `amount`; SwitchItem `on`,
/// `off`; ActiveInactiveSpriteSetter `background`, `enabledSprite`, `disabledSprite`.
void RegisterCommonWidgets(Engine::ComponentRegistry& registry);

} // namespace Game::UI::Common

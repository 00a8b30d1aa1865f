#pragma once
/// The result of a finished battle, in place of the HUD's controls: one of four panels (campaign
/// victory or defeat, arena victory or defeat) with the rewards granted, and for the arena both
/// players' names and cups and the opponent's avatar. Its close button leaves the battle through
/// the post-battle flow, first through the unit-unlocked popup when the battle won a new unit.
#include <string_view>
#include <vector>

#include "battle/presentation/flow/OutcomeData.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/framework/atlas/SpriteAtlasRegistry.h"
#include "ui/framework/widgets/CommonWidgets.h"
#include "ui/framework/widgets/CustomButton.h"

namespace Game::Services {
class BattleAnimationService;
class UnitService;
} // namespace Game::Services

namespace Game::Battle::Hud {

/// One of the four panels. A campaign panel may leave the names and cups out.
class OutcomeOption final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "OutcomeOption"; }
    void Construct(Services::BattleAnimationService& battleAnimationService,
                   Services::UnitService& unitService, UI::Atlas::SpriteAtlasRegistry& atlases);

    Engine::Ref<Engine::Label> PlayerName;
    Engine::Ref<Engine::Label> OpponentName;
    Engine::Ref<Engine::Label> PlayerTrophies;
    Engine::Ref<Engine::Label> OpponentTrophies;
    Engine::Ref<UI::CustomButton> CloseButton;
    /// The reward slots in order; rewards beyond them are not shown.
    std::vector<Engine::Ref<UI::Common::SimpleCurrencyItem>> Rewards;
    Engine::Ref<Engine::Image> OpponentImage;

    /// Fills the panel and gives its close button the one way out that fits this battle.
    void SetUp(const OutcomeData& data);
    void SetActive(bool active) { Owner().SetActive(active); }

    /// Whether closing this outcome goes through the unit-unlocked popup first.
    [[nodiscard]] static bool ClosesThroughUnitUnlocked(const OutcomeData& data);

private:
    void Close(const OutcomeData& data);

    Services::BattleAnimationService* _battleAnimationService = nullptr;
    Services::UnitService* _unitService = nullptr;
    UI::Atlas::SpriteAtlasRegistry* _atlases = nullptr;
};

class OutcomeScreen final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "OutcomeScreen"; }

    Engine::Ref<OutcomeOption> Victory;
    Engine::Ref<OutcomeOption> Loss;
    Engine::Ref<OutcomeOption> ArenaVictory;
    Engine::Ref<OutcomeOption> ArenaLoss;

    /// Hides the screen.
    void SetUp();
    /// Shows the screen with the panel of the outcome and battle type; a tie or an unknown outcome
    /// leaves the panels as they were.
    void SetOutcome(const OutcomeData& data);
};

} // namespace Game::Battle::Hud

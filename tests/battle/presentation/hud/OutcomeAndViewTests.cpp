/*
 * Drives the real HUD through three fixtures built on HudTest and checks what a player would see
 * or be able to do. Each one opens the HUD in SetUp. The tests then push state in through calls
 * such as SetUpLevel and SetOutcome, let Step carry it to the screen, and read the result back by
 * object path, camera position or picture. Skipping a Step would mean reading the screen before
 * the change has had a frame to arrive. State carries over within a test, and several checks rely
 * on what the previous stage left behind.
 */
#include "HudTesting.h"

#include "ui/framework/widgets/CommonWidgets.h"
#include "ui/framework/widgets/UiExtensions.h"

namespace Game::Battle::Hud::Testing {
namespace {

// Fills in the arena names and trophies for regular battles too, so a case differs only in
// outcome, type and rewards. The completed level, chapter 1 level 3, is the one the Outcomes
// fixture sets up.
OutcomeData Outcome(BattleOutcome outcome, WarfrayType type, std::vector<PlayerCurrency> rewards = {}) {
    return {.Rewards = std::move(rewards),
            .Outcome = outcome,
            .LevelCompleted = {1, 3},
            .Type = type,
            .UserName = "Tilly",
            .OpponentName = "Captain Fen",
            .PlayerTrophies = "340",
            .OpponentTrophies = "310",
            .OpponentAvatar = 6};
}

class Outcomes : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        OpenHud();
        hud->SetUpLevel({.UnitData = {Troop(1, 0, 10)}, .CurrentChapter = 1, .CurrentLevel = 3});
        Step();
    }
    // Shown asks for ActiveInHierarchy, so a panel counts only while OutcomeScreen is active as
    // well. Find throws on an unknown path, so a renamed panel fails the test instead of passing
    // as hidden. The names come back in the fixed order of the list, whatever order they were
    // shown in.
    [[nodiscard]] std::vector<std::string> ShownPanels() const {
        std::vector<std::string> shown;
        for (const char* panel : {"Victory", "Loss", "ArenaVictory", "ArenaLoss"})
            if (Shown(std::string("OutcomeScreen/") + panel)) shown.emplace_back(panel);
        return shown;
    }
};

TEST_F(Outcomes, EachOutcomeAndBattleTypeShowsItsOwnPanelAlone) {
    struct Case {
        BattleOutcome Result;
        WarfrayType Type;
        const char* Panel;
    };
    // The cases run on one HUD with no reset between them, so each outcome also has to hide the
    // panel before it. The last case must stay ArenaLoss, because the tie check below expects to
    // find that panel still showing.
    const Case cases[] = {
        {BattleOutcome::Lose, WarfrayType::Regular, "Loss"},
        {BattleOutcome::Win, WarfrayType::Arena, "ArenaVictory"},
        {BattleOutcome::Win, WarfrayType::Regular, "Victory"},
        {BattleOutcome::Lose, WarfrayType::Arena, "ArenaLoss"},
    };
    for (const Case& c : cases) {
        hud->SetOutcome(Outcome(c.Result, c.Type));
        Step();
        EXPECT_EQ(ShownPanels(), std::vector<std::string>{c.Panel}) << c.Panel;
    }
    hud->SetOutcome(Outcome(BattleOutcome::Tie, WarfrayType::Regular));
    Step();
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"ArenaLoss"}) << "a tie leaves the panels as they were";

    hud->SetUpLevel({.CurrentChapter = 1, .CurrentLevel = 4});
    Step();
    EXPECT_FALSE(Shown("OutcomeScreen")) << "a new battle hides the outcome";
    EXPECT_TRUE(Shown("Content"));
    EXPECT_FALSE(hud->InputDetector->InputBlocked());
}

TEST_F(Outcomes, ThePanelShowsTheRewardsItHasSlotsForAndTheArenaPlayers) {
    // Rewards fill the slots in list order, two to a row: the 250 coins land in Row1/Reward1, the
    // cups in Reward2 and the 5 gems in Row2/Reward3. Reward4 has nothing to show and must be
    // hidden.
    hud->SetOutcome(Outcome(BattleOutcome::Win, WarfrayType::Arena,
                            {PlayerCurrency::Coins(250), PlayerCurrency::Cups(30), PlayerCurrency::Gems(5)}));
    Step();
    const std::string panel = "OutcomeScreen/ArenaVictory/";
    EXPECT_EQ(Text(panel + "Rewards/Row1/Reward1/Amount"), "250");
    EXPECT_EQ(Text(panel + "Rewards/Row2/Reward3/Amount"), "5");
    EXPECT_FALSE(Shown(panel + "Rewards/Row2/Reward4"));
    EXPECT_EQ(Text(panel + "Players/User/Name"), "Tilly");
    EXPECT_EQ(Text(panel + "Players/Opponent/Cups/Amount"), "310");
    // The outcome takes over the screen: battlefield input is blocked and the battle controls are
    // hidden until the next SetUpLevel brings both back.
    EXPECT_TRUE(hud->InputDetector->InputBlocked());
    EXPECT_FALSE(Shown("Content"));

    // Five rewards for four slots: the first four are shown.
    hud->SetOutcome(Outcome(BattleOutcome::Win, WarfrayType::Regular,
                            std::vector<PlayerCurrency>(5, PlayerCurrency::Coins(10))));
    Step();
    for (const char* slot : {"Row1/Reward1", "Row1/Reward2", "Row2/Reward3", "Row2/Reward4"})
        EXPECT_TRUE(Shown(std::string("OutcomeScreen/Victory/Rewards/") + slot)) << slot;
}

TEST_F(Outcomes, EverySetUpLeavesTheCloseButtonOneWayOut) {
    OutcomeOption& victory = *hud->OutcomeScreen->Victory;
    OutcomeData plain = Outcome(BattleOutcome::Win, WarfrayType::Regular, {PlayerCurrency::Coins(100)});
    OutcomeData withUnit = plain;
    withUnit.UnitData = {.Id = 3, .Type = UnitType::Troop, .Upgrade = 1};
    // The order matters. The set-up with a unit comes first and the plain one second, so a
    // listener left over from the first would make the count 2, and a name left over from it would
    // fail the check on outcome_close.
    victory.SetUp(withUnit);
    victory.SetUp(plain);
    EXPECT_EQ(victory.CloseButton->OnClick().ListenerCount(), 1U);
    EXPECT_EQ(victory.CloseButton->ButtonName(), "outcome_close");
    EXPECT_TRUE(OutcomeOption::ClosesThroughUnitUnlocked(withUnit));
    EXPECT_FALSE(OutcomeOption::ClosesThroughUnitUnlocked(plain));
}

class CameraInput : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        OpenHud();
        hud->SetUpLevel({.UnitData = {Troop(1, 0, 10)}, .CurrentChapter = 1, .CurrentLevel = 1});
        // Half of the 60 units OpenHud gives the level, so the camera has room to pan both ways
        // before it meets an edge.
        camera->Owner().SetLocalPosition({30, camera->Owner().LocalPosition().y});
        Step();
    }
    /// Pointer 0 is the mouse, 1 a finger.
    void Drag(glm::vec2 from, glm::vec2 to, int pointer = 0) {
        Press(pointer, Pixel(from));
        Step();
        for (int i = 1; i <= 4; ++i) {
            MoveTo(pointer, Pixel(from + (to - from) * (static_cast<float>(i) / 4)));
            Step();
        }
        Release(pointer, Pixel(to));
        Step();
    }
    [[nodiscard]] float CameraX() const { return camera->Owner().LocalPosition().x; }
};

TEST_F(CameraInput, DraggingTheBattlefieldPansAndTheWheelZoomsButNotOverTheControlsOrAfterTheBattle) {
    const float start = CameraX();
    Drag({700, 300}, {500, 300});
    EXPECT_GT(CameraX(), start) << "dragging to the left shows more of the right";
    const float mousePanned = CameraX();

    const glm::vec2 card =
        hud->TroopPurchaseWindow->TroopPurchaseItems[0]->Owner().Rect()->CanvasBox().Center();
    Drag(card, card + glm::vec2(-200, 0));
    EXPECT_FLOAT_EQ(CameraX(), mousePanned) << "a drag that begins on a troop card is the card's";

    const float size = camera->OrthographicSize();
    // The drag above ended beside the troop card, so the mouse goes back over the open battlefield
    // before the wheel turns.
    host->GetInput().SetMousePosition(Pixel({600, 300}));
    host->GetInput().AddWheel(-3);
    Step();
    EXPECT_GT(camera->OrthographicSize(), size) << "the wheel towards the player zooms out";

    // Two fingers spread apart zoom back in, and do not pan.
    const float zoomedOut = camera->OrthographicSize();
    const float beforePinch = CameraX();
    // The fingers start 200 apart and each moves 30 outwards six times, ending at 320 and 880,
    // which is 560 apart. Their midpoint stays at 600 throughout, which is why the camera may zoom
    // but must stay within half a unit of where it was.
    Press(1, Pixel({500, 300}));
    Press(2, Pixel({700, 300}));
    Step();
    for (int i = 1; i <= 6; ++i) {
        MoveTo(1, Pixel({500.0f - 30 * static_cast<float>(i), 300}));
        MoveTo(2, Pixel({700.0f + 30 * static_cast<float>(i), 300}));
        Step();
    }
    Release(1, Pixel({320, 300}));
    Release(2, Pixel({880, 300}));
    Step();
    EXPECT_LT(camera->OrthographicSize(), zoomedOut);
    EXPECT_NEAR(CameraX(), beforePinch, 0.5f);
    Drag({500, 300}, {700, 300}, 1);
    EXPECT_LT(CameraX(), beforePinch - 4) << "one finger pans the whole way it moved";
    const float panned = CameraX();

    hud->SetOutcome({.Outcome = BattleOutcome::Lose});
    Step();
    // Called straight on the detector, past the hit test, so the camera has to be held by the
    // detector itself and not by a panel lying over the battlefield.
    hud->InputDetector->OnDrag({.Id = 0, .Position = {400, 300}}, {-100, 0});
    EXPECT_FLOAT_EQ(CameraX(), panned);
}

/// The HUD in its states, at the window's usual shapes: every label fits, the controls stay in
/// their bands clear of the lane, and the pictures are left in the test folder (battle-hud-*.png)
/// to be compared with the look.
class HudPictures : public HudTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        // One host, opened at the size of the case: a second would load the graphics driver again.
        Open(GetParam().first, GetParam().second);
        Build();
        OpenHud();
    }
    void ExpectLabelsFit() {
        std::vector<Engine::Label*> labels;
        hud->Owner().GetComponentsInChildren(labels);
        for (Engine::Label* label : labels) {
            EXPECT_TRUE(label->Fits()) << label->Owner().Path() << ": " << label->Text();
            // A brace left in a label means a placeholder in its text was never filled in.
            EXPECT_EQ(label->Text().find('{'), std::string::npos) << label->Owner().Path();
        }
    }
};

TEST_P(HudPictures, TheBattleControlsStayOffTheLane) {
    runner.Arena = false;
    // With 40 energy, the troops costing 20, 30 and 12 are within reach and those costing 45 and
    // 50 are not, so one picture holds cards in both states. The upgrade at 60 is out of reach
    // too.
    hud->SetUpLevel({.UnitData = {Troop(1, 0, 20, 3), Troop(2, 1, 30, 3), Troop(3, 2, 12, 2),
                                  Troop(5, 3, 45, 1), Troop(6, 4, 50, 1)},
                     .InitialEnergy = 40,
                     .CurrentChapter = 1,
                     .CurrentLevel = 3});
    hud->EnergyUpgradeButton->SetInitialUpgradeText(60, false);
    hud->EnergyUpgradePanel->SetInitialUpgradeText();
    hud->EnergyUpgradePanel->SetMaxEnergy(120);
    hud->EnergyUpgradePanel->SetEnergy(40);
    hud->EnergyUpgradeButton->SetPurchasableState(40);
    Shared::Simulation::Entities::UnitData general;
    general.AttackCooldown = 10;
    general.Ability = Shared::Simulation::Entities::SpecialAbility::Gunner;
    hud->GeneralSpecialButton->InitializeButton(general, true);
    hud->GeneralSpecialButton->SetProgressBar(7);
    // Troop 3 is the card in slot 2. The message reaches the bar through the broker the injector
    // gave it, as a spawn in battle would.
    spawns.Publish(Spawned(Team::Left, UnitType::Troop, 3, 4));
    hud->TroopPurchaseWindow->SetPurchasableUnits(40);
    Step(40);
    ExpectLabelsFit();

    // The canvas's lane band: nothing but the input layer may reach into it.
    const float height = ui().CanvasSize().y;
    std::vector<Engine::Graphic*> graphics;
    Find("Content").GetComponentsInChildren(graphics);
    for (Engine::Graphic* graphic : graphics) {
        // The exemption goes by name, so renaming this object brings it under the band check.
        if (graphic->Owner().Name() == "EnemyBaseArea") continue;
        const Engine::Box box = graphic->Rect().CanvasBox();
        // A graphic must lie wholly in one band, with half a unit allowed for rounding. On a
        // canvas 640 high the upper band starts at 550, so a box from 100 to 120 is in neither and
        // fails.
        const bool low = box.Max.y <= 106 + 0.5f;
        const bool high = box.Min.y >= height - 90 - 0.5f;
        EXPECT_TRUE(low || high) << graphic->Owner().Path() << " reaches from " << box.Min.y << " to "
                                 << box.Max.y;
    }
    Picture("battle-hud");

    hud->GeneralSpecialButton->SetProgressBar(10);
    // Set before the pause is pressed: the fake then answers Pvp and leaves Paused false, and the
    // pause screen is expected all the same.
    runner.Arena = true;
    hud->SetUpLevel({.UnitData = {Troop(1, 0, 20, 3)},
                     .InitialEnergy = 40,
                     .RegularLevel = false,
                     .UserName = "Tilly",
                     .OpponentName = "Captain Fen",
                     .OpponentAvatar = 6});
    hud->OnPausePressed();
    Step(40);
    EXPECT_TRUE(Shown("PauseScreen"));
    ExpectLabelsFit();
    Picture("battle-hud-arena-paused");
    EXPECT_TRUE(host->GetAssets().TakeFaults().empty());
}

TEST_P(HudPictures, TheOutcomePanels) {
    const std::vector<PlayerCurrency> rewards{PlayerCurrency::Coins(250), PlayerCurrency::Gems(5),
                                              PlayerCurrency(Currency::CurrencyType::SummonRegular, 1)};
    struct Case {
        BattleOutcome Result;
        WarfrayType Type;
        const char* Name;
    };
    hud->SetOutcome(Outcome(BattleOutcome::Lose, WarfrayType::Regular, {PlayerCurrency::Coins(20)}));
    Step(40);
    Picture("battle-defeat-one-reward");
    for (const Case c : {Case{BattleOutcome::Win, WarfrayType::Regular, "battle-victory"},
                         Case{BattleOutcome::Lose, WarfrayType::Regular, "battle-defeat"},
                         Case{BattleOutcome::Win, WarfrayType::Arena, "battle-arena-victory"},
                         Case{BattleOutcome::Lose, WarfrayType::Arena, "battle-arena-defeat"}}) {
        std::vector<PlayerCurrency> won = rewards;
        // Cups go in second place, so an arena panel gets four rewards and fills its four slots,
        // while a regular one gets three. A defeat passes 0 cups, which puts a zero amount through
        // the panel as well.
        if (c.Type == WarfrayType::Arena)
            won.insert(won.begin() + 1, PlayerCurrency::Cups(c.Result == BattleOutcome::Win ? 30 : 0));
        hud->SetOutcome(Outcome(c.Result, c.Type, won));
        Step(40);
        ExpectLabelsFit();
        // Only the regular victory is really tested for a reachable close button. In the other
        // cases one of the later conditions is already true, as the Victory panel is not the one
        // showing.
        EXPECT_TRUE(ui().IsReachable(*hud->OutcomeScreen->Victory->CloseButton) ||
                    c.Result != BattleOutcome::Win || c.Type != WarfrayType::Regular);
        Picture(c.Name);
    }
    EXPECT_TRUE(host->GetAssets().TakeFaults().empty());
}

TEST_P(HudPictures, TheUnitUnlockedPopup) {
    hud->Owner().SetActive(false);
    Engine::SceneObject& windows = MakeCanvas("Windows", 20);
    auto load = loader->InstantiateAsync("Prefabs/Windows/UnitUnlocked", scene, &windows);
    RunUntilDone(load);
    auto* popup = load.Result()->GetComponent<Battle::UnitUnlocked>();
    ASSERT_NE(popup, nullptr);
    popup->Owner().SetActive(true);
    // Without the configuration the popup is given its texts here; the sprite is the troop's.
    UI::TrySetText(popup->UnitName, "Scout");
    UI::TrySetText(popup->UnitDescription, "Quick on his scooter, first to the fight.");
    // The address follows the type and id, here warfray_unit_purchase/unit_3. The load is
    // asynchronous, so it has to be run to its end before Result is read.
    Runtime::Task<Engine::SpritePtr> portrait =
        atlases->LoadSprite(Battle::UnitUnlocked::PortraitAddress({.Id = 3, .Type = UnitType::Troop}));
    RunUntilDone(portrait);
    const Engine::SpritePtr sprite = portrait.Result();
    ASSERT_NE(sprite, nullptr);
    UI::TrySetSprite(popup->Unit, sprite);
    Step(5);
    // Gathered here because ExpectLabelsFit looks only below the HUD, and the popup stands on a
    // canvas of its own.
    std::vector<Engine::Label*> labels;
    popup->Owner().GetComponentsInChildren(labels);
    for (Engine::Label* label : labels)
        EXPECT_TRUE(label->Fits()) << label->Owner().Path() << ": " << label->Text();
    EXPECT_TRUE(ui().IsReachable(*popup->CloseButton));
    EXPECT_EQ(popup->CloseButton->GateName, "unitUnlocked_close");
    Picture("battle-unit-unlocked");
    EXPECT_TRUE(host->GetAssets().TakeFaults().empty());
}

TEST(UnitUnlockedPortrait, AGeneralShowsItsGeneralPortraitAndATroopItsUnitPortrait) {
    EXPECT_EQ(Battle::UnitUnlocked::PortraitAddress({.Id = 1, .Type = UnitType::General}).Path(),
              "warfray_unit_purchase/general_1");
    EXPECT_EQ(Battle::UnitUnlocked::PortraitAddress({.Id = 4, .Type = UnitType::Troop}).Path(),
              "warfray_unit_purchase/unit_4");
}

// Each HudPictures test runs once per size. The suffix, such as 1280x720, has to be unique and
// made of letters, digits or underscores for GoogleTest to accept it. Picture adds the output size
// to its file names, so the sizes do not overwrite one another.
INSTANTIATE_TEST_SUITE_P(Sizes, HudPictures,
                         ::testing::Values(std::pair{1280, 640}, std::pair{1280, 720}, std::pair{1024, 768}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

} // namespace
} // namespace Game::Battle::Hud::Testing

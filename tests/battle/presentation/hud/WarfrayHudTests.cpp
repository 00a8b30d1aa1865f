/*
 * These tests drive the battle HUD built from its template and judge it by what its objects show:
 * which are active, their texts, sprites and fill amounts. Input goes in three ways: direct calls
 * on the HUD and its panels, published spawn messages, and taps on named objects. What comes out
 * is read from the screen, from purchase messages, or from the requests the runner double records.
 * Each fixture opens the HUD first, and a battle is then set up before its slots, titles or
 * buttons are checked. Many checks follow a Step, because the frame has to run before taps,
 * cooldowns and loaded images can be seen.
 */
#include "HudTesting.h"

namespace Game::Battle::Hud::Testing {
namespace {

/// What one slot shows, read from the template's objects.
struct SlotFace {
    bool Colour = false;
    bool Grey = false;
    bool CostBadge = false;
    bool GreyCostBadge = false;
    bool Cooling = false;
    // Comparing the whole face makes a test fail on a part it did not mention, since an unnamed
    // field must then be false.
    bool operator==(const SlotFace&) const = default;
};
// GoogleTest finds this by argument-dependent lookup and prints a readable face when a comparison
// fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const SlotFace& f) {
    return out << "{colour " << f.Colour << ", grey " << f.Grey << ", badge " << f.CostBadge
               << ", grey badge " << f.GreyCostBadge << ", cooling " << f.Cooling << "}";
}

class TroopBar : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        OpenHud();
    }
    // Slots are numbered from 1 here, as in the template's object names, while a purchase message
    // counts them from 0.
    SlotFace Face(int number) const {
        const std::string slot = "Content/TroopBar/Slot" + std::to_string(number) + "/Filled/";
        return {.Colour = Shown(slot + "Regular"),
                .Grey = Shown(slot + "Grayscale"),
                .CostBadge = Shown(slot + "EnergyRegular"),
                .GreyCostBadge = Shown(slot + "EnergyGrayscale"),
                .Cooling = Shown(slot + "Cooldown")};
    }
    // Starts a new battle with this deck. It may be called again within a test, and the later deck
    // replaces the earlier one.
    void Fill(std::vector<std::optional<Data::TroopStartData>> troops, std::int32_t energy) {
        hud->SetUpLevel(
            {.UnitData = std::move(troops), .InitialEnergy = energy, .CurrentChapter = 1, .CurrentLevel = 3});
        Step();
    }
};

// The portrait and the cost badge turn grey separately, so each face names both. Fields left out
// stay false, which here also means no cooldown.
constexpr SlotFace Ready{.Colour = true, .CostBadge = true};
constexpr SlotFace Unaffordable{.Grey = true, .GreyCostBadge = true};

TEST_F(TroopBar, ASlotIsInColourExactlyWhenItsCostIsPaidAndItIsNotCoolingDown) {
    struct Case {
        const char* Name;
        std::int32_t Energy;
        SlotFace Face;
    };
    // The troop costs 10, so 10 and 9 are the two sides of the limit. The order also makes the
    // slot go from colour to grey and back again.
    const Case cases[] = {
        {.Name = "energy equal to the cost", .Energy = 10, .Face = Ready},
        {.Name = "one short", .Energy = 9, .Face = Unaffordable},
        {.Name = "plenty", .Energy = 200, .Face = Ready},
    };
    // Starting with no energy shows that SetUpLevel already greys the slot, before any energy
    // update arrives.
    Fill({Troop(1, 0, 10)}, 0);
    EXPECT_EQ(Face(1), Unaffordable) << "at the start";
    for (const Case& c : cases) {
        hud->TroopPurchaseWindow->SetPurchasableUnits(c.Energy);
        Step();
        EXPECT_EQ(Face(1), c.Face) << c.Name;
    }
    // Both badges carry the cost, since either may be the visible one when the energy changes.
    EXPECT_EQ(Text("Content/TroopBar/Slot1/Filled/EnergyRegular/Cost"), "10");
    EXPECT_EQ(Text("Content/TroopBar/Slot1/Filled/EnergyGrayscale/Cost"), "10");
}

TEST_F(TroopBar, EachSlotShowsItsTroopsWeaponAndGreysItWithThePortrait) {
    const auto weapon = [&](int number) {
        return Find("Content/TroopBar/Slot" + std::to_string(number) + "/Filled/Weapon")
            .GetComponent<Engine::Image>();
    };
    // The ids 5 and 12 differ from the slot numbers, so the sprite names prove that the badge
    // follows the troop and not its place.
    Fill({Troop(5, 0, 10), Troop(12, 1, 50)}, 0);
    Step(20); // the badges load without the HUD waiting for them
    // A fatal check, because the next lines read the sprite's name through this pointer.
    ASSERT_NE(weapon(1)->GetSprite(), nullptr);
    ASSERT_NE(weapon(2)->GetSprite(), nullptr);
    EXPECT_EQ(weapon(1)->GetSprite()->Name, "weapon_5");
    EXPECT_EQ(weapon(2)->GetSprite()->Name, "weapon_12");
    // The costs are 10 and 50, so 0 pays for neither, 20 only for the first slot and 200 for both.
    // At 20 the two badges must differ, which rules out one shared state.
    for (const std::int32_t energy : {0, 20, 200}) {
        hud->TroopPurchaseWindow->SetPurchasableUnits(energy);
        Step();
        for (const int slot : {1, 2})
            EXPECT_EQ(weapon(slot)->Grey(), Face(slot).Grey) << "slot " << slot << " at energy " << energy;
    }
    EXPECT_FALSE(weapon(2)->Grey()) << "200 pays for both";
}

TEST_F(TroopBar, OnlyATroopOfThePlayersSideCoolsItsSlotsDownAndEverySlotWithThatTroopCools) {
    // Slots 1 and 3 hold troop 1, slot 2 troop 2; the base and the general of either side have id 1.
    Fill({Troop(1, 0, 10), Troop(2, 1, 10), Troop(1, 2, 10)}, 50);
    // Each of these shares id 1 with the troop in slots 1 and 3 but differs in type or side, so
    // matching on the id alone would start a cooldown and fail here.
    for (const UnitSpawnMessage& notATroopOfOurs :
         {Spawned(Team::Left, UnitType::Building, 1), Spawned(Team::Left, UnitType::General, 1),
          Spawned(Team::Right, UnitType::Troop, 1), Spawned(Team::Right, UnitType::Building, 1)}) {
        spawns.Publish(notATroopOfOurs);
        Step();
        for (int slot : {1, 2, 3})
            EXPECT_EQ(Face(slot), Ready) << "slot " << slot << " after a spawn of type "
                                         << static_cast<int>(notATroopOfOurs->Setup.ConfigId.Type);
    }

    // The last argument is the cooldown in seconds. The spawn goes out before the energy update,
    // so that update meets a slot that is already cooling.
    spawns.Publish(Spawned(Team::Left, UnitType::Troop, 1, 0.5));
    hud->TroopPurchaseWindow->SetPurchasableUnits(50);
    Step();
    // 50 energy still pays the cost of 10, so the badge keeps its colour while the cooldown alone
    // greys the portrait.
    EXPECT_EQ(Face(1), (SlotFace{.Grey = true, .CostBadge = true, .Cooling = true}));
    EXPECT_EQ(Face(3), Face(1));
    EXPECT_EQ(Face(2), Ready);
    // Read one frame into the cooldown. The later reading only has to be larger, which shows that
    // the bar fills up rather than draining.
    const float halfway =
        Find("Content/TroopBar/Slot1/Filled/Cooldown/Bar").GetComponent<Engine::Image>()->FillAmount();

    Step(30); // 0.3 s of the 0.5 s
    EXPECT_GT(Find("Content/TroopBar/Slot1/Filled/Cooldown/Bar").GetComponent<Engine::Image>()->FillAmount(),
              halfway);
    EXPECT_FALSE(Slot(1).TroopAvailable());
    // A frame is 0.01 s, so 1 + 30 + 25 frames make 0.56 s, just past the cooldown of 0.5 s. The
    // check before this one was at 0.31 s.
    Step(25);
    EXPECT_TRUE(Slot(1).TroopAvailable());
    EXPECT_TRUE(Slot(3).TroopAvailable());
    EXPECT_FALSE(Face(1).Cooling);
    // The end of a cooldown frees the slot and hides the bar, but only SetPurchasableUnits decides
    // the colour, because that call knows the energy.
    EXPECT_TRUE(Face(1).Grey) << "the colour portrait waits for the next energy update";
    hud->TroopPurchaseWindow->SetPurchasableUnits(50);
    Step();
    EXPECT_EQ(Face(1), Ready);
}

TEST_F(TroopBar, TheFirstOfTwoCooldownsToEndFreesTheSlot) {
    Fill({Troop(1, 0, 10)}, 50);
    spawns.Publish(Spawned(Team::Left, UnitType::Troop, 1, 0.2));
    Step(5);
    // The second cooldown starts at 0.05 s and would last until 2.05 s. The check comes at 0.25 s,
    // after the first has ended at 0.2 s and long before the second could.
    spawns.Publish(Spawned(Team::Left, UnitType::Troop, 1, 2));
    Step(20);
    EXPECT_TRUE(Slot(1).TroopAvailable());
    EXPECT_FALSE(Face(1).Cooling);
}

TEST_F(TroopBar, TappingACardAsksForItsSlotAndEmptySlotsCannotBeTapped) {
    std::vector<std::int32_t> asked;
    // The handler writes into asked by reference, so asked is declared first and is destroyed
    // after the subscription.
    Runtime::Subscription heard =
        purchases.Subscribe([&](const TroopPurchase& p) { asked.push_back(p.Index); });
    // The deck's second slot is empty; the third holds troop 3. Slots beyond the deck stay empty.
    Fill({Troop(1, 0, 10), std::nullopt, Troop(3, 2, 99)}, 20);

    EXPECT_EQ(Slot(1).PurchaseButton->ButtonName(), "battleHud_troop_1");
    EXPECT_EQ(Slot(3).PurchaseButton->ButtonName(), "battleHud_troop_3");
    EXPECT_TRUE(Shown("Content/TroopBar/Slot2/Empty"));
    EXPECT_FALSE(Shown("Content/TroopBar/Slot2/Filled"));
    // The deck has three entries and the bar eight slots, so 4 to 8 have no entry at all, unlike
    // slot 2, whose entry is present but empty.
    for (int slot = 4; slot <= 8; ++slot)
        EXPECT_TRUE(Shown("Content/TroopBar/Slot" + std::to_string(slot) + "/Empty")) << slot;
    EXPECT_EQ(Text("Content/TroopBar/Slot3/Filled/Level"), "Level 1");

    TapOn("Content/TroopBar/Slot1");
    TapOn("Content/TroopBar/Slot2");
    TapOn("Content/TroopBar/Slot3"); // unaffordable: the runner refuses it with its own alert
    // Slot 1 asks with index 0 and slot 3 with index 2. The empty slot 2 adds nothing, and the
    // cost of 99 against 20 energy does not stop the card from asking.
    EXPECT_EQ(asked, (std::vector<std::int32_t>{0, 2}));

    // A new battle with a shorter deck empties the slot that held troop 3, and it asks nothing.
    Fill({Troop(2, 0, 10, 4)}, 20);
    // Cleared after the new deck is set, so only taps made in the new battle count. Slot 3 is
    // tapped first to show that its old troop left no handler behind.
    asked.clear();
    TapOn("Content/TroopBar/Slot3");
    TapOn("Content/TroopBar/Slot1");
    EXPECT_EQ(asked, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(Text("Content/TroopBar/Slot1/Filled/Level"), "Level 4");
}

// Sets up a battle with one affordable-or-not troop only as a background; each test then gives the
// upgrade button or the general's button its own starting values.
class BaseAndGeneral : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        OpenHud();
        hud->SetUpLevel({.UnitData = {Troop(1, 0, 10)}, .CurrentChapter = 1, .CurrentLevel = 1});
    }
};

TEST_F(BaseAndGeneral, TheUpgradeButtonAndTheEnergyPanelCountLevelsAndStopAtTheMaximum) {
    EnergyUpgradeButton& button = *hud->EnergyUpgradeButton;
    EnergyUpgradePanel& panel = *hud->EnergyUpgradePanel;
    // The first cost is 30 and the flag says that the base is not yet at its maximum. The panel
    // keeps a level text of its own, so it has to be started separately.
    button.SetInitialUpgradeText(30, false);
    panel.SetInitialUpgradeText();
    panel.SetMaxEnergy(100);
    panel.SetEnergy(25);
    button.SetPurchasableState(25);
    Step();
    EXPECT_EQ(Text("Content/UpgradeButton/Regular/Level"), "Level: 1");
    EXPECT_EQ(Text("Content/EnergyPanel/Level"), "Level 1");
    EXPECT_EQ(Text("Content/EnergyPanel/Count"), "25/100");
    // 25 of 100 is a quarter, so the count and the bar must agree after SetMaxEnergy and
    // SetEnergy.
    EXPECT_FLOAT_EQ(panel.Fill->FillAmount(), 0.25f);
    EXPECT_TRUE(Shown("Content/UpgradeButton/Grayscale")) << "25 does not pay 30";
    // Exactly the cost is enough. No frame runs before the checks, so the button must change its
    // look within the call itself.
    button.SetPurchasableState(30);
    EXPECT_TRUE(Shown("Content/UpgradeButton/Regular"));
    EXPECT_FALSE(Shown("Content/UpgradeButton/Grayscale"));

    // The level in the data counts from 0 while the texts count from 1: a step with level 2 reads
    // "Level: 3". The cost shown is the one for the next upgrade, 90 after the second step.
    for (const EnergyUpgradeButton::UpgradeData step :
         {EnergyUpgradeButton::UpgradeData{.Level = 1, .UpgradeCost = 60},
          EnergyUpgradeButton::UpgradeData{.Level = 2, .UpgradeCost = 90}}) {
        button.SetUpgradeText(step);
        panel.SetUpgradeText(step);
    }
    Step();
    EXPECT_EQ(Text("Content/UpgradeButton/Regular/Level"), "Level: 3");
    // The hidden look is kept up to date as well, so switching between colour and grey never
    // brings back an old level.
    EXPECT_EQ(Text("Content/UpgradeButton/Grayscale/Level"), "Level: 3");
    EXPECT_EQ(Text("Content/EnergyPanel/Level"), "Level 3");
    EXPECT_EQ(Text("Content/UpgradeButton/Regular/Cost/Count"), "90");

    // The cost of 1 is deliberately payable: with 500 energy the button would turn to colour if
    // the maximum did not take precedence over the price.
    const EnergyUpgradeButton::UpgradeData last{.IsMax = true, .Level = 3, .UpgradeCost = 1};
    button.SetUpgradeText(last);
    panel.SetUpgradeText(last);
    for (std::int32_t energy : {0, 500})
        button.SetPurchasableState(energy);
    Step();
    EXPECT_EQ(Text("Content/UpgradeButton/Grayscale/Level"), "MAX");
    EXPECT_EQ(Text("Content/EnergyPanel/Level"), "MAX");
    EXPECT_TRUE(Shown("Content/UpgradeButton/Grayscale"));
    EXPECT_FALSE(Shown("Content/UpgradeButton/Regular"));
    EXPECT_FALSE(Shown("Content/UpgradeButton/Grayscale/Cost"));

    // The next battle starts over below the maximum.
    button.SetInitialUpgradeText(30, false);
    // 40 pays the 30, so the coloured look returns only if the new start has cleared the maximum.
    button.SetPurchasableState(40);
    EXPECT_FALSE(button.IsMax());
    EXPECT_TRUE(Shown("Content/UpgradeButton/Regular"));
}

TEST_F(BaseAndGeneral, TheUpgradeButtonUpgradesThePlayersBase) {
    hud->EnergyUpgradeButton->SetInitialUpgradeText(30, false);
    Step();
    EXPECT_EQ(hud->EnergyUpgradeButton->PurchaseButton->ButtonName(), "battleHud_upgrade");
    TapOn("Content/UpgradeButton");
    // Comparing the whole list also proves that one tap makes one request, and that it names the
    // left side, which is the player's.
    EXPECT_EQ(runner.Upgrades, (std::vector<Team>{Team::Left}));
}

TEST_F(BaseAndGeneral, TheGeneralsButtonIsChargedExactlyAtItsAbilitysChargeAndHiddenWithoutAGeneral) {
    GeneralSpecialButton& general = *hud->GeneralSpecialButton;
    Shared::Simulation::Entities::UnitData stats;
    stats.AttackCooldown = 5;
    stats.Ability = Shared::Simulation::Entities::SpecialAbility::Gunner;
    // The attack cooldown of 5 is the full charge, and the second argument says whether the player
    // has a general.
    general.InitializeButton(stats, true);
    struct Case {
        double Charge;
        bool Charged;
        float Fill;
    };
    // The fill is the charge divided by 5: 2.5 gives 0.5 and 4.99 gives 0.998, which is still not
    // charged. At 5 the button is ready, and 7 stays at a full bar instead of 1.4.
    for (const Case c : {Case{0, false, 0}, Case{2.5, false, 0.5f}, Case{4.99, false, 0.998f},
                         Case{5, true, 1}, Case{7, true, 1}}) {
        general.SetProgressBar(c.Charge);
        Step();
        EXPECT_EQ(Shown("Content/GeneralButton/Fire"), c.Charged) << c.Charge;
        EXPECT_EQ(general.GeneralImage->Grey(), !c.Charged) << c.Charge;
        // The tolerance is smaller than the 0.002 between 0.998 and 1, so an almost full bar
        // cannot pass as a full one.
        EXPECT_NEAR(general.Fill->FillAmount(), c.Fill, 1e-3) << c.Charge;
    }
    general.InitializeButton(stats, false);
    Step();
    EXPECT_FALSE(Shown("Content/GeneralButton"));
}

// Stops once the HUD is open, because each test chooses for itself between an arena and a campaign
// battle, and the pause button behaves differently in each.
class Pause : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        OpenHud();
    }
};

TEST_F(Pause, InTheArenaTheButtonShowsThePauseScreenAndASecondPressHidesIt) {
    // In the arena no pause follows from the runner, so the HUD itself has to show and hide the
    // screen on a press.
    runner.Arena = true;
    hud->SetUpLevel(
        {.UnitData = {Troop(1, 0, 10)}, .RegularLevel = false, .UserName = "Tilly", .OpponentName = "Sela"});
    Step();
    EXPECT_EQ(hud->PauseButton->ButtonName(), "battleHud_pause");
    TapOn("PauseButton");
    EXPECT_TRUE(Shown("PauseScreen"));
    TapOn("PauseButton");
    EXPECT_FALSE(Shown("PauseScreen"));
    TapOn("PauseButton");
    EXPECT_TRUE(Shown("PauseScreen"));
    // Each press asks for the opposite of what is shown. The third asks to pause again, so the
    // second press really turned the state back.
    EXPECT_EQ(runner.PauseRequests, (std::vector<bool>{true, false, true}));
}

// Adds nothing to the fixture; it only gives the title's tests a suite name of their own.
class ArenaTitle : public Pause {};

TEST_F(ArenaTitle, ShowsBothNamesAndLoadsTheOpponentsAvatarWhenItHasOne) {
    // Looks the image up afresh on each call and reads the name through its sprite, so it may be
    // called only once a sprite is there.
    const auto avatar = [&] {
        return Find("Content/ArenaTitle/Avatar").GetComponent<Engine::Image>()->GetSprite()->Name;
    };
    hud->SetUpLevel(
        {.RegularLevel = false, .UserName = "Tilly", .OpponentName = "Sela", .OpponentAvatar = 6});
    Step(20); // the avatar loads without the HUD waiting for it
    EXPECT_TRUE(Shown("Content/ArenaTitle"));
    EXPECT_FALSE(Shown("Content/LevelTitle"));
    EXPECT_EQ(Text("Content/ArenaTitle/Opponent"), "Sela");
    EXPECT_EQ(avatar(), "avatar_6");
    // The number 0 stands for no avatar. No load starts, and the sprite from the battle before
    // stays under the new opponent's name.
    hud->SetUpLevel(
        {.RegularLevel = false, .UserName = "Tilly", .OpponentName = "Wren Hollow", .OpponentAvatar = 0});
    Step(20);
    EXPECT_EQ(avatar(), "avatar_6") << "no avatar leaves the last one";
    // A regular level after an arena battle must swap the two titles, since the same HUD serves
    // both kinds.
    hud->SetUpLevel({.CurrentChapter = 1, .CurrentLevel = 2, .RegularLevel = true});
    Step();
    EXPECT_FALSE(Shown("Content/ArenaTitle"));
    EXPECT_TRUE(Shown("Content/LevelTitle"));
}

TEST_F(Pause, InACampaignBattleThePauseScreenFollowsTheRunnerNotThePress) {
    hud->SetUpLevel({.UnitData = {Troop(1, 0, 10)}, .CurrentChapter = 1, .CurrentLevel = 2});
    Step();
    hud->OnPausePressed();
    EXPECT_TRUE(runner.Paused);
    EXPECT_FALSE(Shown("PauseScreen")) << "the battle flow shows it when the runner says it paused";
    // This call plays the part of the battle flow, which shows the screen once the runner has
    // paused. The next press then asks to resume.
    hud->SetPauseHud(true);
    hud->OnPausePressed();
    EXPECT_FALSE(runner.Paused);
    EXPECT_EQ(runner.PauseRequests, (std::vector<bool>{true, false}));
}

TEST_F(Pause, ANewBattleAndTheOutcomeTakeThePauseScreenAway) {
    // The screen is put up by hand, so its disappearance can only come from SetUpLevel and,
    // further down, from SetOutcome.
    hud->SetPauseHud(true);
    hud->SetUpLevel({.CurrentChapter = 2, .CurrentLevel = 5});
    Step();
    EXPECT_FALSE(Shown("PauseScreen"));
    EXPECT_EQ(Text("Content/LevelTitle/Text"), "Level 2-5");
    hud->SetPauseHud(true);
    hud->SetOutcome({.Outcome = BattleOutcome::Lose});
    Step();
    // The outcome takes away the pause button and the whole content too, so nothing is left that
    // could bring the pause screen back.
    EXPECT_FALSE(Shown("PauseScreen"));
    EXPECT_FALSE(Shown("PauseButton"));
    EXPECT_FALSE(Shown("Content"));
}

} // namespace
} // namespace Game::Battle::Hud::Testing

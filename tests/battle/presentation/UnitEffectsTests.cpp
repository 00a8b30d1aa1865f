// Which attack and hit a unit shows: the rig's own, so that two units of one weapon kind look
// apart, and the unit frame's shared smoke and sparks for a rig that has none of its own.
#include <gtest/gtest.h>

#include "StageTesting.h"
#include "battle/presentation/UnitRig.h"

namespace Game::Battle::Testing {
namespace {

class UnitEffects : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        OpenStage();
    }

    /// The picture an effect shows, by its sprite's name.
    static std::string Picture(const Engine::Ref<Engine::SceneObject>& effect) {
        const auto* sprite = effect->GetComponentInChildren<Engine::SpriteRenderer>(true);
        return sprite && sprite->GetSprite() ? sprite->GetSprite()->Name : std::string();
    }

    /// Plays `unit`'s attack on a target at lane position `target` until its hit shows; false
    /// when it never does.
    bool AttackUntilTheHit(BattleUnitView::BattleUnit& unit, double from, double target) {
        FrameData frame;
        frame.UnitEvents = {Event(unit.Id.Team, unit.Id.Id, Action::Spawned, from),
                            Event(unit.Id.Team, unit.Id.Id, Action::Attack, from, target)};
        Enqueue(frame);
        for (int frames = 0; frames < 200; ++frames) {
            Step();
            if (unit.Explosion->ActiveSelf()) return true;
        }
        return false;
    }
};

TEST_F(UnitEffects, RigsOfOneWeaponKindShowTheirOwnAttackAndHit) {
    struct Pair {
        const char* kind;
        UnitSpawnMessage first, second;
    };
    const Pair pairs[] = {
        {"two of the player's guns: the Rifleman and the Marksman", Unit(Team::Left, 2, UnitType::Troop, 1),
         Unit(Team::Left, 3, UnitType::Troop, 8)},
        {"two robots that strike: the Nipper and the Clobber",
         Unit(Team::Right, 2, UnitType::Troop, 1, "enemy/nipper"),
         Unit(Team::Right, 3, UnitType::Troop, 3, "enemy/clobber")},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.kind);
        BattleUnitView::BattleUnit& first = Spawn(pair.first);
        BattleUnitView::BattleUnit& second = Spawn(pair.second);
        for (const BattleUnitView::BattleUnit* unit : {&first, &second}) {
            ASSERT_TRUE(unit->Attack && unit->Explosion);
            EXPECT_EQ(unit->Attack->Name(), OwnAttackEffect) << unit->Id.ToString();
            EXPECT_EQ(unit->Explosion->Name(), OwnImpactEffect) << unit->Id.ToString();
            EXPECT_FALSE(unit->Attack->ActiveSelf());
            EXPECT_FALSE(unit->Explosion->ActiveSelf());
        }
        EXPECT_NE(Picture(first.Attack), Picture(second.Attack));
        EXPECT_NE(Picture(first.Explosion), Picture(second.Explosion));
        EXPECT_NE(Picture(first.Explosion), Picture(first.TroopHolder->Find("Explosion")))
            << "not the shared sparks";
    }

    // The hit that shows is the rig's own, where the shot lands; the shared one stays hidden.
    BattleUnitView::BattleUnit& marksman = Spawn(Unit(Team::Left, 4, UnitType::Troop, 8));
    ASSERT_TRUE(AttackUntilTheHit(marksman, 2, 9));
    EXPECT_NEAR(marksman.Explosion->WorldPosition().x, 9, 1e-4);
    EXPECT_FALSE(marksman.TroopHolder->Find("Explosion")->ActiveSelf());
    Step(60);
    EXPECT_FALSE(marksman.Explosion->ActiveSelf()) << "its hit ends with its clip";
    EXPECT_FALSE(marksman.Attack->ActiveSelf());
}

TEST_F(UnitEffects, ARigWithoutItsOwnShowsTheSharedSmokeAndSparks) {
    // A fort's rig has neither: shown as a troop, it falls back on the unit frame's.
    BattleUnitView::BattleUnit& unit = Spawn(Unit(Team::Right, 2, UnitType::Troop, 1, "enemy/fort"));
    ASSERT_TRUE(unit.Attack && unit.Explosion);
    EXPECT_EQ(unit.Attack.Get(), unit.TroopHolder->Find("Attack"));
    EXPECT_EQ(unit.Explosion.Get(), unit.TroopHolder->Find("Explosion"));
    ASSERT_TRUE(AttackUntilTheHit(unit, 10, 6));
    EXPECT_NEAR(unit.Explosion->WorldPosition().x, 6, 1e-4);
    Step(60);
    EXPECT_FALSE(unit.Explosion->ActiveSelf());
}

TEST_F(UnitEffects, AnAttackQuickerThanItsFlashLetsTheFlashPlayOutOverTheHit) {
    // The Rifleman's flash outlasts a shot that lands as its clip ends: both show together, then
    // the flash goes at the end of its own clip and the hit at the end of its.
    const auto quick = Unit(Team::Left, 2, UnitType::Troop, 1);
    quick->Setup.Data.AttackAnimLength = 0.1;
    BattleUnitView::BattleUnit& unit = Spawn(quick);
    ASSERT_TRUE(AttackUntilTheHit(unit, 4, 1));
    const double flash = EffectLength(*unit.Attack);
    const double hit = EffectLength(*unit.Explosion);
    ASSERT_GT(flash, 0);
    ASSERT_GT(hit, flash);
    EXPECT_TRUE(unit.Attack->ActiveSelf()) << "the flash is not cut off by the hit";
    Step(static_cast<int>(flash * 100) + 2);
    EXPECT_FALSE(unit.Attack->ActiveSelf());
    EXPECT_TRUE(unit.Explosion->ActiveSelf());
    Step(static_cast<int>((hit - flash) * 100) + 2);
    EXPECT_FALSE(unit.Explosion->ActiveSelf());
}

} // namespace
} // namespace Game::Battle::Testing

// The unit view replaying the battle's frames on the real stage and rigs: which animations each
// event starts, how health shows, pausing, the end of a battle, and that nothing of one battle
// reaches the next battle's units, whose ids start again from 1.
#include <gtest/gtest.h>

#include "StageTesting.h"
#include "engine/ui/Label.h"

namespace Game::Battle::Testing {
namespace {

// Opens a stage before each test and can record the animator states a unit enters. Tests queue a
// frame, step the host and then check the unit, so the number of steps between two checks is part
// of what is tested.
class UnitViewReplay : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        OpenStage();
    }

    /// The animator states a unit enters from now on, in order.
    std::vector<std::string>& Record(BattleUnitView::BattleUnit& unit) {
        // Each list has its own heap allocation. The handler keeps a raw pointer to it and the
        // caller a reference, and both must stay good when a later Record call makes `_states`
        // grow and move its elements.
        auto& states = _states.emplace_back(std::make_unique<std::vector<std::string>>());
        std::vector<std::string>* into = states.get();
        _subscriptions.push_back(unit.Animator->StateEntered.Subscribe(
            [into](const std::string& state) { into->push_back(state); }));
        return *into;
    }

    static std::string Sprite(const BattleUnitView::BattleUnit& unit) {
        return unit.HealthBarImage->GetSprite()->Name;
    }

private:
    std::vector<std::unique_ptr<std::vector<std::string>>> _states;
    // Declared after `_states` and so destroyed before it: no subscription outlives the list its
    // handler writes to.
    std::vector<Runtime::Subscription> _subscriptions;
};

// Follows one rifleman from spawn to removal. The steps add up against the rig's clip lengths and
// the 0.4 s attack length set in Unit, so changing either moves the moments checked here.
TEST_F(UnitViewReplay, EventsStartTheirAnimationsAndSequencesInOrder) {
    BattleUnitView::BattleUnit& rifleman = Spawn(Unit(Team::Left, 2, UnitType::Troop, 1));
    ASSERT_TRUE(rifleman.Animator);
    EXPECT_FALSE(rifleman.Unit->ActiveSelf()) << "hidden until its spawn is replayed";
    std::vector<std::string>& states = Record(rifleman);

    FrameData spawn;
    spawn.UnitEvents = {Event(Team::Left, 2, Action::Spawned, 3)};
    Enqueue(spawn);
    Step();
    EXPECT_TRUE(rifleman.Unit->ActiveSelf());
    EXPECT_FLOAT_EQ(rifleman.Unit->LocalPosition().x, 3);

    FrameData walk;
    walk.UnitEvents = {Event(Team::Left, 2, Action::Movement, 3, 9)};
    Enqueue(walk);
    Step(50); // half a second of walking at 1.5 units a second
    EXPECT_NEAR(rifleman.Unit->LocalPosition().x, 3 + 0.75, 0.05) << "walks on smoothly between ticks";
    EXPECT_GT(rifleman.TroopHolder->LocalScale().x, 0) << "facing the enemy";

    FrameData shoot;
    // The target at 1 lies behind the unit at 3.75, which is what makes it turn. Two steps and
    // then 36 reach 0.38 s, after the clip's end at 0.35 s and before the hit at 0.4 s; twelve
    // more reach 0.5 s, when the flash is over and the hit still shows.
    shoot.UnitEvents = {Event(Team::Left, 2, Action::Attack, 3.75, 1)};
    Enqueue(shoot);
    Step(2);
    EXPECT_LT(rifleman.TroopHolder->LocalScale().x, 0) << "turns to its target";
    Step(36); // past the attack clip (0.35 s): the flash shows from there
    EXPECT_TRUE(rifleman.Attack->ActiveSelf());
    Step(12); // the hit at 0.4 s, the flash's own clip over at 0.45 s
    EXPECT_FALSE(rifleman.Attack->ActiveSelf());
    EXPECT_TRUE(rifleman.Explosion->ActiveSelf()) << "then the hit at the target";
    EXPECT_NEAR(rifleman.Explosion->WorldPosition().x, 1, 1e-4);
    EXPECT_NEAR(rifleman.Explosion->WorldDepth(), -101, 1e-3) << "in front of every unit";
    Step(60);
    EXPECT_FALSE(rifleman.Explosion->ActiveSelf());

    FrameData stun;
    stun.UnitEvents = {Event(Team::Left, 2, Action::Stun, 2)};
    Enqueue(stun);
    Step(60);
    EXPECT_FLOAT_EQ(rifleman.Unit->LocalPosition().x, 2)
        << "knocked back to the event's position in half a second";

    FrameData death;
    death.UnitEvents = {Event(Team::Left, 2, Action::Death)};
    Enqueue(death);
    Step();
    EXPECT_TRUE(rifleman.Dead);
    // A count of one also says that the spawn, the walk, the shot and the stun requested no
    // configured sound.
    ASSERT_EQ(plays.Messages.size(), 1u);
    EXPECT_EQ(plays.Messages[0].Config.SoundType, "TroopDie");
    Step(310);
    EXPECT_EQ(View().GetUnit({Team::Left, 2}), nullptr) << "gone three seconds after its death";

    // The rig may pass through states of its own between these (a wind-up, a return to idle).
    const std::vector<std::string> expected = {"Run", "Attack", "Stun", "Die"};
    // Looks for the expected states as a subsequence, each search starting where the last one
    // matched. Run, Attack, Idle, Stun, Die would pass, while Run, Stun, Attack, Die would fail at
    // Stun, because the search for it starts at Attack. The list belongs to the fixture, so it can
    // be read although the unit is gone.
    auto at = states.begin();
    for (const std::string& state : expected) {
        at = std::find(at, states.end(), state);
        ASSERT_NE(at, states.end()) << state << " missing or out of order";
    }
    EXPECT_EQ(states.back(), "Die");
}

// The hit comes at the later of two moments, the end of the attack clip and the unit's attack
// length. The test above has the length last (0.4 s against 0.35 s); here 0.1 s has passed long
// before the clip ends, so the clip decides.
TEST_F(UnitViewReplay, AHitShorterThanTheAttackClipFollowsTheClipAtOnce) {
    // A quick troop and a general's ability alike: the attack's effect after the clip, the hit
    // right after.
    const auto quick = Unit(Team::Left, 2, UnitType::Troop, 1);
    quick->Setup.Data.AttackAnimLength = 0.1;
    const auto general = Unit(Team::Left, 3, UnitType::General, 1);
    general->Setup.Data.AttackAnimLength = 0.1;
    for (const auto& [data, action] :
         {std::pair{quick, Action::Attack}, std::pair{general, Action::Ability}}) {
        BattleUnitView::BattleUnit& unit = Spawn(data);
        const float facing = unit.TroopHolder->LocalScale().x;
        FrameData frame;
        frame.UnitEvents = {Event(Team::Left, data->Id.Id, Action::Spawned, 4),
                            Event(Team::Left, data->Id.Id, action, 4, 1)};
        Enqueue(frame); // shown and attacking in one tick
        Step(2);
        const std::optional<float> clip = unit.Animator->StateLength("Attack");
        ASSERT_TRUE(clip && *clip > 0.1f) << data->Id.ToString();
        // Starts at 2 for the two steps already taken. The limit of 200 frames, two seconds, keeps
        // a hit that does not come from hanging the test; the comparison with the clip length then
        // fails instead.
        int frames = 2;
        while (!unit.Explosion->ActiveSelf() && frames < 200) {
            Step();
            ++frames;
        }
        EXPECT_NEAR(frames * 0.01, *clip, 0.03) << data->Id.ToString();
        if (action == Action::Ability)
            EXPECT_EQ(unit.TroopHolder->LocalScale().x, facing) << "an ability does not turn the general";
    }
}

TEST_F(UnitViewReplay, HealthShowsByFractionAndRoundsHalvesToEven) {
    BattleUnitView::BattleUnit& troop = Spawn(Unit(Team::Right, 5, UnitType::Troop, 1, "enemy/tinhead", 100));
    BattleUnitView::BattleUnit& base = Spawn(EnemyBase(10));
    EXPECT_EQ(base.HealthText->Text(), "10");
    EXPECT_FALSE(troop.HealthBar->ActiveSelf()) << "a troop's bar shows from its first hit";

    struct Case {
        double healthNow;
        const char* troopSprite;
        const char* baseSprite;
    };
    // The values sit on both sides of each limit: the sprite changes between 68 and 67 percent and
    // again between 34 and 33.
    const Case cases[] = {
        {68, "hp_unit_green", "hp_tower_full"},    {67, "hp_unit_yellow", "hp_tower_medium"},
        {34, "hp_unit_yellow", "hp_tower_medium"}, {33, "hp_unit_red", "hp_tower_low"},
        {1, "hp_unit_red", "hp_tower_low"},
    };
    for (const Case& c : cases) {
        FrameData hit;
        // The base has a tenth of the troop's maximum, 10 against 100, and gets a tenth of its
        // health, so both stand at the same fraction: 67 of 100 and 6.7 of 10. The damage amounts
        // do not match the drops between cases, which shows that the bar follows HealthNow.
        hit.DamageEvents = {Damage(Team::Right, 5, 3, c.healthNow),
                            Damage(Team::Right, 1, 1, c.healthNow / 10)};
        Enqueue(hit);
        Step();
        EXPECT_TRUE(troop.HealthBar->ActiveSelf());
        EXPECT_FLOAT_EQ(troop.HealthBarImage->Fill(), static_cast<float>(c.healthNow / 100)) << c.healthNow;
        EXPECT_EQ(Sprite(troop), c.troopSprite) << c.healthNow;
        EXPECT_EQ(Sprite(base), c.baseSprite) << c.healthNow;
    }

    // Halves go to the even neighbour, on the base's number and on the damage text alike.
    FrameData halves;
    // Two halves are needed to pin the rule. 2.5 becoming 2 rules out rounding halves up, and 3.5
    // becoming 4 rules out cutting the fraction off.
    halves.DamageEvents = {Damage(Team::Right, 1, 1, 2.5), Damage(Team::Right, 5, 3.5, 0.5)};
    Enqueue(halves);
    Step();
    EXPECT_EQ(base.HealthText->Text(), "2");
    EXPECT_EQ(troop.HealthReduction->Text(), "-4");
    EXPECT_TRUE(troop.HealthReduction->Owner().ActiveSelf());

    // Two hits in one frame: the second number takes over the text.
    FrameData twice;
    // Both hits leave health above zero, so neither kills. The last one leaves 0.3 of 100, the
    // 0.003 fill that the killing blow below must not change.
    twice.DamageEvents = {Damage(Team::Right, 5, 7, 0.4), Damage(Team::Right, 5, 12, 0.3, UnitType::General)};
    Enqueue(twice);
    Step();
    EXPECT_EQ(troop.HealthReduction->Text(), "-12");
    Step(100);
    EXPECT_FALSE(troop.HealthReduction->Owner().ActiveSelf()) << "off once it has flown up";

    // A killing blow changes no bar, and the death hides it.
    FrameData kill;
    // Health below zero marks the killing blow. Had the bar followed it, the fill would no longer
    // be 0.003.
    kill.DamageEvents = {Damage(Team::Right, 5, 9, -2)};
    kill.UnitEvents = {Event(Team::Right, 5, Action::Death)};
    Enqueue(kill);
    Step();
    EXPECT_FLOAT_EQ(troop.HealthBarImage->Fill(), 0.003f);
    EXPECT_FALSE(troop.HealthBar->ActiveSelf());
}

TEST_F(UnitViewReplay, ADamageNumberFadesFromItsColourAsItRises) {
    BattleUnitView::BattleUnit& troop = Spawn(Unit(Team::Right, 5, UnitType::Troop, 1, "enemy/tinhead", 100));
    const glm::vec2 start = troop.HealthReduction->Owner().LocalPosition();
    FrameData hit;
    // The source is named because Damage takes a troop by default, and the colour of the number
    // depends on it.
    hit.DamageEvents = {Damage(Team::Right, 5, 24, 76, UnitType::General)};
    Enqueue(hit);
    Step();
    const Engine::Color first = troop.HealthReduction->GetColor();
    EXPECT_EQ(first, View()._healthInfoStartGeneralColor) << "a general's hit has its own colour";
    // 0.6 s is in the middle of the flight: the number has risen and faded, but it is not yet
    // switched off, as it is after a full second in the test above.
    Step(60);
    const glm::vec2 later = troop.HealthReduction->Owner().LocalPosition();
    EXPECT_GT(later.y, start.y + 0.5f);
    EXPECT_LT(troop.HealthReduction->GetColor().A, first.A);
}

// A general has neither a bar nor a damage text, so both references are empty and a damage event
// for one has to pass without touching them. Where the rig does contain a bar object, it must stay
// hidden.
TEST_F(UnitViewReplay, AGeneralShowsNoDamage) {
    BattleUnitView::BattleUnit& general = Spawn(Unit(Team::Left, 3, UnitType::General, 1));
    FrameData hit;
    hit.UnitEvents = {Event(Team::Left, 3, Action::Spawned, 3)};
    hit.DamageEvents = {Damage(Team::Left, 3, 40, 60)};
    Enqueue(hit);
    Step(5);
    EXPECT_FALSE(general.HealthBar);
    EXPECT_FALSE(general.HealthReduction);
    if (Engine::SceneObject* bar = general.Unit->Find("Body/HealthBar_Unit")) EXPECT_FALSE(bar->ActiveSelf());
    EXPECT_TRUE(Runtime::UnobservedFailures::Texts().empty());
}

TEST_F(UnitViewReplay, AWinEndsTheWalkingAndCheersTheWinners) {
    BattleUnitView::BattleUnit& ours = Spawn(Unit(Team::Left, 2, UnitType::Troop, 1));
    BattleUnitView::BattleUnit& theirs = Spawn(Unit(Team::Right, 2, UnitType::Troop, 1, "enemy/tinhead"));
    BattleUnitView::BattleUnit& fallen = Spawn(Unit(Team::Right, 3, UnitType::Troop, 1, "enemy/tinhead"));
    std::vector<std::string>& ourStates = Record(ours);
    std::vector<std::string>& theirStates = Record(theirs);
    std::vector<std::string>& fallenStates = Record(fallen);
    FrameData walk;
    // Ours sets out from 5 towards 12 and covers less than a tenth of a unit in five steps. It is
    // therefore still on its way when the result arrives, and a walk that went on would show in
    // the position check.
    walk.UnitEvents = {Event(Team::Left, 2, Action::Spawned, 5),
                       Event(Team::Left, 2, Action::Movement, 5, 12),
                       Event(Team::Right, 2, Action::Spawned, 15), Event(Team::Right, 3, Action::Spawned, 14),
                       Event(Team::Right, 3, Action::Death)};
    Enqueue(walk);
    Step(5);
    FrameData end;
    end.FrameResult.EventType = Shared::Simulation::Entities::FrameResult::Type::LeftWin;
    Enqueue(end);
    Step();
    // Read after the step that replays the result, so that movement within that step does not
    // count as walking on.
    const float stopped = ours.Unit->LocalPosition().x;
    Step(20);
    EXPECT_TRUE(View().GameEnded());
    EXPECT_FLOAT_EQ(ours.Unit->LocalPosition().x, stopped) << "walking stops with the result";
    EXPECT_EQ(ourStates.back(), "Win");
    EXPECT_EQ(theirStates.back(), "Lose");
    EXPECT_EQ(fallenStates.back(), "Die") << "the fallen stay down";
}

TEST_F(UnitViewReplay, APauseHoldsTheQueueAndTheAnimationsButATutorialLeavesTheBases) {
    BattleUnitView::BattleUnit& base = Spawn(PlayerBase());
    BattleUnitView::BattleUnit& troop = Spawn(Unit(Team::Left, 2, UnitType::Troop, 1));
    auto& pauses = scope->Resolve<Runtime::MessageBroker<GamePaused>>();

    pauses.Publish({.Paused = true, .PauseReason = PauseReason::Tutorial});
    EXPECT_TRUE(base.Animator->Enabled());
    EXPECT_FALSE(troop.Animator->Enabled());
    FrameData spawn;
    spawn.UnitEvents = {Event(Team::Left, 2, Action::Spawned, 4)};
    FrameData walk;
    walk.UnitEvents = {Event(Team::Left, 2, Action::Movement, 4, 10)};
    // Two frames are queued during the pause, so the count of 2 after ten steps shows that neither
    // was replayed.
    Enqueue(spawn);
    Enqueue(walk);
    Step(10);
    EXPECT_EQ(View().QueuedFrames(), 2u);
    EXPECT_FALSE(troop.Unit->ActiveSelf());

    // No step is taken between this resume and the next pause, so the two frames stay queued until
    // the last resume. The single Step after it replays both, and the walk being the last event
    // shows that they ran in order.
    pauses.Publish({.Paused = false, .PauseReason = PauseReason::Tutorial});
    pauses.Publish({.Paused = true, .PauseReason = PauseReason::PausePressed});
    EXPECT_FALSE(base.Animator->Enabled()) << "any other pause holds the bases too";
    pauses.Publish({.Paused = false, .PauseReason = PauseReason::PausePressed});
    Step();
    EXPECT_EQ(View().QueuedFrames(), 0u);
    EXPECT_TRUE(troop.Unit->ActiveSelf()) << "replayed in order after the resume";
    EXPECT_EQ(troop.LastEvent.Action, Action::Movement);
    EXPECT_TRUE(troop.Animator->Enabled());
}

TEST_F(UnitViewReplay, NothingOfAClearedBattleReachesTheNextBattlesUnits) {
    BattleUnitView::BattleUnit& old = Spawn(Unit(Team::Left, 2, UnitType::Troop, 1));
    FrameData lastTick;
    lastTick.UnitEvents = {Event(Team::Left, 2, Action::Spawned, 3), Event(Team::Left, 2, Action::Death)};
    Enqueue(lastTick);
    Step(); // its death is under way: it would be removed three seconds later
    EXPECT_TRUE(old.Dead);
    FrameData late;
    late.UnitEvents = {Event(Team::Left, 2, Action::Stun, 1)};
    late.DamageEvents = {Damage(Team::Left, 2, 5, 50)};
    Enqueue(late); // arrived after the battle was left, before the view replayed it

    // Has to come before OpenStage, because View() goes through `stage` and OpenStage points that
    // at the new instance. `old` must not be used from here on.
    View().ClearUnits();
    OpenStage();
    BattleUnitView::BattleUnit& fresh = Spawn(Unit(Team::Left, 2, UnitType::Troop, 1));
    FrameData start;
    start.UnitEvents = {Event(Team::Left, 2, Action::Spawned, 6)};
    Enqueue(start);
    // Four seconds, well past the three after which the old unit's death would have removed a unit
    // numbered 2.
    Step(400);
    ASSERT_EQ(View().GetUnit({Team::Left, 2}), &fresh) << "the old death removes nothing";
    EXPECT_FALSE(fresh.Dead);
    EXPECT_FLOAT_EQ(fresh.Unit->LocalPosition().x, 6) << "the old stun moves nothing";
    EXPECT_FALSE(fresh.HealthBar->ActiveSelf()) << "the old hit shows nothing";
    EXPECT_TRUE(Runtime::UnobservedFailures::Texts().empty());
}

} // namespace
} // namespace Game::Battle::Testing

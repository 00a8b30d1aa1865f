// The pause popup against the real battle runner, on the runner's own test scene (built into this
// program from the runner's tests).
#include "battle/presentation/hud/PauseScreen.h"
#include "battle/runner/BattleTesting.cpp" // NOLINT(bugprone-suspicious-include)
#include "battle/runner/BattleTesting.h"
#include "engine/EngineFixture.h"

namespace Game::Battle::Hud::Testing {
namespace {

using BattleTesting::BattleScene;
using BattleTesting::Heard;

// Places the screen on a canvas of its own and gives it the scene's real runner, player data and
// telemetry, so what a press does can be read back from the same battle.
class PauseScreenTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::SceneObject& object = MakeCanvas("Pause");
        pause = &object.AddComponent<PauseScreen>();
        pause->Construct(*battle.runner, battle.scope->Resolve<Services::PlayerData::PlayerDataStore>(),
                         battle.scope->Resolve<Services::Telemetry::Telemetry>());
        Step();
    }
    [[nodiscard]] bool Shown() const { return pause->Owner().ActiveSelf(); }

    // The order of these members matters: gaveUp is initialised from battle and journal, so both
    // must be declared above it, and both outlive it.
    BattleScene battle{{}};
    std::vector<std::string> journal;
    Heard<GiveUpGame> gaveUp{battle.Broker<GiveUpGame>(), journal, "gave up"};
    PauseScreen* pause = nullptr;
};

TEST_F(PauseScreenTest, GivingUpAnArenaBattleRecordsTheCampaignPositionAndStopsTheBattle) {
    // The position is set before the battle starts. An arena battle has no campaign level of its
    // own, yet the record must carry chapter 2, level 4.
    battle.Player().Chapter = 2;
    battle.Player().Level = 4;
    battle.StartArena();
    pause->OnGiveUp();
    EXPECT_FALSE(Shown());
    const std::string telemetry = battle.PendingTelemetry();
    EXPECT_NE(telemetry.find("level_exited"), std::string::npos) << telemetry;
    EXPECT_NE(telemetry.find(R"("Level":{"Chapter":2,"Level":4},"Difficulty":0)"), std::string::npos)
        << telemetry;
    // The screen is hidden at once, but the message is counted only after the runner has stepped.
    battle.Steps(2);
    EXPECT_EQ(gaveUp.Count(), 1U);
}

TEST_F(PauseScreenTest, GivingUpAPausedBattleEndsItWithinOneRunnerPass) {
    battle.StartCampaign();
    // A real pause comes first, to prove that a paused runner still gets as far as ending the
    // battle in a single step.
    ASSERT_EQ(battle.runner->PauseGame(true, PauseReason::PausePressed), PauseType::Normal);
    pause->OnGiveUp();
    battle.Step();
    EXPECT_EQ(gaveUp.Count(), 1U);
    EXPECT_FALSE(Shown());
}

TEST_F(PauseScreenTest, GivingUpWithoutABattleRecordsNothing) {
    pause->OnGiveUp();
    battle.Steps(2);
    EXPECT_EQ(battle.PendingTelemetry().find("level_exited"), std::string::npos);
    EXPECT_EQ(gaveUp.Count(), 0U);
}

TEST_F(PauseScreenTest, ResumeHidesTheScreenItselfOnlyInTheArena) {
    battle.StartArena();
    pause->OnResume();
    EXPECT_FALSE(Shown()) << "the arena never paused, so nothing else would hide it";

    // Shown again by hand and the arena battle ended, so the campaign half starts from a visible
    // screen and a free runner.
    pause->Owner().SetActive(true);
    battle.runner->ExitGame();
    battle.StartCampaign();
    ASSERT_EQ(battle.runner->PauseGame(true, PauseReason::PausePressed), PauseType::Normal);
    pause->OnResume();
    EXPECT_FALSE(battle.runner->IsPaused());
    EXPECT_TRUE(Shown()) << "the battle flow hides it when the runner says it resumed";
}

} // namespace
} // namespace Game::Battle::Hud::Testing

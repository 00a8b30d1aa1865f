// Footer bubbles change one flag at a time and announce only real changes; the arena opens after
// the campaign's 23rd level and rotates through its opponents by tier and difficulty.
#include "ServicesTesting.h"
#include "services/arena/ArenaService.h"
#include "services/notifications/NotificationBubbleService.h"

namespace Game::Services::Testing {
namespace {

using Game::Config::FakePvpConfig;
using Game::Configs::Player::BattleOutcome;
using Game::Configs::Player::OpponentType;
using Game::Services::Menu::SectionType;

// Every test gets a brand-new player and a price table in which a row's Cost buys the level in its
// Upgrade field, so a unit at upgrade 1 looks for the row with Upgrade 2. The building costs a
// single coin on purpose: were bases counted, almost any wallet would report an upgrade.
class BubblesTest : public ServiceTest {
protected:
    GameConfigService config{Tables()
                                 .Set<Game::Config::UnitUpgradeConfigTable>({
                                     {.Type = UnitType::Troop, .Id = 1, .Upgrade = 2, .Cost = 100},
                                     {.Type = UnitType::General, .Id = 1, .Upgrade = 2, .Cost = 300},
                                     {.Type = UnitType::Building, .Id = 1, .Upgrade = 2, .Cost = 1},
                                 })
                                 .Build()};
    // Declared before bubbles, whose constructor takes this broker; members are built in
    // declaration order.
    Recorded<NotificationBubbleStatusChange> bubbleChanges;
    NotificationBubbleService bubbles{store, config, wallet, bubbleChanges.Broker};
};

TEST_F(BubblesTest, OnlyRealChangesAreAnnounced) {
    bubbles.SetNotificationBubble(SectionType::Shop, true);
    bubbles.SetNotificationBubble(SectionType::Shop, true);
    // Neither the repeated Shop call nor None may add a message, which is why the count below
    // stays at one.
    bubbles.SetNotificationBubble(SectionType::None, true);
    ASSERT_EQ(bubbleChanges.Messages.size(), 1u);
    EXPECT_EQ(bubbleChanges.Messages[0].Section, SectionType::Shop);
    EXPECT_TRUE(bubbles.GetNotificationBubble(SectionType::Shop));
    EXPECT_FALSE(bubbles.GetNotificationBubble(SectionType::None));

    // The Home section is stored in the BattleNotification flag, so the test checks the record
    // itself here.
    bubbles.SetNotificationBubble(SectionType::Home, true);
    EXPECT_TRUE(Player().FooterNotificationData->BattleNotification);

    // A new player starts with the upgrade bubble on.
    bubbles.SetTroopUpgradeNotificationBubble(false);
    EXPECT_EQ(bubbleChanges.Messages.back().Section, SectionType::Troops);
    EXPECT_FALSE(bubbles.GetTroopUpgradeNotificationBubble(SectionType::Troops));
    bubbles.SetTroopUpgradeNotificationBubble(true);
    EXPECT_TRUE(bubbles.GetTroopUpgradeNotificationBubble(SectionType::Troops));
    // Shop's own bubble was switched on above, yet this getter answers false for it: it reports
    // the troop upgrade flag for the Troops section and does not fall back to the section's
    // ordinary bubble.
    EXPECT_FALSE(bubbles.GetTroopUpgradeNotificationBubble(SectionType::Shop));
}

TEST_F(BubblesTest, UpgradesAreAvailableWhenTheCoinsPayTheNextLevelOfATroopOrGeneral) {
    // Own replaces the whole unit list. General 1 stands at upgrade 1 and needs 300 coins for
    // upgrade 2, so 299 coins fail by one although they would pay the building's price many times
    // over.
    Own({{.Id = 1, .Type = UnitType::Building, .Upgrade = 1}, General(1), Troop(1, 2)});
    SetCoins(299);
    EXPECT_FALSE(bubbles.AnyUpgradesAvailable()) << "troop 1 has no third level; the base does not count";
    SetCoins(300);
    EXPECT_TRUE(bubbles.AnyUpgradesAvailable());
}

class ArenaTest : public ServiceTest {
protected:
    static FakePvpConfig Opponent(std::int32_t id, std::int32_t tier, OpponentType type) {
        return {.Id = id, .SingleProgress = tier, .OpponentType = type};
    }
    // All four opponents belong to tier 1, three normal and one hard, so tier 2 has nobody to
    // offer. The player names skip id 2, which gives the random-user test an id without a row.
    GameConfigService config{
        Tables()
            .Set<Game::Config::FakePvpConfigTable>(
                {Opponent(1, 1, OpponentType::Normal), Opponent(2, 1, OpponentType::Normal),
                 Opponent(3, 1, OpponentType::Normal), Opponent(4, 1, OpponentType::Hard)})
            .Set<Game::Config::FakePlayersConfigTable>({{1, "Alda", 3}, {3, "Cato", 5}, {4, "Dara", 2}})
            .Build()};
    ScriptedRandom random;
    ArenaService arena{store, config, wallet, random};
};

TEST_F(ArenaTest, OpensAfterLevel23) {
    Player().TotalLevel = 23;
    EXPECT_FALSE(arena.IsArenaUnlocked());
    Player().TotalLevel = 24;
    EXPECT_TRUE(arena.IsArenaUnlocked());
}

TEST_F(ArenaTest, TiersFollowTheLevelAndTheLastIsNeverReached) {
    // The pairs sit on both sides of each border: 19 and 20 between tiers 1 and 2, 28 and 29
    // between tiers 2 and 3. Level 1000 shows that tier 3 has no upper end.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{13, 1}, {19, 1}, {20, 2},
                                                           {28, 2}, {29, 3}, {1000, 3}};
    for (const auto& [level, tier] : cases)
        EXPECT_EQ(ArenaService::GetSingleProgress(level), tier) << level;
}

TEST_F(ArenaTest, DifficultyRisesWithWinsAndFallsBackOnALoss) {
    // A reference into the live record, so each check reads what the service has just written.
    auto& difficulty = Player().Stats->PvpDifficulty;
    // 4 is the ceiling, so a win leaves it there. A loss drops straight to 1 rather than down one
    // step, and the next win climbs to 2.
    difficulty = 4;
    arena.AdjustDifficulty(BattleOutcome::Win);
    EXPECT_EQ(difficulty, 4);
    arena.AdjustDifficulty(BattleOutcome::Tie);
    EXPECT_EQ(difficulty, 4);
    arena.AdjustDifficulty(BattleOutcome::Lose);
    EXPECT_EQ(difficulty, 1);
    arena.AdjustDifficulty(BattleOutcome::Win);
    EXPECT_EQ(difficulty, 2);
}

TEST_F(ArenaTest, OpponentsOfOneKindRotateInTableOrder) {
    Player().TotalLevel = 10;
    // The stored index counts on without wrapping; the remainder is taken when picking. 7 mod 3 is
    // 1, the second normal row counted from zero, and 8 is stored afterwards.
    Player().Stats->PvpNormalIndex = 7;
    const FakePvpConfig* picked = arena.TryStartArenaBattle();
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->Id, 2) << "7 mod 3 picks the second row";
    EXPECT_EQ(Player().Stats->PvpNormalIndex, 8);
    EXPECT_EQ(Player().Stats->ArenaGamesPlayed, 1);

    // Difficulty 4 selects the hard opponents, which keep an index of their own. With a single
    // hard row, any index picks id 4.
    Player().Stats->PvpDifficulty = 4;
    EXPECT_EQ(arena.TryStartArenaBattle()->Id, 4);
    EXPECT_EQ(Player().Stats->PvpHardIndex, 1);

    // Level 25 falls in tier 2. A start without an opponent returns null and must not count as a
    // game played, so the total stays at 2.
    Player().TotalLevel = 25;
    EXPECT_FALSE(arena.TryStartArenaBattle()) << "no opponents for tier 2";
    EXPECT_EQ(Player().Stats->ArenaGamesPlayed, 2);
}

TEST_F(ArenaTest, OpponentCupsStayNearThePlayersInStepsOfFive) {
    arena.GenerateFakeOpponentCups();
    EXPECT_EQ(arena.FakeOpponentCups(), 125) << "a player without cups keeps the last value";

    Player().Currencies->Cups = 100;
    // The 100 cups times 0.125 give 12.5. The two integers choose the direction: 0 adds the 10
    // cups, 1 subtracts them, while the single float repeats for the second call. Replacing the
    // lists does not rewind ScriptedRandom, so the earlier call without cups must not have drawn
    // an integer, or the directions would shift.
    random.Floats = {0.125f};
    random.Ints = {0, 1};
    arena.GenerateFakeOpponentCups();
    EXPECT_EQ(arena.FakeOpponentCups(), 110) << "12.5 / 5 = 2.5 rounds to 2 steps";
    arena.GenerateFakeOpponentCups();
    EXPECT_EQ(arena.FakeOpponentCups(), 90);
}

TEST_F(ArenaTest, AnIdWithoutARowKeepsThePreviousOpponent) {
    // Ids are one above the draw: 2 gives id 3, 1 gives id 2. The missing row returns the stand-by
    // user Bobby, but the remembered id and the current user stay with Cato.
    random.Ints = {2, 1};
    EXPECT_EQ(arena.GenerateRandomUser(), (SimpleUserData{"Cato", 5}));
    EXPECT_EQ(arena.FakeUserGenerated(), 3);
    EXPECT_EQ(arena.GenerateRandomUser(), (SimpleUserData{"Bobby", 1})) << "ids run 1 to 3, and 2 has no row";
    EXPECT_EQ(arena.FakeUserGenerated(), 3);
    EXPECT_EQ(arena.GetCurrentRandomUser(), (SimpleUserData{"Cato", 5}));
}

} // namespace
} // namespace Game::Services::Testing

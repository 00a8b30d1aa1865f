// Summons walk their scripted sequences; a duplicate is paid for and advances, a missing troop is
// never paid for.
#include "ServicesTesting.h"
#include "services/summon/SummonService.h"

namespace Game::Services::Testing {
namespace {

using Game::Config::RegularSummonConfig;
using Game::Config::UnitConfig;
using Rarity = Game::Configs::Player::UnitRarity;

// Each test must call UseRows before it touches `summons`, because both pointers are null until
// then. The constructor leaves the player with one troop, number 1, so an untouched unit list has
// size 1.
class SummonTest : public ServiceTest {
protected:
    SummonTest() {
        Own({Troop(1)});
        // Starting without gems means a gem price above zero can only be met by a test that sets
        // its own amount.
        Player().Currencies->Gems = 0;
    }
    // Only the regular sequence varies. The special table has one step, for troop 3, and the unit
    // table holds epic troops 2 and 4 and rare troop 3, but not troop 1. A second call swaps the
    // tables while the player's record, including the use counts, stays as it was.
    void UseRows(std::vector<RegularSummonConfig> sequence) {
        database = std::make_unique<GameConfigService>(
            Tables()
                .Set<Game::Config::RegularSummonConfigTable>(std::move(sequence))
                .Set<Game::Config::SpecialSummonConfigTable>({{0, 3, Rarity::Rare}})
                .Set<Game::Config::UnitConfigTable>(
                    {{.Type = UnitType::Troop, .Id = 2, .Rarity = Rarity::Epic},
                     {.Type = UnitType::Troop, .Id = 3, .Rarity = Rarity::Rare},
                     {.Type = UnitType::Troop, .Id = 4, .Rarity = Rarity::Epic}})
                .Build());
        // Follows the new database at once, because the previous service was built on the one just
        // replaced and must not be used any more.
        summons = std::make_unique<SummonService>(store, *database, wallet, telemetry, random);
    }
    Records::Stats& Stats() { return *Player().Stats; }

    ScriptedRandom random;
    std::unique_ptr<GameConfigService> database;
    // Declared after the database and the random source so that it is destroyed before them;
    // members go in reverse order.
    std::unique_ptr<SummonService> summons;
};

TEST_F(SummonTest, GemsStandInForMissingTickets) {
    UseRows({{0, 2, Rarity::Epic}});
    Player().Currencies->SummonRegular = 9;
    Player().Currencies->Gems = 20;
    const PlayerCurrency cost = summons->GetRegularSummonCost();
    EXPECT_EQ(cost, PlayerCurrency::Gems(10));
    // The quote does not depend on what the player holds: 50 gems are asked although the balance
    // is 20.
    EXPECT_EQ(summons->GetSpecialSummonCost(), PlayerCurrency::Gems(50));
    EXPECT_FALSE(summons->IsAffordableSummon()) << "gems do not make a summon affordable";

    const SummonOutcome outcome = summons->TrySummonRegular(cost);
    EXPECT_EQ(outcome.Result, SummonResult::Summoned);
    EXPECT_EQ(outcome.Unit, Troop(2, 1, Records::UnitUnlockedState::New));
    EXPECT_EQ(Player().Units->back(), outcome.Unit);
    EXPECT_EQ(wallet.GetCount(CurrencyType::Gems), 10);
    // The price is paid in one currency. It takes 10 of the 20 gems and leaves the nine tickets
    // alone, rather than mixing nine tickets with one gem.
    EXPECT_EQ(wallet.GetCount(CurrencyType::SummonRegular), 9);
    EXPECT_EQ(Stats().SummonedRegularUses, 1);
    EXPECT_EQ(changes.Messages.back().Operation.Context, CurrencyOperationContext::SummonRegular(0));
    EXPECT_TRUE(unlocks.Messages.empty()) << "a summon grants straight into the record";
}

// Nine tickets and nine gems are each one short of ten, and they are not added together.
TEST_F(SummonTest, NothingHappensWithoutThePrice) {
    UseRows({{0, 2, Rarity::Epic}});
    Player().Currencies->SummonRegular = 9;
    Player().Currencies->Gems = 9;
    EXPECT_EQ(summons->TrySummonRegular(summons->GetRegularSummonCost()).Result,
              SummonResult::NotEnoughCurrency);
    EXPECT_EQ(Stats().SummonedRegularUses, 0);
    EXPECT_EQ(Player().Units->size(), 1u);
}

TEST_F(SummonTest, ADuplicateCostsAndAdvancesButChangesNothing) {
    UseRows({{0, 1, Rarity::Common}});
    Own({Troop(1, 3, Records::UnitUnlockedState::Shown)});
    // Troop 1 is owned but the unit table lacks it: the step names a missing troop.
    EXPECT_EQ(summons->TrySummonRegular(PlayerCurrency::Gems(0)).Result, SummonResult::UnitNotFound);
    EXPECT_EQ(Stats().SummonedRegularUses, 0);

    UseRows({{0, 3, Rarity::Rare}});
    Own({Troop(3, 3, Records::UnitUnlockedState::Shown)});
    Player().Currencies->SummonRegular = 10;
    // The ten tickets go down to 0 and the use count up to 1, while the owned troop keeps its 3
    // and its shown state.
    const SummonOutcome outcome = summons->TrySummonRegular(PlayerCurrency::SummonRegular(10));
    EXPECT_EQ(outcome.Result, SummonResult::Duplicate);
    EXPECT_EQ(outcome.Unit, Troop(3, 3, Records::UnitUnlockedState::Shown));
    EXPECT_EQ(Player().Units->size(), 1u);
    EXPECT_EQ(Stats().SummonedRegularUses, 1);
    EXPECT_EQ(wallet.GetCount(CurrencyType::SummonRegular), 0);
}

TEST_F(SummonTest, AMissingTroopIsNeverPaidFor) {
    UseRows({{0, 9, Rarity::Common}});
    Player().Currencies->SummonRegular = 30;
    // Tried twice because the use count stays at 0, so the second attempt meets the same step
    // again. The 30 tickets would cover both, so a payment on either attempt would show in the
    // balance.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(summons->TrySummonRegular(PlayerCurrency::SummonRegular(10)).Result,
                  SummonResult::UnitNotFound);
    EXPECT_EQ(wallet.GetCount(CurrencyType::SummonRegular), 30);
    EXPECT_EQ(Stats().SummonedRegularUses, 0);
    EXPECT_EQ(PendingTelemetry(), "[]");
}

TEST_F(SummonTest, ARarityStepDrawsFromItsTroopsAndReportsTheStep) {
    UseRows({{0, 2, Rarity::Epic}, {1, -1, Rarity::Epic}, {2, -1, Rarity::Legendary}});
    // The use count wraps around the largest index: 3 mod 2 is step 1, the epic draw.
    random.Ints = {1};
    Stats().SummonedRegularUses = 3;
    const SummonOutcome outcome = summons->TrySummonRegular(PlayerCurrency::Gems(0));
    EXPECT_EQ(outcome.Result, SummonResult::Summoned);
    EXPECT_EQ(outcome.Unit.Id, 4) << "the second epic troop, as drawn";
    EXPECT_NE(PendingTelemetry().find(R"("Key":"summon_troop")"), std::string::npos);
    // The event carries the -1 written in the step, not the id 4 that was drawn.
    EXPECT_NE(PendingTelemetry().find(R"("TroopId":-1)"), std::string::npos);
    EXPECT_NE(PendingTelemetry().find(R"("Type":"Regular")"), std::string::npos);
    EXPECT_EQ(Stats().SummonedRegularUses, 4);
    // After the summon the count is 4, and 4 mod 2 is 0, which leads back to the first step and
    // its troop 2. The legendary step at index 2 is not reached by this wrap.
    EXPECT_EQ(summons->TryFindRegularBySequenceIndex(4)->UnitId, 2);
}

TEST_F(SummonTest, ARarityWithoutTroopsAndAnEmptySequence) {
    // No troop in the unit table is legendary, so the draw has no candidates and ends like a step
    // that names a missing troop.
    UseRows({{0, -1, Rarity::Legendary}});
    EXPECT_EQ(summons->TrySummonRegular(PlayerCurrency::Gems(0)).Result, SummonResult::UnitNotFound);
    // With no steps at all the result is a different one, so callers can tell an empty sequence
    // from a troop that cannot be found.
    UseRows({});
    EXPECT_EQ(summons->TrySummonRegular(PlayerCurrency::Gems(0)).Result, SummonResult::ConfigNotFound);
    Player().Currencies->SummonSpecial = 1;
    // One special ticket is enough here, and the empty regular sequence does not get in the way of
    // a special summon.
    EXPECT_TRUE(summons->IsAffordableSummon());
    EXPECT_EQ(summons->TrySummonSpecial(summons->GetSpecialSummonCost()).Result, SummonResult::Summoned);
    EXPECT_EQ(Stats().SummonedSpecialUses, 1);
    EXPECT_EQ(changes.Messages.back().Operation.Context, CurrencyOperationContext::SummonSpecial(0));
}

} // namespace
} // namespace Game::Services::Testing

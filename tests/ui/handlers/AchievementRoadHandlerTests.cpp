// The achievement road's rules: which tiers are reached and claimed, a claim that pays once and is
// announced once, a reward the wallet refuses, and the reward pictures.
#include "ui/screens/base/BaseTesting.h"

namespace Game::Services::FlowTesting {
namespace {

// One expected row of the tier list, with the values that differ from tier to tier.
struct Expected {
    std::int32_t Id;
    std::int32_t MinAmount;
    TierState State;
    bool Next;
};

// Compares the list row by row, in order. The size is asserted first because the loop indexes both
// vectors by the same number; a failed ASSERT leaves only this helper, and the calling test goes
// on.
void ExpectTiers(const std::vector<TierData>& tiers, const std::vector<Expected>& expected) {
    ASSERT_EQ(tiers.size(), expected.size());
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(tiers[i].Id, expected[i].Id);
        EXPECT_EQ(tiers[i].MinAmount, expected[i].MinAmount);
        EXPECT_EQ(tiers[i].State, expected[i].State);
        EXPECT_EQ(tiers[i].Next, expected[i].Next);
        // First and Last are expected to be unset on every row, so they have no place in Expected.
        EXPECT_FALSE(tiers[i].First || tiers[i].Last);
    }
}

using AchievementRoadHandlerTest = AchievementRoadTest;

// A tier counts as reached at its upper goal, not at its MinAmount. With 30 cups, tier 2, which
// runs from 10 to 30, can be claimed, while tier 3 starts at 30 and needs 60, so it is still None.
TEST_F(AchievementRoadHandlerTest, ListsTheHighestTierFirstWithItsRangeStateAndTheNextMark) {
    // Cups equal to a goal mark both that tier and the one above it as next.
    ExpectTiers(Handler().GetTierList(0, 30), {{4, 60, TierState::None, false},
                                               {3, 30, TierState::None, true},
                                               {2, 10, TierState::Claim, true},
                                               {1, 0, TierState::Claim, false}});
    const std::vector<TierData> tiers = Handler().GetTierList(0, 30);
    EXPECT_EQ(tiers[1].TierAmount, 60);
    EXPECT_EQ(tiers[3].Reward, PlayerCurrency::Coins(100));

    // With no cups not even tier 1 is reached, since its goal is 10, so it alone is marked as next
    // and nothing can be claimed.
    ExpectTiers(Handler().GetTierList(0, 0), {{4, 60, TierState::None, false},
                                              {3, 30, TierState::None, false},
                                              {2, 10, TierState::None, false},
                                              {1, 0, TierState::None, true}});
    EXPECT_FALSE(Handler().ClaimAvailable());
}

TEST_F(AchievementRoadHandlerTest, AClaimWaitsOnlyWhileAReachedTierIsUnclaimed) {
    // 35 cups pass the goals 10 and 30, so exactly tiers 1 and 2 are waiting, and one claim still
    // leaves the other.
    GiveCups(35);
    EXPECT_TRUE(Handler().ClaimAvailable());
    Handler().ClaimTier(1);
    EXPECT_TRUE(Handler().ClaimAvailable());
    Handler().ClaimTier(2);
    // Tiers 3 and 4 are still ahead, and nothing reached is left.
    EXPECT_FALSE(Handler().ClaimAvailable());
    // Index 2 is tier 2, because the list runs from the highest tier down.
    EXPECT_EQ(Handler().GetTierList(0, 35)[2].State, TierState::Claimed);
}

TEST_F(AchievementRoadHandlerTest, AClaimPaysOnceRecordsTheTierAnnouncesItAndShowsTheReward) {
    GiveCups(35);
    // The starting balance is remembered, so the checks measure the change of 100 whatever the
    // player began with.
    const std::int64_t coins = S().wallet.GetCount(CurrencyType::Coins);
    Handler().ClaimTier(1);
    // The record has changed before any window has come.
    EXPECT_EQ(S().wallet.GetCount(CurrencyType::Coins), coins + 100);
    EXPECT_EQ(Claimed(), std::vector<std::int32_t>{1});
    ASSERT_EQ(claims.Messages.size(), 1U);
    EXPECT_EQ(claims.Messages[0].Id, 1);

    // Neither a tier claimed already nor an id that is not in the list may pay, record or
    // announce: the balance, the claimed list and the message count all have to stay as they were.
    Handler().ClaimTier(1);
    Handler().ClaimTier(99);
    EXPECT_EQ(S().wallet.GetCount(CurrencyType::Coins), coins + 100);
    EXPECT_EQ(Claimed(), std::vector<std::int32_t>{1});
    EXPECT_EQ(claims.Messages.size(), 1U);

    // The reward window arrives some frames after the claim, so the test runs frames until it is
    // open before reading it.
    ASSERT_TRUE(RunUntil([this] { return uiRoot->RewardWindow.IsOpen(); }));
    auto window = uiRoot->RewardWindow.GetAsync();
    EXPECT_EQ(window.Result()->Reward(), PlayerCurrency::Coins(100));
    EXPECT_EQ(window.Result()->RewardAmount->Text(), "100");
    window.Result()->ClaimButton->OnClick().Invoke();
    // No frame is run after the click, so the window has to close within the click itself.
    EXPECT_FALSE(uiRoot->RewardWindow.IsOpen());
}

// With 100 cups tier 4, which starts at 60, is reached. The balance staying the same shows the
// refusal, and the claim is recorded and announced all the same, so neither step may depend on the
// payment succeeding.
TEST_F(AchievementRoadHandlerTest, ATierWhoseRewardTheWalletRefusesIsStillClaimedAndAnnounced) {
    GiveCups(100);
    const std::int64_t coins = S().wallet.GetCount(CurrencyType::Coins);
    Handler().ClaimTier(4);
    EXPECT_EQ(S().wallet.GetCount(CurrencyType::Coins), coins);
    EXPECT_EQ(Claimed(), std::vector<std::int32_t>{4});
    EXPECT_EQ(claims.Messages.size(), 1U);
}

TEST_F(AchievementRoadHandlerTest, RewardPicturesComeFromTheShopCurrencyAtlas) {
    const std::pair<CurrencyType, const char*> cases[] = {
        {CurrencyType::Coins, "coin_2"},
        {CurrencyType::Gems, "gem_2"},
        {CurrencyType::Energy, "energy_2"},
        {CurrencyType::SummonRegular, "summon_regular_1"},
        {CurrencyType::SummonSpecial, "summon_special_1"},
        {CurrencyType::Cups, ""},
        {CurrencyType::Unit, ""},
        {CurrencyType::None, ""},
        {static_cast<CurrencyType>(42), ""},
    };
    // The atlas is the same for every row, including the value 42 made by the cast; only the
    // sprite differs. The type is printed as a number so that a failing row can be told apart.
    for (const auto& [type, sprite] : cases) {
        const auto address = AchievementRoadHandler::GetRewardVisual(type);
        EXPECT_EQ(address.Atlas(), "shop_currency");
        EXPECT_EQ(address.Sprite(), sprite) << static_cast<int>(type);
    }
}

} // namespace
} // namespace Game::Services::FlowTesting

// The achievement road's bars, and the road on its built template: tiers made once and refreshed
// on every opening, and a claim that turns into the claimed mark while the road is open.
#include <cmath>
#include <limits>

#include "ui/screens/base/AchievementRoadWindow.h"
#include "ui/screens/base/BaseTesting.h"

namespace Game::Services::FlowTesting {
namespace {

using Game::UI::Windows::AchievementRoad::AchievementRoadWindow;
using Game::UI::Windows::AchievementRoad::TierProgress;

// Builds only what the bar depends on: the goal, the start of the range and the two end flags.
// Other fields keep their defaults.
TierData Tier(std::int32_t min, std::int32_t goal, bool first = false, bool last = false) {
    return {.TierAmount = goal, .MinAmount = min, .First = first, .Last = last};
}

TEST(AchievementRoadBar, RunsFromTheMiddleOfItsRangeToTheMiddleOfTheNext) {
    // Goals 10, 20 and 30: each bar reads 0.5 at its own goal.
    const TierData low = Tier(0, 10, true), middle = Tier(10, 20), top = Tier(20, 30, false, true);
    struct Case {
        const char* Name;
        std::int64_t Cups;
        float Low, Middle, Top;
    };
    // For the middle tier, range 10 to 20, the bar starts at 15, reads 0.5 at 20 and is full at
    // 25, the middle of the next range. The first tier starts at its minimum instead, so 5 cups
    // give 0.25. The top tier has no next range and stops at 0.5 however many cups there are.
    const Case cases[] = {
        {"no cups", 0, 0, 0, 0},
        {"half way to the first goal", 5, 0.25F, 0, 0},
        {"at the first goal", 10, 0.5F, 0, 0},
        {"in the middle of the second range", 15, 1, 0, 0},
        {"at the second goal", 20, 1, 0.5F, 0},
        {"at the top goal", 30, 1, 1, 0.5F},
        {"past the top goal", 500, 1, 1, 0.5F},
        {"the largest count", std::numeric_limits<std::int64_t>::max(), 1, 1, 0.5F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_FLOAT_EQ(TierProgress(low, &middle, c.Cups), c.Low);
        EXPECT_FLOAT_EQ(TierProgress(middle, &top, c.Cups), c.Middle);
        // A null next tier marks the end of the road.
        EXPECT_FLOAT_EQ(TierProgress(top, nullptr, c.Cups), c.Top);
    }
}

// Equal goals make a range of zero width, where a plain division would give NaN or infinity. The
// loop walks counts below, at and above each goal to show the result stays between 0 and 1.
TEST(AchievementRoadBar, TiersWithTheSameGoalGiveAFullOrAnEmptyBarNeverANumberOutOfRange) {
    // Goals 10, 10 and 20, and a first tier whose goal is 0.
    const TierData low = Tier(0, 10, true), twin = Tier(10, 10), top = Tier(10, 20, false, true);
    const TierData zero = Tier(0, 0, true);
    for (std::int64_t cups : {0, 5, 9, 10, 11, 15, 20, 40}) {
        SCOPED_TRACE(cups);
        for (float fill : {TierProgress(low, &twin, cups), TierProgress(twin, &top, cups),
                           TierProgress(top, nullptr, cups), TierProgress(zero, &low, cups)}) {
            EXPECT_FALSE(std::isnan(fill));
            EXPECT_GE(fill, 0);
            EXPECT_LE(fill, 1);
        }
        // The twin's own range is empty, so its bar jumps from 0 to 0.5 at 10 cups. It then climbs
        // to 1 at 15, the middle of the range 10 to 20: 11 cups give 0.5 + 1/10 = 0.6.
        const float twinFill = cups >= 15   ? 1.F
                               : cups >= 10 ? 0.5F + static_cast<float>(cups - 10) / 10
                                            : 0.F;
        EXPECT_FLOAT_EQ(TierProgress(twin, &top, cups), twinFill);
    }
    // A first tier with goal 0 is already full at 0 cups, unlike the twin, which reads only 0.5 on
    // reaching its goal.
    EXPECT_FLOAT_EQ(TierProgress(zero, &low, 0), 1);
}

class AchievementRoadWindowTest : public AchievementRoadTest {
protected:
    // Follows the steps of a real opening: load the window, ask the handler for the tiers, open
    // the popup, then set it up and wait. It can be called repeatedly in one test. The cups are
    // only passed on, so a test that needs them in the wallet calls GiveCups first.
    AchievementRoadWindow& Open(std::int64_t cups) {
        auto got = uiRoot->AchievementRoad.GetAsync();
        RunUntilDone(got);
        AchievementRoadWindow* road = got.Result().Get();
        EXPECT_NE(road, nullptr);
        std::vector<TierData> tiers = Handler().GetTierList(0, cups);
        // The list runs from the highest goal to the lowest, so the front is the last tier of the
        // road and the back is the first. The front's goal also serves as the final argument to
        // SetUp.
        tiers.front().Last = true;
        tiers.back().First = true;
        forward.OpenPopup(road);
        auto setUp = road->SetUp(tiers, cups, Handler().GetLastSeenProgress(), tiers.front().TierAmount);
        RunUntilDone(setUp);
        return *road;
    }
    // A reference that is not set counts as not shown, so callers need no check of their own.
    static bool Shown(const Engine::Ref<Engine::SceneObject>& object) {
        return object && object->ActiveSelf();
    }
};

TEST_F(AchievementRoadWindowTest, ShowsEachTierAndTurnsAClaimIntoTheClaimedMarkAtOnce) {
    GiveCups(35);
    AchievementRoadWindow& road = Open(35);
    ASSERT_EQ(road.Tiers().size(), 4U);
    EXPECT_EQ(road.SliderAmount->Text(), "35");
    const auto& tiers = road.Tiers();
    // Highest first: 90 and 60 ahead, 30 and 10 reached.
    EXPECT_EQ(tiers[0].Data.Id, 4);
    EXPECT_TRUE(Shown(tiers[0].InActive));
    EXPECT_FALSE(Shown(tiers[0].Claim));
    EXPECT_TRUE(Shown(tiers[1].NextGoal));
    EXPECT_TRUE(Shown(tiers[2].Claim));
    EXPECT_TRUE(Shown(tiers[3].Active));
    EXPECT_EQ(tiers[3].Cups->Text(), "10");
    EXPECT_EQ(tiers[3].RewardAmount->Text(), "100");
    // Tier 1 ends at 10 and the next range runs from 10 to 30 with its middle at 20. With 35 cups
    // the bar is past that point and full.
    EXPECT_FLOAT_EQ(tiers[3].Progress->FillAmount(), 1);
    // Tier 2 has its goal at 30 and the next range, 30 to 60, has its middle at 45. The 5 cups
    // beyond the goal cover 5 of those 15, which is half of 5/15, or 5/30, on top of 0.5.
    EXPECT_FLOAT_EQ(tiers[2].Progress->FillAmount(), 0.5F + 5.F / 30.F);

    tiers[3].ClaimBtn->OnClick().Invoke();
    // The claim is in the player's record as soon as the click returns. The mark and the reward
    // window may take some frames, so they are waited for.
    EXPECT_EQ(Claimed(), std::vector<std::int32_t>{1});
    ASSERT_TRUE(RunUntil([&] { return Shown(road.Tiers()[3].Claimed); }));
    EXPECT_FALSE(Shown(road.Tiers()[3].Claim));
    EXPECT_TRUE(RunUntil([this] { return uiRoot->RewardWindow.IsOpen(); }));
}

TEST_F(AchievementRoadWindowTest, ASecondOpeningReusesTheTiersAndFollowsTheNewCups) {
    Open(0);
    AchievementRoadWindow& road = Open(0);
    // The address of the lowest tier's object is kept to prove later that the opening with 12 cups
    // refreshed this object and did not build another.
    const Engine::SceneObject* first = road.Tiers()[3].Object.Get();
    EXPECT_FALSE(Shown(road.Tiers()[3].Claim));
    GiveCups(12);
    Open(12);
    ASSERT_EQ(road.Tiers().size(), 4U);
    EXPECT_EQ(road.Tiers()[3].Object.Get(), first);
    // 12 cups pass the goal of 10, so the tier that offered no claim at 0 cups now does.
    EXPECT_TRUE(Shown(road.Tiers()[3].Claim));
    EXPECT_EQ(road.SliderAmount->Text(), "12");
    // Counts the objects in the scene as well as the list, which would reveal tiers left behind by
    // an earlier opening.
    EXPECT_EQ(road.TierArea->ChildCount(), 4U);
}

} // namespace
} // namespace Game::Services::FlowTesting

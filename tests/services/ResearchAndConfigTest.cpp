// Research levels and the base-level window they open; the configuration load and level lookups.
#include "ServicesTesting.h"
#include "TutorialTesting.h"
#include "config/DatabaseBuilder.h"
#include "services/config/LevelDataService.h"
#include "services/research/ResearchService.h"

#include <stdexcept>

namespace Game::Services::Testing {
namespace {

using Game::Config::BaseUpgradeConfig;
using Game::Config::LevelConfig;
using Game::Config::ResearchUpgradeConfig;

// Writes its calls into a list owned by the test, so their order can be compared.
class FakeResearchPopup final : public IResearchPopupView {
public:
    explicit FakeResearchPopup(std::vector<std::string>& steps) : _steps(steps) {}
    Runtime::Task<> Obtain() override {
        _steps.push_back("obtain");
        co_return;
    }
    void SetUpAndOpen() override { _steps.push_back("open"); }

private:
    std::vector<std::string>& _steps;
};

// Research rows hold the level, the first base level it opens, the size of the window and the
// price of reaching the level. First level plus size gives the top of the window: for research
// level 2, 3 + 4 = 7. Base rows exist just for levels 7 and 8, so other windows end at a level
// without a row.
class ResearchTest : public TutorialTest {
protected:
    ResearchTest()
        : TutorialTest(
              Tables()
                  .Set<Game::Config::ResearchUpgradeConfigTable>(
                      {{1, 0, 2, 0}, {2, 3, 4, 500}, {3, 4, 4, 900}, {4, 5, 5, 1500}, {5, 6, 6, 2000}})
                  .Set<Game::Config::BaseUpgradeConfigTable>(
                      {{.Level = 7, .EnergyMaxCount = 70}, {.Level = 8, .EnergyMaxCount = 80}})
                  .Set<Game::Config::TutorialConfigTable>(
                      {Script(std::string(Tutorials::FusionUpgrade), 3)})) {}

    // Order matters: the popup keeps a reference to this list, and research is built with the
    // popup.
    std::vector<std::string> popupSteps;
    FakeResearchPopup popup{popupSteps};
    ResearchService research{store, config, wallet, tutorial, telemetry, popup};
};

TEST_F(ResearchTest, TheLastLevelHasNoPrice) {
    Player().ResearchLevel = 5;
    // The price comes from the next level's row. Level 5 has no row after it, so -1 means nothing
    // to buy, while level 1 reads 500 from row 2. Callers must not treat -1 as a price.
    EXPECT_EQ(research.GetUpgradeCost(5), -1);
    EXPECT_FALSE(research.CanUpgrade(5));
    EXPECT_FALSE(research.Upgrade());
    EXPECT_EQ(research.GetUpgradeCost(1), 500);
}

TEST_F(ResearchTest, BuyingALevelNeedsTheWholePrice) {
    Player().ResearchLevel = 1;
    // One coin short must leave both the level and the coins untouched.
    SetCoins(499);
    EXPECT_FALSE(research.Upgrade());
    EXPECT_EQ(Player().ResearchLevel, 1);
    EXPECT_EQ(wallet.GetCount(CurrencyType::Coins), 499);

    SetCoins(500);
    // The tutorial has to be running before the purchase, or there would be no step for the
    // upgrade to move on.
    ASSERT_TRUE(tutorial.TryShowTutorial(Tutorials::FusionUpgrade));
    EXPECT_TRUE(research.Upgrade());
    EXPECT_EQ(Player().ResearchLevel, 2);
    EXPECT_EQ(wallet.GetCount(CurrencyType::Coins), 0);
    EXPECT_EQ(changes.Messages.back().Operation.Context, CurrencyOperationContext::UpgradeResearch());
    EXPECT_NE(PendingTelemetry().find(R"("Key":"fusion_upgrade")"), std::string::npos);
    EXPECT_NE(PendingTelemetry().find(R"({"UpgradedTo":2,"Cost":500})"), std::string::npos);
    EXPECT_EQ(tutorial.GetTutorialActiveStep(), 1) << "the research tutorial moves on";
}

TEST_F(ResearchTest, TheWindowOfBaseLevels) {
    Player().ResearchLevel = 2;
    EXPECT_EQ(research.GetBaseInitialLevel(), 3);
    EXPECT_EQ(research.GetBaseMaxLevel(), 7);
    // Current is the base row at the top of this research level's window, 3 + 4 = 7, and Next the
    // one for the following research level, 4 + 4 = 8. For research level 4 the top is 5 + 5 = 10,
    // which has no row, so Current is null.
    const EnergyBaseConfigs configs = research.GetEnergyBaseConfigs(2);
    ASSERT_TRUE(configs.Current && configs.Next);
    EXPECT_EQ(configs.Current->EnergyMaxCount, 70);
    EXPECT_EQ(configs.Next->EnergyMaxCount, 80);
    EXPECT_FALSE(research.GetEnergyBaseConfigs(4).Current) << "no base row for level 10";

    // A research level without a row opens from 0 with no upper limit instead of failing.
    Player().ResearchLevel = 9;
    EXPECT_EQ(research.GetBaseInitialLevel(), 0);
    EXPECT_EQ(research.GetBaseMaxLevel(), ResearchService::Unlimited);
}

TEST_F(ResearchTest, ThePopupMovesTheTutorialOnBeforeItIsFilled) {
    ASSERT_TRUE(tutorial.TryShowTutorial(Tutorials::FusionUpgrade));
    // The fake's Obtain finishes without waiting, so the whole opening is done when the call
    // returns and no frames are needed.
    auto opened = research.OpenResearchPopup();
    EXPECT_TRUE(opened.IsDone());
    EXPECT_EQ(popupSteps, (std::vector<std::string>{"obtain", "open"}));
    EXPECT_EQ(tutorial.GetTutorialActiveStep(), 1);
}

// Serves one image for whatever path is asked. The path is noted before a missing image throws, so
// failed loads are recorded as well.
class FakeResources final : public IGameResources {
public:
    std::vector<std::uint8_t> LoadBytes(std::string_view path) override {
        Paths.emplace_back(path);
        if (!Image) throw std::runtime_error("no resource " + std::string(path));
        return *Image;
    }
    std::optional<std::vector<std::uint8_t>> Image;
    std::vector<std::string> Paths;
};

TEST(GameConfig, LoadsTheImageOnceAtStartUp) {
    FakeResources resources;
    // Built as real image bytes, so the load runs the actual decoding that the Tables helper
    // skips.
    resources.Image = Game::Config::DatabaseBuilder()
                          .Append(std::vector<LevelConfig>{
                              {.Chapter = 1, .Level = 1, .energyRequired = 5},
                              {.Chapter = 1, .Level = 2, .BossLevel = true, .energyRequired = 6}})
                          .BuildImage();
    GameConfigService config(resources);
    // Constructing the service loads nothing; until Initialize has run, asking for the database
    // throws. The single recorded path then shows one read.
    EXPECT_THROW((void)config.Database(), ConfigNotLoaded);
    config.Initialize();
    EXPECT_EQ(resources.Paths, std::vector<std::string>{"Data/game_config"});

    const LevelDataService levels(config);
    EXPECT_TRUE(levels.IsBossLevel({1, 2}));
    EXPECT_FALSE(levels.IsBossLevel({1, 1}));
    EXPECT_EQ(levels.GetEnergyCost({1, 1}), 5);
    // A level without a row gives -1 for the energy cost, false for the boss question and null for
    // the row, so a caller has to check before charging energy.
    EXPECT_EQ(levels.GetEnergyCost({0, 0}), -1);
    EXPECT_FALSE(levels.IsBossLevel({0, 0}));
    EXPECT_FALSE(levels.GetLevelConfig({0, 0}));
}

TEST(GameConfig, AMissingOrDamagedImageLeavesNoDatabase) {
    FakeResources resources;
    GameConfigService missing(resources);
    EXPECT_THROW(missing.Initialize(), std::runtime_error);
    EXPECT_FALSE(missing.IsLoaded());

    // Three bytes cannot form an image. Any exception type is accepted here, but the service must
    // still report that nothing is loaded.
    resources.Image = std::vector<std::uint8_t>{1, 2, 3};
    GameConfigService damaged(resources);
    EXPECT_ANY_THROW(damaged.Initialize());
    EXPECT_FALSE(damaged.IsLoaded());
}

} // namespace
} // namespace Game::Services::Testing

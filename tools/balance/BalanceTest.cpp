// The shipped content, read from the configuration image the build writes: first what the game's
// code and tutorials take for granted in it, then the balance as the autoplayer measures it.
#include "Autoplayer.h"

#include "config/ConfigTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace {

using Game::Balance::AutoplayOptions;
using Game::Balance::CampaignResult;
using Game::Balance::PlayCampaign;
using Game::Balance::PlayStyle;
using Game::Currency::CurrencyType;
using Shared::Entities::Game::UnitType;
using Shared::Simulation::Entities::Targeting;
namespace Config = Game::Config;
using Game::Configs::Player::BattleOutcome;

const Config::MemoryDatabase& Content() {
    static const auto database = Game::Balance::LoadConfiguration(VARNOX_GAME_CONFIG);
    return *database;
}

template <class Table>
auto Rows() {
    return Content().Get<Table>().Rows();
}

std::int64_t Reward(std::int32_t chapter, std::int32_t level, CurrencyType type) {
    const auto* row = Content().Get<Config::LevelRewardConfigTable>().TryFindByChapterAndLevelAndOutcome(
        {chapter, level, BattleOutcome::Win});
    std::int64_t sum = 0;
    if (row != nullptr)
        for (const auto& item : row->Rewards)
            if (item.Type == type) sum += item.Count;
    return sum;
}

std::int32_t UpgradeCost(UnitType type, std::int32_t id, std::int32_t level) {
    const auto* row =
        Content().Get<Config::UnitUpgradeConfigTable>().TryFindByTypeAndIdAndUpgrade({type, id, level});
    return row != nullptr ? row->Cost : -1;
}

bool Contains(Targeting set, Targeting bits) { return (set & bits) == bits; }

// ---- what the code and the tutorials assume of the content ------------------------------------

TEST(ShippedContent, TheFirstBattleLetsTheTutorialCountEveryEnergyPoint) {
    const auto& base = Content().Get<Config::BaseUpgradeConfigTable>();
    const auto* start = base.TryFindByLevel(0);
    const auto* first = base.TryFindByLevel(1);
    ASSERT_NE(start, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_GE(start->EnergyMaxCount, 50) << "the starting 50 energy must fit";
    // The tutorial waits for exactly 35 energy after the first spawn: it must be below 35 then,
    // and the income per 0.1-second tick must not step over a whole number.
    const auto* rifleman = Content().Get<Config::UnitConfigTable>().TryFindByTypeAndId({UnitType::Troop, 1});
    ASSERT_NE(rifleman, nullptr);
    EXPECT_LT(50 - rifleman->EnergyCost, 35);
    EXPECT_GE(50 - rifleman->EnergyCost, 0);
    EXPECT_LE(start->EnergyIncomePerSecond * 0.1, 1.0);
    EXPECT_EQ(first->CostEnergy, 35) << "the tutorial pays 35 for the first base level";
    // The general's charge the tutorial waits for.
    const auto* general = Content().Get<Config::UnitUpgradeConfigTable>().TryFindByTypeAndIdAndUpgrade(
        {UnitType::General, 1, 1});
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(general->AttackCooldown, 15);
    const auto* research = Content().Get<Config::ResearchUpgradeConfigTable>().TryFindByLevel(1);
    ASSERT_NE(research, nullptr);
    EXPECT_EQ(research->UpgradeMin, 0);
    EXPECT_GE(research->Upgrades, 1);
}

TEST(ShippedContent, EachTutorialIsPaidByTheRewardBeforeIt) {
    const auto& regular = Content().Get<Config::RegularSummonConfigTable>();
    ASSERT_NE(regular.TryFindCircularBySequenceIndex(0), nullptr);
    ASSERT_NE(regular.TryFindCircularBySequenceIndex(1), nullptr);
    EXPECT_EQ(regular.TryFindCircularBySequenceIndex(0)->UnitId, 2)
        << "the first summon shows the Shield Bearer";
    EXPECT_EQ(regular.TryFindCircularBySequenceIndex(1)->UnitId, 3) << "the second summon shows the Scout";

    // 1-1 pays the first summon, 1-2 the Rifleman's two upgrades, 1-3 the second summon and an
    // upgrade of a new troop, 1-4 one more upgrade, 3-1 the first research.
    EXPECT_GE(Reward(1, 1, CurrencyType::SummonRegular), 10);
    EXPECT_GE(Reward(1, 2, CurrencyType::Coins),
              UpgradeCost(UnitType::Troop, 1, 2) + UpgradeCost(UnitType::Troop, 1, 3));
    EXPECT_GE(Reward(1, 3, CurrencyType::SummonRegular), 10);
    EXPECT_GE(Reward(1, 3, CurrencyType::Coins),
              std::max(UpgradeCost(UnitType::Troop, 2, 2), UpgradeCost(UnitType::Troop, 3, 2)));
    EXPECT_GE(Reward(1, 4, CurrencyType::Coins), UpgradeCost(UnitType::Troop, 1, 4));
    const auto* research = Content().Get<Config::ResearchUpgradeConfigTable>().TryFindByLevel(2);
    ASSERT_NE(research, nullptr);
    EXPECT_GE(Reward(3, 1, CurrencyType::Coins), research->Cost);
}

TEST(ShippedContent, TheCampaignHasFiveChaptersEachClosedByABoss) {
    std::map<std::int32_t, std::vector<const Game::Configs::Player::LevelConfig*>> chapters;
    for (const auto& level : Rows<Config::LevelConfigTable>())
        chapters[level.Chapter].push_back(&level);
    const std::map<std::int32_t, std::size_t> expected{{1, 9}, {2, 10}, {3, 10}, {4, 10}, {5, 10}};
    ASSERT_EQ(chapters.size(), expected.size());
    std::int32_t total = 0;
    for (const auto& [chapter, levels] : chapters) {
        EXPECT_EQ(levels.size(), expected.at(chapter)) << "chapter " << chapter;
        for (const auto* level : levels) {
            ++total;
            const bool last = level->Level == static_cast<std::int32_t>(levels.size());
            EXPECT_EQ(level->BossLevel, last) << chapter << "-" << level->Level;
            EXPECT_GE(level->MapSize, 20);
            EXPECT_LE(level->MapSize, 50);
            EXPECT_GT(level->IdleCoins, 0);
            // An easier and a harder opponent: a retry meets the easier one.
            std::set<std::int32_t> difficulties;
            for (const auto& bot : Rows<Config::LevelBotConfigTable>())
                if (bot.Chapter == chapter && bot.Level == level->Level)
                    difficulties.insert(bot.LevelDifficulty);
            EXPECT_EQ(difficulties.size(), 2u) << chapter << "-" << level->Level;
        }
    }
    // The arena opens after 3-4, which is the 23rd level.
    EXPECT_EQ(chapters.at(1).size() + chapters.at(2).size() + 4, 23u);
    EXPECT_EQ(total, 49);
}

TEST(ShippedContent, EveryTroopCanHitABaseAndEveryPlayerTroopCanBeHad) {
    const auto base = Targeting::Ground | Targeting::Building;
    std::set<std::int32_t> obtainable{1}; // the starting troop
    for (const auto& row : Rows<Config::RegularSummonConfigTable>())
        obtainable.insert(row.UnitId);
    for (const auto& row : Rows<Config::SpecialSummonConfigTable>())
        obtainable.insert(row.UnitId);
    for (const auto& reward : Rows<Config::LevelRewardConfigTable>())
        for (const auto& item : reward.Rewards)
            if (item.Type == CurrencyType::Unit) obtainable.insert(item.ID);

    std::map<Game::Configs::Player::UnitRarity, int> rarities;
    int troops = 0;
    for (const auto& unit : Rows<Config::UnitConfigTable>()) {
        if (unit.Type != UnitType::Troop) continue;
        ++troops;
        ++rarities[unit.Rarity];
        EXPECT_TRUE(Contains(unit.TargetAttack, base)) << unit.Title;
        EXPECT_TRUE(obtainable.contains(unit.Id)) << unit.Title << " can neither be summoned nor won";
        EXPECT_EQ(UpgradeCost(UnitType::Troop, unit.Id, 15) > 0 &&
                      UpgradeCost(UnitType::Troop, unit.Id, 16) == -1,
                  true)
            << unit.Title << " has 15 levels";
    }
    EXPECT_EQ(troops, 12);
    EXPECT_EQ(rarities.size(), 5u);
    for (const auto& bot : Rows<Config::LevelBotConfigTable>())
        for (const auto& unit : bot.Units)
            EXPECT_TRUE(Contains(unit.TargetAttack, base)) << unit.VisualAddress;
    for (const auto& opponent : Rows<Config::FakePvpConfigTable>())
        for (const auto& unit : opponent.Units)
            EXPECT_TRUE(Contains(unit.TargetAttack, base)) << unit.VisualAddress;
}

TEST(ShippedContent, TheMetaGameHasItsRows) {
    using Game::Configs::Player::OpponentType;
    std::map<std::pair<std::int32_t, OpponentType>, int> arena;
    for (const auto& opponent : Rows<Config::FakePvpConfigTable>())
        ++arena[std::pair(opponent.SingleProgress, opponent.OpponentType)];
    for (std::int32_t tier = 1; tier <= 3; ++tier)
        for (const auto type : {OpponentType::Normal, OpponentType::Hard})
            EXPECT_GE(arena[std::pair(tier, type)], 3) << "tier " << tier;
    EXPECT_EQ(Rows<Config::FakePlayersConfigTable>().size(), 30u);
    EXPECT_EQ(Rows<Config::AchievementTierConfigTable>().size(), 20u);
    EXPECT_EQ(Rows<Config::ResearchUpgradeConfigTable>().size(), 10u);
    EXPECT_GE(Rows<Config::PvpRewardConfigTable>().size(), 3u);

    std::set<Game::Commerce::ProductType> groups;
    bool bySku = false;
    bool byGems = false;
    for (const auto& offer : Rows<Config::ShopCommerceConfigTable>()) {
        groups.insert(offer.Target.Type);
        bySku = bySku || !offer.Sku.empty();
        byGems = byGems || (offer.Sku.empty() && offer.Price.Type == CurrencyType::Gems);
    }
    EXPECT_EQ(groups.size(), 5u);
    EXPECT_TRUE(bySku);
    EXPECT_TRUE(byGems);

    const auto& sounds = Content().Get<Config::SoundConfigTable>();
    for (const char* name : {"Click", "Popup", "Purchase", "CoinSpawn", "TroopDie", "BattleWon", "BattleLose",
                             "HomeTheme", "LevelTheme"})
        EXPECT_NE(sounds.TryFindBySoundType(name), nullptr) << name;
}

// ---- the balance, measured ------------------------------------------------------------------

std::int32_t FirstAttemptsLost(const CampaignResult& result, std::int32_t chapter) {
    return static_cast<std::int32_t>(
        std::count_if(result.Levels.begin(), result.Levels.end(), [&](const auto& level) {
            return level.Location.Chapter == chapter && !level.Outcomes.empty() && !level.Outcomes.front();
        }));
}

// A plain player who spends what it earns, and buys nothing, gets through the whole campaign: it
// stumbles on a few first attempts in every chapter, never needs more than 8, and most battles
// take one to two and a half minutes. Every battle is decided, won or lost, and hardly any drags on
// past four minutes: a battle that stalls (both sides holding, neither base falling) would run
// into the time limit.
// Three seeds of the bot's delays and the random summons, so that the tuning does not hang on
// one lucky draw.
class Balance : public testing::TestWithParam<std::uint64_t> {};

TEST_P(Balance, APlainPlayerFinishesTheCampaignWithSomeSetbacks) {
    const auto result = PlayCampaign(Game::Balance::LoadConfiguration(VARNOX_GAME_CONFIG),
                                     AutoplayOptions{.Seed = GetParam()});
    SCOPED_TRACE(Game::Balance::FormatTable(result));
    ASSERT_TRUE(result.Finished);
    ASSERT_EQ(result.Levels.size(), 49u);
    std::size_t battles = 0;
    std::size_t usual = 0;
    std::size_t dragging = 0;
    for (const auto& level : result.Levels) {
        EXPECT_LE(level.Attempts, 8) << level.Location.Chapter << "-" << level.Location.Level;
        for (const double seconds : level.Durations) {
            ++battles;
            usual += seconds >= 40 && seconds <= 150 ? 1 : 0;
            dragging += seconds > 240 ? 1 : 0;
            EXPECT_LT(seconds, AutoplayOptions{}.BattleTimeLimit)
                << level.Location.Chapter << "-" << level.Location.Level << " was not decided";
        }
    }
    for (std::int32_t chapter = 2; chapter <= 5; ++chapter)
        EXPECT_GE(FirstAttemptsLost(result, chapter), 1) << "chapter " << chapter;
    EXPECT_GT(usual * 2, battles) << usual << " of " << battles << " battles last 40 to 150 seconds";
    EXPECT_LE(dragging, 3u) << dragging << " battles last more than four minutes";
}

// Every arena opponent makes a battle, with its general, that ends before the time limit.
TEST(ArenaBalance, EveryOpponentGivesADecidedBattle) {
    const auto result =
        PlayCampaign(Game::Balance::LoadConfiguration(VARNOX_GAME_CONFIG), AutoplayOptions{.Arena = true});
    ASSERT_TRUE(result.Finished);
    EXPECT_EQ(result.Arena.size(), Rows<Config::FakePvpConfigTable>().size());
    for (const auto& battle : result.Arena)
        EXPECT_LT(battle.Seconds, AutoplayOptions{}.BattleTimeLimit) << "opponent " << battle.OpponentId;
}

TEST(IdleBalance, AnIdlePlayerLosesAtOnce) {
    const auto result = PlayCampaign(Game::Balance::LoadConfiguration(VARNOX_GAME_CONFIG),
                                     AutoplayOptions{.Style = PlayStyle::Idle, .MaxAttempts = 2});
    ASSERT_EQ(result.Levels.size(), 1u);
    EXPECT_FALSE(result.Levels.front().Won);
    // Lost by the fall of the base, not by the time limit.
    for (const double seconds : result.Levels.front().Durations)
        EXPECT_LT(seconds, AutoplayOptions{}.BattleTimeLimit);
}

TEST_P(Balance, APlayerWhoNeverUpgradesIsStoppedInChapterTwo) {
    const auto result = PlayCampaign(
        Game::Balance::LoadConfiguration(VARNOX_GAME_CONFIG),
        AutoplayOptions{
            .Style = PlayStyle::NoUpgrades, .LastChapter = 3, .MaxAttempts = 8, .Seed = GetParam()});
    ASSERT_FALSE(result.Levels.empty());
    EXPECT_FALSE(result.Finished);
    EXPECT_EQ(result.Levels.back().Location.Chapter, 2) << Game::Balance::FormatTable(result);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Balance, testing::Values(1, 2, 3));

} // namespace

/*
 * Fills one vector per configuration row type through default member initialisers, so a new
 * SampleRows carries its own copy that a test may change before use. Image() feeds the vectors to
 * a fresh DatabaseBuilder and returns the finished bytes, so it reflects the values held at the
 * moment of the call. Enemy() supplies the unit records nested in the opponent and level rows.
 * Rows initialised by position depend on the member order of their types, while rows with named
 * members fall back to defaults for what they leave out.
 */
#pragma once
// A small but complete set of rows for every table, given out of key order on purpose.
#include "config/MemoryDatabase.h"

#include <vector>

namespace Game::Config::test {

using Game::Currency::CurrencyType;
using Game::Currency::PlayerCurrency;
using Shared::Simulation::Entities::Targeting;

// Damage, range, targeting and visual level are the same for each caller; only type, visual and
// health vary. A member not named here takes its type's default.
inline EnemyUnitData Enemy(UnitType type, const char* visual, double health) {
    return {.UnitType = type,
            .VisualAddress = visual,
            .Damage = 4,
            .AttackRange = 1.5,
            .MaxHealth = health,
            .TargetSelf = Targeting::Ground,
            .TargetAttack = Targeting::Ground,
            .VisualLevel = 1};
}

struct SampleRows {
    std::vector<AchievementTierConfig> Achievements{{2, 200, CurrencyType::Gems, 5},
                                                    {1, 100, CurrencyType::Coins, 500}};
    std::vector<AdjustData> Adjust{{"level_won", "ios1", "and1"}, {"Install", "ios0", "and0"}};
    std::vector<BaseUpgradeConfig> BaseUpgrades{{1, 10, 3, 40}, {0, 0, 2, 30}};
    std::vector<Devices> Devices{{"device-b", "tester b"}, {"device-a", "tester a"}};
    std::vector<FakePlayersConfig> FakePlayers{{2, "Bryn", 4}, {1, "Alda", 3}};
    // The spawn group leaves out TroopIndex and GroupId, which the group in LevelBots sets, so the
    // image holds both a defaulted and a filled form.
    std::vector<FakePvpConfig> FakePvp{
        {.Id = 5,
         .LocationId = {1, 2},
         .Building = Enemy(UnitType::Building, "base_b", 500),
         .General = Enemy(UnitType::General, "general_b", 0),
         .Units = {Enemy(UnitType::Troop, "troop_b", 40)},
         .SpawnGroups = {{.AfterBase = 100, .Count = -1, .DelayFrom = 2, .DelayTo = 3}},
         .MaxUnits = 4,
         .SingleProgress = 1,
         .OpponentType = OpponentType::Hard,
         .SingleProgressId = 7}};
    // Both rows share Chapter 1, and Level 2 comes before Level 1. The first row omits Units,
    // SpawnGroups and MaxUnits, which covers empty nested lists next to filled ones.
    std::vector<LevelBotConfig> LevelBots{
        {.Chapter = 1, .Level = 2, .LevelDifficulty = 1, .Building = Enemy(UnitType::Building, "base", 300)},
        {.Chapter = 1,
         .Level = 1,
         .LevelDifficulty = 1,
         .Building = Enemy(UnitType::Building, "base", 200),
         .Units = {Enemy(UnitType::Troop, "troop_a", 30), Enemy(UnitType::Troop, "troop_b", 50)},
         .SpawnGroups = {{.AfterBase = 100,
                          .Count = -1,
                          .DelayFrom = 2.5f,
                          .DelayTo = 4,
                          .TroopIndex = 1,
                          .GroupId = 1}},
         .MaxUnits = 3}};
    std::vector<LevelConfig> Levels{{1, 2, true, 6, 44, 4, 7, 20}, {1, 1, false, 5, 40, 4, 7, 10}};
    // Both rows begin with 1, 1, so only the outcome tells them apart. The win pays two rewards,
    // which covers a nested list longer than one.
    std::vector<LevelRewardConfig> LevelRewards{
        {1, 1, BattleOutcome::Lose, {PlayerCurrency::Coins(10)}},
        {1, 1, BattleOutcome::Win, {PlayerCurrency::Coins(50), {CurrencyType::Unit, 1, 3}}}};
    std::vector<PvpRewardConfig> PvpRewards{{300, {PlayerCurrency::Gems(2)}, {}},
                                            {100, {PlayerCurrency::Coins(20)}, {PlayerCurrency::Coins(5)}}};
    std::vector<RegularSummonConfig> RegularSummons{{1, -1, UnitRarity::Epic}, {0, 3, UnitRarity::Common}};
    std::vector<ResearchUpgradeConfig> Research{{2, 1, 2, 500}, {1, 0, 2, 0}};
    // The first row has a product id and a default price, the second a price of 10 gems. The id
    // gems_small is also the single row of Products, so the two have to be renamed together.
    std::vector<ShopCommerceConfig> Shop{{{Game::Commerce::ProductType::Gems, 1, 0},
                                          "Pile of gems",
                                          "gems_small",
                                          {},
                                          {PlayerCurrency::Gems(100)}},
                                         {{Game::Commerce::ProductType::Coins, 0, 0},
                                          "Bag of coins",
                                          "",
                                          PlayerCurrency::Gems(10),
                                          {PlayerCurrency::Coins(1000)}}};
    std::vector<ShopProductConfig> Products{{.ProductId = "gems_small"}};
    std::vector<SoundConfig> Sounds{{"Popup", "Audio/popup", 0.75f, false, true, false},
                                    {"LevelTheme", "Audio/theme", 1.0f, true, false, false}};
    std::vector<SpecialSummonConfig> SpecialSummons{{0, 4, UnitRarity::Rare}};
    std::vector<TutorialConfig> Tutorials{
        {"tutorial_welcome",
         {{.Type = Game::UI::Windows::TutorialType::Generic,
           .TextBox = {.X = 10, .Y = 20, .Width = 300, .Height = 120, .Text = "Welcome!", .Background = true},
           .Highlight = {{"deck_button"}},
           .Button = {"tutorial_nextStep"}}}}};
    // All three rows have Id 1, so the id alone does not identify a unit; the type has to be part
    // of the key. The first row also combines two targeting flags, so a single-valued reading of
    // TargetAttack would lose one.
    std::vector<UnitConfig> Units{
        {.Type = UnitType::Troop,
         .Id = 1,
         .EnergyCost = 3,
         .Title = "Spearman",
         .Rarity = UnitRarity::Common,
         .SpawnCooldown = 2,
         .SpawnIdleTime = 0.5,
         .TargetSelf = Targeting::Ground,
         .TargetAttack = Targeting::Ground | Targeting::Troops},
        {.Type = UnitType::Building, .Id = 1, .Title = "Base", .Rarity = UnitRarity::None},
        {.Type = UnitType::General,
         .Id = 1,
         .Title = "Captain",
         .Rarity = UnitRarity::Rare,
         .Ability = Shared::Simulation::Entities::SpecialAbility::Gunner}};
    // The two Troop rows differ in their third value, 2 before 1, and the Building row follows.
    std::vector<UnitUpgradeConfig> UnitUpgrades{{UnitType::Troop, 1, 2, 100, 1.2, 6, 1, 0, 1, 0.3, 60},
                                                {UnitType::Troop, 1, 1, 0, 1, 5, 1, 0, 1, 0.3, 50},
                                                {UnitType::Building, 1, 1, 0, 0, 0, 0, 0, 0, 0, 500}};

    // Each vector above must be appended here. One that is added to the struct but forgotten in
    // this chain still compiles, yet its rows do not reach the image.
    [[nodiscard]] std::vector<std::uint8_t> Image() const {
        DatabaseBuilder builder;
        builder.Append(Achievements).Append(Adjust).Append(BaseUpgrades).Append(Devices).Append(FakePlayers);
        builder.Append(FakePvp).Append(LevelBots).Append(Levels).Append(LevelRewards).Append(PvpRewards);
        builder.Append(RegularSummons).Append(Research).Append(Shop).Append(Products).Append(Sounds);
        builder.Append(SpecialSummons).Append(Tutorials).Append(Units).Append(UnitUpgrades);
        return builder.BuildImage();
    }
};

} // namespace Game::Config::test

/*
 * Tests the compiler that turns YAML tables into the image a MemoryDatabase reads. Texts are added
 * under a file name, then Check lists broken rules or BuildImage produces the image. Faulty
 * snippets are laid over a small sound world, so the problem expected from a snippet stems from
 * that snippet alone. The last test compiles the game's own content, dumps it from the database
 * and compiles the dump, which must give the same image.
 */
#include "ContentExpansion.h"
#include "config/ConfigContent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace Game::Config;

namespace {

// A small world that breaks no rule: a base, one troop, one level with its bot and rewards.
constexpr const char* SoundWorld = R"(unit_config:
  - {Type: Building, Id: 1}
  - {Type: Troop, Id: 1, Rarity: Common, TargetSelf: Ground | Troops}
unit_upgrade_config:
  - [Building, 1, 1, 0, 0, 0, 0, 0, 0, 0, 500]
  - [Troop, 1, 1, 0, 1, 5, 1, 0, 1, 0.3, 50]
level_base_upgrade_config:
  - [0, 0, 2, 20]
level_config:
  - [1, 1, false, 5, 40, 4, 7, 10]
level_bot_config:
  - {Chapter: 1, Level: 1, Units: [{UnitType: Troop}], SpawnGroups: [{TroopIndex: 0}]}
level_reward_config:
  - [1, 1, Win, [[Coins, 5]]]
  - [1, 1, Lose, []]
)";

// Problems can surface at two points: AddText can throw while it reads a text, and Check looks at
// the tables once both texts are in. Either way the caller gets a list. The sound world is added
// outside the try, so an error in it fails the test instead of passing as a finding.
std::vector<ContentProblem> ProblemsWith(const std::string& extra) {
    ContentCompiler compiler;
    compiler.AddText(SoundWorld, "world.yaml");
    try {
        compiler.AddText(extra, "extra.yaml");
    } catch (const ContentError& error) {
        return error.Problems();
    }
    return compiler.Check();
}

struct BrokenCase {
    const char* name;
    std::string yaml;
    int line;
    const char* reason;
};

TEST(ContentCompilerTest, BrokenRowsNameFileLineAndReason) {
    const BrokenCase cases[] = {
        {"unknown field", "sound_config:\n  - {SoundType: a, Loud: true}\n", 2, "unknown field 'Loud'"},
        {"unknown table", "\nsounds:\n  - {}\n", 2, "unknown table 'sounds'"},
        {"text for a number", "fake_players:\n  - [1, Ann, 1]\n  - [two, Bob, 2]\n", 3, "expected a number"},
        {"number too large", "fake_players:\n  - [3000000000, Ann, 1]\n", 2, "does not fit"},
        {"unknown member", "unit_config:\n  - {Type: Tower, Id: 2}\n", 2, "'Tower' is no member"},
        {"too many elements", "test_devices:\n  - [a, b, c]\n", 2, "has only 2 fields"},
        {"not YAML", "sound_config: [\n", 2, ""},
        {"repeated key", "\n\nunit_config:\n  - {Type: Troop, Id: 1}\n", 4, "already used at world.yaml:3"},
        {"level gap", "level_config:\n  - [1, 3, false, 5, 40, 4, 7, 10]\n", 2, "must run 1, 2, 3"},
        {"chapter gap", "level_config:\n  - [3, 1, false, 5, 40, 4, 7, 10]\n", 2, "chapters must run"},
        {"level without a bot or a Lose reward",
         "level_config:\n  - [1, 2, false, 5, 40, 4, 7, 10]\nlevel_reward_config:\n  - [1, 2, Win, []]\n", 2,
         "has no level_bot_config row"},
        {"reward without a level", "level_reward_config:\n  - [1, 9, Win, []]\n", 2, "no level_config row"},
        {"troop index outside the units",
         "level_bot_config:\n  - {Chapter: 1, Level: 1, SpawnGroups: [{TroopIndex: 0}]}\n", 2,
         "TroopIndex 0 is outside the row's 0 Units"},
        {"sku without product", "shop_data:\n  - {Target: [Gems, 1, 0], Sku: gems_huge}\n", 2,
         "'gems_huge' is no iap_products"},
        {"base level gap", "level_base_upgrade_config:\n  - [2, 0, 2, 20]\n", 2, "levels must run 0, 1, 2"},
        {"upgrades not from 1",
         "unit_config:\n  - {Type: Troop, Id: 2}\nunit_upgrade_config:\n  - [Troop, 2, 2, 0, 1, 5, 1, 0, 1, "
         "0.3, 50]\n",
         4, "upgrade levels of (Troop, 2) must run 1, 2, 3"},
        {"upgrade of no unit", "unit_upgrade_config:\n  - [Troop, 7, 1, 0, 1, 5, 1, 0, 1, 0.3, 50]\n", 2,
         "no unit_config row for (Troop, 7)"},
        {"summon of no troop", "regular_summon_config:\n  - [0, 42, Common]\n", 2, "UnitId 42"},
        {"reward of no troop",
         "pvp_reward_config:\n  - [100, [], []]\nshop_data:\n  - {Target: [Coins, 0, 0], Product: [[Unit, 1, "
         "9]]}\n",
         4, "names the troop 9"},
        {"fake players not from 1", "fake_players:\n  - [2, Ann, 1]\n", 2, "ids must run 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto problems = ProblemsWith(c.yaml);
        // File, line and reason have to match in one and the same problem. Others may stand beside
        // it, since one bad row can break several rules: the new level without a bot also lacks
        // its Lose reward.
        const auto match = std::find_if(problems.begin(), problems.end(), [&](const ContentProblem& p) {
            return p.File == "extra.yaml" && p.Line == c.line && p.Reason.find(c.reason) != std::string::npos;
        });
        std::string all;
        for (const auto& p : problems)
            all += p.ToString() + "\n";
        EXPECT_NE(match, problems.end()) << all;
    }
}

TEST(ContentCompilerTest, ASoundWorldCompilesAndTheBotTableMayRepeatItsChapter) {
    ContentCompiler compiler;
    compiler.AddText(SoundWorld, "world.yaml");
    // Level 2 continues the chapter begun in world.yaml, so the numbering has to be judged across
    // texts. Its two bot rows share the key (1, 2) and both must be found, where a repeated
    // unit_config key is refused.
    compiler.AddText("level_config:\n  - [1, 2, true, 5, 40, 4, 7, 10]\n"
                     "level_bot_config:\n  - {Chapter: 1, Level: 2, LevelDifficulty: 1}\n"
                     "  - {Chapter: 1, Level: 2, LevelDifficulty: 2}\n"
                     "level_reward_config:\n  - [1, 2, Win, []]\n  - [1, 2, Lose, []]\n",
                     "more.yaml");
    EXPECT_TRUE(compiler.Check().empty());
    const MemoryDatabase database(compiler.BuildImage());
    EXPECT_EQ(database.Get<LevelBotConfigTable>().FindByChapterAndLevel({1, 2}).Count(), 2);
    EXPECT_EQ(database.Get<UnitConfigTable>().FindByTypeAndId({UnitType::Troop, 1}).TargetSelf,
              Shared::Simulation::Entities::Targeting::Ground |
                  Shared::Simulation::Entities::Targeting::Troops);

    ContentCompiler broken;
    broken.AddText(SoundWorld, "world.yaml");
    // AddText stands outside the EXPECT_THROW and has to accept this gap in the ids, so it is
    // BuildImage that must refuse to make an image of broken content.
    broken.AddText("fake_players:\n  - [2, Ann, 1]\n", "extra.yaml");
    EXPECT_THROW((void)broken.BuildImage(), ContentError);
}

TEST(ContentCompilerTest, TheGamesContentCompilesAndDumpsBackToTheSameImage) {
    const char* source = std::getenv("VARNOX_SOURCE_DIR");
    const std::filesystem::path directory =
        std::filesystem::path(source ? source : "..") / "content" / "config";
    ContentCompiler compiler;
    // The order of directory entries is unspecified, so the files must compile in whatever order
    // they come.
    for (const auto& file : std::filesystem::directory_iterator(directory))
        if (file.path().extension() == ".yaml") {
            std::ifstream in(file.path());
            const std::string text{std::istreambuf_iterator<char>(in), {}};
            compiler.AddText(ExpandContent(text, file.path().string()), file.path().string());
        }
    const auto image = compiler.BuildImage();
    const MemoryDatabase database(image);
    // These two lookups show that real rows were loaded; without them, a directory with no YAML
    // files might pass by comparing two empty images.
    EXPECT_GT(database.Get<LevelConfigTable>().Count(), 0u);
    EXPECT_NO_THROW((void)database.Get<UnitConfigTable>().FindByTypeAndId({UnitType::Building, 1}));

    ContentCompiler again;
    again.AddText(DumpYaml(database), "dump.yaml");
    EXPECT_EQ(again.BuildImage(), image);
}

} // namespace

// The developer preview: what it makes of the texts typed into its HUD, and its stage on the real
// templates and rigs: the row of units, duplicates, bad input that changes nothing, and the
// attack played on the virtual clock.
#include <gtest/gtest.h>

#include "battle/presentation/BattleComponents.h"
#include "battle/presentation/preview/PreviewComponents.h"
#include "battle/presentation/preview/PreviewInput.h"
#include "battle/presentation/preview/WarfrayPreview.h"
#include "config/ConfigTables.h"
#include "config/DatabaseBuilder.h"
#include "ui/framework/windows/UiHost.h"

namespace Game::Battle::Preview {
namespace {

using Game::Configs::Player::EnemyUnitData;
using Shared::Entities::Game::UnitType;
using Shared::Simulation::Commands::UnitVisualType;

// The attack length defaults to 0.5, so a robot given another value, such as 0.3, can be told
// apart from its namesake in another level.
EnemyUnitData Robot(UnitType type, std::string address, double attack = 0.5) {
    return {.UnitType = type, .VisualAddress = std::move(address), .AttackAnimLength = attack};
}

/// Two player troops, a general and the base; chapter 1's robots over two levels (one fielded
/// twice), and an arena opponent placed in chapter 1 with its general.
std::vector<std::uint8_t> TestImage() {
    using Game::Configs::Player::UnitConfig;
    using Game::Configs::Player::UnitUpgradeConfig;
    // Level 2 is listed before level 1 on purpose: numbering the robots by level must give nipper,
    // tinhead, clobber, while the order of the rows would put clobber first. The second upgrade
    // row's length of 9 would show up at once if a unit were read from the wrong upgrade.
    return Game::Config::DatabaseBuilder()
        .Append(std::vector<UnitConfig>{{.Type = UnitType::Building, .Id = 1},
                                        {.Type = UnitType::Troop, .Id = 1},
                                        {.Type = UnitType::Troop, .Id = 2},
                                        {.Type = UnitType::General, .Id = 1}})
        .Append(std::vector<UnitUpgradeConfig>{
            {.Type = UnitType::Troop, .Id = 1, .Upgrade = 1, .AttackRange = 3, .AttackAnimLength = 0.8},
            {.Type = UnitType::Troop, .Id = 1, .Upgrade = 2, .AttackAnimLength = 9}})
        .Append(std::vector<Game::Configs::Player::LevelBotConfig>{
            {.Chapter = 1,
             .Level = 2,
             .Building = Robot(UnitType::Building, "enemy/citadel"),
             .Units = {Robot(UnitType::Troop, "enemy/clobber"), Robot(UnitType::Troop, "enemy/tinhead")}},
            {.Chapter = 1,
             .Level = 1,
             .Building = Robot(UnitType::Building, "enemy/fort"),
             .Units = {Robot(UnitType::Troop, "enemy/nipper"), Robot(UnitType::Troop, "enemy/tinhead", 0.3),
                       Robot(UnitType::Troop, "enemy/nipper")}}})
        .Append(std::vector<Game::Configs::Player::FakePvpConfig>{
            {.Id = 1,
             .LocationId = {.Chapter = 1, .Level = 1},
             .Building = Robot(UnitType::Building, "enemy/arena_fort"),
             .General = Robot(UnitType::General, "enemy/baron_sprokk")}})
        .BuildImage();
}

// Serves the test database as the one resource the configuration asks for, so the preview reads
// its units from the rows above.
class FakeResources final : public Services::IGameResources {
public:
    std::vector<std::uint8_t> LoadBytes(std::string_view path) override {
        // A request for anything else throws with its path, so a new dependency on a resource
        // fails loudly instead of reading the wrong bytes.
        if (path != Services::GameConfigService::ConfigResource)
            throw std::runtime_error("no resource " + std::string(path));
        return Image;
    }
    std::vector<std::uint8_t> Image = TestImage();
};

TEST(PreviewInput, NumbersAreWholeAndInRangeOrSayWhyNot) {
    struct Case {
        std::string_view text;
        std::optional<std::int32_t> value;
        std::string_view error;
    };
    // Spaces around a number are dropped, and text of spaces alone counts as empty. The limits 1
    // and 9999 are both allowed. A number too long for the integer type is reported as out of
    // range, not as malformed, and is cut short in the message.
    const Case cases[] = {
        {.text = "3", .value = 3},
        {.text = "  12 ", .value = 12},
        {.text = "9999", .value = 9999},
        {.text = "", .error = "Chapter is empty: type a number"},
        {.text = "   ", .error = "Chapter is empty: type a number"},
        {.text = "abc", .error = "Chapter 'abc' is not a whole number"},
        {.text = "3x", .error = "Chapter '3x' is not a whole number"},
        {.text = "1.5", .error = "Chapter '1.5' is not a whole number"},
        {.text = "0", .error = "Chapter '0' is out of range (1 to 9999)"},
        {.text = "-2", .error = "Chapter '-2' is out of range (1 to 9999)"},
        {.text = "10000", .error = "Chapter '10000' is out of range (1 to 9999)"},
        {.text = "99999999999999999999", .error = "Chapter '999999999999...' is out of range (1 to 9999)"},
    };
    for (const Case& c : cases) {
        const Checked<std::int32_t> read = ReadNumber(c.text, "Chapter");
        // Value and error are both compared in each case, so a good number must leave no error and
        // a refused one no value.
        EXPECT_EQ(read.Value, c.value) << "'" << c.text << "'";
        EXPECT_EQ(read.Error, c.error) << "'" << c.text << "'";
    }
}

TEST(PreviewInput, UnitsAreFoundInTheConfigurationOrRefused) {
    const FakeResources resources;
    const Game::Config::MemoryDatabase database(resources.Image);
    // For a player unit the set is the visual set; for a robot it is the chapter. An attack of 0
    // means that the case does not check the length.
    struct Case {
        bool bot;
        std::string_view type, set, id;
        std::string_view address; // empty: refused with `error`
        std::string_view error;
        double attack = 0;
    };
    // Robots are numbered through the chapter by level, with repeats skipped. The second nipper
    // gets no number, and tinhead keeps the 0.3 of level 1, where it is first fielded. Arena
    // opponents come after the levels: the bases are fort, citadel and then arena_fort as number
    // 3.
    const Case cases[] = {
        {.bot = false, .type = "2", .set = "1", .id = "1", .address = "troop_player_1_1", .attack = 0.8},
        {.bot = false, .type = "2", .set = "2", .id = "2", .address = "troop_player_2_2"},
        {.bot = false, .type = "3", .set = "1", .id = "1", .address = "general_player_1_1"},
        {.bot = false, .type = "1", .set = "1", .id = "1", .address = "player_tower_1"},
        {.bot = false, .type = "2", .set = "1", .id = "7", .error = "There is no player troop 7"},
        {.bot = false,
         .type = "4",
         .set = "1",
         .id = "1",
         .error = "Unit type 4 is none of 1 (base), 2 (troop), 3 (general)"},
        {.bot = false,
         .type = "2",
         .set = "one",
         .id = "1",
         .error = "Visual set 'one' is not a whole number"},
        // The robots of chapter 1 in the order the levels field them, each once.
        {.bot = true, .type = "2", .set = "1", .id = "1", .address = "enemy/nipper", .attack = 0.5},
        {.bot = true, .type = "2", .set = "1", .id = "2", .address = "enemy/tinhead", .attack = 0.3},
        {.bot = true, .type = "2", .set = "1", .id = "3", .address = "enemy/clobber"},
        {.bot = true, .type = "2", .set = "1", .id = "4", .error = "Chapter 1 has robot troop 1 to 3, not 4"},
        {.bot = true, .type = "1", .set = "1", .id = "2", .address = "enemy/citadel"},
        {.bot = true, .type = "1", .set = "1", .id = "3", .address = "enemy/arena_fort"},
        {.bot = true, .type = "3", .set = "1", .id = "1", .address = "enemy/baron_sprokk"},
        {.bot = true, .type = "2", .set = "2", .id = "1", .error = "Chapter 2 has no robot troop"},
        {.bot = true, .type = "2", .set = "x", .id = "1", .error = "Chapter 'x' is not a whole number"},
    };
    for (const Case& c : cases) {
        const Checked<PreviewUnit> unit = ReadUnit(database, c.bot, c.type, c.set, c.id);
        // The label spells out the input, since the cases share one loop and a failure would
        // otherwise not say which of them it was.
        const std::string label = std::string(c.bot ? "bot " : "") + std::string(c.type) + "/" +
                                  std::string(c.set) + "/" + std::string(c.id);
        if (c.address.empty()) {
            EXPECT_FALSE(unit) << label;
            EXPECT_EQ(unit.Error, c.error) << label;
            continue;
        }
        // Stops the test on a refused unit, because the lines below read through the value.
        ASSERT_TRUE(unit) << label << ": " << unit.Error;
        const UnitInfo& info = unit.Value->Info;
        // The visual and the setup together must lead to the expected template, which checks both
        // halves of what ReadUnit returns.
        EXPECT_EQ(WarfrayAddressableHolder::ConvertToKey(info.VisualSetup, unit.Value->Setup), c.address)
            << label;
        EXPECT_EQ(info.VisualSetup.Type, c.bot ? UnitVisualType::Bot : UnitVisualType::Player) << label;
        EXPECT_EQ(unit.Value->Setup.Data.UnitType, info.UnitType) << label;
        // The preview takes the first upgrade, which is why the player's troop 1 has an attack
        // length of 0.8 and not 9.
        EXPECT_EQ(unit.Value->Setup.ConfigId.Upgrade, 1) << label;
        if (c.attack > 0) EXPECT_DOUBLE_EQ(unit.Value->Setup.Data.AttackAnimLength, c.attack) << label;
    }
}

// Brings up the preview template in a UI host with a level loaded, so each test begins with
// scenery and no units.
class PreviewStage : public UI::Testing::UiHostTest {
protected:
    // Supplies what the preview needs from the container. The component types have to be
    // registered before SetUp instantiates the template that uses them.
    void Register(Runtime::ContainerBuilder& builder) override {
        RegisterBattleComponents(registry);
        RegisterPreviewComponents(registry);
        builder.RegisterInstance(world());
        builder.Register<WarfrayAddressableHolder>();
        builder.RegisterInstance(random).As<Runtime::IRandom>();
        builder.RegisterInstance(resources).As<Services::IGameResources>();
    }
    void SetUp() override {
        UiHostTest::SetUp();
        auto made = loader->InstantiateAsync("Prefabs/Preview/Preview", scene);
        // The loading task needs frames to finish, so its result is taken only after they have
        // run.
        RunUntilDone(made);
        preview = made.Result()->GetComponentInChildren<WarfrayPreview>();
        ASSERT_NE(preview, nullptr);
        // Loads a level through the same texts a user would type. A failure stops the setup here,
        // with the preview's own message.
        Run(preview->LoadLevel("1", "3"));
        ASSERT_FALSE(preview->LastMessage().Error) << preview->LastMessage().Text;
    }

    // Takes the task by value, so it lives until the run is over, and asks for its result only
    // once it is finished.
    void Run(Runtime::Task<> task) {
        RunUntilDone(task);
        task.Result();
    }
    /// Spawns and answers the message it left.
    PreviewMessage Spawn(bool bot, std::string type, std::string set, std::string id) {
        Run(preview->SpawnUnit(bot, std::move(type), std::move(set), std::move(id)));
        return preview->LastMessage();
    }
    // Finds a unit by its visual address, not by the typed numbers. A missing one throws with the
    // address, so the tests can use the result without a null check.
    const WarfrayPreview::ShownUnit& Shown(std::string_view address) const {
        for (const auto& [info, shown] : preview->ShownUnits())
            if (shown.Address == address) return shown;
        throw std::runtime_error("not shown: " + std::string(address));
    }

    // The fixed seed gives the same random sequence in each run.
    Runtime::Random random{5};
    FakeResources resources;
    WarfrayPreview* preview = nullptr;
};

TEST_F(PreviewStage, UnitsStandInARowWithRoomBesideBasesAndDuplicatesAreIgnored) {
    EXPECT_NE(preview->Parallax(), nullptr);
    struct Step {
        bool bot;
        std::string type, set, id;
        std::string_view address;
        float x;
    };
    // The row starts at 8. The step to the next unit is 3.5 when either neighbour is a base and
    // 1.5 otherwise: the tower after the troop stands at 11.5, the general after the tower at 15,
    // and the nipper after the general at 16.5.
    const Step steps[] = {
        {.bot = false, .type = "2", .set = "1", .id = "1", .address = "troop_player_1_1", .x = 8},
        {.bot = false, .type = "1", .set = "1", .id = "1", .address = "player_tower_1", .x = 11.5f},
        {.bot = false, .type = "3", .set = "1", .id = "1", .address = "general_player_1_1", .x = 15},
        {.bot = true, .type = "2", .set = "1", .id = "1", .address = "enemy/nipper", .x = 16.5f},
        {.bot = true, .type = "1", .set = "1", .id = "1", .address = "enemy/fort", .x = 20},
        {.bot = true, .type = "1", .set = "1", .id = "2", .address = "enemy/citadel", .x = 23.5f},
    };
    for (const Step& step : steps) {
        const PreviewMessage message = Spawn(step.bot, step.type, step.set, step.id);
        ASSERT_FALSE(message.Error) << message.Text;
        const WarfrayPreview::ShownUnit& shown = Shown(step.address);
        ASSERT_TRUE(shown.Unit->Unit) << step.address;
        EXPECT_FLOAT_EQ(shown.Unit->Unit->LocalPosition().x, step.x) << step.address;
        EXPECT_TRUE(shown.Unit->Unit->ActiveInHierarchy()) << step.address;
        EXPECT_TRUE(shown.Unit->Animator) << step.address;
        EXPECT_FLOAT_EQ(shown.Unit->Visual->LocalPosition().y, -3.5f) << step.address;
        // A general is turned by its visual and the other units by their troop holder, so the sign
        // has to be read from the right object.
        const float facing =
            step.type == "3" ? shown.Unit->Visual->LocalScale().x : shown.Unit->TroopHolder->LocalScale().x;
        // A positive scale faces the way player units look, and robots must have the opposite
        // sign.
        EXPECT_EQ(facing > 0, !step.bot) << step.address << " faces the other side";
    }
    EXPECT_GT(preview->_camera->Owner().LocalPosition().x, 20) << "the camera follows the newest unit";

    // The same key again, also typed differently, shows nothing more and moves nothing.
    const PreviewMessage again = Spawn(true, " 2", "1 ", "01");
    EXPECT_TRUE(again.Error);
    EXPECT_EQ(again.Text, "That troop is shown already");
    EXPECT_EQ(preview->ShownUnits().size(), std::size(steps));
    // The last base stands at 23.5, and 3.5 more gives 27 even though the unit asked about is a
    // troop. It also shows that the refused duplicate used up no place.
    EXPECT_FLOAT_EQ(preview->GetSpawnPosition({.UnitType = UnitType::Troop}), 27) << "a base was the last";
}

TEST_F(PreviewStage, BadInputSaysWhyAndChangesNothing) {
    // One good unit is placed first, so that a wrongly cleared or extended row would show in the
    // count.
    ASSERT_FALSE(Spawn(false, "2", "1", "1").Error);
    WarfrayParallaxHolder* scenery = preview->Parallax();

    struct Case {
        std::function<void()> act;
        std::string_view message;
    };
    // The failures come from different depths: text that is no number, numbers with no row in the
    // configuration, and numbers that read well but have no scenery or visual in a catalogue. The
    // last two are triggers, one blank and one that no unit knows.
    const Case cases[] = {
        {[&] { Run(preview->LoadLevel("one", "3")); }, "Chapter 'one' is not a whole number"},
        {[&] { Run(preview->LoadLevel("1", "")); }, "Level is empty: type a number"},
        {[&] { Run(preview->LoadLevel("8", "1")); },
         "There is no scenery 'chapter_8_level_1' (Levels/Catalogue.yaml)"},
        {[&] { Spawn(false, "2", "7", "1"); },
         "There is no unit visual 'troop_player_7_1' (Units/Catalogue.yaml)"},
        {[&] { Spawn(false, "2", "1", "9"); }, "There is no player troop 9"},
        {[&] { Spawn(true, "3", "2", "1"); }, "Chapter 2 has no robot general"},
        {[&] { Spawn(false, "two", "1", "1"); }, "Unit type 'two' is not a whole number"},
        {[&] { preview->SetAnimation("  "); }, "Type the name of a trigger, such as attack, run or die"},
        {[&] { preview->SetAnimation("dance"); }, "No shown unit answers to 'dance'"},
    };
    for (const Case& c : cases) {
        // The cases share one stage and run in turn, so each also has to leave it fit for the
        // next.
        c.act();
        EXPECT_TRUE(preview->LastMessage().Error) << c.message;
        EXPECT_EQ(preview->LastMessage().Text, c.message);
        // The same pointer means that the scenery was not reloaded, which an equal name alone
        // would not prove.
        EXPECT_EQ(preview->Parallax(), scenery) << c.message;
        EXPECT_EQ(preview->ShownUnits().size(), 1U) << c.message;
    }
    // Gives anything started by the refused calls time to surface before the final look at the
    // unit and at failures nobody observed.
    Step(2);
    EXPECT_EQ(Shown("troop_player_1_1").Unit->Unit->LocalPosition().x, 8);
    EXPECT_EQ(Runtime::UnobservedFailures::Count(), 0U);
}

TEST_F(PreviewStage, AnotherLevelReplacesTheSceneryAndKeepsTheUnits) {
    ASSERT_FALSE(Spawn(false, "2", "1", "1").Error);
    // Kept only to compare addresses. The scenery behind it may be gone after the next load, so it
    // must not be read through.
    WarfrayParallaxHolder* first = preview->Parallax();
    Run(preview->LoadLevel("2", "4"));
    ASSERT_FALSE(preview->LastMessage().Error) << preview->LastMessage().Text;
    // A frame runs after the load, so the check sees the stage once the exchange has settled.
    Step();
    EXPECT_NE(preview->Parallax(), nullptr);
    EXPECT_NE(preview->Parallax(), first);
    EXPECT_EQ(preview->Parallax()->Owner().Name(), "BiscuitDunes");
    EXPECT_EQ(preview->ShownUnits().size(), 1U);
}

TEST_F(PreviewStage, AttackShowsTheSmokeUntilTheHitThenTheHitWithoutTurning) {
    // The rifleman's attack clip is shorter than its hit (0.8 s from its first upgrade row).
    ASSERT_FALSE(Spawn(false, "2", "1", "1").Error);
    const auto& unit = *Shown("troop_player_1_1").Unit;
    const float facing = unit.TroopHolder->LocalScale().x;
    const std::optional<float> clip = unit.Animator->StateLength("Attack");
    // Later checks need the clip to end clearly before the hit at 0.8 s, or smoke and hit could
    // not be told apart. The optional is tested first, because reading an empty one is undefined.
    ASSERT_TRUE(clip && *clip > 0.1f && *clip < 0.8f);

    preview->SetAnimation("attack");
    EXPECT_FALSE(preview->LastMessage().Error) << preview->LastMessage().Text;
    EXPECT_EQ(preview->LastMessage().Text, "'attack' on 1 of 1 unit");
    // The count runs on through both loops, so both times are measured from the trigger. The limit
    // of 300 frames, or 3 s, ends a loop whose effect never appears.
    int frames = 0;
    while (!unit.Attack->ActiveSelf() && frames < 300) {
        Step();
        ++frames;
    }
    // A frame is 0.01 s, and the tolerance allows about three frames either way.
    EXPECT_NEAR(frames * 0.01, *clip, 0.03) << "the smoke at the end of the clip";
    while (!unit.Explosion->ActiveSelf() && frames < 300) {
        // Checked on each frame of the wait, so smoke that flickers or ends early fails the test
        // even if the hit comes on time.
        EXPECT_TRUE(unit.Attack->ActiveSelf());
        Step();
        ++frames;
    }
    EXPECT_NEAR(frames * 0.01, 0.8, 0.03) << "the hit at the attack's length";
    // The unit stands at 8 and its first upgrade row gives a range of 3, so the hit belongs at 11.
    EXPECT_NEAR(unit.Explosion->WorldPosition().x, 8 + 3, 1e-4) << "the hit lands at the unit's range";
    EXPECT_FALSE(unit.Attack->ActiveSelf());
    // 70 frames are 0.7 s, by which time the hit must have gone by itself.
    Step(70);
    EXPECT_FALSE(unit.Explosion->ActiveSelf()) << "the hit ends after its lifetime";
    // Compared exactly with the value from before the attack, since nothing should have written to
    // the scale.
    EXPECT_EQ(unit.TroopHolder->LocalScale().x, facing) << "the preview's attack never turns the unit";
}

TEST_F(PreviewStage, ATriggerReachesEveryUnitThatAnswersToIt) {
    ASSERT_FALSE(Spawn(false, "2", "1", "1").Error);
    // Robot troop 2 of chapter 1 is the tinhead, so a player unit and a robot share the stage.
    ASSERT_FALSE(Spawn(true, "2", "1", "2").Error);
    std::vector<std::string> states;
    // Subscribed before the trigger is set, so a state entered within that call is recorded too.
    const Runtime::Subscription recording =
        Shown("enemy/tinhead").Unit->Animator->StateEntered.Subscribe([&states](const std::string& state) {
            states.push_back(state);
        });
    preview->SetAnimation("run");
    EXPECT_EQ(preview->LastMessage().Text, "'run' on 2 of 2 units");
    Step(5);
    // Searches the whole list, because the animator may enter other states before or after the
    // run.
    EXPECT_NE(std::find(states.begin(), states.end(), "Run"), states.end());
}

} // namespace
} // namespace Game::Battle::Preview

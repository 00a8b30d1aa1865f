// Each chapter's scenery as a battle shows it: one template serves every level of its chapter, each
// level picks its own light and props from it, and no strip shows an end at any pan or zoom. The
// pictures are left in the test folder (scenery-<chapter>.png and scenery-<chapter>-zoomed.png) to
// compare with the style sheet.
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "ParallaxTesting.h"
#include "StageTesting.h"
#include "engine/assets/Templates.h"

namespace Game::Battle::Testing {
namespace {

// Loads levels onto a battle stage and checks which scenery groups are active and whether their
// copies cover the camera's view. Load brings a level to the stage and runs a step; Shown and the
// coverage sweep then read the groups from the stage's parallax holder. The stage is made on first
// use and kept for the rest of the test, so every later level replaces the look of the one before
// it. Two tests need no stage: one builds a holder by hand, the other feeds text to the template
// loader.
class LevelScenery : public StageTest {
protected:
    Warfray& Stage() {
        if (!stage) {
            auto made = loader->InstantiateAsync("Prefabs/Battle/Warfray", scene);
            RunUntilDone(made);
            stage = made.Result()->GetComponent<Warfray>();
        }
        return *stage;
    }

    // The stage must be loaded through here before Shown or the holder is used, because those read
    // the stage pointer without creating it.
    void Load(std::int32_t chapter, std::int32_t level, double width = 34) {
        Shared::Simulation::Commands::StartGameCommand command;
        command.LocationId = {chapter, level};
        command.MapSettings.MapSize = width;
        command.MapSettings.BaseOffset = 3;
        auto loading = Stage().LoadLevel(command);
        RunUntilDone(loading);
        loading.Result();
        Step();
    }

    /// The names of the scenery's groups that are shown.
    std::set<std::string> Shown() {
        // Being a set, it counts groups of the same name once and ignores their order, so two
        // levels compare equal exactly when the same names are shown.
        std::set<std::string> names;
        for (const Engine::Ref<WarfrayParallaxGroup>& group : stage->ParallaxHolder()->Groups())
            if (group->Owner().ActiveInHierarchy()) names.insert(group->Owner().Name());
        return names;
    }

    static std::string Picture(const std::string& name) {
        return (std::filesystem::path(::testing::TempDir()) / (name + ".png")).string();
    }
};

TEST_F(LevelScenery, AGroupShowsOnlyOnTheLevelsItNames) {
    Engine::SceneObject& root = scene->CreateRoot("Scenery");
    auto& holder = root.AddComponent<WarfrayParallaxHolder>();
    // This group gets no level list, and has to stay visible at both levels tried below.
    auto& always = root.CreateChild("Always").AddComponent<WarfrayParallaxGroup>();
    auto& early = root.CreateChild("Early").AddComponent<WarfrayParallaxGroup>();
    early.Levels = {1, 4};
    auto& second = root.CreateChild("Second").AddComponent<WarfrayParallaxGroup>();
    second.Levels = {2};

    // Level 4 is the second entry of {1, 4}, so the whole list has to be searched, not just its
    // start.
    holder.ShowLevel(4);
    EXPECT_TRUE(always.Owner().ActiveSelf());
    EXPECT_TRUE(early.Owner().ActiveSelf());
    EXPECT_FALSE(second.Owner().ActiveSelf());
    holder.ShowLevel(2); // a hidden group comes back when its level is loaded
    EXPECT_TRUE(always.Owner().ActiveSelf());
    EXPECT_FALSE(early.Owner().ActiveSelf());
    EXPECT_TRUE(second.Owner().ActiveSelf());
}

TEST_F(LevelScenery, ALevelListThatIsNotLevelNumbersIsACleanError) {
    // The cases are zero, a negative number, a word, a fraction, a number outside a list and a
    // map.
    for (const char* levels : {"[0, 2]", "[1, -3]", "[two]", "[1.5]", "3", "{a: 1}"}) {
        const std::string text = "name: Scenery\nchildren:\n  - name: Group\n    components: "
                                 "[{WarfrayParallaxGroup: {multiplier: 1, levels: " +
                                 std::string(levels) + "}}]\n";
        try {
            templates->InstantiateText(text, "Levels/Broken.yaml", *scene);
            ADD_FAILURE() << levels << " was taken";
        } catch (const Engine::ContentError& error) {
            // The component stands on the fourth line of the text, after the name, the children
            // key and the group's name, so the message must carry the file name followed by :4.
            EXPECT_NE(std::string(error.what()).find("Levels/Broken.yaml:4"), std::string::npos)
                << levels << ": " << error.what();
        }
    }
}

// Chapters 2 to 5 have ten levels each: nine ways of light and props for the first nine, and every
// prop set at the boss.
TEST_F(LevelScenery, EveryLevelOfAChapterHasItsOwnLook) {
    for (std::int32_t chapter = 2; chapter <= 5; ++chapter) {
        // Starts anew for each chapter: looks must differ within a chapter, while two chapters may
        // use the same group names.
        std::set<std::set<std::string>> looks;
        for (std::int32_t level = 1; level <= 10; ++level) {
            Load(chapter, level);
            const std::set<std::string> shown = Shown();
            const auto lights = std::count_if(shown.begin(), shown.end(), [](const std::string& name) {
                return name.starts_with("Light");
            });
            EXPECT_EQ(lights, 1) << "chapter " << chapter << " level " << level;
            for (const char* strip : {"Sky", "Clouds", "Far", "Hills", "Trees", "Lane", "Front"})
                EXPECT_TRUE(shown.contains(strip)) << strip << ", chapter " << chapter << " level " << level;
            if (level == 10) {
                for (const char* props : {"PropsA", "PropsB", "PropsC"})
                    EXPECT_TRUE(shown.contains(props)) << props << " at chapter " << chapter << "'s boss";
            } else {
                // The insert reports false when an equal set of names is already there. The boss
                // level is left out of this comparison and is checked for its props instead.
                EXPECT_TRUE(looks.insert(shown).second)
                    << "chapter " << chapter << " level " << level << " looks like an earlier level";
            }
        }
    }
    EXPECT_TRUE(host->GetAssets().TakeFaults().empty());
}

TEST_F(LevelScenery, NoStripShowsAnEndAtAnyPanOrZoom) {
    // Indexed by chapter number, which starts at 1, so the first entry is not used.
    const char* names[] = {"", "clover", "dunes", "peaks", "marsh", "works"};
    for (std::int32_t chapter = 1; chapter <= 5; ++chapter) {
        // In chapters 2 to 5 level 10 shows all the prop sets, so the sweep covers those strips
        // together.
        Load(chapter, chapter == 1 ? 9 : 10, 40);
        WarfrayCamera& camera = *stage->Camera;
        Engine::Camera& view = *camera.BattleCamera;
        EXPECT_TRUE(host->Screenshot(Picture(std::string("scenery-") + names[chapter])));
        const float aspect = 1280.0f / 640.0f;
        // The pinch is applied again with every drag, so zoom adds up: five times 120 makes 600,
        // where the camera tests need only 200 to go from size 5 to 7. Negative drags pan right
        // and positive ones left, so each round visits both lane ends and points between them.
        for (const float pinch : {0.0f, 120.0f, 300.0f})
            for (const float drag : {-3000.0f, 140.0f, 260.0f, 3000.0f, -700.0f}) {
                camera.ZoomCamera(pinch);
                camera.MoveCamera(drag);
                // The strips are moved as frames run, so they need these steps to catch up with
                // the camera before they are measured.
                Step(3);
                const float centre = camera.Owner().WorldPosition().x;
                // Half the view's width: at size 7 and aspect 2 it is 14 units to each side of the
                // centre.
                const float half = view.OrthographicSize * aspect;
                for (const Engine::Ref<WarfrayParallaxGroup>& group : stage->ParallaxHolder()->Groups()) {
                    if (!group->Owner().ActiveInHierarchy()) continue;
                    ASSERT_TRUE(StripCovers(*group, centre - half, centre + half))
                        << "chapter " << chapter << ", " << group->Owner().Name() << " at camera " << centre
                        << ", size " << view.OrthographicSize;
                }
            }
        EXPECT_FLOAT_EQ(view.OrthographicSize, 7) << "the sweep reached the widest zoom";
        EXPECT_TRUE(host->Screenshot(Picture(std::string("scenery-") + names[chapter] + "-zoomed")));
        // The stage is kept, so the next chapter is loaded with the camera zoomed in at the lane's
        // right end and not at its starting place.
        camera.ZoomCamera(-1000);
        camera.MoveCamera(-3000);
        Step(3);
    }
    EXPECT_TRUE(host->GetAssets().TakeFaults().empty());
    EXPECT_TRUE(Runtime::UnobservedFailures::Texts().empty());
}

} // namespace
} // namespace Game::Battle::Testing

// The campaign path's cells and pin for a given progress, and the chapter map's faces.
#include <memory>
#include <string>
#include <thread>

#include "services/ServicesTesting.h"
#include "services/config/LevelDataService.h"
#include "ui/framework/windows/UiHost.h"
#include "ui/screens/PresentationComponents.h"
#include "ui/screens/home/HomeTesting.h"
#include "ui/screens/home/LandsWindow.h"
#include "ui/screens/home/MapWindow.h"

namespace Game::UI::Testing {
namespace {

namespace S = Game::Services;
namespace ST = Game::Services::Testing;
using Windows::LandLevel;
using Windows::LandsWindow;
using State = LandLevel::LandLevelState;

/// Two chapters of three levels, the third a boss level in each.
ST::Tables Config() {
    using Game::Config::LevelConfig;
    // Six rows in all. The three levels per chapter match the three cells that Land writes, so
    // each cell has a row behind it; change both together.
    ST::Tables tables;
    std::vector<LevelConfig> rows;
    for (int chapter = 1; chapter <= 2; ++chapter)
        for (int level = 1; level <= 3; ++level)
            rows.push_back(
                {.Chapter = chapter, .Level = level, .BossLevel = level == 3, .energyRequired = 5});
    tables.Set<Game::Config::LevelConfigTable>(rows);
    return tables;
}

// Builds the template text of one chapter, indented to sit in the root's list of children. The
// text ends inside the land's own list of children, so a caller can append one more entry at six
// spaces.
std::string Land(int chapter, bool active) {
    std::string text =
        "  - name: Land" + std::to_string(chapter) + "\n    active: " + (active ? "true" : "false") +
        "\n    rect: {stretch: true}\n    components: [{Land: {landId: " + std::to_string(chapter) +
        ", landWindow: \"\", levels: [L1, L2, L3]}}]\n    children:\n";
    // The cells stand at x 100, 200 and 300 on one line, so the pin's x alone tells which cell it
    // is on. Each has one child per face, and a test can read the cell's look from which of them
    // are active.
    for (int level = 1; level <= 3; ++level)
        text += "      - name: L" + std::to_string(level) + "\n        rect: {position: [" +
                std::to_string(level * 100) +
                ", 0], size: [80, 60]}\n        components: [{LandLevel: {levelId: " + std::to_string(level) +
                ", completeVisuals: C, completeBossVisuals: CB, currentVisuals: Cur, lockedVisuals: Lo, "
                "bossVisuals: B, userPosition: \"\"}}]\n        children:\n"
                "          - {name: C, rect: {}}\n          - {name: CB, rect: {}}\n          - {name: Cur, "
                "rect: {}}\n"
                "          - {name: Lo, rect: {}}\n          - {name: B, rect: {}}\n";
    return text;
}

// Sets up the path over a small campaign and a brand-new player, with no home screen, handler or
// wallet around it.
class PathTest : public UiHostTest {
protected:
    void Register(Runtime::ContainerBuilder& builder) override {
        // Creates the player record, which Build and the tests then dereference without a check.
        store.CreateEmpty();
        // Kept in a member because the level service made on the next line refers to it.
        config = std::make_unique<S::GameConfigService>(Config().Build());
        levels = std::make_unique<S::LevelDataService>(*config);
        builder.RegisterInstance(store);
        builder.RegisterInstance(*levels);
        builder.RegisterInstance(chapterChanged)
            .As<Runtime::ISubscriber<Windows::ChapterChanged>>()
            .As<Runtime::IPublisher<Windows::ChapterChanged>>();
        builder.RegisterInstance(popups).As<S::IPopupCommandListener>();
    }
    void SetUp() override {
        UiHostTest::SetUp();
        // Has to happen before a test instantiates a template, since the templates name
        // LandsWindow, Land and LandLevel as components.
        RegisterPresentationComponents(registry);
    }
    // Writes the record first, then makes the path, so the window finds the progress in place when
    // it wakes. Land1 starts active and Land2 hidden whatever the chapter, so Build(2, 1) also
    // proves that the window switches them.
    LandsWindow& Build(int chapter, int level) {
        store.PlayerData()->Chapter = chapter;
        store.PlayerData()->Level = level;
        const std::string text = "name: Path\nrect: {size: [600, 300]}\ncomponents:\n  - Canvas: {}\n"
                                 "  - LandsWindow: {lands: [Land1, Land2], userPin: Pin}\nchildren:\n" +
                                 Land(1, true) + Land(2, false) +
                                 "  - {name: Pin, active: false, rect: {size: [10, 10]}}\n";
        auto& root = templates->InstantiateText(text, "Path.yaml", *scene);
        Step(2);
        return *root.GetComponent<LandsWindow>();
    }
    // Dereferences the lookup without a check: ask only for chapters 1 to 2 and levels 1 to 3. For
    // a level without a cell, call TryGetLevel or the window directly.
    static LandLevel& Cell(LandsWindow& path, int chapter, int level) {
        return *path.TryGetLevel({chapter, level});
    }

    // Declared before the store, which is constructed from it; in the same way config stands
    // before the levels made from it.
    ST::SilentLoads silent;
    S::PlayerData::PlayerDataStore store{silent, silent};
    std::unique_ptr<S::GameConfigService> config;
    std::unique_ptr<S::LevelDataService> levels;
    Runtime::MessageBroker<Windows::ChapterChanged> chapterChanged;
    HomeTesting::CountingPopups popups;
};

// At 2-1 the first cell is current, the second locked and the third a boss level still ahead, so
// one build covers three different states.
TEST_F(PathTest, TheCurrentChapterAloneIsShownWithItsCellsStatesAndThePinOnTheCurrentCell) {
    LandsWindow& path = Build(2, 1);
    EXPECT_FALSE(path.Owner().Find("Land1")->ActiveSelf());
    EXPECT_TRUE(path.Owner().Find("Land2")->ActiveSelf());
    EXPECT_EQ(Cell(path, 2, 1).State(), State::Current);
    EXPECT_EQ(Cell(path, 2, 2).State(), State::Locked);
    EXPECT_EQ(Cell(path, 2, 3).State(), State::Boss);
    // The cell under the pin hides all five faces, the one named by currentVisuals included.
    for (const char* face : {"C", "CB", "Cur", "Lo", "B"})
        EXPECT_FALSE(Cell(path, 2, 1).Owner().Find(face)->ActiveSelf())
            << "the current cell shows no " << face;
    EXPECT_TRUE(Cell(path, 2, 2).Owner().Find("Lo")->ActiveSelf());
    const glm::vec2 pin = path.UserPin->WorldPosition();
    const glm::vec2 cell = Cell(path, 2, 1).GetPosition();
    EXPECT_NEAR(pin.x, cell.x, 0.01f);
    EXPECT_NEAR(pin.y, cell.y, 0.01f);
    EXPECT_TRUE(path.UserPin->ActiveSelf());

    // The record moves on to chapter 2 level 3: the finished cells show it, and the boss is current.
    store.PlayerData()->Level = 3;
    // Writing the record alone announces nothing; the message makes the path read it again.
    chapterChanged.Publish({});
    Step(2);
    EXPECT_EQ(Cell(path, 2, 1).State(), State::Complete);
    EXPECT_EQ(Cell(path, 2, 2).State(), State::Complete);
    // Level 3 is a boss level too, but being the current one takes precedence over that.
    EXPECT_EQ(Cell(path, 2, 3).State(), State::Current);
    EXPECT_EQ(Cell(path, 1, 1).State(), State::Complete)
        << "cells are compared by level number in every land";
    EXPECT_NEAR(path.UserPin->WorldPosition().x, Cell(path, 2, 3).GetPosition().x, 0.01f);
}

TEST_F(PathTest, OnlyTheShownLandHoldsItsLandscape) {
    // Takes the land by value because it edits the text. The landscape fields go in right after
    // the landWindow entry, so that entry has to stay spelled as Land writes it: if it is not
    // found, replace throws. The picture's object is then appended as a last child.
    auto withLandscape = [](std::string land, const std::string& address) {
        const std::string window = "landWindow: \"\",";
        land.replace(land.find(window), window.size(),
                     window + " landscape: Landscape, landscapeSprite: " + address + ",");
        return land + "      - {name: Landscape, rect: {stretch: true}, components: [{Image: {}}]}\n";
    };
    store.PlayerData()->Chapter = 1;
    store.PlayerData()->Level = 1;
    const std::string text = "name: Path\nrect: {size: [600, 300]}\ncomponents:\n  - Canvas: {}\n"
                             "  - LandsWindow: {lands: [Land1, Land2], userPin: Pin}\nchildren:\n" +
                             withLandscape(Land(1, true), "demo/card") +
                             withLandscape(Land(2, false), "demo/body") +
                             "  - {name: Pin, active: false, rect: {size: [10, 10]}}\n";
    auto& root = templates->InstantiateText(text, "Path.yaml", *scene);
    // Looks the image up by chapter on each call, and works for the hidden land as well, since the
    // test has to see that its sprite is empty.
    auto landscape = [&](int chapter) {
        return root.Find("Land" + std::to_string(chapter) + "/Landscape")->GetComponent<Engine::Image>();
    };
    // A sprite may take several frames to arrive, so this steps until it is there and yields
    // between frames to let other threads run. The limit of 5000 turns a load that never finishes
    // into a failed assertion instead of a hang.
    auto stepUntilShown = [&](int chapter) {
        for (int i = 0; i < 5000 && !landscape(chapter)->GetSprite(); ++i) {
            Step();
            std::this_thread::yield();
        }
    };
    stepUntilShown(1);
    ASSERT_NE(landscape(1)->GetSprite(), nullptr);
    EXPECT_EQ(landscape(1)->GetSprite()->Name, "card");
    // Checked after the first picture has arrived, so the second had as many frames in which it
    // could have been loaded by mistake.
    EXPECT_EQ(landscape(2)->GetSprite(), nullptr) << "a hidden chapter's picture is not loaded";

    store.PlayerData()->Chapter = 2;
    chapterChanged.Publish({});
    stepUntilShown(2);
    ASSERT_NE(landscape(2)->GetSprite(), nullptr);
    EXPECT_EQ(landscape(2)->GetSprite()->Name, "body");
    EXPECT_EQ(landscape(1)->GetSprite(), nullptr) << "the chapter left behind lets its picture go";
}

// Chapter 1 ends at level 3, so 1-4 is a target with no cell, as happens after the last level of a
// chapter.
TEST_F(PathTest, APinWalkToALevelWithoutACellEndsAtOnceAndLeavesThePin) {
    LandsWindow& path = Build(1, 3);
    EXPECT_EQ(Cell(path, 1, 1).State(), State::Complete);
    EXPECT_EQ(Cell(path, 1, 2).State(), State::Complete);
    const glm::vec2 before = path.UserPin->WorldPosition();
    Runtime::Task<> walk = path.MoveUserPinToNextLevel({1, 4});
    // No frame is stepped between the call and these checks, so the task must end by itself and
    // the position can be compared exactly.
    EXPECT_TRUE(walk.IsDone());
    EXPECT_EQ(path.UserPin->WorldPosition(), before);

    // The pin goes back from cell 3 to cell 1: the walk heads for the cell it is given, whichever
    // side that lies on.
    Runtime::Task<> back = path.MoveUserPinToNextLevel({1, 1});
    RunUntilDone(back);
    Step(2);
    EXPECT_NEAR(path.UserPin->WorldPosition().x, Cell(path, 1, 1).GetPosition().x, 0.5f)
        << "walked to the cell";
}

TEST_F(PathTest, TheMapOpensTheReachedChaptersAndNamesTheNextInRed) {
    std::string text = "name: Map\nrect: {size: [600, 300]}\ncomponents:\n  - Canvas: {}\n"
                       "  - MapWindow: {landButtons: [M1, M2, M3, M4, M5]}\nchildren:\n";
    // Each label starts at size 20, which is none of the expected sizes, so a value left over from
    // the template cannot pass.
    for (int c = 1; c <= 5; ++c)
        text += "  - name: M" + std::to_string(c) +
                "\n    rect: {}\n    components:\n      - MapLand: {landId: " + std::to_string(c) +
                ", player: P, text: T, visuals: V, lockedVisuals: L, done: D}\n    children:\n"
                "      - {name: P, rect: {}}\n      - {name: V, rect: {}}\n      - {name: L, rect: {}}\n"
                "      - {name: D, rect: {}}\n      - name: T\n        rect: {size: [100, 40]}\n"
                "        components: [{Label: {text: x, size: 20}}]\n";
    auto& root = templates->InstantiateText(text, "Map.yaml", *scene);
    Step(2);
    root.GetComponent<Windows::MapWindow>()->SetUp(3);
    // What one land should look like once the map is set up. A size of 0 means that the name is
    // not shown, and its colour is then left unchecked.
    struct Expect {
        bool available, current;
        float size;
        bool red;
    };
    // For chapter 3: lands 1 and 2 are open at size 35, land 3 is current at 50, land 4 is closed
    // but named in red, and land 5 is closed without a name.
    const Expect expected[] = {
        {true, false, 35, false}, {true, false, 35, false}, {true, true, 50, false},
        {false, false, 35, true}, {false, false, 0, false},
    };
    for (int c = 1; c <= 5; ++c) {
        Engine::SceneObject& land = *root.Find("M" + std::to_string(c));
        const Expect& e = expected[c - 1];
        EXPECT_EQ(land.Find("V")->ActiveSelf(), e.available) << c;
        EXPECT_EQ(land.Find("L")->ActiveSelf(), !e.available) << c;
        EXPECT_EQ(land.Find("P")->ActiveSelf(), e.current) << c;
        const auto* label = land.Find("T")->GetComponent<Engine::Label>();
        EXPECT_EQ(label->Style().Size, e.size) << c;
        // Only the green channel is compared: 0 for the red name and 1 for the others.
        if (e.size > 0) EXPECT_EQ(label->GetColor().G, e.red ? 0.0f : 1.0f) << c;
    }
}

} // namespace
} // namespace Game::UI::Testing

namespace Game::UI::Testing {
namespace {

// The other tests here write their own templates; this one loads the real prefabs, so a component
// or asset they name that cannot be resolved shows up here. Their contents are not examined.
TEST_F(PathTest, TheMapAndTheChapterPopupLoadFromTheBuiltContent) {
    for (const char* path : {"Prefabs/Windows/Map", "Prefabs/Windows/ChapterCompleted"}) {
        auto load = loader->InstantiateAsync(path, scene);
        RunUntilDone(load);
        ASSERT_TRUE(load.Result()) << path;
    }
    // A few frames let the loaded windows wake and ask for their sprites before the faults are
    // collected.
    Step(2);
    EXPECT_TRUE(host->GetAssets().TakeFaults().empty());
}

} // namespace
} // namespace Game::UI::Testing

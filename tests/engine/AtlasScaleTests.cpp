/*
 * Covers the choice between an atlas's 1x and 2x page, and the release and return of art behind a
 * hidden canvas. The choice is first tested as plain arithmetic, then through a fixture that
 * writes small atlases to a temporary folder and loads them with its own assets, frame loop and
 * loader. Loads finish across frames, so the tests keep running frames, up to a limit, until the
 * result arrives. A changed display scale drops the atlases whose choice changes, and a later load
 * fetches the other page.
 */
#include <filesystem>
#include <fstream>
#include <thread>

#include <SDL2/SDL_image.h>
#include <unistd.h>

#include "EngineFixture.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/HiddenArtRelease.h"
#include "engine/graphics/Camera.h"

namespace Engine::Testing {
namespace {

namespace fs = std::filesystem;

TEST(AtlasScales, EachAtlasTakesItsTwicePageOnlyOnceItsArtDrawsTooCoarse) {
    constexpr float Scenery = 0.576f; // a battlefield strip: 100 pixels to the unit, 10 units high
    struct Case {
        const char* Window;
        float DisplayScale, OnScreen;
        int Expected;
    };
    for (const Case& c : {
             Case{"1280x640, screens' art", 1.111f, 1, 1},
             Case{"1920x1080, screens' art", 1.875f, 1, 2},
             Case{"1920x1080, scenery", 1.875f, Scenery, 1},
             Case{"2560x1280, scenery", 2.222f, Scenery, 1},
             Case{"3840x2160, scenery", 3.75f, Scenery, 2},
             Case{"just at the limit", 1.5f, 1, 1},
         })
        EXPECT_EQ(ChooseAtlasScale(c.DisplayScale, c.OnScreen), c.Expected) << c.Window;

    EXPECT_FLOAT_EQ(OnScreenOf("# scenery at 1x\nonscreen 0.5760\nsprite a 0 0 1 1 0.5 0.5 0 0 0 0\n"),
                    0.576f);
    // A missing line, a negative size and a word in place of the number all fall back to 1, so a
    // bad index still gives a usable size.
    for (const char* without : {"", "sprite a 0 0 1 1 0.5 0.5 0 0 0 0\n", "onscreen -3\n", "onscreen wide\n"})
        EXPECT_FLOAT_EQ(OnScreenOf(without), 1) << "'" << without << "' draws at the screens' size";
}

/// Two built atlases on disk, each with a 1x and a 2x page: `hud` at the screens' size, and
/// `strip`, drawn at half its pixels' size, whose `far` picture is packed at twice its drawing.
class AtlasPages : public EngineTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the host it makes supplies the renderer and drives
        // the loop below.
        EngineTest::SetUp();
        root = fs::temp_directory_path() / ("varnox-atlas-scales-" + std::to_string(::getpid()));
        fs::create_directories(root / "Atlases");
        for (int scale : {1, 2}) {
            const std::string s = std::to_string(scale);
            Write("hud@" + s + "x", scale,
                  "sprite coin 0 0 " + std::to_string(8 * scale) + " " + std::to_string(8 * scale) +
                      " 0.5 0.5 0 0 0 0\n");
            const std::string side = std::to_string(4 * scale);
            // The last number of a sprite line is how many page pixels make one drawn pixel. On
            // the 1x page `near` is 16 x 4 at 1 and `far` is 32 x 4 at 2, so they draw at 16 x 4
            // and 16 x 2. The 2x page doubles both the pixels and that number, which leaves the
            // drawn sizes alone.
            Write("strip@" + s + "x", scale,
                  "onscreen 0.5\nsprite near 0 0 " + std::to_string(16 * scale) + " " + side +
                      " 0.5 0 0 0 0 0 " + s + "\nsprite far 0 " + side + " " + std::to_string(32 * scale) +
                      " " + side + " 0.5 0 0 0 0 0 " + std::to_string(2 * scale) + "\n");
        }
        assets = std::make_unique<Assets>(host->GetAssets().Renderer(), root);
        loop = std::make_unique<Runtime::FrameLoop>(1);
        // From here the host's frames also advance this loop, which is what lets the loader's
        // tasks finish while a test runs frames.
        host->AttachTo(*loop);
        templates = std::make_unique<TemplateLibrary>(*assets, registry);
        loader = std::make_unique<AssetLoader>(*loop, *assets, *templates);
    }
    // The loop is shut down first so that no task still uses the loader; the rest goes in reverse
    // order of creation, as the loader refers to the templates and assets. The folder is deleted
    // last, once nothing reads from it.
    void TearDown() override {
        loop->Shutdown();
        loader.reset();
        templates.reset();
        assets.reset();
        fs::remove_all(root);
    }

    // Writes an index and a blank PNG of 32 x 8 pixels times the scale, just enough to hold both
    // `strip` pictures one above the other. The tests look at sizes and identity, not at colours.
    void Write(const std::string& stem, int scale, const std::string& index) {
        std::ofstream(root / "Atlases" / (stem + ".txt")) << index;
        SDL_Surface* page =
            SDL_CreateRGBSurfaceWithFormat(0, 32 * scale, 8 * scale, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_EQ(IMG_SavePNG(page, (root / "Atlases" / (stem + ".png")).string().c_str()), 0);
        SDL_FreeSurface(page);
    }

    // Loads an atlas and gives the scale of the page it came from. The yield leaves time for
    // loading off the main thread, and the frame limit turns a load that never ends into a failure
    // instead of a hang. Returns 0 in that case, without asking an unfinished task for its result.
    int LoadedScale(const std::string& name) {
        auto task = loader->LoadAtlasAsync(name);
        for (int i = 0; i < 20000 && !task.IsDone(); ++i) {
            host->RunFrame(0.01f, false);
            std::this_thread::yield();
        }
        EXPECT_TRUE(task.IsDone());
        return task.IsDone() ? task.Result()->Scale : 0;
    }

    fs::path root;
    std::unique_ptr<Assets> assets;
    std::unique_ptr<Runtime::FrameLoop> loop;
    ComponentRegistry registry;
    std::unique_ptr<TemplateLibrary> templates;
    std::unique_ptr<AssetLoader> loader;
};

TEST_F(AtlasPages, AScreenTakesEachAtlasAtItsOwnScaleAndAResizeTakesItAgain) {
    assets->SetDisplayScale(2.2f); // 2560 x 1280
    // `hud` draws at 2.2 * 1 and needs its 2x page; `strip` draws at 2.2 * 0.5 = 1.1 and does not.
    EXPECT_EQ(LoadedScale("hud"), 2);
    EXPECT_EQ(LoadedScale("strip"), 1) << "art drawn at half its size is sharp from its 1x page here";
    EXPECT_EQ(assets->FindSprite("strip/near")->Page->Width(), 32) << "the loaded page is the one kept";

    // Sprites measure the same whichever page they come from, a picture packed larger included.
    const glm::vec2 near1 = assets->FindSprite("strip/near")->Size(),
                    far1 = assets->FindSprite("strip/far")->Size();
    EXPECT_EQ(near1, glm::vec2(16, 4));
    EXPECT_EQ(far1, glm::vec2(16, 2));

    assets->SetDisplayScale(3.75f); // 3840 x 2160
    // For `strip` 3.75 * 0.5 = 1.875 now passes the limit, while `hud` stays at 2x.
    // FindLoadedAtlas just looks and never loads, so it shows the drop itself.
    EXPECT_EQ(assets->FindLoadedAtlas("strip"), nullptr) << "dropped: this screen needs its other page";
    ASSERT_NE(assets->FindLoadedAtlas("hud"), nullptr) << "kept: its page is the same here";
    EXPECT_EQ(LoadedScale("strip"), 2);
    EXPECT_EQ(assets->FindSprite("strip/near")->Size(), near1);
    EXPECT_EQ(assets->FindSprite("strip/far")->Size(), far1);

    assets->SetDisplayScale(1.1f);
    EXPECT_EQ(assets->ScaleOf("hud"), 1);
    EXPECT_EQ(assets->FindLoadedAtlas("hud"), nullptr);
    EXPECT_EQ(assets->LoadAtlas("hud")->Scale, 1) << "the loading on the main thread makes the same choice";
}

TEST_F(AtlasPages, ArtOfAHiddenCanvasIsLetGoAndComesBackWhenItDrawsAgain) {
    SceneObject& menu = MakeCanvas("Menu");
    Canvas& canvas = *menu.GetComponent<Canvas>();
    Image& coin = MakeImage(menu, "Coin", {10, 10}, {8, 8});
    // No atlas was loaded before this, so finding the sprite also loads its page.
    coin.SetSprite(assets->FindSprite("hud/coin"));
    Image& swapped = MakeImage(menu, "Swapped", {30, 10}, {8, 8});
    swapped.SetSprite(assets->FindSprite("hud/coin"));
    SceneObject& hidden = menu.CreateChild("Hidden");
    hidden.SetActive(false);
    Image& inactive = MakeImage(hidden, "Inactive", {50, 10}, {8, 8});
    inactive.SetSprite(assets->FindSprite("hud/coin"));
    SceneObject& studio = scene->CreateRoot("Studio");
    SpriteRenderer& floor = studio.AddComponent<SpriteRenderer>();
    floor.SetSprite(assets->FindSprite("strip/near"));
    SceneObject& battle = scene->CreateRoot("Battle");
    SpriteRenderer& lane = battle.AddComponent<SpriteRenderer>();
    // Uses a listed atlas but sits outside the roots given below, to show that both the atlas and
    // the root must match before a sprite is let go.
    lane.SetSprite(assets->FindSprite("strip/far"));

    auto& release = scene->CreateRoot("Release").AddComponent<HiddenArtRelease>();
    release.Construct(*loader);
    release.Canvas = &canvas;
    release.Atlases = {"hud", "strip"};
    release.Roots = {&menu, &studio};
    // A weak pointer, because a shared one held by the test would itself keep the page alive and
    // spoil the check that it is freed.
    const std::weak_ptr<Texture> hudPage = coin.GetSprite()->Page;
    Step();
    EXPECT_EQ(release.HeldBack(), 0U) << "nothing goes while the canvas draws";

    canvas.SetEnabled(false);
    Step();
    EXPECT_EQ(coin.GetSprite(), nullptr);
    EXPECT_EQ(inactive.GetSprite(), nullptr) << "an inactive part of the menu lets go as well";
    EXPECT_EQ(floor.GetSprite(), nullptr);
    EXPECT_NE(lane.GetSprite(), nullptr) << "outside the roots: kept";
    // The four are coin, swapped, inactive and floor.
    EXPECT_EQ(release.HeldBack(), 4U);
    EXPECT_TRUE(hudPage.expired()) << "no sprite of the page is in use any more";
    EXPECT_EQ(assets->FindLoadedAtlas("hud"), nullptr);

    // Shown and hidden again before the pages came back: the sprites stay let go.
    canvas.SetEnabled(true);
    Step();
    canvas.SetEnabled(false);
    // Gives a load started by the brief showing time to finish; even then it must not put sprites
    // back on a hidden canvas.
    for (int i = 0; i < 200; ++i) {
        Step();
        std::this_thread::yield();
    }
    EXPECT_EQ(coin.GetSprite(), nullptr);
    EXPECT_EQ(assets->FindLoadedAtlas("hud"), nullptr);

    canvas.SetEnabled(true);
    const SpritePtr other = assets->FindSprite("strip/near");
    // Set after the canvas is shown but before the art returns, so the restoring finds a sprite
    // already there and must leave it.
    swapped.SetSprite(other); // a screen's code chose another picture meanwhile
    for (int i = 0; i < 20000 && release.HeldBack() > 0; ++i) {
        Step();
        std::this_thread::yield();
    }
    ASSERT_EQ(release.HeldBack(), 0U);
    ASSERT_NE(assets->FindLoadedAtlas("hud"), nullptr);
    // The old page was freed, so the sprite has to be the one from the newly loaded atlas, not a
    // leftover pointer.
    EXPECT_EQ(coin.GetSprite(), assets->FindLoadedAtlas("hud")->Sprites.at("coin"));
    EXPECT_EQ(inactive.GetSprite(), coin.GetSprite());
    EXPECT_EQ(swapped.GetSprite(), other);
    EXPECT_EQ(floor.GetSprite(), assets->FindLoadedAtlas("strip")->Sprites.at("near"));
}

} // namespace
} // namespace Engine::Testing

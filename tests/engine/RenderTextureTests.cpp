/*
 * Checks that a component can lend its camera's view to a UI image and take it back. While no
 * picture is held the camera must stay disabled; showing the picture on an image creates it and
 * releasing it returns to the resting state. The fixture keeps studio, window view and image apart
 * by colour, so one pixel tells which of them is seen: red or green for the studio, blue for the
 * window's own scene.
 */
#include <filesystem>

#include <SDL2/SDL_image.h>

#include "EngineFixture.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/ui/Image.h"

namespace Engine::Testing {
namespace {

SpritePtr Flat(EngineHost& host, SDL_Color color) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
    auto sprite = std::make_shared<Sprite>();
    sprite->Page = std::make_shared<Texture>(host.GetRenderer().Native(), surface, "flat");
    SDL_FreeSurface(surface);
    sprite->Region = {0, 0, 8, 8};
    return sprite;
}

/// A studio far off to the side (a camera with a render texture and one red square in front of
/// it), the window's own camera over a blue sprite at the origin, and an image that may show the
/// studio's picture.
class RenderTextureTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The window's view is 1280 x 640 units around the origin, so the studio at x = 5000 lies
        // far outside it and can reach the window only through the image.
        SceneObject& main = scene->CreateRoot("MainCamera");
        Camera& camera = main.AddComponent<Camera>();
        camera.OrthographicSize = 320;
        camera.ClearColor = Color::Black();
        SceneObject& studio = scene->CreateRoot("Studio");
        studio.SetLocalPosition({5000, 0});
        studioCamera = &studio.AddComponent<Camera>();
        studioCamera->OrthographicSize = 32;
        studioCamera->ClearColor = Color{0, 1, 0, 1};
        picture = &studio.AddComponent<RenderTexture>();
        picture->Width = picture->Height = 64;
        SceneObject& model = scene->CreateRoot("Model");
        model.SetLocalPosition({5000, 0});
        model.SetLocalScale({2, 2}); // 16 x 16 in the middle of the 64 x 64 view
        model.AddComponent<SpriteRenderer>().SetSprite(Flat(*host, {255, 0, 0, 255}));
        SceneObject& lane = scene->CreateRoot("Lane");
        // Eight pixels scaled by 200 make a square of 1600, larger than the window. Blue is
        // therefore seen wherever the interface draws nothing.
        lane.SetLocalScale({200, 200});
        lane.AddComponent<SpriteRenderer>().SetSprite(Flat(*host, {0, 0, 255, 255}));
        SceneObject& canvas = MakeCanvas("Hud");
        frame = &MakeImage(canvas, "Portrait", {200, 200}, {128, 128});
    }

    // Saves and reloads the whole picture for one pixel, so it reflects the last drawn frame.
    // Fractions in the position are cut off, and it must lie inside the window.
    SDL_Color PixelAt(SDL_FPoint at) {
        const auto path = std::filesystem::temp_directory_path() /
                          ("engine-render-texture-" + std::to_string(getpid()) + ".png");
        EXPECT_TRUE(host->Screenshot(path.string()));
        SDL_Surface* loaded = IMG_Load(path.string().c_str());
        SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        std::filesystem::remove(path);
        // Rows are stepped by pitch, in bytes, as SDL may pad them; a pixel within a row takes
        // four bytes.
        const Uint8* p = static_cast<const Uint8*>(shot->pixels) + static_cast<int>(at.y) * shot->pitch +
                         static_cast<int>(at.x) * 4;
        const SDL_Color color{p[0], p[1], p[2], p[3]};
        SDL_FreeSurface(shot);
        return color;
    }

    Camera* studioCamera = nullptr;
    RenderTexture* picture = nullptr;
    Image* frame = nullptr;
};

TEST_F(RenderTextureTest, TheImageShowsWhatTheStudioCameraSeesUntilReleased) {
    // The picture is deliberately not requested before this frame, to see the resting state first.
    Step();
    EXPECT_FALSE(studioCamera->Enabled()) << "without a picture it would draw into the window";
    EXPECT_EQ(PixelAt({640, 320}).b, 255) << "the window shows the lane";

    picture->ShowOn(*frame);
    Step();
    ASSERT_TRUE(picture->HasPicture());
    EXPECT_EQ(picture->Picture()->Width(), 64);
    const SDL_FPoint middle = Pixel({200, 200});
    // The model fills 16 of the picture's 64 pixels, a quarter of the frame's 128 units, so it
    // reaches about 18 pixels from the middle. The frame itself reaches about 71, so 50 pixels to
    // the left falls on the clear colour.
    const SDL_Color model = PixelAt(middle), around = PixelAt({middle.x - 50, middle.y});
    EXPECT_EQ(model.r, 255) << "the studio's model, in the middle of the frame";
    EXPECT_EQ(model.g, 0);
    EXPECT_EQ(around.g, 255) << "the studio camera's clear colour around it";
    EXPECT_EQ(PixelAt({640, 320}).b, 255) << "the window's camera still shows the lane, not the studio";

    picture->Release();
    Step();
    EXPECT_FALSE(picture->HasPicture());
    EXPECT_FALSE(studioCamera->Enabled());
    const SDL_Color released = PixelAt(middle);
    // Green or red here would mean that the image still held the old picture after the release.
    EXPECT_EQ(released.b, 255) << "the image shows nothing: the lane behind it is seen";
    EXPECT_EQ(released.r, 0);

    picture->ShowOn(*frame); // a new picture after a release
    Step();
    EXPECT_EQ(PixelAt(middle).g, 0);
    EXPECT_EQ(PixelAt(middle).r, 255);
}

// A world made without a host has no renderer to create a texture with. Acquire must then answer
// null and leave the camera's target unset.
TEST(RenderTextureWithoutWindow, GivesNoPictureAndLeavesItsCameraResting) {
    World world;
    Scene& scene = world.CreateScene("Bare");
    SceneObject& studio = scene.CreateRoot("Studio");
    Camera& camera = studio.AddComponent<Camera>();
    RenderTexture& picture = studio.AddComponent<RenderTexture>();
    EXPECT_EQ(picture.Acquire(), nullptr);
    EXPECT_FALSE(picture.HasPicture());
    EXPECT_EQ(camera.Target, nullptr);

    // The second way to get null: the object carries no camera whose view could be drawn.
    SceneObject& lonely = scene.CreateRoot("NoCamera");
    EXPECT_EQ(lonely.AddComponent<RenderTexture>().Acquire(), nullptr);
}

} // namespace
} // namespace Engine::Testing

/*
 * Renders small scenes offscreen and checks the resulting pixels, draw calls and quad counts.
 * Tests build flat-coloured sprites, cameras and UI, run a frame, then read the picture back
 * through a temporary PNG, so a pixel check covers the path from component to saved image. Flat
 * colours make the expected values exact. Scene coordinates start at the window's centre with y
 * upwards, canvas coordinates at its bottom-left corner, and pixels at the top left with y
 * downwards, so positions are converted before a check.
 */
#include <filesystem>

#include <SDL2/SDL_image.h>

#include "EngineFixture.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Texture.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Engine::Testing {
namespace {

/// A sprite of one flat colour on its own page.
SpritePtr Flat(EngineHost& host, SDL_Color color, int size = 8) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
    auto sprite = std::make_shared<Sprite>();
    sprite->Page = std::make_shared<Texture>(host.GetRenderer().Native(), surface, "flat");
    // The page is drawn long after this, so the texture must not need the surface once it has been
    // constructed.
    SDL_FreeSurface(surface);
    sprite->Region = {0, 0, size, size};
    return sprite;
}

class Render : public EngineTest {
protected:
    /// The window's picture, read back through a PNG as the play driver's `shot` writes it: RGBA
    /// rows without padding.
    std::vector<Uint8> Shot() {
        const auto path =
            std::filesystem::temp_directory_path() / ("engine-render-" + std::to_string(getpid()) + ".png");
        EXPECT_TRUE(host->Screenshot(path.string()));
        SDL_Surface* loaded = IMG_Load(path.string().c_str());
        SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        std::filesystem::remove(path);
        _shotWidth = shot->w;
        std::vector<Uint8> pixels;
        for (int y = 0; y < shot->h; ++y) {
            // SDL may pad a row, so rows are found by pitch but copied by width. For a 1280 wide
            // picture that is 5120 bytes a row, which lets callers index by width alone.
            const Uint8* row = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch;
            pixels.insert(pixels.end(), row, row + shot->w * 4);
        }
        SDL_FreeSurface(shot);
        return pixels;
    }
    // Takes a fresh screenshot on each call, so it shows the last drawn frame; step first after a
    // change. Coordinates are not checked against the picture's size.
    SDL_Color PixelAt(int x, int y) {
        const std::vector<Uint8> shot = Shot();
        // The row width was set by the Shot call just above. In a 1280 wide picture, pixel (670,
        // 320) starts at byte (320 * 1280 + 670) * 4 = 1641080.
        const Uint8* p = shot.data() + (static_cast<std::size_t>(y) * _shotWidth + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    int _shotWidth = 0;

    Camera& MakeCamera() {
        SceneObject& object = scene->CreateRoot("Camera");
        Camera& camera = object.AddComponent<Camera>();
        camera.OrthographicSize = 320; // one unit per pixel on a 640 high window
        camera.ClearColor = Color::Black();
        return camera;
    }

    SpriteRenderer& MakeSprite(SpritePtr sprite, glm::vec2 at, float depth, glm::vec2 scale) {
        SceneObject& object = scene->CreateRoot("Sprite");
        object.SetLocalPosition(at);
        object.SetLocalDepth(depth);
        object.SetLocalScale(scale);
        SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(std::move(sprite));
        return renderer;
    }
};

TEST_F(Render, NearerSpritesCoverFartherOnesAndAHealthBarShowsItsFraction) {
    MakeCamera();
    // At one pixel per unit, red spans x from -40 to 40 and blue from -20 to 60. Offset 30
    // therefore lies in both and must be red, while 55 lies in blue alone.
    const SpritePtr red = Flat(*host, {255, 0, 0, 255}), blue = Flat(*host, {0, 0, 255, 255});
    MakeSprite(red, {0, 0}, 1, {10, 10});   // 80 x 80, nearer
    MakeSprite(blue, {20, 0}, 5, {10, 10}); // farther, overlapping on the right
    SpriteRenderer& bar = MakeSprite(red, {-200, 100}, 0, {25, 2});
    bar.SetFill(0.5f); // 200 wide bar, half full: 100 pixels from its left edge
    Step();
    EXPECT_EQ(PixelAt(640 + 30, 320).r, 255) << "the overlap shows the nearer sprite";
    EXPECT_EQ(PixelAt(640 + 55, 320).b, 255);
    // The bar runs from -300 to -100 around its centre at -200, and half of it ends at the centre.
    // So -250 is filled and -150 shows the black background. Scene y of 100 is subtracted because
    // pixel rows count downwards.
    EXPECT_EQ(PixelAt(640 - 200 - 50, 320 - 100).r, 255);
    EXPECT_EQ(PixelAt(640 - 200 + 50, 320 - 100).r, 0);
}

TEST_F(Render, ASecondCameraDrawsIntoATextureThatAnImageShows) {
    MakeCamera();
    auto target = std::make_shared<Texture>(host->GetRenderer().Native(), 64, 64, true, "portrait");
    SceneObject& studio = scene->CreateRoot("Studio");
    studio.SetLocalPosition({5000, 0}); // far from the main camera's view
    Camera& portrait = studio.AddComponent<Camera>();
    // Half the view's height, so the 64 x 64 target gets one pixel per unit and the 16 x 16 square
    // fills its middle quarter in each direction.
    portrait.OrthographicSize = 32;
    portrait.Target = target;
    portrait.ClearColor = Color{0, 1, 0, 1};
    portrait.Order = -1;
    MakeSprite(Flat(*host, {255, 0, 0, 255}), {5000, 0}, 0, {2, 2}); // 16 x 16 in the middle

    SceneObject& canvas = MakeCanvas("Hud");
    Image& frame = MakeImage(canvas, "Portrait", {576, 288}, {128, 128});
    frame.SetTexture(target);
    Step();
    // The frame is 128 units wide and the red square takes a quarter of that, 32 units. A point 60
    // pixels left of the centre is past the square but still inside the frame, so it shows the
    // portrait camera's green.
    const SDL_Color middle = PixelAt(640, 320), edge = PixelAt(640 - 60, 320);
    EXPECT_EQ(middle.r, 255);
    EXPECT_EQ(edge.g, 255);
}

TEST_F(Render, SpritesOfOnePageBatchIntoOneDrawCallAndAStillFrameIsNotDrawn) {
    MakeCamera();
    const SpritePtr red = Flat(*host, {255, 0, 0, 255});
    // Sprites are 8 wide and 5 apart, so neighbours overlap, and depths cycle from 0 to 6. Sharing
    // a page is what lets them go out in a single call whatever order the depths demand.
    for (int i = 0; i < 100; ++i)
        MakeSprite(red, {static_cast<float>(i * 5 - 250), 0}, static_cast<float>(i % 7), {1, 1});
    host->RunFrame(0.01f);
    EXPECT_EQ(host->GetRenderer().LastDrawCalls(), 1u);
    EXPECT_EQ(host->GetRenderer().LastList().QuadCount(), 100u);
    // The count is compared rather than the picture, since a needless redraw would look identical.
    const auto drawn = host->DrawnFrames();
    for (int i = 0; i < 5; ++i)
        host->RunFrame(0.01f);
    EXPECT_EQ(host->DrawnFrames(), drawn) << "nothing changed, nothing drawn";
    // Root 0 is the camera, made first, so root 1 is the first sprite. Moving it is the one change
    // that must cause exactly one more drawn frame.
    scene->Root(1).SetLocalPosition({-300, 10});
    host->RunFrame(0.01f);
    EXPECT_EQ(host->DrawnFrames(), drawn + 1);
}

TEST_F(Render, TwoPagesSideBySideTakeADrawCallEachWhileOverlappingSpritesKeepTheirOrder) {
    MakeCamera();
    const SpritePtr red = Flat(*host, {255, 0, 0, 255});
    const SpritePtr blue = Flat(*host, {0, 0, 255, 255});
    // A crowd of two pages, far to near alternating page, none touching another.
    for (int i = 0; i < 40; ++i)
        MakeSprite(i % 2 == 0 ? red : blue, {static_cast<float>(i * 12 - 300), -100},
                   static_cast<float>(40 - i), {1, 1});
    // Sprites are 8 wide and 12 apart, which leaves gaps of 4. With no overlap, draw order cannot
    // be seen, so the alternating pages can be gathered into one call each instead of forty.
    host->RunFrame(0.01f);
    EXPECT_EQ(host->GetRenderer().LastDrawCalls(), 2u);
    // A stack on one spot: red, blue over it, red again nearest. Moving the near red back into
    // the first red call would put blue on top.
    MakeSprite(red, {100, 100}, -1, {4, 4});
    MakeSprite(blue, {100, 100}, -2, {3, 3});
    MakeSprite(red, {100, 100}, -3, {2, 2});
    host->RunFrame(0.01f);
    // The lowest red and the blue can join the two calls of the crowd, which lies 200 units lower
    // and does not touch the stack. Only the top red needs a third call. Quads are 40 + 3 = 43.
    EXPECT_EQ(host->GetRenderer().LastDrawCalls(), 3u);
    EXPECT_EQ(host->GetRenderer().LastList().QuadCount(), 43u);
    // The camera's centre is the window's: scene (100, 100) is pixel (740, 220).
    const SDL_Color top = PixelAt(740, 220);
    EXPECT_EQ(top.r, 255);
    EXPECT_EQ(top.b, 0);
    // The stack is 32, 24 and 16 pixels wide from bottom to top. Ten pixels from the centre is
    // outside the top red, which reaches 8, and inside the blue, which reaches 12.
    const SDL_Color ring = PixelAt(740 + 10, 220);
    EXPECT_EQ(ring.b, 255) << "the blue between the two reds";
}

TEST_F(Render, GreyImagesLoseTheirColour) {
    SceneObject& canvas = MakeCanvas("Hud");
    Image& image = MakeImage(canvas, "Locked", {576, 288}, {100, 100});
    image.SetSprite(Flat(*host, {255, 200, 0, 255}));
    image.SetGrey(true);
    Step();
    const SDL_Color c = PixelAt(640, 320);
    // Equal channels are enough to prove the grey; the exact shade is left open so that the
    // weighting can change.
    EXPECT_EQ(c.r, c.g);
    EXPECT_EQ(c.g, c.b);
}

TEST_F(Render, APageThatLetGoOfItsPixelsGreysFromItsFileOrStaysInColourWithoutOne) {
    const auto file =
        std::filesystem::temp_directory_path() / ("engine-grey-" + std::to_string(getpid()) + ".png");
    // The order matters: the first pass writes the file and leaves it, and the second removes it
    // after the page has been told about it. The second pass thus covers a file that disappears
    // between letting the pixels go and needing them for grey.
    for (const bool fileThere : {true, false}) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 200, 0, 255));
        if (fileThere) ASSERT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0);
        auto sprite = std::make_shared<Sprite>();
        sprite->Page = std::make_shared<Texture>(host->GetRenderer().Native(), surface, "flat");
        SDL_FreeSurface(surface);
        sprite->Region = {0, 0, 8, 8};
        const std::int64_t copies = Texture::Held().CopyBytes;
        sprite->Page->ReleasePixels(file);
        // An 8 x 8 page at four bytes a pixel holds 256 bytes. The total is shared by all
        // textures, so the check is on the difference and not on the total itself.
        EXPECT_EQ(Texture::Held().CopyBytes, copies - 8 * 8 * 4) << "the copy is gone";
        if (!fileThere) std::filesystem::remove(file);

        SceneObject& canvas = MakeCanvas(fileThere ? "Hud" : "Hud2");
        Image& image = MakeImage(canvas, "Locked", {576, 288}, {100, 100});
        image.SetSprite(sprite);
        image.SetGrey(true);
        Step();
        const SDL_Color c = PixelAt(640, 320);
        if (fileThere) {
            EXPECT_EQ(c.r, c.g);
            EXPECT_EQ(c.g, c.b);
        } else {
            EXPECT_EQ(c.r, 255) << "the colours, not an empty or broken picture";
            EXPECT_EQ(c.g, 200);
        }
        // Both passes draw at the same spot, so the first canvas has to be gone, by way of the
        // step below, before the second one is checked.
        canvas.Destroy();
        Step();
    }
}

TEST_F(Render, TextLooksTheSameAfterTheGlyphPageGrowsUnderIt) {
    SceneObject& canvas = MakeCanvas("Hud");
    Image& box = MakeImage(canvas, "Box", {576, 288}, {700, 200});
    box.SetSprite(Flat(*host, {40, 60, 200, 255}));
    SceneObject& text = box.Owner().CreateChild("Text");
    RectTransform::On(text).Stretch();
    Label& label = text.AddComponent<Label>();
    TextStyle style;
    style.Size = 40;
    style.Outline = 0.1f;
    style.Drop = 3;
    label.SetStyle(style);
    label.SetText("Quartz jumps, 0123!");
    Step();
    const std::vector<Uint8> before = Shot();

    TextSystem& glyphs = host->Text();
    const int height = glyphs.Page()->Height();
    const auto alphabet = ParseMarkup("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", false);
    TextLayout filler;
    TextStyle big;
    // Laying out the alphabet at one new size after another fills the glyph page until its height
    // changes. The limit of 300 ends the loop if the page never grows, and the assertion below
    // then reports it. The box is huge so that its size does not restrict the text.
    for (big.Size = 30; glyphs.Page()->Height() == height && big.Size < 300; big.Size += 5)
        glyphs.Layout(alphabet, big, {1e5f, 1e5f}, 1, Color::White(), filler);
    ASSERT_GT(glyphs.Page()->Height(), height) << "the page grew";
    Step();
    // Compares all bytes of both pictures, so a shift of a single glyph by one pixel is enough to
    // fail.
    EXPECT_TRUE(Shot() == before) << "the label, laid out again on the taller page, draws the same";
}

TEST_F(Render, TiledImagesRepeatAndARadialFillSweepsClockwiseFromTwelve) {
    SceneObject& canvas = MakeCanvas("Hud");
    Image& tiles = MakeImage(canvas, "Floor", {200, 200}, {100, 100});
    tiles.SetSprite(Flat(*host, {0, 0, 255, 255}, 8)); // 8 x 8 units
    tiles.SetType(ImageType::Tiled);
    Image& cooldown = MakeImage(canvas, "Cooldown", {576, 288}, {200, 200});
    cooldown.SetSprite(Flat(*host, {255, 0, 0, 255}));
    cooldown.SetType(ImageType::Filled);
    cooldown.SetFillOrigin(FillOrigin::Radial);
    cooldown.SetFillAmount(0.25f);
    Step();
    // Converted through the UI because canvas units are not pixels here: (576, 288) is the middle
    // of a 1280 x 640 window. Pixel y grows downwards, so y - 40 is above the centre.
    const SDL_FPoint c = Pixel({576, 288});
    const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
    EXPECT_EQ(PixelAt(x + 40, y - 40).r, 255) << "the first quarter is the top right";
    EXPECT_EQ(PixelAt(x - 40, y - 40).r, 0);
    EXPECT_EQ(PixelAt(x + 40, y + 40).r, 0);
    // 13 x 13 tiles (the last row and column cut), then the two quads of the quarter sweep.
    EXPECT_EQ(host->GetRenderer().LastList().QuadCount(), 169u + 2u);
}

TEST_F(Render, AFocusedInputFieldShowsItsCaretAndTakesAPaste) {
    SceneObject& canvas = MakeCanvas("Form");
    Image& box = MakeImage(canvas, "Name", {576, 288}, {300, 60});
    box.SetSprite(Flat(*host, {255, 255, 255, 255}));
    SceneObject& text = box.Owner().CreateChild("Text");
    RectTransform::On(text).Stretch();
    Label& label = text.AddComponent<Label>();
    TextStyle style;
    style.Horizontal = HorizontalAlign::Left;
    label.SetStyle(style);
    label.SetColor(Color::Black());
    auto& field = box.Owner().AddComponent<InputField>();
    field.TextLabel = &label;
    Step();
    // The box is 300 wide around 576, so its left edge is at 426 and this point at 428. The field
    // is empty, which puts the caret at the start of the left-aligned line.
    const SDL_FPoint caret = Pixel({576 - 150 + 2, 288}); // just inside the left edge: the empty text's end
    EXPECT_EQ(PixelAt(static_cast<int>(caret.x), static_cast<int>(caret.y)).r, 255)
        << "no caret before focus";
    Tap(Pixel({576, 288}));
    ASSERT_TRUE(field.IsFocused());
    // The same pixel was white before the tap, so a dark value here can only come from focusing
    // the field. The limit of 100 leaves room for blending at the caret's edge.
    EXPECT_LT(PixelAt(static_cast<int>(caret.x), static_cast<int>(caret.y)).r, 100) << "the caret";

    SDL_SetClipboardText("Tilly\nBramble");
    // Sent as a key press with Ctrl held, so the paste goes through the input path rather than a
    // direct call on the field.
    host->GetInput().AddKey(SDLK_v, true, KMOD_LCTRL);
    Step();
    EXPECT_EQ(field.Text(), "Tilly Bramble") << "one line";
}

} // namespace
} // namespace Engine::Testing

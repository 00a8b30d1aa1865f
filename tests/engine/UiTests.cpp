/*
 * Runs the user interface through whole frames and checks where things land, what a press reaches
 * and what gets laid out again. Tests build canvases, images and buttons in code, step a frame,
 * send presses, keys or window events through the host, and read the outcome from click counters
 * and boxes. Boxes are in canvas units with y pointing up, while input is in window pixels, so
 * points are converted before they are tapped. Camera choice, markup parsing, application pause
 * and silent audio are covered as well.
 */
#include <vector>

#include "EngineFixture.h"
#include "engine/audio/Audio.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

namespace Engine::Testing {
namespace {

using Ui = EngineTest;

// The scale is the picture's height over 576 units: 640 / 576 is about 1.11, and the 1280 pixels
// of width divided by that give 1152 units.
TEST_F(Ui, TheCanvasScalesByTheSmallerSideOfTheReference) {
    EXPECT_FLOAT_EQ(ui().Scale(), 640.0f / 576.0f);
    EXPECT_NEAR(ui().CanvasSize().x, 1152, 0.01);
    EXPECT_NEAR(ui().CanvasSize().y, 576, 0.01);
    host->ResizeWindow(1600, 640); // wider than the game: bars left and right, same picture
    // The picture stays 1280 wide, so 320 pixels are left over and half of them lie to its left.
    EXPECT_FLOAT_EQ(ui().Screen().x, 160);
    EXPECT_NEAR(ui().CanvasSize().x, 1152, 0.01);
}

// With a fixed pixel size the canvas is the window divided by the factor, 1280 / 2 by 640 / 2,
// instead of the usual 1152 by 576. Positions keep their units and so move on the screen.
TEST_F(Ui, ACanvasScalerFixesThePixelSizeWhichAResizeGrowsWithTheWindow) {
    SceneObject& canvas = MakeCanvas("Main");
    Button& button = MakeButton(canvas, "Play", {700, 300}, {180, 64});
    int clicks = 0;
    button.Clicked.AddPermanent([&] { ++clicks; });
    auto& scaler = canvas.AddComponent<CanvasScaler>();
    scaler.SetScaleFactor(2); // read before the mode: nothing changes yet
    EXPECT_FLOAT_EQ(ui().Scale(), 640.0f / 576.0f);
    scaler.SetMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    EXPECT_FLOAT_EQ(ui().Scale(), 2);
    EXPECT_NEAR(ui().CanvasSize().x, 640, 0.01);
    EXPECT_NEAR(ui().CanvasSize().y, 320, 0.01);
    Step();
    // 700 units times 2 is 1400, past the right edge at 1280.
    EXPECT_NEAR(ui().CenterOf(*button.Owner().Rect()).x, 1400, 0.5) << "off the screen at this size";

    // Brought back into view before the tap: 300 units times the coming factor of 4 is pixel 1200
    // of 2560.
    button.Owner().Rect()->SetAnchoredPosition({300, 150});
    host->ResizeWindow(2560, 1280); // the same shape, twice the pixels: twice the factor
    Step();
    // The factor of 2 belongs to the window's first height of 640; at 1280 it doubles, so the
    // canvas stays 640 units wide.
    EXPECT_FLOAT_EQ(ui().Scale(), 4);
    EXPECT_NEAR(ui().CanvasSize().x, 640, 0.01);
    Tap(ui().CenterOf(*button.Owner().Rect()));
    EXPECT_EQ(clicks, 1);

    scaler.SetEnabled(false);
    EXPECT_FLOAT_EQ(ui().Scale(), 1280.0f / 576.0f) << "back to the reference fit";
}

TEST_F(Ui, TheMainCameraDrawsIntoTheWindowWithTheLowestOrder) {
    auto& graphics = world().Extension<Graphics>();
    EXPECT_EQ(graphics.MainCamera(), nullptr);
    auto& offscreen = scene->CreateRoot("Portrait").AddComponent<Camera>();
    // The lowest order of the three, so this camera would win if its texture target did not rule
    // it out.
    offscreen.Order = -5;
    offscreen.Target = std::make_shared<Texture>(host->GetRenderer().Native(), 64, 64, true, "portrait");
    auto& overlay = scene->CreateRoot("Overlay").AddComponent<Camera>();
    overlay.Order = 3;
    EXPECT_EQ(graphics.MainCamera(), &overlay) << "a camera drawing into a texture is not the main one";
    // From here on this local hides the fixture's world(), which is why the graphics were fetched
    // at the top. Its order is left at the default, which is below the overlay's 3.
    auto& world = scene->CreateRoot("World").AddComponent<Camera>();
    EXPECT_EQ(graphics.MainCamera(), &world);
    world.Owner().SetActive(false);
    // Switching the owner off takes the camera out of the choice at once, without a frame.
    EXPECT_EQ(graphics.MainCamera(), &overlay);
}

TEST_F(Ui, AnchorsPivotsAndStretchPlaceElementsAgainstTheirParent) {
    SceneObject& canvas = MakeCanvas("Hud");
    SceneObject& corner = canvas.CreateChild("TopRight");
    RectTransform& cornerRect = RectTransform::On(corner);
    // Both anchors and the pivot sit at the top right, so the position is the offset of the box's
    // own top right corner: 1152 - 10 and 576 - 20.
    cornerRect.AnchorMin = cornerRect.AnchorMax = {1, 1};
    cornerRect.Pivot = {1, 1};
    cornerRect.AnchoredPosition = {-10, -20};
    cornerRect.SizeDelta = {200, 80};
    // Writing the fields directly tells the layout nothing; this call does.
    cornerRect.MarkDirty();
    SceneObject& bar = corner.CreateChild("Bar");
    RectTransform& barRect = RectTransform::On(bar);
    barRect.AnchorMin = {0, 0};
    // Where the anchors lie apart, the size is added to the span between them. Across, that is 200
    // - 20 = 180 units; upwards it is half of 80, so the bar is 40 high.
    barRect.AnchorMax = {1, 0.5f};
    barRect.SizeDelta = {-20, 0}; // 10 in from each side
    barRect.MarkDirty();
    Step();

    const Box box = cornerRect.CanvasBox();
    EXPECT_NEAR(box.Max.x, 1152 - 10, 0.01);
    EXPECT_NEAR(box.Max.y, 576 - 20, 0.01);
    EXPECT_NEAR(box.Min.x, 1152 - 210, 0.01);
    const Box inner = barRect.CanvasBox();
    EXPECT_NEAR(inner.Min.x, box.Min.x + 10, 0.01);
    EXPECT_NEAR(inner.Max.x, box.Max.x - 10, 0.01);
    EXPECT_NEAR(inner.Min.y, box.Min.y, 0.01);
    EXPECT_NEAR(inner.Max.y, box.Min.y + 40, 0.01);

    host->ResizeWindow(2560, 1280); // same units, so the same boxes
    Step();
    EXPECT_NEAR(cornerRect.CanvasBox().Max.x, 1142, 0.01);
}

TEST_F(Ui, RowsColumnsAndGridsPlaceActiveChildrenFromTheTopLeft) {
    SceneObject& canvas = MakeCanvas("Menu");
    SceneObject& row = canvas.CreateChild("Row");
    // Centred on (500, 300), the row spans 300 to 700 across and 250 to 350 upwards. The numbers
    // expected below start from its left edge at 300 and its top at 350.
    Place(row, {500, 300}, {400, 100});
    auto& group = row.AddComponent<LayoutGroup>();
    group.Spacing = 10;
    // The first value is the left padding, as the 5 in the expected positions shows.
    group.Padding = {5, 0, 0, 0};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 3; ++i)
        cells.push_back(&Place(row.CreateChild("Cell" + std::to_string(i)), {0, 0}, {50, 40}));
    cells[1]->Owner().SetActive(false); // skipped, and the next one closes the gap
    Step();
    EXPECT_NEAR(cells[0]->CanvasBox().Min.x, 300 + 5, 0.01);
    EXPECT_NEAR(cells[2]->CanvasBox().Min.x, 300 + 5 + 50 + 10, 0.01);
    EXPECT_NEAR(cells[2]->CanvasBox().Center().y, 300, 0.01) << "centred across by default";

    group.Direction = LayoutDirection::Grid;
    // With three active cells in two columns, the third wraps: its top is the row's top at 350,
    // less one cell height of 30 and one gap of 10.
    group.Columns = 2;
    group.CellSize = {60, 30};
    cells[1]->Owner().SetActive(true);
    Step();
    EXPECT_NEAR(cells[2]->CanvasBox().Max.y, 350 - 30 - 10, 0.01) << "third cell starts the second row";
    EXPECT_NEAR(cells[2]->CanvasBox().Min.x, 305, 0.01);

    group.Direction = LayoutDirection::Column;
    group.FitContent = true;
    // No child changes here as one did for the grid, and the group's fields are written directly,
    // so the row must be marked for its layout to run again.
    row.Rect()->MarkDirty();
    Step();
    // The cells count with their own height of 40, not with the grid's 30.
    EXPECT_NEAR(row.Rect()->Size().y, 3 * 40 + 2 * 10, 0.01) << "fits what it holds";
}

TEST_F(Ui, HitTestingFollowsSortingClippingAndTheBlocker) {
    SceneObject& low = MakeCanvas("Low", 0);
    SceneObject& high = MakeCanvas("High", 10);
    int lowClicks = 0, highClicks = 0, clippedClicks = 0;
    // Declared after the counters, so it is destroyed before the counters its handlers write to.
    auto subscriptions = std::vector<Runtime::Subscription>{};
    Button& under = MakeButton(low, "Under", {300, 300}, {200, 100});
    subscriptions.push_back(under.Clicked.Subscribe([&] { ++lowClicks; }));
    Button& over = MakeButton(high, "Over", {350, 300}, {100, 100});
    subscriptions.push_back(over.Clicked.Subscribe([&] { ++highClicks; }));
    // A list cut to a small viewport: its button sticks out to the right of the viewport.
    SceneObject& viewport = MakeImage(low, "Viewport", {800, 300}, {100, 100}).Owner();
    viewport.AddComponent<RectMask>();
    // The viewport covers 750 to 850 across the canvas and the item 800 to 900. Only 800 to 850
    // shows, so of the taps at 825 and 875 below, just the first may count.
    Button& clipped =
        MakeButton(viewport, "Item", {100, 50}, {100, 40}); // spans 50..150 of the viewport's 0..100
    subscriptions.push_back(clipped.Clicked.Subscribe([&] { ++clippedClicks; }));
    Step();

    Tap(Pixel({350, 300})); // where both overlap: the higher canvas
    // Under spans 200 to 400 and Over 300 to 400, so 230 belongs to Under alone.
    Tap(Pixel({230, 300})); // only the lower
    Tap(Pixel({825, 300})); // inside the viewport
    Tap(Pixel({875, 300})); // the part cut off
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 1);
    EXPECT_EQ(clippedClicks, 1);

    // A full-screen, see-through blocker on top catches everything.
    SceneObject& blockerCanvas = MakeCanvas("Blocker", 100);
    // An image catches presses even when its colour is fully transparent.
    Image& blocker = MakeImage(blockerCanvas, "Block", {0, 0}, {0, 0}, Color::Clear());
    blocker.Rect().Stretch();
    Step();
    Tap(Pixel({350, 300}));
    Tap(Pixel({230, 300}));
    // Still the one click each from before the blocker came up.
    EXPECT_EQ(highClicks + lowClicks, 2);
    // The blocker is hit but handles no presses, and the search does not go on to the buttons
    // below it.
    EXPECT_EQ(ui().PressHandlerAt(Pixel({350, 300})), nullptr);
    blockerCanvas.SetActive(false);
    Step();
    EXPECT_EQ(ui().PressHandlerAt(Pixel({350, 300})), &over);
}

TEST_F(Ui, AReleaseElsewhereClicksButADragTakenByAScrollViewCancels) {
    SceneObject& canvas = MakeCanvas("Menu");
    SceneObject& view = MakeImage(canvas, "Scroll", {500, 300}, {300, 200}).Owner();
    view.AddComponent<RectMask>();
    SceneObject& content = view.CreateChild("Content");
    RectTransform& contentRect = RectTransform::On(content);
    // Pinned to the viewport's top left corner, so an anchored y of 0 shows the start of the list
    // and a growing y moves the content up.
    contentRect.AnchorMin = contentRect.AnchorMax = {0, 1};
    contentRect.Pivot = {0, 1};
    contentRect.SizeDelta = {300, 600};
    contentRect.MarkDirty();
    auto& scroll = view.AddComponent<ScrollView>();
    scroll.Content = &contentRect;
    scroll.Viewport = view.Rect();
    Button& item = MakeButton(content, "Item", {150, -50}, {280, 80});
    // Measured from the content's top left, (150, -50) puts the item at (500, 350) on the canvas,
    // which is where the presses below land.
    item.Owner().Rect()->SetAnchors({0, 1}, {0, 1}); // from the content's top
    int clicks = 0;
    auto subscription = item.Clicked.Subscribe([&] { ++clicks; });
    Step();

    const SDL_FPoint on = Pixel({500, 350});
    Press(0, on);
    Step();
    EXPECT_TRUE(item.IsPressed());
    // The finger did not move before it lifted, so the scroll view had no drag to take and the
    // press still belongs to the button.
    Release(0, Pixel({900, 100})); // far away, no scroll view in the way of a plain press
    Step();
    EXPECT_EQ(clicks, 1);

    Press(0, on);
    Step();
    MoveTo(0, Pixel({500, 380}));
    // The finger is now 70 units above where it went down, and the scroll view has taken over the
    // press.
    MoveTo(0, Pixel({500, 420}));
    Step();
    EXPECT_TRUE(scroll.IsDragging());
    EXPECT_FALSE(item.IsPressed());
    Release(0, Pixel({500, 420}));
    Step();
    EXPECT_EQ(clicks, 1) << "the drag cancelled the press";
    EXPECT_GT(contentRect.AnchoredPosition.y, 0) << "the content followed the finger up";

    // Flicked, it coasts and comes to rest inside its bounds.
    Step(200);
    // The velocity must be exactly zero, so the coasting really ends instead of fading for ever.
    EXPECT_EQ(scroll.Velocity(), glm::vec2(0, 0));
    EXPECT_GE(scroll.NormalizedPosition().y, 0);
    EXPECT_LE(scroll.NormalizedPosition().y, 1);

    // The wheel over the list scrolls it, never past its end.
    host->GetInput().SetMousePosition(on);
    // One notch per frame, with more notches than the list needs, so that the limit at its end is
    // reached.
    for (int i = 0; i < 40; ++i) {
        host->GetInput().AddWheel(-1);
        Step();
    }
    // Here 1 is the end of the list and 0 its start, so the value grows as the list is scrolled
    // down.
    EXPECT_NEAR(scroll.NormalizedPosition().y, 1, 1e-3);
}

TEST_F(Ui, APressCoveredBeforeItsReleaseClicksNothing) {
    // A popup that comes up between the press and the release takes the press: the button under it
    // neither clicks nor stays pressed, and once the popup is gone a tap clicks again.
    SceneObject& canvas = MakeCanvas("Menu");
    Button& agree = MakeButton(canvas, "Agree", {640, 320}, {200, 80});
    int clicks = 0;
    auto subscription = agree.Clicked.Subscribe([&] { ++clicks; });
    SceneObject& popupCanvas = MakeCanvas("Popup", 10);
    // Covers 140 to 1140 by 70 to 570 and so hides the whole button, on a canvas of higher order.
    SceneObject& popup = MakeImage(popupCanvas, "Story", {640, 320}, {1000, 500}).Owner();
    popup.SetActive(false);
    Step();

    const SDL_FPoint on = ui().CenterOf(*agree.Owner().Rect());
    Press(0, on);
    Step();
    EXPECT_TRUE(agree.IsPressed());
    popup.SetActive(true);
    // This frame lets the interface see the popup while the finger is still down; the release
    // comes only afterwards, at the same pixel.
    Step();
    Release(0, on);
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(agree.IsPressed());

    popup.SetActive(false);
    Step();
    Tap(on);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Ui, AClickHandlerMayDestroyItsOwnButtonAndTheNextPressFindsNothing) {
    SceneObject& canvas = MakeCanvas("Cards");
    // A Ref rather than a plain reference, because it turns empty when the button is destroyed and
    // can still be tested afterwards.
    Ref<Button> card = &MakeButton(canvas, "Card", {300, 300}, {100, 100});
    int clicks = 0;
    card->Clicked.AddPermanent([&] {
        ++clicks;
        // Comes last in the handler, which belongs to the button being destroyed, so nothing is
        // used after it.
        card->Owner().Destroy();
    });
    Step();
    Tap(Pixel({300, 300}));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(card);
    Tap(Pixel({300, 300}));
    EXPECT_EQ(clicks, 1);
}

// Each press is kept by its finger's number. The fingers lift in the opposite order to show that a
// release ends only its own press.
TEST_F(Ui, TwoFingersPressTwoButtonsAtOnce) {
    SceneObject& canvas = MakeCanvas("Hud");
    Button& left = MakeButton(canvas, "Left", {200, 200}, {100, 100});
    Button& right = MakeButton(canvas, "Right", {800, 200}, {100, 100});
    int clicks = 0;
    left.Clicked.AddPermanent([&] { ++clicks; });
    right.Clicked.AddPermanent([&] { ++clicks; });
    Step();
    Press(1, Pixel({200, 200}));
    Press(2, Pixel({800, 200}));
    Step();
    EXPECT_TRUE(left.IsPressed() && right.IsPressed());
    Release(2, Pixel({800, 200}));
    Release(1, Pixel({200, 200}));
    Step();
    EXPECT_EQ(clicks, 2);
}

TEST_F(Ui, TogglesFlipAndInputFieldsTakeTextBackspaceAndOtherScripts) {
    SceneObject& canvas = MakeCanvas("Form");
    Image& box = MakeImage(canvas, "Toggle", {200, 200}, {60, 60});
    // Starts switched off, so the first tap reports true and the second false.
    Toggle& toggle = box.Owner().AddComponent<Toggle>();
    std::vector<bool> seen;
    toggle.ValueChanged.AddPermanent([&](bool on) { seen.push_back(on); });

    Image& field = MakeImage(canvas, "Name", {600, 300}, {300, 60});
    SceneObject& text = field.Owner().CreateChild("Text");
    RectTransform::On(text).Stretch();
    Label& label = text.AddComponent<Label>();
    auto& input = field.Owner().AddComponent<InputField>();
    input.TextLabel = &label;
    // Counted in letters. Ёжик takes 4 of them, though it is 8 bytes in UTF-8, and <b> brings the
    // text to 7.
    input.CharacterLimit = 8;
    Step();

    Tap(Pixel({200, 200}));
    Tap(Pixel({200, 200}));
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));

    Tap(Pixel({600, 300}));
    ASSERT_TRUE(input.IsFocused());
    host->GetInput().AddText("Ёжик");
    Step();
    host->GetInput().AddText("<b>");
    Step();
    EXPECT_EQ(input.Text(), "Ёжик<b>");
    // Were the label to read the text as markup, what the player typed could vanish or change its
    // look.
    EXPECT_EQ(label.Text(), "Ёжик<b>") << "shown as written, not as markup";
    host->GetInput().AddKey(SDLK_BACKSPACE, true);
    host->GetInput().AddKey(SDLK_BACKSPACE, false);
    Step();
    EXPECT_EQ(input.Text(), "Ёжик<b");
    host->GetInput().AddText("12345");
    Step();
    // Six letters were left after the backspace, so only the first two of the five digits fit.
    EXPECT_EQ(input.Text(), "Ёжик<b12") << "stops at the limit, counting letters, not bytes";
    // Eight key presses for eight letters; the Cyrillic ones must go whole, not byte by byte.
    for (int i = 0; i < 8; ++i) {
        host->GetInput().AddKey(SDLK_BACKSPACE, true);
        Step();
    }
    EXPECT_EQ(input.Text(), "");
    // The field spans 450 to 750 across and 270 to 330 upwards, so this point lies well outside
    // it.
    Tap(Pixel({900, 500})); // pressing elsewhere ends the edit
    EXPECT_FALSE(input.IsFocused());
}

// One label and what is expected of it. A minSize of 0 means the text may not shrink, and
// shownAtMost is an upper bound on the size it ends up with.
struct FitCase {
    const char* name;
    std::string text;
    glm::vec2 box;
    float size, minSize;
    bool wrap;
    bool fits;
    float shownAtMost;
};

TEST_F(Ui, LabelsWrapShrinkAndReportWhetherTheyFit) {
    // Only the shrinking case has a bound below its starting size, 20 against 24, which proves
    // that the text got smaller. The long single word does not fit although its box has height to
    // spare, because wrapping does not split it.
    const FitCase cases[] = {
        {"short text at full size", "Play", {200, 50}, 24, 0, false, true, 24},
        {"too wide without shrinking", "A very long title", {100, 50}, 24, 0, false, false, 24},
        {"shrinks until it fits", "A very long title", {120, 50}, 24, 8, false, true, 20},
        {"wraps onto a second line", "two words", {70, 80}, 20, 0, true, true, 20},
        {"a word longer than the line", "Incomprehensibilities", {60, 200}, 20, 0, true, false, 20},
        {"names in another script", "Ёжик Σοφία", {300, 50}, 20, 0, false, true, 20},
    };
    SceneObject& canvas = MakeCanvas("Labels");
    for (const FitCase& c : cases) {
        SceneObject& object = canvas.CreateChild(c.name);
        Place(object, {500, 300}, c.box);
        Label& label = object.AddComponent<Label>();
        TextStyle style;
        style.Size = c.size;
        style.MinSize = c.minSize;
        style.Wrap = c.wrap;
        label.SetStyle(style);
        label.SetText(c.text);
        Step();
        EXPECT_EQ(label.Fits(), c.fits) << c.name;
        EXPECT_LE(label.ShownSize(), c.shownAtMost) << c.name;
        // At size 20 the text must be more than 30 units high, which is taken as proof of a second
        // line.
        if (c.wrap && c.fits) EXPECT_GT(label.TextExtent().y, c.size * 1.5f) << c.name << ": on two lines";
        object.Destroy();
    }
}

// The text comes back as runs, each with an optional tint. With markup off the whole string is one
// run, tags included.
TEST(Markup, ColourTagsOnlyInMarkupAndUnknownTagsStayText) {
    auto plain = ParseMarkup("<color=#FF0000>red</color>", false);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].Text, U"<color=#FF0000>red</color>");
    auto marked = ParseMarkup("a<color=#FF0000>red</color><b>", true);
    // The runs are "a", the tinted "red" and "<b>". The closing tag ends the tint, and the unknown
    // tag stays as untinted text.
    ASSERT_EQ(marked.size(), 3u);
    EXPECT_EQ(marked[1].Text, U"red");
    EXPECT_EQ(marked[1].Tint, Color::FromHex("FF0000"));
    EXPECT_EQ(marked[2].Text, U"<b>");
    EXPECT_FALSE(marked[2].Tint.has_value());
}

} // namespace
} // namespace Engine::Testing

namespace Engine::Testing {
namespace {

// The popup's parent has order 0 and the other canvas 5. Sorted with its parent the popup would
// lie below Pause; its own order of 10 lifts it above.
TEST_F(Ui, APopupCanvasNestedWithItsOwnOrderIsDrawnAndHitAboveItsParentsSiblings) {
    SceneObject& menu = MakeCanvas("Menu", 0);
    SceneObject& hud = MakeCanvas("Hud", 5);
    Button& hudButton = MakeButton(hud, "Pause", {300, 300}, {100, 100});
    SceneObject& popup = menu.CreateChild("Popup");
    RectTransform::On(popup).Stretch();
    popup.AddComponent<Canvas>();
    popup.GetComponent<Canvas>()->OverrideSorting = true;
    popup.GetComponent<Canvas>()->SortingOrder = 10;
    // The popup is stretched over its parent, so (300, 300) is the same spot as the centre of
    // Pause.
    Button& close = MakeButton(popup, "Close", {300, 300}, {60, 60});
    popup.SetActive(false);
    popup.SetActive(true); // registers as its own canvas now that it overrides
    Step();
    EXPECT_TRUE(ui().IsReachable(close));
    EXPECT_FALSE(ui().IsReachable(hudButton)) << "covered by the popup";
    popup.SetActive(false);
    Step();
    EXPECT_TRUE(ui().IsReachable(hudButton));
}

TEST_F(Ui, AfterAResizeTapsStillLandAndTheBarsTakeNone) {
    SceneObject& canvas = MakeCanvas("Hud");
    // Close to the right edge: it ends at 1041 + 90 = 1131 of 1152 units, so a mistake in the
    // offset or the scale would soon make a tap miss.
    Button& button = MakeButton(canvas, "Play", {1041, 200}, {180, 64});
    int clicks = 0;
    button.Clicked.AddPermanent([&] { ++clicks; });
    Step();
    const SDL_FPoint before = ui().CenterOf(*button.Owner().Rect());
    host->ResizeWindow(1600, 640);
    Step();
    const SDL_FPoint after = ui().CenterOf(*button.Owner().Rect());
    EXPECT_NEAR(after.x, before.x + 160, 0.5) << "the same picture, moved right by the bar";
    Tap(after);
    // The bar takes the pixels from 0 to 160, so this point is outside the picture.
    Tap({40, 320}); // on the left bar
    EXPECT_EQ(clicks, 1);
    // Twice the first window in both directions, so there are no bars and the scale doubles.
    host->ResizeWindow(2560, 1280);
    Step();
    Tap(ui().CenterOf(*button.Owner().Rect()));
    EXPECT_EQ(clicks, 2);
}

TEST_F(Ui, LosingFocusIsTheApplicationsPauseAndSoundGoesSilentWithoutADevice) {
    std::vector<bool> pauses;
    host->PauseChanged.AddPermanent([&](bool paused) { pauses.push_back(paused); });
    // Five events but four reports: losing focus, gaining it and minimising each change the state,
    // while the last two together bring just one change.
    for (Uint8 kind : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_MINIMIZED,
                       SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = kind;
        // Names the host's own window as the one the event belongs to.
        event.window.windowID = SDL_GetWindowID(host->Window());
        SDL_PushEvent(&event);
        // One frame per event, so that a pause and its end are not handled in the same frame.
        Step();
    }
    EXPECT_EQ(pauses, (std::vector<bool>{true, false, true, false}));

    // Minimised, the picture is not drawn however much changes; restored, it is.
    auto windowEvent = [&](Uint8 kind) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = kind;
        event.window.windowID = SDL_GetWindowID(host->Window());
        SDL_PushEvent(&event);
    };
    SceneObject& moving = scene->CreateRoot("Moving");
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // The event is only queued so far; the first frame below takes it and must already leave the
    // picture undrawn.
    const auto drawn = host->DrawnFrames();
    for (int i = 0; i < 5; ++i) {
        // Something changes in each frame, so an unchanged picture cannot be the reason that
        // nothing is drawn.
        moving.SetLocalPosition({static_cast<float>(i), 0});
        host->RunFrame(0.01f);
    }
    EXPECT_EQ(host->DrawnFrames(), drawn);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    host->RunFrame(0.01f);
    EXPECT_EQ(host->DrawnFrames(), drawn + 1);

    EXPECT_TRUE(host->Audio().Silent());
    SceneObject& speaker = scene->CreateRoot("Speaker");
    auto& source = speaker.AddComponent<AudioSource>();
    source.Clip = host->Audio().Load("missing.wav");
    // Play counts as playing from the start, delay included; the ten steps below outlast both the
    // delay and the silent sound.
    source.Delay = 0.05f;
    source.Play();
    EXPECT_TRUE(source.IsPlaying()) << "waiting out its delay";
    Step(10);
    EXPECT_FALSE(source.IsPlaying());
    // Nothing is checked afterwards: the call only has to return without a device.
    source.PlayOneShot(source.Clip);
}

} // namespace
} // namespace Engine::Testing

namespace Engine::Testing {
namespace {

// A canvas counts its layouts, so work done for nothing shows up as a higher number even when the
// picture looks right.
TEST_F(Ui, OnlyTheCanvasWhoseRectanglesChangedIsLaidOutAgain) {
    SceneObject& menu = MakeCanvas("Menu");
    SceneObject& hud = MakeCanvas("Hud", 1);
    MakeImage(menu, "Panel", {300, 300}, {100, 100});
    Image& bar = MakeImage(hud, "Bar", {500, 500}, {100, 20});
    Step();
    // Read after the first frame, so the layouts needed to set up the canvases are not counted.
    const auto menuLayouts = menu.GetComponent<Canvas>()->LayoutCount();
    const auto hudLayouts = hud.GetComponent<Canvas>()->LayoutCount();
    Step(3);
    EXPECT_EQ(hud.GetComponent<Canvas>()->LayoutCount(), hudLayouts) << "nothing changed";
    bar.Rect().SetSizeDelta({140, 20}); // a bar growing: its canvas only
    Step();
    // Exactly one more: the change is laid out once, not once per element or again in a later
    // frame.
    EXPECT_EQ(hud.GetComponent<Canvas>()->LayoutCount(), hudLayouts + 1);
    EXPECT_EQ(menu.GetComponent<Canvas>()->LayoutCount(), menuLayouts);
    EXPECT_NEAR(bar.Rect().CanvasBox().Size().x, 140, 1e-3);

    // A unit showing its damage number in the lane leaves the canvases alone ...
    SceneObject& lane = scene->CreateRoot("Lane");
    // Not below a canvas, so switching it off and on must not mark one for layout.
    SceneObject& damage = lane.CreateChild("Damage");
    Step();
    const auto quiet = hud.GetComponent<Canvas>()->LayoutCount();
    damage.SetActive(false);
    damage.SetActive(true);
    Step();
    EXPECT_EQ(hud.GetComponent<Canvas>()->LayoutCount(), quiet);

    // ... while a card moved into a row is placed by the row at once.
    SceneObject& row = hud.CreateChild("Row");
    Place(row, {300, 100}, {400, 100});
    row.AddComponent<LayoutGroup>().Spacing = 10;
    Place(row.CreateChild("First"), {0, 0}, {50, 50});
    // Starts out in the other canvas, so the move below has to reach the layout of the canvas it
    // enters.
    RectTransform& card = Place(menu.CreateChild("Card"), {0, 0}, {50, 50});
    Step();
    card.Owner().SetParent(&row);
    Step();
    // The row is 400 wide around 300 and starts at 100; First takes 50 and the gap 10, so the card
    // begins at 160.
    EXPECT_NEAR(card.CanvasBox().Min.x, 100 + 50 + 10, 0.01);
}

TEST_F(Ui, ASafeAreaFitterKeepsItsRectangleClearOfTheNotch) {
    SceneObject& canvas = MakeCanvas("Hud");
    SceneObject& safe = canvas.CreateChild("Safe");
    RectTransform::On(safe).Stretch();
    safe.AddComponent<SafeAreaFitter>();
    // Given in window pixels, while the boxes below are in canvas units. With a scale of 640 / 576
    // the left edge is 40 / 1.11 = 36 and the right edge 1260 / 1.11 = 1134.
    ui().SetSafeArea(SDL_FRect{40, 0, 1280 - 40 - 20, 640}); // a notch on the left, a corner on the right
    Step(2);
    const Box box = safe.Rect()->CanvasBox();
    EXPECT_NEAR(box.Min.x, 40 / ui().Scale(), 0.01);
    EXPECT_NEAR(box.Max.x, (1280 - 20) / ui().Scale(), 0.01);
    // The safe area keeps the full 640 pixels of height, so the rectangle stays 576 units high.
    EXPECT_NEAR(box.Size().y, 576, 0.01);
}

} // namespace
} // namespace Engine::Testing

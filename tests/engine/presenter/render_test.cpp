// Interface scenes drawn offscreen and checked by their pixels.
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/engine/presenter/presenter_test_support.h"

using namespace engine;
using namespace engine::presenter_test;
using namespace engine::ui_test;

namespace {

// Draws small interface scenes through the presenter and compares pixels of the result with
// colours worked out by hand. A test builds a canvas on a fresh engine, takes a frame with
// Offscreen::Frame or a screenshot file, and probes points that ToPixel converts from centre-based
// canvas coordinates. Most scenes are changed and drawn again, so that stale drawing would show as
// well as wrong drawing. The palette comes in pairs, float colours to set on images and 8-bit ones
// to expect in frames, and the two halves must stay in step.
const Color kRed{235 / 255.f, 87 / 255.f, 87 / 255.f, 1.f};
const Color kGreen{39 / 255.f, 174 / 255.f, 96 / 255.f, 1.f};
const Color kBlue{47 / 255.f, 128 / 255.f, 237 / 255.f, 1.f};
const Rgba8 kRed8{235, 87, 87, 255};
const Rgba8 kGreen8{39, 174, 96, 255};
const Rgba8 kBlue8{47, 128, 237, 255};

// The size and position are canvas units around the centre; with the default screen one unit is
// one pixel.
Image* AddImage(Engine& e, GameObject* parent, const std::string& name, Vector2 at, Vector2 size, Color color) {
    Image* image = MakeImage(e, parent, name, at, size)->GetComponent<Image>();
    image->SetColor(color);
    return image;
}

// A loading-screen-like scene: a panel, a bar filled from the left and a label.
struct LoadingScene {
    // Members are built in the order they are declared: the canvas needs the engine in s, and the
    // three elements need the canvas. Reordering them would use objects not yet constructed.
    Offscreen s;
    GameObject* canvas = MakeCanvas(s.e, "Canvas");
    // Its centre lands on pixel (540, 560), and it covers columns 240 to 840 and rows 460 to 660,
    // clear of the bar and label.
    Image* panel = AddImage(s.e, canvas, "Panel", {0.f, 400.f}, {600.f, 200.f}, kRed);
    // At full width the bar covers columns 140 to 940 and rows 930 to 990.
    Image* bar = AddImage(s.e, canvas, "Bar", {0.f, 0.f}, {800.f, 60.f}, kGreen);
    Text* label = MakeRect(s.e, canvas, "Label", {0.f, -300.f}, {800.f, 120.f})->AddComponent<Text>();

    LoadingScene() {
        bar->SetType(Image::Type::Filled);
        bar->SetFillMethod(FillMethod::Horizontal);
        bar->SetFillOrigin(FillOrigin::Left);
        // A quarter of 800 is 200 pixels, so the green runs from column 140 to 340.
        bar->SetFillAmount(0.25f);
        label->SetFontSize(64);
        label->SetColor(Color::White());
        label->SetAlignment(TextAnchor::MiddleCenter);
    }

    // Counts 20 rows from inside the bar, so each filled column adds 20. The window reaches 40
    // pixels past both ends, so a bar drawn too wide would raise the count.
    static int BarPixels(const FrameImage& f) {
        return CountPixels(f, 100, 950, 980, 970, [](Rgba8 p) { return Near(p, kGreen8); });
    }
    // The window is exactly the label's rectangle: centred 300 below the middle, it covers rows
    // 1200 to 1320.
    static int LabelPixels(const FrameImage& f) {
        // Glyph pixels: bright and grey, unlike the dark backdrop.
        return CountPixels(f, 140, 1200, 940, 1320, [](Rgba8 p) { return p.r > 200 && p.g > 200 && p.b > 200; });
    }
};

}  // namespace

TEST(PresenterRender, ScreenshotShowsPanelGrowingBarAndLabel) {
    LoadingScene scene;
    TempFolder folder;

    // No engine step comes between the scene changes and the screenshots in this test, so
    // SaveScreenshot itself must draw the current state.
    ASSERT_TRUE(scene.s.presenter->SaveScreenshot(folder / "empty_label.png"));
    const FrameImage before = ReadPng(folder / "empty_label.png");
    // The size is asserted first, because the pixel reads below rely on it.
    ASSERT_EQ(before.width, 1080);
    ASSERT_EQ(before.height, 1920);
    EXPECT_EQ(LoadingScene::LabelPixels(before), 0);

    scene.label->SetText("Loading 25%");
    ASSERT_TRUE(scene.s.presenter->SaveScreenshot(folder / "quarter.png"));
    const FrameImage quarter = ReadPng(folder / "quarter.png");
    const Pixel panel = ToPixel({0.f, 400.f});
    EXPECT_TRUE(PixelIs(quarter, panel.x, panel.y, kRed8));
    EXPECT_TRUE(PixelIs(quarter, 100, 100, kBackdrop)) << "outside every rectangle";
    // A quarter of the 800-pixel bar, from its left end (x 140).
    EXPECT_NEAR(LoadingScene::BarPixels(quarter), 200 * 20, 2 * 20);
    // Column 150 lies inside the filled part. Column 930 lies inside the bar's full rectangle but
    // beyond its fill, so the unfilled rest must show the backdrop.
    EXPECT_TRUE(PixelIs(quarter, 150, 960, kGreen8));
    EXPECT_TRUE(PixelIs(quarter, 930, 960, kBackdrop));
    EXPECT_GT(LoadingScene::LabelPixels(quarter), 300);

    scene.bar->SetFillAmount(0.75f);
    ASSERT_TRUE(scene.s.presenter->SaveScreenshot(folder / "three_quarters.png"));
    const FrameImage later = ReadPng(folder / "three_quarters.png");
    // Three quarters are 600 columns by 20 rows, 12000 pixels, with two columns of slack. The fill
    // now ends at column 740, so column 700 has turned green.
    EXPECT_NEAR(LoadingScene::BarPixels(later), 600 * 20, 2 * 20);
    EXPECT_TRUE(PixelIs(later, 700, 960, kGreen8));
}

TEST(PresenterRender, SwitchedOffCanvasIsNoLongerDrawn) {
    struct Case {
        const char* name;
        // Each case hides the same scene by a different route, and all of them must leave no trace
        // of its three elements.
        std::function<void(LoadingScene&)> hide;
    };
    const Case cases[] = {
        {"canvas disabled", [](LoadingScene& s) { s.canvas->GetComponent<Canvas>()->SetEnabled(false); }},
        {"canvas object inactive", [](LoadingScene& s) { s.canvas->SetActive(false); }},
        {"group fully transparent", [](LoadingScene& s) { s.canvas->AddComponent<CanvasGroup>()->SetAlpha(0.f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadingScene scene;
        scene.label->SetText("Loading");
        const Pixel panel = ToPixel({0.f, 400.f});
        // Seeing the panel first makes its absence after hiding meaningful.
        ASSERT_TRUE(PixelIs(scene.s.Frame(), panel.x, panel.y, kRed8));
        c.hide(scene);
        const FrameImage f = scene.s.Frame();
        EXPECT_TRUE(PixelIs(f, panel.x, panel.y, kBackdrop));
        EXPECT_EQ(LoadingScene::BarPixels(f), 0);
        EXPECT_EQ(LoadingScene::LabelPixels(f), 0);
    }
}

TEST(PresenterRender, CanvasesStackBySortingOrderAndGroupsFade) {
    Offscreen s;
    GameObject* low = MakeCanvas(s.e, "Low", 0);
    GameObject* high = MakeCanvas(s.e, "High", 5);
    AddImage(s.e, low, "Under", {}, {400.f, 400.f}, kRed);
    AddImage(s.e, high, "Over", {}, {200.f, 200.f}, kBlue);
    const Pixel centre = ToPixel({});
    // At 150 from the centre the point is inside the red square, which reaches 200, and outside
    // the blue one, which reaches 100.
    const Pixel edge = ToPixel({150.f, 0.f});

    FrameImage f = s.Frame();
    EXPECT_TRUE(PixelIs(f, centre.x, centre.y, kBlue8));
    EXPECT_TRUE(PixelIs(f, edge.x, edge.y, kRed8));

    // The blue canvas drops to -1, below the red one's 0, although it was created later: the
    // sorting order decides, not the order of creation.
    high->GetComponent<Canvas>()->SetSortingOrder(-1);
    EXPECT_TRUE(PixelIs(s.Frame(), centre.x, centre.y, kRed8)) << "the lower order now lies below";

    high->GetComponent<Canvas>()->SetSortingOrder(5);
    high->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    // Half alpha averages blue over red channel by channel: (47 + 235) / 2 = 141, (128 + 87) / 2 =
    // 107 and (237 + 87) / 2 = 162. The order was set back to 5 first, or the red square would
    // cover the blend.
    const Rgba8 half{static_cast<std::uint8_t>((47 + 235) / 2), static_cast<std::uint8_t>((128 + 87) / 2),
                     static_cast<std::uint8_t>((237 + 87) / 2), 255};
    EXPECT_TRUE(PixelIs(s.Frame(), centre.x, centre.y, half, 4));
}

TEST(PresenterRender, SpritesKeepTheirOrientationAndTint) {
    TempFolder folder;
    // Top half red, bottom half: green on the left, blue on the right.
    WritePng(folder / "quads.png", 8, 8, [](int x, int y) {
        if (y < 4) return kRed8;
        return x < 4 ? kGreen8 : kBlue8;
    });
    Offscreen s;
    GameObject* canvas = MakeCanvas(s.e, "Canvas");
    Image* image = AddImage(s.e, canvas, "Picture", {}, {400.f, 400.f}, Color::White());
    image->SetSprite(WholeSprite(MakeTexture(folder / "quads.png", 8, 8)));

    FrameImage f = s.Frame();
    // The 8-pixel picture is stretched to 400, so one texel is 50 pixels wide and points 100 from
    // the centre sit well away from the colour borders on their axis. A vertical flip would put
    // red at the bottom.
    const Pixel top = ToPixel({0.f, 100.f}), bottomLeft = ToPixel({-100.f, -100.f}), bottomRight = ToPixel({100.f, -100.f});
    EXPECT_TRUE(PixelIs(f, top.x, top.y, kRed8));
    EXPECT_TRUE(PixelIs(f, bottomLeft.x, bottomLeft.y, kGreen8));
    EXPECT_TRUE(PixelIs(f, bottomRight.x, bottomRight.y, kBlue8));

    // A sprite of the texture's bottom-left quarter (sprite rectangles count from the bottom).
    auto corner = std::make_shared<Sprite>(*image->sprite());
    // Sprite rows count upwards while WritePng counts downwards, so this rectangle takes the green
    // quarter. Stretched over the whole image, it turns the formerly red and blue points green.
    corner->rect = {0.f, 0.f, 4.f, 4.f};
    image->SetSprite(corner);
    f = s.Frame();
    EXPECT_TRUE(PixelIs(f, top.x, top.y, kGreen8));
    EXPECT_TRUE(PixelIs(f, bottomRight.x, bottomRight.y, kGreen8));

    // The colour multiplies the picture: white times black is black.
    image->SetSprite(WholeSprite(MakeTexture(folder / "quads.png", 8, 8)));
    // Red is multiplied by 0 and the other channels by 1, so the red part (235, 87, 87) becomes
    // (0, 87, 87).
    image->SetColor(Color{0.f, 1.f, 1.f, 1.f});
    f = s.Frame();
    EXPECT_TRUE(PixelIs(f, top.x, top.y, Rgba8{0, 87, 87, 255}));
}

TEST(PresenterRender, RotationAndScaleMoveTheRectangle) {
    struct Case {
        const char* name;
        std::function<void(RectTransform&)> apply;
        Vector2 covered;    // canvas points relative to the image centre
        Vector2 uncovered;
    };
    // The square reaches 200 from its centre. Turned by 45 degrees, its corners reach about 283
    // along the axes, so (0, 260) is inside, while (190, 190) is outside because 190 + 190 exceeds
    // 283. Doubled, it ends at 400, between the probes at 380 and 420. Squashed to a quarter, it
    // reaches only 50 upwards, so 80 is clear.
    const Case cases[] = {
        {"plain", [](RectTransform&) {}, {190.f, 190.f}, {0.f, 260.f}},
        {"turned 45 degrees", [](RectTransform& r) { r.SetLocalRotationZ(45.f); }, {0.f, 260.f}, {190.f, 190.f}},
        {"scaled twice", [](RectTransform& r) { r.SetLocalScale({2.f, 2.f, 1.f}); }, {380.f, 0.f}, {420.f, 0.f}},
        {"squashed", [](RectTransform& r) { r.SetLocalScale({1.f, 0.25f, 1.f}); }, {190.f, 0.f}, {0.f, 80.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Offscreen s;
        GameObject* canvas = MakeCanvas(s.e, "Canvas");
        Image* image = AddImage(s.e, canvas, "Square", {}, {400.f, 400.f}, kRed);
        c.apply(*image->rectTransform());
        const FrameImage f = s.Frame();
        // The probes are fixed canvas points and do not turn or scale with the image.
        const Pixel in = ToPixel(c.covered), out = ToPixel(c.uncovered);
        EXPECT_TRUE(PixelIs(f, in.x, in.y, kRed8));
        EXPECT_TRUE(PixelIs(f, out.x, out.y, kBackdrop));
    }
}

TEST(PresenterRender, FillsShowThePartTheyFill) {
    struct Case {
        const char* name;
        FillMethod method;
        // One plain number serves for horizontal and vertical origins alike, so a case must pair
        // its origin with a method that it belongs to.
        int origin;
        bool clockwise;
        float amount;
        Vector2 covered;
        Vector2 uncovered;
    };
    // A 400 x 400 image at the centre; points relative to its centre.
    const Case cases[] = {
        {"horizontal from the right", FillMethod::Horizontal, FillOrigin::Right, true, 0.3f, {150.f, 0.f}, {-150.f, 0.f}},
        {"vertical from the bottom", FillMethod::Vertical, FillOrigin::Bottom, true, 0.5f, {0.f, -100.f}, {0.f, 100.f}},
        {"vertical from the top", FillMethod::Vertical, FillOrigin::Top, true, 0.2f, {0.f, 180.f}, {0.f, 0.f}},
        {"nothing", FillMethod::Horizontal, FillOrigin::Left, true, 0.f, {}, {-190.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Offscreen s;
        GameObject* canvas = MakeCanvas(s.e, "Canvas");
        Image* image = AddImage(s.e, canvas, "Fill", {}, {400.f, 400.f}, kGreen);
        image->SetType(Image::Type::Filled);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        // The filled length is the amount times 400. From the right, 0.3 gives 120, covering x
        // from 80 to 200, so 150 is in and -150 is out. From the top, 0.2 gives 80, covering y
        // from 120 to 200, so 180 is in and the centre is out.
        image->SetFillAmount(c.amount);
        const FrameImage f = s.Frame();
        const Pixel out = ToPixel(c.uncovered);
        EXPECT_TRUE(PixelIs(f, out.x, out.y, kBackdrop));
        // An empty fill has no covered point to look at; its entry in the table is only a filler.
        if (c.amount > 0.f) {
            const Pixel in = ToPixel(c.covered);
            EXPECT_TRUE(PixelIs(f, in.x, in.y, kGreen8));
        }
    }
}

TEST(PresenterRender, RadialFillCoversHalfAndTurnsWithItsDirection) {
    for (const bool clockwise : {true, false}) {
        SCOPED_TRACE(clockwise ? "clockwise" : "anticlockwise");
        Offscreen s;
        GameObject* canvas = MakeCanvas(s.e, "Canvas");
        Image* image = AddImage(s.e, canvas, "Dial", {}, {400.f, 400.f}, kGreen);
        image->SetType(Image::Type::Filled);
        image->SetFillMethod(FillMethod::Radial360);
        image->SetFillOrigin(FillOrigin::Radial360Bottom);
        image->SetFillClockwise(clockwise);
        image->SetFillAmount(0.5f);
        const FrameImage f = s.Frame();
        // Both probes lie level with the centre, halfway round each side, so a half fill starting
        // at the bottom contains exactly one of them.
        const Pixel left = ToPixel({-120.f, 0.f}), right = ToPixel({120.f, 0.f});
        const bool leftFilled = Near(f.At(left.x, left.y), kGreen8);
        const bool rightFilled = Near(f.At(right.x, right.y), kGreen8);
        EXPECT_NE(leftFilled, rightFilled) << "half of the dial shows";
        // Seen on screen, turning clockwise from the bottom sweeps the left side first.
        EXPECT_EQ(leftFilled, clockwise);

        // Clockwise or not, 270 degrees from the bottom pass the top at 180. At the half fill the
        // top lies right on the edge of the sweep, so it is probed only now.
        image->SetFillAmount(0.75f);
        const FrameImage more = s.Frame();
        const Pixel top = ToPixel({0.f, 120.f});
        EXPECT_TRUE(PixelIs(more, top.x, top.y, kGreen8)) << "three quarters reach the top";
    }
}

TEST(PresenterRender, RawImagesShowTheirUvRectangle) {
    TempFolder folder;
    WritePng(folder / "halves.png", 8, 8, [](int x, int) { return x < 4 ? kRed8 : kGreen8; });
    struct Case {
        const char* name;
        Rect uv;
        Rgba8 at[4];  // colours at x = -150, -50, 50, 150 across the 400-wide image
    };
    // A probe's u is uv.x plus uv.width times its share of the image's width. For x = -50 the
    // share is 150 / 400 = 0.375: repeated twice gives u = 0.75, which is green, and mirrored
    // gives 1 - 0.375 = 0.625, also green. Values above 1 wrap round, so x = 50 with u = 1.25
    // reads red again.
    const Case cases[] = {
        {"whole texture", {0.f, 0.f, 1.f, 1.f}, {kRed8, kRed8, kGreen8, kGreen8}},
        {"right half", {0.5f, 0.f, 0.5f, 1.f}, {kGreen8, kGreen8, kGreen8, kGreen8}},
        {"repeated twice", {0.f, 0.f, 2.f, 1.f}, {kRed8, kGreen8, kRed8, kGreen8}},
        {"mirrored", {1.f, 0.f, -1.f, 1.f}, {kGreen8, kGreen8, kRed8, kRed8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Offscreen s;
        GameObject* canvas = MakeCanvas(s.e, "Canvas");
        RawImage* raw = MakeRect(s.e, canvas, "Raw", {}, {400.f, 400.f})->AddComponent<RawImage>();
        raw->SetTexture(MakeTexture(folder / "halves.png", 8, 8));
        raw->SetUvRect(c.uv);
        const FrameImage f = s.Frame();
        const float xs[4] = {-150.f, -50.f, 50.f, 150.f};
        for (int i = 0; i < 4; ++i) {
            const Pixel p = ToPixel({xs[i], 0.f});
            EXPECT_TRUE(PixelIs(f, p.x, p.y, c.at[i])) << "column " << i;
        }
    }
}

TEST(PresenterRender, MissingPictureStillShowsTheColour) {
    // The capture has to be in place before the first frame is drawn, since the failed load is
    // reported while drawing.
    ScopedLogCapture log;
    Offscreen s;
    GameObject* canvas = MakeCanvas(s.e, "Canvas");
    Image* image = AddImage(s.e, canvas, "Broken", {}, {300.f, 300.f}, kBlue);
    image->SetSprite(WholeSprite(MakeTexture("/nonexistent/picture.png", 4, 4)));
    const Pixel centre = ToPixel({});
    EXPECT_TRUE(PixelIs(s.Frame(), centre.x, centre.y, kBlue8));
    // The second frame would raise the count to 2 if the failed load were tried and reported
    // again.
    s.Frame();
    EXPECT_EQ(log.Sink().Count(LogLevel::Error), 1u) << "reported once, not every frame";
}

TEST(PresenterRender, LabelsFollowTheirAlignment) {
    struct Case {
        TextAnchor anchor;
        // The label covers columns 40 to 1040, so its outer fifths are 40 to 240 and 840 to 1040.
        // Two short letters at size 60 stay clear of both when centred.
        bool left, right;  // glyphs in the left / right fifth of the label's rectangle
    };
    const Case cases[] = {{TextAnchor::MiddleLeft, true, false},
                          {TextAnchor::MiddleCenter, false, false},
                          {TextAnchor::MiddleRight, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        Offscreen s;
        GameObject* canvas = MakeCanvas(s.e, "Canvas");
        Text* text = MakeRect(s.e, canvas, "Label", {}, {1000.f, 100.f})->AddComponent<Text>();
        text->SetText("Hi");
        text->SetFontSize(60);
        text->SetColor(Color::White());
        text->SetAlignment(c.anchor);
        const FrameImage f = s.Frame();
        auto bright = [](Rgba8 p) { return p.r > 200; };
        EXPECT_EQ(CountPixels(f, 40, 910, 240, 1010, bright) > 0, c.left);
        EXPECT_EQ(CountPixels(f, 840, 910, 1040, 1010, bright) > 0, c.right);
        // The centred case expects nothing in either fifth, which a label that was not drawn would
        // also satisfy; this count rules that out.
        EXPECT_GT(CountPixels(f, 40, 910, 1040, 1010, bright), 50);
    }
}

TEST(PresenterRender, OutlivingItsEngineIsHarmless) {
    // Declared outside the block, so the engine is destroyed first. In Offscreen the order is the
    // reverse: there the presenter goes before its engine.
    std::unique_ptr<DesktopPresenter> presenter;
    {
        Engine e;
        PresenterOptions o;
        o.offscreen = true;
        o.audio = false;
        auto made = DesktopPresenter::Create(e, o);
        ASSERT_TRUE(made) << made.Error();
        presenter = std::move(made).Value();
        e.Step(1.f / 60.f);
        EXPECT_EQ(presenter->FramesDrawn(), 1);
    }
    // Without its engine the presenter must report that there is nothing to run, draw nothing and
    // hand back an empty image. The frame count staying at 1 shows that RenderFrame had no effect.
    EXPECT_FALSE(presenter->RunFrame());
    presenter->RenderFrame();
    EXPECT_TRUE(presenter->CaptureFrame().Empty());
    EXPECT_FALSE(presenter->SaveScreenshot("/nonexistent/never.png"));
    EXPECT_EQ(presenter->FramesDrawn(), 1);
    // Destroying the presenter here tests its destructor too, with the engine long gone.
    presenter.reset();
}

TEST(PresenterRender, HeadlessScreenshotsAndTheirFailures) {
    TempFolder folder;
    Engine e;
    GameObject* canvas = MakeCanvas(e, "Canvas");
    AddImage(e, canvas, "Panel", {}, {300.f, 300.f}, kBlue);
    e.Step(1.f / 60.f);
    // No presenter is made here: the function draws the engine's scene by itself, at half the
    // default size.
    ASSERT_TRUE(SaveOffscreenScreenshot(e, folder / "headless.png", 540, 960));
    const FrameImage f = ReadPng(folder / "headless.png");
    ASSERT_EQ(f.width, 540);
    ASSERT_EQ(f.height, 960);
    // The canvas is laid out for the drawing size: its centre is the picture's centre.
    EXPECT_TRUE(PixelIs(f, 270, 480, kBlue8));
    // Drawing at 540 wide must not leave that size behind in the engine's own screen service.
    EXPECT_EQ(e.Service<ScreenService>().width(), ScreenService::kDefaultWidth) << "the run keeps its screen";

    // Missing parent folders are not created; the call fails, and its message has to name the
    // file.
    const auto missingFolder = SaveOffscreenScreenshot(e, folder / "no" / "such" / "folder.png");
    ASSERT_FALSE(missingFolder);
    EXPECT_NE(missingFolder.Error().find("folder.png"), std::string::npos) << missingFolder.Error();
    EXPECT_FALSE(SaveOffscreenScreenshot(e, folder / "huge.png", 100000, 10));
}

// What an opaque picture drawn later covers is left out underneath; around it, and wherever it
// moves away from, what lies under it shows as it should.
TEST(PresenterRender, OpaqueThingsHideOnlyWhatTheyCover) {
    Offscreen s;
    GameObject* canvas = MakeCanvas(s.e, "Canvas");
    Color seeThrough = kRed;
    seeThrough.a = 0.5f;
    AddImage(s.e, canvas, "Panel", {}, {600.f, 600.f}, seeThrough);
    Image* cover = AddImage(s.e, canvas, "Cover", {}, {200.f, 200.f}, kBlue);
    Color tint = kGreen;
    tint.a = 0.5f;
    AddImage(s.e, canvas, "Over", {50.f, 50.f}, {60.f, 60.f}, tint);  // over the cover, drawn after it

    FrameImage f = s.Frame();
    // The cover spans columns 440 to 640 and rows 860 to 1060, so the edge probe at (639, 1059) is
    // its last pixel in the bottom right corner. The probe at 200 sees only the panel.
    const Pixel centre = ToPixel({}), edge = ToPixel({99.f, -99.f}), beside = ToPixel({200.f, 0.f});
    const Pixel over = ToPixel({50.f, 50.f});
    EXPECT_TRUE(PixelIs(f, centre.x, centre.y, kBlue8, 0));
    EXPECT_TRUE(PixelIs(f, edge.x, edge.y, kBlue8, 0)) << "to its very edge";
    // The half-clear panel is sampled rather than computed. Later checks compare with it at
    // tolerance 0, so a panel blended twice or left out near the cover would show.
    const Rgba8 panel = f.At(beside.x, beside.y);
    EXPECT_TRUE(Near(f.At(ToPixel({0.f, 150.f}).x, ToPixel({0.f, 150.f}).y), panel, 0)) << "around it, the panel";
    // Half green over blue gives (39 + 47) / 2 = 43, (174 + 128) / 2 = 151 and (96 + 237) / 2 =
    // 166. A panel wrongly drawn over the cover would shift this towards red.
    const Rgba8 greenOverBlue{static_cast<std::uint8_t>((39 + 47) / 2), static_cast<std::uint8_t>((174 + 128) / 2),
                              static_cast<std::uint8_t>((96 + 237) / 2), 255};
    EXPECT_TRUE(PixelIs(f, over.x, over.y, greenOverBlue, 3));

    // The cover now spans 150 to 350 on both axes while the panel ends at 300, so it overhangs the
    // corner. The old centre must be repainted with the panel, as the area left out beneath the
    // cover has to move with it.
    cover->transform().SetLocalPosition({250.f, 250.f, 0.f});  // now mostly off the panel
    f = s.Frame();
    EXPECT_TRUE(PixelIs(f, centre.x, centre.y, panel, 0)) << "where it was, the panel again";
    EXPECT_TRUE(PixelIs(f, ToPixel({250.f, 250.f}).x, ToPixel({250.f, 250.f}).y, kBlue8, 0));
}

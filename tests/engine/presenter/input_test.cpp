// Mouse, touch and window events from SDL reaching the engine.
#include <gtest/gtest.h>

#include "engine/presenter/pointer_router.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "tests/engine/presenter/presenter_test_support.h"

using namespace engine;
using namespace engine::presenter_test;
using namespace engine::ui_test;

namespace {

// A drawn button below the screen's centre, with a recorder of its pointer events.
struct ButtonScene {
    // Members are initialised in this order, so the engine inside s has to come first: the canvas
    // and the button are created in it.
    Offscreen s;
    GameObject* canvas = MakeCanvas(s.e, "Canvas");
    Button* button = MakeButton(s.e, canvas, "Button", {0.f, -600.f}, {400.f, 150.f});
    ClickCounter clicks;
    std::vector<std::string> log;
    // In window pixels this is (540, 1560): 600 below the centre row 960, with y running down.
    Pixel centre = ToPixel({0.f, -600.f});

    ButtonScene() {
        button->onClick.AddListener(&clicks, &ClickCounter::OnClick);
        // The recorder writes "object.event#pointer id" into the log, which lets the tests check
        // the order of events as well as who received them.
        button->gameObject().AddComponent<TapRecorder>()->log = &log;
        // One frame is drawn up front, so a test can capture the picture right after building the
        // scene.
        s.Frame();
    }
};

}  // namespace

TEST(PresenterInput, MousePressAndReleaseOnADrawnButtonClickIt) {
    ButtonScene scene;
    // The button is drawn where the mouse goes.
    const FrameImage f = scene.s.presenter->CaptureFrame();
    EXPECT_FALSE(Near(f.At(scene.centre.x, scene.centre.y), kBackdrop));

    PushMouseButton(true, scene.centre.x, scene.centre.y);
    scene.s.Pump();
    EXPECT_TRUE(scene.button->IsPressed());
    PushMouseButton(false, scene.centre.x, scene.centre.y);
    scene.s.Pump();
    EXPECT_EQ(scene.clicks.clicks, 1);
    // The mouse is pointer 0, and the click comes after the release, not in place of it.
    EXPECT_EQ(scene.log, (std::vector<std::string>{"Button.Down#0", "Button.Up#0", "Button.Click#0"}));
}

// Each case queues its whole gesture before a single pump. The last one, a plain left click, shows
// that a press and release arriving together do count, so the zeros above it come from the
// filtering and not from the timing.
TEST(PresenterInput, OnlyTheLeftButtonAndRealGesturesCount) {
    struct Case {
        const char* name;
        std::function<void(const Pixel&)> push;
        int clicks;
    };
    const Case cases[] = {
        {"right button", [](const Pixel& p) { PushMouseButton(true, p.x, p.y, SDL_BUTTON_RIGHT); PushMouseButton(false, p.x, p.y, SDL_BUTTON_RIGHT); }, 0},
        {"release without press", [](const Pixel& p) { PushMouseButton(false, p.x, p.y); }, 0},
        {"press elsewhere, release on it", [](const Pixel& p) { PushMouseButton(true, 20, 20); PushMouseButton(false, p.x, p.y); }, 0},
        {"mouse made from touch",
         [](const Pixel& p) {
             // SDL marks mouse events it makes from touches with this id, and touches made from
             // the mouse with SDL_MOUSE_TOUCHID. Taking both the real event and its copy would
             // handle one gesture twice.
             PushMouseButton(true, p.x, p.y, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
             PushMouseButton(false, p.x, p.y, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
         },
         0},
        {"touch made from the mouse",
         [](const Pixel& p) {
             PushFinger(SDL_FINGERDOWN, 1, p.x, p.y, SDL_MOUSE_TOUCHID);
             PushFinger(SDL_FINGERUP, 1, p.x, p.y, SDL_MOUSE_TOUCHID);
         },
         0},
        {"left click", [](const Pixel& p) { PushMouseButton(true, p.x, p.y); PushMouseButton(false, p.x, p.y); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case keeps a press left over from one out of the next.
        ButtonScene scene;
        c.push(scene.centre);
        scene.s.Pump();
        EXPECT_EQ(scene.clicks.clicks, c.clicks);
    }
}

TEST(PresenterInput, HoverIsNotAGestureButADragIs) {
    ButtonScene scene;
    EventSystem& events = scene.s.e.Service<EventSystem>();
    PushMouseMotion(scene.centre.x, scene.centre.y);
    // PumpEvents is called without a frame step here, so the queue can be counted before the
    // engine consumes it.
    scene.s.presenter->PumpEvents();
    EXPECT_EQ(events.QueuedCount(), 0u);

    PushMouseButton(true, scene.centre.x, scene.centre.y);
    PushMouseMotion(scene.centre.x + 30, scene.centre.y - 40);
    scene.s.presenter->PumpEvents();
    // The press and the motion, one entry each: with the button held, motion is passed on.
    EXPECT_EQ(events.QueuedCount(), 2u);
    scene.s.e.Step(1.f / 60.f);
    const PointerEventData* finger = events.FindPointer(0);
    // The pointer is at x 540 + 30 = 570 and window row 1560 - 40 = 1520, which is 1920 - 1520 =
    // 400 in the frame.
    ASSERT_NE(finger, nullptr);
    // The frame's y runs up: 40 points up the window is 40 pixels more y.
    EXPECT_EQ(finger->position(), (Vector2{570.f, 1920.f - static_cast<float>(scene.centre.y - 40)}));
}

// SDL's finger ids can be any number, so they are mapped to small pointer ids from 1 up, leaving 0
// to the mouse: 77 becomes 1 and 1234 becomes 2.
TEST(PresenterInput, TouchFingersGetTheirOwnIds) {
    ButtonScene scene;
    Button* other = MakeButton(scene.s.e, scene.canvas, "Other", {0.f, 600.f}, {400.f, 150.f});
    other->gameObject().AddComponent<TapRecorder>()->log = &scene.log;
    const Pixel top = ToPixel({0.f, 600.f});

    PushFinger(SDL_FINGERDOWN, 77, scene.centre.x, scene.centre.y);
    PushFinger(SDL_FINGERDOWN, 1234, top.x, top.y);
    scene.s.Pump();
    PushFinger(SDL_FINGERUP, 77, scene.centre.x, scene.centre.y);
    PushFinger(SDL_FINGERUP, 1234, top.x, top.y);
    scene.s.Pump();
    EXPECT_EQ(scene.clicks.clicks, 1);
    // Both buttons share one log, so this also checks that each click directly follows its own
    // release and stays with the finger that pressed there.
    EXPECT_EQ(scene.log, (std::vector<std::string>{"Button.Down#1", "Other.Down#2", "Button.Up#1", "Button.Click#1",
                                                   "Other.Up#2", "Other.Click#2"}));

    // Lifted fingers free their ids.
    scene.log.clear();
    PushFinger(SDL_FINGERDOWN, 5, top.x, top.y);
    PushFinger(SDL_FINGERUP, 5, top.x, top.y);
    scene.s.Pump();
    // Finger 5 gets id 1 again, not 3.
    EXPECT_EQ(scene.log, (std::vector<std::string>{"Other.Down#1", "Other.Up#1", "Other.Click#1"}));
}

TEST(PresenterInput, ClosingQuitsAndFocusPausesAndResumes) {
    Offscreen s;
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    s.presenter->PumpEvents();
    EXPECT_TRUE(s.e.IsApplicationPaused());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    s.presenter->PumpEvents();
    EXPECT_FALSE(s.e.IsApplicationPaused());
    EXPECT_FALSE(s.e.QuitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    // RunFrame handles the queued quit itself, so no separate pump is needed before it.
    EXPECT_FALSE(s.presenter->RunFrame()) << "the frame loop ends";
    EXPECT_TRUE(s.e.QuitRequested());
}

TEST(PresenterInput, FocusGivesBackOnlyThePauseItMade) {
    Offscreen s;
    // The pause has to be in place before focus is lost: that is how the presenter can tell that
    // it did not make this pause and must leave it when focus returns.
    s.e.SetApplicationPaused(true);  // paused by something else, say a full-screen ad
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    s.presenter->PumpEvents();
    EXPECT_TRUE(s.e.IsApplicationPaused()) << "the ad is still up";
}

TEST(PresenterInput, FocusLostEndsTheGestureWithoutAClick) {
    ButtonScene scene;
    PushMouseButton(true, scene.centre.x, scene.centre.y);
    scene.s.Pump();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // The press was pumped on its own above, so the button is really held when focus goes. The
    // release arrives only after focus is back and finds no gesture to finish.
    scene.s.Pump();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushMouseButton(false, scene.centre.x, scene.centre.y);
    scene.s.Pump();
    EXPECT_EQ(scene.clicks.clicks, 0);
    EXPECT_FALSE(scene.button->IsPressed());
}

TEST(PointerRouter, MapsWindowPointsIntoTheLetterboxedFrame) {
    struct Case {
        const char* name;
        int windowW, windowH;
        int x, y;       // window points
        Vector2 frame;  // frame pixels, y up
    };
    // Each point is (window - offset) / scale, then y is flipped from 1920. In the bar, x is (100
    // - 230) / 0.5 = -260: such points are passed on outside the frame, neither clamped nor
    // dropped.
    const Case cases[] = {
        {"same size", 1080, 1920, 540, 0, {540.f, 1920.f}},
        {"half size", 540, 960, 270, 480, {540.f, 960.f}},
        {"half size, bottom-left", 540, 960, 0, 960, {0.f, 0.f}},
        // A wide window: the frame is 540 wide, centred with 230-point bars each side.
        {"wide window, frame's left edge", 1000, 960, 230, 960, {0.f, 0.f}},
        {"wide window, in the bar", 1000, 960, 100, 480, {-260.f, 960.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointerRouter router;
        // The view must be set before translating; its second argument is the frame height used to
        // flip y.
        router.SetView(FitInside(1080, 1920, c.windowW, c.windowH), 1920);
        SDL_Event ev{};
        ev.type = SDL_MOUSEBUTTONDOWN;
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.x = c.x;
        ev.button.y = c.y;
        const auto input = router.Translate(ev, c.windowW, c.windowH);
        ASSERT_TRUE(input.has_value());
        EXPECT_EQ(input->pointerId, 0);
        EXPECT_EQ(input->phase, PointerPhase::Down);
        EXPECT_EQ(input->position, c.frame);
    }
}

TEST(PointerRouter, FingersAreReleasedTogetherAndUnknownLiftsIgnored) {
    PointerRouter router;
    router.SetView(FitInside(1080, 1920, 1080, 1920), 1920);
    auto finger = [&](Uint32 type, SDL_FingerID id) {
        SDL_Event ev{};
        ev.type = type;
        ev.tfinger.touchId = 3;
        ev.tfinger.fingerId = id;
        // SDL gives finger positions as fractions of the window, which is why Translate also takes
        // the window's size.
        ev.tfinger.x = 0.5f;
        ev.tfinger.y = 0.5f;
        return router.Translate(ev, 1080, 1920);
    };
    EXPECT_FALSE(finger(SDL_FINGERUP, 9).has_value()) << "a lift never pressed";
    EXPECT_FALSE(finger(SDL_FINGERMOTION, 9).has_value());
    EXPECT_EQ(finger(SDL_FINGERDOWN, 9)->pointerId, 1);
    EXPECT_EQ(finger(SDL_FINGERDOWN, 9)->pointerId, 1) << "pressed again: same id";
    EXPECT_EQ(finger(SDL_FINGERDOWN, 4)->pointerId, 2);
    // The comparison is ordered: pointer 2 is expected before 1, so a change in how the router
    // stores its fingers can break it.
    EXPECT_EQ(router.HeldPointers(), (std::vector<int>{2, 1}));
    router.ReleaseAll();
    EXPECT_TRUE(router.HeldPointers().empty());
    // After ReleaseAll a late lift is treated like one that was never pressed.
    EXPECT_FALSE(finger(SDL_FINGERUP, 4).has_value());
}

TEST(PresenterWindow, OpensWithoutADisplayAndMapsTheMouseThroughTheLetterbox) {
    // SDL's offscreen video driver gives a window that shows nowhere.
    Engine e;
    PresenterOptions o;
    o.audio = false;
    // Half the frame's 1920, so the scale is 0.5 and each window point covers two frame pixels.
    o.windowHeight = 960;
    auto made = DesktopPresenter::Create(e, o);
    ASSERT_TRUE(made) << made.Error();
    DesktopPresenter& presenter = *made.Value();
    ASSERT_FALSE(presenter.IsOffscreen());
    GameObject* canvas = MakeCanvas(e, "Canvas");
    ClickCounter clicks;
    MakeButton(e, canvas, "Button", {0.f, -600.f}, {400.f, 150.f})->onClick.AddListener(&clicks, &ClickCounter::OnClick);
    ASSERT_TRUE(presenter.RunFrame());

    // The window is half the frame's size: the button's centre (540, 1560) is at (270, 780).
    PushMouseButton(true, 270, 780);
    PushMouseButton(false, 270, 780);
    ASSERT_TRUE(presenter.RunFrame());
    EXPECT_EQ(clicks.clicks, 1);
    // A click half the button's height lower in the window misses it.
    PushMouseButton(true, 270, 820);
    PushMouseButton(false, 270, 820);
    ASSERT_TRUE(presenter.RunFrame());
    // Row 820 in the window is 1640 in the frame, just past the button's lower edge at 1560 + 75 =
    // 1635, so the count stays at 1.
    EXPECT_EQ(clicks.clicks, 1);

    // Screenshots keep the full drawing size, whatever the window's.
    const FrameImage f = presenter.CaptureFrame();
    EXPECT_EQ(f.width, 1080);
    EXPECT_EQ(f.height, 1920);
    // The capture is in frame pixels, so the button is looked up at (540, 1560) and not at the
    // halved window position.
    EXPECT_FALSE(Near(f.At(540, 1560), kBackdrop)) << "the button is drawn";
}

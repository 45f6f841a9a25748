/*
 * These tests check how the EventSystem turns raw pointer events into Down, Up, Click and drag
 * calls on objects. Recorders on the objects write each call to one shared log, and the driver
 * feeds in presses, moves and releases; a few tests queue events themselves to control what falls
 * within one frame. Comparing the whole log checks order and also that nothing else was delivered.
 * Most cases cut a gesture short by hiding, pausing, destroying or cancelling, and check that what
 * was begun is ended.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "engine/platform/log.h"
#include "engine/ui/screen.h"
#include "tests/engine/ui/ui_test_scene.h"

using namespace engine;
using namespace engine::ui_test;

namespace {

using Lines = std::vector<std::string>;

// Fails inside a press, to show what happens to the handlers after it.
class Thrower : public Component, public IPointerDownHandler {
    VS_CLASS(Thrower)

public:
    void OnPointerDown(PointerEventData&) override { throw std::runtime_error("boom"); }
};

// Pauses the application from within a press, so the gesture is ended while its Down is still
// being delivered.
class Pauser : public Component, public IPointerDownHandler {
    VS_CLASS(Pauser)

public:
    void OnPointerDown(PointerEventData&) override { gameObject().engine().SetApplicationPaused(true); }
};

class EventSystemTest : public ::testing::Test {
protected:
    // The recorders write to the same log, so the order of calls across several objects can be
    // checked.
    Recorder* AddRecorder(GameObject* o) {
        Recorder* r = o->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }

    Engine e;
    UiTestDriver driver{e};
    Lines log;
    GameObject* canvas = MakeCanvas(e, "Canvas");
    GameObject* pad = MakeImage(e, canvas, "Pad", {}, {400, 400});
};

}  // namespace

// A log line is the object's name, the event and, after the #, the pointer number.
TEST_F(EventSystemTest, TapGivesDownUpClick) {
    AddRecorder(pad);
    ASSERT_TRUE(driver.Tap("Canvas/Pad"));
    EXPECT_EQ(log, (Lines{"Pad.Down#0", "Pad.Up#0", "Pad.Click#0"}));
}

TEST_F(EventSystemTest, PressGoesToTheNearestHandlerUpTheParents) {
    GameObject* icon = MakeImage(e, pad, "Icon", {}, {50, 50});
    AddRecorder(pad);
    ASSERT_TRUE(driver.Tap("Icon"));  // the icon has no handler: its parent takes it
    EXPECT_EQ(log, (Lines{"Pad.Down#0", "Pad.Up#0", "Pad.Click#0"}));
    log.clear();
    AddRecorder(icon);
    driver.Tap("Icon");
    EXPECT_EQ(log, (Lines{"Icon.Down#0", "Icon.Up#0", "Icon.Click#0"}));
}

// The pad reaches 200 from the centre, so the release at 300 lies outside it. The Up still goes to
// the object that was pressed.
TEST_F(EventSystemTest, ReleaseElsewhereGivesNoClick) {
    pad->AddComponent<TapRecorder>()->log = &log;
    driver.PressAt(Centre());
    driver.ReleaseAt(Centre({300, 0}));  // moved off without a drag handler: no drag either
    EXPECT_EQ(log, (Lines{"Pad.Down#0", "Pad.Up#0"}));
}

// A move of 9 does nothing, while one of exactly 10 begins the drag, so the threshold itself
// counts. That same move also gives the first Drag. At the release Up comes before EndDrag, and
// there is no Click.
TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndCancelsTheClick) {
    AddRecorder(pad);
    EventSystem& events = e.Service<EventSystem>();
    events.SetDragThreshold(10.f);
    driver.PressAt(Centre());
    driver.MoveTo(Centre({9, 0}));
    EXPECT_EQ(log, (Lines{"Pad.Down#0"}));
    driver.MoveTo(Centre({10, 0}));
    driver.MoveTo(Centre({30, 0}));
    driver.ReleaseAt(Centre({30, 0}));
    EXPECT_EQ(log, (Lines{"Pad.Down#0", "Pad.BeginDrag#0", "Pad.Drag#0", "Pad.Drag#0", "Pad.Up#0", "Pad.EndDrag#0"}));
    // The record outlives the gesture, with its press state cleared.
    const PointerEventData* p = events.FindPointer(0);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->pressed());
    EXPECT_FALSE(p->dragging());
    EXPECT_EQ(p->pointerPress(), nullptr);
}

// Once a drag has begun, its moves and its ending go to the object that started it, even though
// that object can no longer be hit.
TEST_F(EventSystemTest, ReleaseAndEndDragReachTheTargetsAfterTheCanvasIsHidden) {
    AddRecorder(pad);
    driver.PressAt(Centre());
    driver.MoveTo(Centre({40, 0}));
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    driver.MoveTo(Centre({60, 0}));
    driver.ReleaseAt(Centre({60, 0}));
    EXPECT_EQ(log, (Lines{"Pad.Down#0", "Pad.BeginDrag#0", "Pad.Drag#0", "Pad.Drag#0", "Pad.Up#0", "Pad.EndDrag#0"}));
}

// An object that saw Down must also see Up so that it can leave its pressed state; only the click
// depends on its being active.
TEST_F(EventSystemTest, ReleaseReachesAnObjectMadeInactiveButDoesNotClick) {
    AddRecorder(pad);
    driver.PressAt(Centre());
    pad->SetActive(false);
    driver.ReleaseAt(Centre());
    EXPECT_EQ(log, (Lines{"Pad.Down#0", "Pad.Up#0"}));
}

// One finger is dragging and the other only pressing when the pause comes. Both get their Up, the
// dragging one also its EndDrag, and neither clicks.
TEST_F(EventSystemTest, PauseEndsGesturesWithoutClicks) {
    AddRecorder(pad);
    GameObject* other = MakeImage(e, canvas, "Other", {0, 400}, {100, 100});
    AddRecorder(other);
    driver.PressAt(Centre(), 0);
    driver.MoveTo(Centre({50, 0}), 0);
    driver.PressAt(Centre({0, 400}), 1);
    e.SetApplicationPaused(true);
    EXPECT_EQ(log, (Lines{"Pad.Down#0", "Pad.BeginDrag#0", "Pad.Drag#0", "Other.Down#1", "Pad.Up#0", "Pad.EndDrag#0",
                          "Other.Up#1"}));
    log.clear();
    // Lifts that arrive while paused or after the resume change nothing.
    driver.ReleaseAt(Centre(), 0);
    e.SetApplicationPaused(false);
    driver.ReleaseAt(Centre({0, 400}), 1);
    EXPECT_EQ(log, Lines{});
    // A full tap afterwards shows that no state from the broken gestures is left over.
    driver.Tap("Other");
    EXPECT_EQ(log, (Lines{"Other.Down#0", "Other.Up#0", "Other.Click#0"}));
}

TEST_F(EventSystemTest, PausingDropsQueuedEvents) {
    AddRecorder(pad);
    EventSystem& events = e.Service<EventSystem>();
    // Queued directly so that the press is still waiting, not yet delivered, when the pause comes.
    events.QueuePointerDown(0, Centre());
    e.SetApplicationPaused(true);
    e.SetApplicationPaused(false);
    e.Step(0.016f);
    EXPECT_EQ(log, Lines{});
    EXPECT_EQ(events.QueuedCount(), 0u);
}

// A destroyed target gets no Up, yet the pointer itself must no longer count as pressed, or the
// finger would stay stuck.
TEST_F(EventSystemTest, DestroyedPressedObjectGetsNothing) {
    AddRecorder(pad);
    driver.PressAt(Centre());
    e.Destroy(pad);
    driver.ReleaseAt(Centre());
    driver.Step(2);
    EXPECT_EQ(log, (Lines{"Pad.Down#0"}));
    EXPECT_FALSE(e.Service<EventSystem>().IsPointerPressed(0));
}

TEST_F(EventSystemTest, TwoFingersEachHaveTheirOwnRecord) {
    GameObject* left = MakeImage(e, canvas, "Left", {-300, 0}, {200, 200});
    GameObject* right = MakeImage(e, canvas, "Right", {300, 0}, {200, 200});
    Recorder* l = AddRecorder(left);
    Recorder* r = AddRecorder(right);
    // The pointer numbers are neither zero-based nor consecutive, so they cannot be taken for
    // positions in a list.
    driver.PressAt(Centre({-300, 0}), 3);
    driver.PressAt(Centre({300, 0}), 7);
    driver.ReleaseAt(Centre({-300, 0}), 3);
    driver.ReleaseAt(Centre({300, 0}), 7);
    EXPECT_EQ(log, (Lines{"Left.Down#3", "Right.Down#7", "Left.Up#3", "Left.Click#3", "Right.Up#7", "Right.Click#7"}));
    ASSERT_EQ(l->records.size(), 3u);
    ASSERT_EQ(r->records.size(), 3u);
    // Recorders keep the address of the record they were handed, so comparing pointers shows
    // whether two events share one.
    EXPECT_NE(l->records[0], r->records[0]);
    for (const PointerEventData* p : l->records) EXPECT_EQ(p, l->records[0]);  // one record per finger
    // The same finger keeps the same record across gestures.
    driver.TapAt(Centre({300, 0}), 3);
    EXPECT_EQ(r->records.back(), l->records[0]);
    EXPECT_EQ(r->records.back()->pointerId(), 3);
}

TEST_F(EventSystemTest, PressWithoutLiftReleasesTheEarlierGestureFirst) {
    AddRecorder(pad);
    EventSystem& events = e.Service<EventSystem>();
    // Queued by hand so that two presses of the same finger and one lift fall within a single
    // frame. The first gesture is closed with an Up and no Click before the second begins.
    events.QueuePointerDown(0, Centre());
    events.QueuePointerDown(0, Centre());
    events.QueuePointerUp(0, Centre());
    e.Step(0.016f);
    EXPECT_EQ(log, (Lines{"Pad.Down#0", "Pad.Up#0", "Pad.Down#0", "Pad.Up#0", "Pad.Click#0"}));
}

// After the cancel, the lift belongs to no gesture. Pointers 5 and 9 never went down, so their
// move and lift must do nothing either.
TEST_F(EventSystemTest, CancelEndsWithoutClickAndStrayEventsAreIgnored) {
    AddRecorder(pad);
    driver.PressAt(Centre());
    driver.Cancel();
    driver.ReleaseAt(Centre());
    driver.MoveTo(Centre({100, 0}), 5);
    driver.ReleaseAt(Centre(), 9);
    EXPECT_EQ(log, (Lines{"Pad.Down#0", "Pad.Up#0"}));
}

TEST_F(EventSystemTest, PointerRecordCarriesPositions) {
    Recorder* rec = AddRecorder(pad);
    driver.PressAt(Centre({10, 10}));
    driver.MoveTo(Centre({40, 10}));
    const PointerEventData& p = *rec->records.back();
    EXPECT_EQ(p.pressPosition(), Centre({10, 10}));
    EXPECT_EQ(p.position(), Centre({40, 10}));
    // The delta is the last move: 40 - 10 = 30 across and nothing up or down.
    EXPECT_EQ(p.delta(), (Vector2{30, 0}));
    EXPECT_EQ(p.pointerPress(), pad);
    EXPECT_EQ(p.pointerDrag(), pad);
    EXPECT_TRUE(p.dragging());
    driver.Release();
}

TEST_F(EventSystemTest, ThrowingHandlerIsLoggedAndTheGestureGoesOn) {
    // Added before the recorder on the same object, so the exception comes first and the
    // recorder's Down proves that delivery went on.
    pad->AddComponent<Thrower>();
    AddRecorder(pad);
    ScopedLogCapture capture;
    driver.Tap("Pad");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(log, (Lines{"Pad.Down#0", "Pad.Up#0", "Pad.Click#0"}));
}

TEST_F(EventSystemTest, HandlerThatPausesMidPressDoesNotDeliverTwice) {
    // Must be added before the recorder: its pause has to come before the recorder's Down. The
    // recorder then sees only the Up that ends the gesture, and the later lift adds nothing.
    pad->AddComponent<Pauser>();
    AddRecorder(pad);
    driver.PressAt(Centre());
    e.SetApplicationPaused(false);
    driver.ReleaseAt(Centre());
    EXPECT_EQ(log, (Lines{"Pad.Up#0"}));  // the pause ended the gesture before the recorder's turn
}

// The move of 50 would begin a drag and cancel the click, but its target is inactive at that
// moment. Being active again by the release is enough for the click.
TEST_F(EventSystemTest, InactiveDragTargetBeginsNoDragButTheTapStillClicks) {
    AddRecorder(pad);
    driver.PressAt(Centre());
    pad->SetActive(false);
    driver.MoveTo(Centre({50, 0}));
    pad->SetActive(true);
    driver.ReleaseAt(Centre());
    EXPECT_EQ(log, (Lines{"Pad.Down#0", "Pad.Up#0", "Pad.Click#0"}));
}

TEST_F(EventSystemTest, PointerOverInterface) {
    EventSystem& events = e.Service<EventSystem>();
    EXPECT_TRUE(events.IsPointerOverGameObject(Centre()));
    EXPECT_FALSE(events.IsPointerOverGameObject(Vector2{1, 1}));
    // Pointer 4 has not been seen yet, so it is over nothing. After its tap it still counts as
    // over the pad, though the finger has been lifted.
    EXPECT_FALSE(events.IsPointerOverGameObject(4));
    driver.TapAt(Centre(), 4);
    EXPECT_TRUE(events.IsPointerOverGameObject(4));
    EXPECT_EQ(events.FindPointer(4)->pointerEnter(), pad);
}

// Had either bad move been accepted, it could have begun a drag or moved the pointer off the pad,
// and the log would differ from that of a plain tap.
TEST_F(EventSystemTest, BrokenPositionsAreDropped) {
    AddRecorder(pad);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    driver.PressAt(Centre());
    driver.MoveTo({nan, 0});
    driver.MoveTo({std::numeric_limits<float>::infinity(), 0});
    driver.ReleaseAt(Centre());
    EXPECT_EQ(log, (Lines{"Pad.Down#0", "Pad.Up#0", "Pad.Click#0"}));
}

// Each frame lays out the canvases that show; a hidden one is laid out again the frame after
// it shows, and taps find their targets on it at once.
TEST_F(EventSystemTest, OnlyShownCanvasesAreLaidOutEachFrame) {
    // A first frame lays the canvas out, so the position saved next is a real one to compare with.
    e.Step(1.f / 60.f);
    const float before = pad->transform().Position().x;
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    Screen::SetResolution(1280, 1920);  // the canvas's centre moves right by 100
    e.Step(1.f / 60.f);
    EXPECT_FLOAT_EQ(pad->transform().Position().x, before) << "hidden: not laid out";
    canvas->GetComponent<Canvas>()->SetEnabled(true);
    AddRecorder(pad);
    // No frame is run between showing the canvas and this tap, so the target has to be found
    // without waiting for the next layout.
    EXPECT_TRUE(driver.Tap("Pad"));
    EXPECT_FALSE(log.empty()) << "the tap finds the pad where it now is";
    EXPECT_GT(pad->transform().Position().x, before) << "shown again: laid out";
}

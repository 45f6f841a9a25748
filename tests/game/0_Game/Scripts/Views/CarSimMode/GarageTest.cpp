/*
 * Tests the garage view through a GarageWorld, which gives access to the garage, its turntable,
 * the drag handler, the drive screen and simulated touch input. A test typically opens the garage,
 * then clicks buttons, sends pointer events or steps frames, and reads back the turntable angle,
 * sounds, pulses and visibility. The ads placement string is static, so a value written by one
 * click stays until it is cleared or overwritten. Angles are compared through Turned, so a turn
 * that crosses the 180 degree wrap still gives a small difference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scenes/GarageWorld.h"

namespace {

// Degrees of `to` after `from`, in (-180, 180].
float Turned(float from, float to) { return CarWorld::Normalised(to - from); }

}  // namespace

TEST(Garage, TheTurntableIsOffUntilTheGarageOpensAndTurnsSteadilyWhileItShows) {
    GarageWorld w;
    EXPECT_FALSE(w.Garage()._isShowing);
    EXPECT_FALSE(w.TurntableOn()) << "switched off on the garage's first frame";
    w.Open();
    EXPECT_TRUE(w.TurntableOn());
    EXPECT_TRUE(w.Turntable().IsRotate);
    const float speed = w.Turntable().autoRotateSpeed;
    EXPECT_GT(speed, 0.f);
    const float before = w.Turntable().TurnAngle();
    w.Step(0.1f, 10);
    // Ten steps of 0.1 s make one second, so the expected turn is the speed itself. Turned folds
    // the difference into half a circle either way, so the check needs a speed of at most 180
    // degrees a second.
    EXPECT_NEAR(Turned(before, w.Turntable().TurnAngle()), speed * 1.f, 1e-2f);
    // Hidden: no turn, and hiding again (as the registry's CloseAllViews does) is harmless.
    w.Garage().Hide();
    EXPECT_FALSE(w.TurntableOn());
    const float stopped = w.Turntable().TurnAngle();
    w.Step(0.1f, 10);
    EXPECT_EQ(w.Turntable().TurnAngle(), stopped);
    w.Garage().Hide();
    UIManager::Instance().CloseAllViews();
    EXPECT_FALSE(w.TurntableOn());
    EXPECT_FALSE(w.Garage()._isShowing);
}

TEST(Garage, AHiddenGarageListensToNothing) {
    GarageWorld w;
    w.Open();
    w.Garage().Hide();
    w.Garage().Hide();
    AdsManager::forceAdsPosition.clear();
    for (auto* button : {&w.Garage()._playButton, &w.Garage()._backButton, &w.Garage()._infoButton})
        GarageWorld::Click(*button);
    EXPECT_EQ(AdsManager::forceAdsPosition, "");
    EXPECT_FALSE(w.Screen()._isShowing);
    // The hint is switched on by hand so that the raised event has something to hide. A garage
    // still listening to DragStarted would switch it off.
    w.Garage()._tutorial.Get()->SetActive(true);
    w.Dragger().DragStarted.Raise();
    EXPECT_TRUE(w.HintShown()) << "the hint's listener went with the hide";
    // Shown twice without a hide: one tap still acts once.
    w.Open();
    w.Open();
    // The mark is taken after both openings, so only sounds started by the tap count. A listener
    // added twice would start two.
    const std::size_t mark = w.Mark();
    GarageWorld::Click(w.Garage()._infoButton);
    EXPECT_EQ(w.Since(mark, "sound_started").size(), 1u);
}

TEST(Garage, ADragTurnsByFactorTimesPixelsTimesFrameTimeAboutTheDownAxis) {
    struct Case {
        float dx;
        float dy;
        float frame;
        float factor;
    };
    // The expected yaw is -factor * dx * frame: 100 px at 0.02 s with factor 4 gives -8 degrees,
    // -60 px at 0.05 s gives +12, and 40 px at 0.25 s with factor 2.5 gives -25. Vertical movement
    // adds nothing, so the third case must give 0.
    for (const Case c : {Case{100.f, 0.f, 0.02f, 4.f}, Case{-60.f, 30.f, 0.05f, 4.f}, Case{0.f, 200.f, 0.02f, 4.f},
                         Case{40.f, 0.f, 0.25f, 2.5f}}) {
        GarageWorld w;
        w.Open();
        w.Dragger()._rotateSpeed = c.factor;
        w.Step(c.frame);  // the frame time the drag's events read
        engine::PointerEventData finger(0);
        finger.SetPosition({500.f, 900.f});
        w.Dragger().OnBeginDrag(finger);
        EXPECT_FALSE(w.Turntable().IsRotate) << "the steady turn pauses";
        // The step above also advanced the steady turn, so the starting angle is read only now,
        // with no frame run before the check.
        const float before = w.Turntable().TurnAngle();
        finger.SetPosition({500.f + c.dx, 900.f + c.dy});
        w.Dragger().OnDrag(finger);
        // A right drag is a positive turn about the down axis: the yaw about up falls.
        EXPECT_NEAR(Turned(before, w.Turntable().TurnAngle()), -c.factor * c.dx * c.frame, 1e-3f) << c.dx;
        const float mid = w.Turntable().TurnAngle();
        w.Dragger().OnDrag(finger);  // no movement since the last event: no turn
        EXPECT_NEAR(Turned(mid, w.Turntable().TurnAngle()), 0.f, 1e-4f);
        w.Dragger().OnEndDrag(finger);
        EXPECT_TRUE(w.Turntable().IsRotate) << "the steady turn resumes from the dragged angle";
        EXPECT_FALSE(w.Dragger()._isDragging);
    }
}

TEST(Garage, ASecondFingerIsIgnoredForTheWholeOfItsDrag) {
    GarageWorld w;
    w.Open();
    w.Step(0.02f);
    engine::PointerEventData first(0), second(1);
    first.SetPosition({400.f, 900.f});
    second.SetPosition({700.f, 900.f});
    w.Dragger().OnBeginDrag(first);
    w.Dragger().OnBeginDrag(second);
    const float before = w.Turntable().TurnAngle();
    second.SetPosition({900.f, 900.f});
    w.Dragger().OnDrag(second);
    EXPECT_NEAR(Turned(before, w.Turntable().TurnAngle()), 0.f, 1e-4f);
    w.Dragger().OnEndDrag(second);
    EXPECT_TRUE(w.Dragger()._isDragging) << "the second finger's end leaves the first one's drag";
    EXPECT_FALSE(w.Turntable().IsRotate);
    w.Dragger().OnEndDrag(first);
    // Its drag began while another finger owned it: it still turns nothing once that one lifts.
    second.SetPosition({1000.f, 900.f});
    w.Dragger().OnDrag(second);
    // Still measured from the angle before any movement: no frame has run since, so the resumed
    // steady turn has not moved the table either.
    EXPECT_NEAR(Turned(before, w.Turntable().TurnAngle()), 0.f, 1e-4f);
    EXPECT_TRUE(w.Turntable().IsRotate);
    // A fresh drag of that finger owns it.
    w.Dragger().OnBeginDrag(second);
    second.SetPosition({1010.f, 900.f});
    w.Dragger().OnDrag(second);
    // The finger went from 1000 to 1010, so 10 px with factor 4 and the 0.02 s frame give -0.8
    // degrees. The ignored movement is not caught up: counting from its first press at 700 would
    // give -24.8.
    EXPECT_NEAR(Turned(before, w.Turntable().TurnAngle()), -4.f * 10.f * 0.02f, 1e-3f);
}

TEST(Garage, FingersOnTheScreenTurnTheCarAndHideTheHint) {
    GarageWorld w;
    w.Open();
    EXPECT_TRUE(w.HintShown());
    const std::string area = "CustomCarScreen/DragArea";
    const auto centre = *w.input.ScreenCenterOf(area);
    w.input.PressAt(centre);
    const float before = w.Turntable().TurnAngle();
    w.input.MoveAlong(centre + engine::Vector2{300.f, 0.f}, 5);
    EXPECT_FALSE(w.HintShown());
    // Only the direction and a minimum of one degree are checked, since the amount depends on the
    // frame time, which this test does not set.
    EXPECT_LT(Turned(before, w.Turntable().TurnAngle()), -1.f) << "dragged right";
    // A second finger dragging the other way meanwhile changes nothing.
    const float held = w.Turntable().TurnAngle();
    w.input.PressAt(centre + engine::Vector2{0.f, 300.f}, 1);
    w.input.MoveAlong(centre + engine::Vector2{-400.f, 300.f}, 5, 1);
    EXPECT_NEAR(Turned(held, w.Turntable().TurnAngle()), 0.f, 1e-4f);
    w.input.Release(1);
    w.input.Release(0);
    EXPECT_TRUE(w.Turntable().IsRotate);
    // The next opening shows the hint again.
    w.Garage().Hide();
    w.Open();
    EXPECT_TRUE(w.HintShown());
}

TEST(Garage, ButtonsPassTheirPlacements) {
    GarageWorld w;
    w.Open(CarType::Tesla);
    const std::size_t mark = w.Mark();
    GarageWorld::Click(w.Garage()._infoButton);
    EXPECT_EQ(AdsManager::forceAdsPosition, "infor");
    EXPECT_TRUE(w.Garage()._isShowing) << "info changes nothing";
    EXPECT_EQ(w.Pulses(mark), 0);
    EXPECT_EQ(w.Started(mark), std::vector<std::string>{"click"});

    GarageWorld::Click(w.Garage()._playButton);
    EXPECT_EQ(AdsManager::forceAdsPosition, "play_car");
    EXPECT_EQ(w.Pulses(mark), 0) << "no pulse on play";
    EXPECT_FALSE(w.Garage()._isShowing);
    EXPECT_FALSE(w.TurntableOn());
    ASSERT_TRUE(w.Screen()._isShowing);
    EXPECT_EQ(w.CarWorld::Car().Config.id, CarType::Tesla) << "the drive is of the car shown";
    w.Screen().Hide();

    w.Open();
    const std::size_t back = w.Mark();
    GarageWorld::Click(w.Garage()._backButton);
    EXPECT_EQ(AdsManager::forceAdsPosition, "back_list");
    EXPECT_EQ(w.Pulses(back), 1);
    EXPECT_FALSE(w.Garage()._isShowing);

    w.Open();
    GarageWorld::Click(w.Garage()._settingsButton);
    EXPECT_TRUE(w.Garage()._isShowing) << "settings open over the garage";
    EXPECT_TRUE(UIManager::Instance().FindScreen("SettingScreen")->_isShowing);
}

TEST(Garage, SwatchesTakeTheirImagesColoursAndShowOnlyForPaintableCars) {
    GarageWorld w;
    auto& swatches = w.Garage()._carColorButtons;
    ASSERT_GE(swatches.size(), 2u);
    for (const auto& swatch : swatches)
        EXPECT_EQ(swatch.Get()->Color(), swatch.Get()->_image.Get()->color());
    EXPECT_NE(swatches[0].Get()->Color(), swatches[1].Get()->Color());

    // A local copy of the catalogue entry is changed and shown directly, so the later Open of the
    // same car still gets the paintable one.
    CarConfig fixed = w.Catalogued(CarType::Camaro);
    fixed.canChangeColor = false;
    w.Garage().Show(fixed);
    EXPECT_FALSE(w.Garage()._colorsPanel.Get()->gameObject().activeSelf());
    w.Garage().Hide();
    w.Open(CarType::Camaro);
    EXPECT_TRUE(w.Garage()._colorsPanel.Get()->gameObject().activeSelf());

    // The + turns the lambda below into a plain function pointer, which cannot capture, so the
    // list it fills must be static. It outlives the test body and is therefore cleared for a
    // repeated run.
    static std::vector<engine::Color> heard;
    heard.clear();
    swatches[1].Get()->OnClick.AddListener(+[](engine::Color c) { heard.push_back(c); });
    const std::size_t mark = w.Mark();
    GarageWorld::Click(swatches[1].Get()->_button);
    EXPECT_EQ(heard, std::vector<engine::Color>{swatches[1].Get()->Color()});
    EXPECT_EQ(w.Started(mark), std::vector<std::string>{"click"});
    EXPECT_EQ(w.Pulses(mark), 0) << "no pulse on a swatch";
}

TEST(Garage, SelectItemColorTellsWhetherTheSwatchWasTheSelectedOne) {
    GarageWorld w;
    CarColorButton* a = w.Garage()._carColorButtons[0].Get();
    CarColorButton* b = w.Garage()._carColorButtons[1].Get();
    std::vector<bool> answers;
    const auto record = [&](bool same) { answers.push_back(same); };
    // The first pick of a answers false and the second true. The pick of b passes no callback, so
    // it records nothing but still moves the selection, which is why the last pick of a answers
    // false again.
    w.Garage().SelectItemColor(a, record);
    w.Garage().SelectItemColor(a, record);
    w.Garage().SelectItemColor(b, nullptr);
    w.Garage().SelectItemColor(a, record);
    EXPECT_EQ(answers, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(w.Garage()._currentColorButtonSelected.Get(), a);
}

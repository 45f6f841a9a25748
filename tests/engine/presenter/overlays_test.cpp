// The device stand-ins and the ad stand-ins made visible over the game.
#include <gtest/gtest.h>

#include "engine/core/local_clock.h"
#include "engine/device/camera_devices.h"
#include "engine/device/permissions.h"
#include "engine/device/vibrator.h"
#include "engine/presenter/overlays.h"
#include "engine/presenter/vibration_cues.h"
#include "engine/services/consent/stand_in_consent.h"
#include "engine/services/notifications/local_notifications.h"
#include "engine/ui/button.h"
#include "tests/engine/presenter/presenter_test_support.h"

using namespace engine;
using namespace engine::presenter_test;
using namespace engine::ui_test;

namespace {

// Checks by pixels and by taps what the presenter shows over a running game: the torch light,
// vibration flashes, permission and consent dialogs, ads and toasts. A test changes a device
// singleton, a service or an overlay state, steps the engine through Offscreen, then reads the
// captured frame or pushes mouse events and looks at who received them. Dialog and ad positions
// come from the presenter's own layout functions for 1080 x 1920, so the probes follow a dialog
// that moves. The device singletons outlive a test, which is why tests that touch them create a
// DeviceReset before the engine.
const Rgba8 kYellow = FromSdl(palette::kYellow);
const Rgba8 kCloud = FromSdl(palette::kCloud);

// The halves are cut to whole pixels: a box at x 101 with width 51 has its centre at 126.5 and
// gives 126.
Pixel CentreOf(const Box& b) { return {static_cast<int>(b.x + b.w / 2), static_cast<int>(b.y + b.h / 2)}; }

// Restores a device singleton's state after a test.
struct DeviceReset {
    // The member initialiser runs before the constructor body and before the test installs its own
    // devices, so this holds the list to put back. Tests declare the reset first, so it is
    // destroyed last, after the presenter and engine.
    std::vector<std::shared_ptr<CameraDevice>> devices = CameraDevices::Instance().Devices();
    DeviceReset() {
        Permissions::Instance().Reset();
        Vibrator::Instance().ClearRecord();
    }
    ~DeviceReset() {
        CameraDevices::Instance().SetDevices(devices);
        Permissions::Instance().Reset();
        Vibrator::Instance().ClearRecord();
    }
};

// Press and release are both queued before the one Pump, so the whole click is read together and
// handled in a single frame.
void Tap(Offscreen& s, Pixel p) {
    PushMouseButton(true, p.x, p.y);
    PushMouseButton(false, p.x, p.y);
    s.Pump();
}

}  // namespace

TEST(PresenterOverlays, TorchIndicatorLightsWhileAnyTorchIsOn) {
    DeviceReset reset;
    auto torch = std::make_shared<CameraDevice>("back");
    // The device whose torch is switched comes second, so an indicator that looked only at the
    // first device would fail here.
    CameraDevices::Instance().SetDevices({std::make_shared<CameraDevice>("front"), torch});
    Offscreen s;
    // The lamp is probed 30 pixels right of x 980, at pixel (1010, 100).
    const int x = 1080 - 100, y = 100;
    EXPECT_TRUE(PixelIs(s.Frame(), x + 30, y, kBackdrop));
    torch->SetTorch(true);
    EXPECT_TRUE(PixelIs(s.Frame(), x + 30, y, kYellow));
    torch->SetTorch(false);
    EXPECT_TRUE(PixelIs(s.Frame(), x + 30, y, kBackdrop));
}

TEST(PresenterOverlays, EachVibrationPulseFlashesBriefly) {
    DeviceReset reset;
    Offscreen s;
    // The orange edge, however faded, is redder than the backdrop.
    auto edgeLit = [](const FrameImage& f) { return f.At(540, 4).r > kBackdrop.r + 30; };
    EXPECT_FALSE(edgeLit(s.Frame()));
    Vibrator::Instance().Vibrate(50);  // a tap: shorter than the shortest cue
    EXPECT_TRUE(edgeLit(s.Frame()));
    // CaptureFrame is used straight after Step because Frame() would step another 1/60 s. The
    // checks fall at about 0.117 s and 0.217 s after the pulse, on either side of the shortest
    // cue's end.
    s.e.Step(0.1f);
    EXPECT_TRUE(edgeLit(s.presenter->CaptureFrame())) << "still within the shortest cue";
    s.e.Step(0.1f);
    EXPECT_FALSE(edgeLit(s.presenter->CaptureFrame()));
    Vibrator::Instance().Vibrate(400);
    // Read as milliseconds, the pulse of 400 lasts 0.4 s, so a frame 0.3 s in must still be lit.
    s.e.Step(0.3f);
    EXPECT_TRUE(edgeLit(s.presenter->CaptureFrame())) << "a long pulse shows for its length";
}

TEST(VibrationCues, CueLengthsAreHeldWithinBounds) {
    DeviceReset reset;
    Engine e;
    Vibrator& v = Vibrator::Instance();
    v.Vibrate(1000);  // recorded before the cues exist: history
    VibrationCues cues(v);
    cues.Update(v, 0.f);
    EXPECT_EQ(cues.CueCount(), 0);
    v.Vibrate(10);
    cues.Update(v, 0.f);
    // Strength takes the time to ask about, so one Update at 0 is enough to probe later moments
    // without stepping anything.
    EXPECT_FLOAT_EQ(cues.Strength(0.f), 1.f);
    EXPECT_GT(cues.Strength(VibrationCues::kShortest * 0.9f), 0.f);
    // The end is exclusive: at exactly the cue's length the strength is zero, not merely small.
    EXPECT_EQ(cues.Strength(VibrationCues::kShortest), 0.f);
    // This is the opposite bound: the pulse of 5000 is cut to kLongest, just as the pulse of 10
    // was stretched to kShortest.
    v.Vibrate(5000);
    cues.Update(v, 0.f);
    EXPECT_GT(cues.Strength(VibrationCues::kLongest * 0.99f), 0.f);
    EXPECT_EQ(cues.Strength(VibrationCues::kLongest), 0.f);
    v.ClearRecord();
    v.Vibrate(100);
    cues.Update(v, 0.f);
    EXPECT_GT(cues.Strength(0.05f), 0.f) << "a cleared record counts again from its start";
}

TEST(PresenterOverlays, PermissionDialogAsksAndThePlayerAnswers) {
    struct Case {
        const char* name;
        bool allow;
    };
    for (const Case c : {Case{"allow", true}, Case{"deny", false}}) {
        SCOPED_TRACE(c.name);
        DeviceReset reset;
        Offscreen s;
        GameObject* canvas = MakeCanvas(s.e, "Canvas");
        ClickCounter clicks;
        // A game button right under the dialog's buttons, which must not get the taps.
        Button* under = MakeButton(s.e, canvas, "Under", {0.f, -120.f}, {1000.f, 300.f});
        under->onClick.AddListener(&clicks, &ClickCounter::OnClick);
        // Green differs from the card's white, so the later check can tell that the card has gone.
        under->image()->SetColor(Color::Green());

        Permissions& permissions = Permissions::Instance();
        permissions.RequestUserPermission("android.permission.CAMERA");
        const PermissionDialogLayout l = LayoutPermissionDialog(1080, 1920);
        const FrameImage shown = s.Frame();
        EXPECT_TRUE(PixelIs(shown, static_cast<int>(l.card.x) + 10, CentreOf(l.card).y, FromSdl(palette::kWhite)));

        // A tap 5 pixels below the card's top edge must be swallowed without counting as an
        // answer, so the request stays pending.
        Tap(s, {CentreOf(l.card).x, static_cast<int>(l.card.y) + 5});  // the card, not a button
        EXPECT_EQ(permissions.PendingRequests().size(), 1u);
        Tap(s, CentreOf(c.allow ? l.allow : l.deny));
        EXPECT_TRUE(permissions.PendingRequests().empty());
        EXPECT_EQ(permissions.HasUserAuthorizedPermission("android.permission.CAMERA"), c.allow);
        EXPECT_EQ(clicks.clicks, 0);
        EXPECT_FALSE(Near(s.Frame().At(static_cast<int>(l.card.x) + 10, CentreOf(l.card).y), FromSdl(palette::kWhite)))
            << "the dialog is gone";

        // The same point that belonged to the dialog now clicks the game button. This also proves
        // that the button really lay underneath, so the zero count above means something.
        Tap(s, CentreOf(l.allow));
        EXPECT_EQ(clicks.clicks, 1) << "taps reach the game again";
    }
}

TEST(PresenterOverlays, ConsentFormSitsOnTopAndTakesEveryTapUntilAnswered) {
    struct Case {
        const char* name;
        // A pointer to member picks which box of the computed layout this case taps; it is
        // resolved below with l.*c.button.
        Box ConsentDialogLayout::*button;
        // Declining is an answer as well, so it also ends in Obtained. Only closing the form
        // leaves the status at Required.
        ConsentStatus after;
    };
    for (const Case c : {Case{"consent", &ConsentDialogLayout::consent, ConsentStatus::Obtained},
                         Case{"do not consent", &ConsentDialogLayout::decline, ConsentStatus::Obtained},
                         Case{"close", &ConsentDialogLayout::close, ConsentStatus::Required}}) {
        SCOPED_TRACE(c.name);
        DeviceReset reset;
        Offscreen s;
        auto& consent = ConsentService::Install<StandInConsent>(s.e);
        consent.SetStatus(ConsentStatus::Required);
        std::shared_ptr<ConsentForm> form;
        consent.LoadConsentForm([&](std::shared_ptr<ConsentForm> f, std::optional<FormError>) { form = std::move(f); });
        // The form is looked at only after a step, which gives the load a frame in which to call
        // back. The ASSERT then guards the Show call on it.
        s.e.Step(1.f / 60.f);
        ASSERT_TRUE(form);
        int dismissed = 0;
        // A dismissal without error adds 1 and one with an error adds 100, so the expected total
        // of 1 means exactly one callback and no error. A second call would give 2.
        form->Show([&](std::optional<FormError> error) { dismissed += error ? 100 : 1; });
        GameObject* canvas = MakeCanvas(s.e, "Canvas");
        ClickCounter clicks;
        // The button fills the screen, so a tap that leaks past the form anywhere is counted.
        Button* under = MakeButton(s.e, canvas, "Under", {0.f, 0.f}, {1080.f, 1920.f});
        under->onClick.AddListener(&clicks, &ClickCounter::OnClick);
        Permissions::Instance().RequestUserPermission("android.permission.CAMERA");  // under the form

        const ConsentDialogLayout l = LayoutConsentDialog(1080, 1920);
        const FrameImage shown = s.Frame();
        ASSERT_TRUE(consent.IsFormOnScreen());
        EXPECT_TRUE(PixelIs(shown, static_cast<int>(l.card.x) + 10, CentreOf(l.card).y, FromSdl(palette::kWhite)));
        // Probing 4 pixels below the button's top edge reads its fill rather than its caption.
        EXPECT_TRUE(PixelIs(shown, CentreOf(l.consent).x, static_cast<int>(l.consent.y) + 4, FromSdl(palette::kPrimary)));

        Tap(s, {CentreOf(l.card).x, CentreOf(l.message).y});  // the text, not a button
        Tap(s, {10, 10});                                     // outside the card
        EXPECT_TRUE(consent.IsFormOnScreen());
        EXPECT_EQ(Permissions::Instance().PendingRequests().size(), 1u) << "the dialog beneath gets nothing";
        Tap(s, CentreOf(l.*c.button));
        EXPECT_FALSE(consent.IsFormOnScreen());
        EXPECT_EQ(consent.GetConsentStatus(), c.after);
        // One more step gives a dismissal callback that waits for the next frame time to run
        // before it is counted.
        s.e.Step(1.f / 60.f);
        EXPECT_EQ(dismissed, 1);
        EXPECT_EQ(clicks.clicks, 0);
    }
}

TEST(PresenterOverlays, DialogOpeningEndsAGestureInProgress) {
    DeviceReset reset;
    Offscreen s;
    GameObject* canvas = MakeCanvas(s.e, "Canvas");
    ClickCounter clicks;
    Button* button = MakeButton(s.e, canvas, "Button", {0.f, -700.f}, {400.f, 150.f});
    button->onClick.AddListener(&clicks, &ClickCounter::OnClick);
    const Pixel p = ToPixel({0.f, -700.f});
    PushMouseButton(true, p.x, p.y);
    // Press and release go through separate pumps here, unlike in Tap, so that the dialog can open
    // between them.
    s.Pump();
    ASSERT_TRUE(button->IsPressed());
    Permissions::Instance().RequestUserPermission("android.permission.CAMERA");
    // No input is queued for this pump: the frame alone has to notice the dialog and cancel the
    // press. The later release then finds nothing to click.
    s.Pump();
    PushMouseButton(false, p.x, p.y);
    s.Pump();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(clicks.clicks, 0);
}

TEST(PresenterOverlays, PermissionQuestions) {
    // The camera permission has a wording of its own; other names fall back to their last dotted
    // part, so RECORD_AUDIO reads as "record audio".
    EXPECT_EQ(PermissionQuestion("android.permission.CAMERA", "Vehicle Simulator"),
              "Allow Vehicle Simulator to take pictures and record video?");
    EXPECT_EQ(PermissionQuestion("android.permission.RECORD_AUDIO", "Game"), "Allow Game to use record audio?");
    // With no text after the last dot there is nothing to name, whether the string is empty or
    // ends in a dot, so a general phrase stands in.
    EXPECT_EQ(PermissionQuestion("", "Game"), "Allow Game to use this permission?");
    EXPECT_EQ(PermissionQuestion("trailing.", "Game"), "Allow Game to use this permission?");
}

TEST(PresenterOverlays, AdPlaceholdersAndTheReviewCardTakeTheTapsUntilClosed) {
    Offscreen s;
    GameObject* canvas = MakeCanvas(s.e, "Canvas");
    ClickCounter clicks;
    Button* game = MakeButton(s.e, canvas, "Game", {}, {1080.f, 1920.f});
    game->onClick.AddListener(&clicks, &ClickCounter::OnClick);
    game->image()->SetColor(Color::Red());
    AdOverlayState state;
    int closes = 0;
    // The lambda reads the local state each time it is called, so changing a field below is enough
    // to alter the next frame.
    s.presenter->SetAdOverlaySource([&] { return state; });
    const AdLayout l = LayoutAds(1080, 1920);
    const Pixel bannerPoint{20, static_cast<int>(l.banner.y + l.banner.h) - 8};
    // The game's colour is sampled before the banner appears, to be compared at the same pixel
    // once it is gone.
    const Rgba8 gameColour = s.Frame().At(bannerPoint.x, bannerPoint.y);

    state.banner = true;
    EXPECT_TRUE(PixelIs(s.Frame(), bannerPoint.x, bannerPoint.y, kCloud));
    EXPECT_NEAR(l.banner.h, 150.f, 1.f);

    state.fullScreenAd = true;
    // The ad goes away because this callback clears the flag. A close button that did not call it
    // would leave the ad up and the next tap blocked.
    state.close = [&] {
        ++closes;
        state.fullScreenAd = false;
    };
    const FrameImage up = s.Frame();
    EXPECT_TRUE(PixelIs(up, 540, 960, FromSdl(palette::kWhite))) << "the placeholder's card";
    Tap(s, {540, 400});
    EXPECT_EQ(clicks.clicks, 0) << "the ad takes the taps";
    Tap(s, CentreOf(l.close));
    EXPECT_EQ(closes, 1);
    // The banner is still up, yet this tap above it reaches the game: only the full-screen ad
    // blocked that point.
    Tap(s, {540, 400});
    EXPECT_EQ(clicks.clicks, 1);

    state.banner = false;
    EXPECT_TRUE(PixelIs(s.Frame(), bannerPoint.x, bannerPoint.y, gameColour));

    // The store's review card: only its own button takes it away.
    int dismissals = 0;
    state.reviewCard = true;
    state.dismissReview = [&] {
        ++dismissals;
        state.reviewCard = false;
    };
    const Box& card = l.reviewCard;
    EXPECT_TRUE(PixelIs(s.Frame(), static_cast<int>(card.x) + 20, static_cast<int>(card.y + card.h / 2),
                        FromSdl(palette::kWhite)))
        << "the review card";
    Tap(s, {540, 200});
    EXPECT_EQ(clicks.clicks, 1) << "the card takes the taps";
    EXPECT_EQ(dismissals, 0);
    Tap(s, CentreOf(l.reviewDismiss));
    EXPECT_EQ(dismissals, 1);
    Tap(s, {540, 200});
    EXPECT_EQ(clicks.clicks, 2);
}

TEST(PresenterOverlays, ADeliveredReminderShowsBrieflyAsAToast) {
    Offscreen s;
    auto& service = NotificationService::Install<LocalNotifications>(s.e);
    // The clock is set before scheduling, so that the delivery time lies one second ahead.
    LocalClock::Of(s.e).Set({2021, 3, 10, 20, 59, 59});
    service.Initialize(std::vector<NotificationChannel>{{"daily", "Daily", "Every day"}});
    LocalNotification n;
    n.title = "Vehicle Simulator";
    n.body = "Time for a ride!";
    // The group matches the id of the channel registered above.
    n.group = "daily";
    n.deliveryTime = {2021, 3, 10, 21, 0, 0};
    service.Schedule(n);
    const Rgba8 white = FromSdl(palette::kWhite);
    auto toastUp = [&](const FrameImage& f) { return Near(f.At(540, 70), white, 20); };
    EXPECT_FALSE(toastUp(s.Frame()));
    s.e.Step(1.5f);  // 21:00 passes
    EXPECT_TRUE(toastUp(s.presenter->CaptureFrame()));
    // Together these steps cover 5 s, which must outlast the toast.
    for (int i = 0; i < 5; ++i) s.e.Step(1.f);
    EXPECT_FALSE(toastUp(s.presenter->CaptureFrame())) << "gone after a few seconds";
}

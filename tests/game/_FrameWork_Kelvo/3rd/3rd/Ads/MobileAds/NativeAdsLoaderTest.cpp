/*
 * Checks how the native ad loaders fill a screen's ad items and how they pace their requests. A
 * loader sends one request at a time and holds the answer in nativeLoaded until its screen is
 * shown with items. It then binds the ad to the first free item and asks again 0.1 s later, while
 * a failed load waits for a growing delay. The fixture builds items, screen and loader by hand and
 * steps the engine at a fixed 1/64 s, so the tests can measure these delays in game time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "2_Toolkit/UI/GameScreen.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/MobileAds/NativeAdsAdLoader.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/MobileAds/NativeAdsLoadOnce.h"
#include "engine/platform/settings.h"
#include "engine/services/mobile_ads/stand_in_mobile_ads.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_test_driver.h"
#include "support/GameTestFixture.h"

namespace {

constexpr float kStep = 1.f / 64.f;  // adds up exactly, so game time is exact

class ShelfScreen : public GameScreen {
    VS_CLASS(ShelfScreen)
};

// The unit is pasted into the JSON text without escaping, so it must not contain quotes or
// backslashes.
engine::Settings NativeSettings(const char* unit) {
    auto parsed = engine::Settings::Parse(std::string(R"({"mobile_ads": {"native_unit": ")") + unit + R"("}})",
                                          "native test settings");
    EXPECT_TRUE(parsed.IsOk());
    return std::move(parsed).Value();
}

class NativeAdsLoaderTest : public GameTest {
protected:
    static constexpr const char* kUnit = "ca-app-pub-1234567890123456/4444444444";

    // A native-ad item as a row template builds it: picture, logo and labels, and a placeholder.
    NativeAdItem* MakeItem(engine::GameObject& parent, const std::string& name) {
        engine::GameObject* row = engine.CreateGameObject(name, &parent);
        engine::RectTransform::Ensure(*row).SetSizeDelta({900.f, 200.f});
        auto* item = row->AddComponent<NativeAdItem>();
        auto part = [&](const char* partName) {
            engine::GameObject* o = engine.CreateGameObject(partName, row);
            engine::RectTransform::Ensure(*o).SetSizeDelta({100.f, 100.f});
            return o;
        };
        item->bigIcon = part("Icon")->AddComponent<engine::RawImage>();
        item->smallIconChoice = part("AdChoices")->AddComponent<engine::RawImage>();
        item->headline = part("Headline")->AddComponent<engine::Text>();
        item->advertiser = part("Advertiser")->AddComponent<engine::Text>();
        item->cta = part("Cta")->AddComponent<engine::Text>();
        // Kept as the object itself, not a component, because binding an ad switches the whole
        // placeholder off.
        item->load = part("Loading");
        return item;
    }

    // The items are in the list before Init runs. The screen stays hidden until a test calls Show,
    // and until then a loaded ad waits.
    ShelfScreen& MakeScreen(int items) {
        auto* screen = engine.CreateGameObject("Shelf")->AddComponent<ShelfScreen>();
        for (int i = 0; i < items; ++i)
            screen->listNativeAdItems.push_back(MakeItem(screen->gameObject(), "Ad" + std::to_string(i)));
        screen->Init();
        return *screen;
    }

    NativeAdsAdLoader& MakeLoader(GameScreen* screen) {
        auto* loader = engine.CreateGameObject("Loader")->AddComponent<NativeAdsAdLoader>();
        // Assigned before the first frame, which is when the loader looks at it and sends its
        // first request. Null is allowed and tests a loader with no target.
        loader->screen = screen;
        return *loader;
    }

    std::vector<std::string> Headlines(const GameScreen& screen) const {
        std::vector<std::string> out;
        // A free item gives "-", so whatever text its label holds can't pass for a bound ad.
        for (const auto& item : screen.listNativeAdItems)
            out.push_back(item->IsFree() ? "-" : item->headline->text());
        return out;
    }

    int Loads() const { return ads.Native().LoadCount(); }

    // Steps until the next request; the game time it went out at.
    float NextRequest(int limitFrames = 2000) {
        // Moves one frame at a time, so the returned time is that of the very frame the request
        // went out in. The default limit of 2000 frames is 31.25 s, well beyond the longest retry
        // delay of 8 s.
        const int before = Loads();
        for (int i = 0; i < limitFrames && Loads() == before; ++i) Frames(1, kStep);
        EXPECT_GT(Loads(), before) << "no further request";
        return engine.time().time;
    }

    engine::Settings settings = NativeSettings(kUnit);
    engine::ScopedSettings settingsScope{settings};
    engine::StandInMobileAds& ads = engine::MobileAdsService::Install<engine::StandInMobileAds>(engine);
};

TEST_F(NativeAdsLoaderTest, FillsFreeItemsInOrderOneRequestAtATimeThenStops) {
    ShelfScreen& screen = MakeScreen(3);
    screen.Show();
    MakeLoader(&screen);
    Frames(1, kStep);
    EXPECT_EQ(Loads(), 1) << "one request at start";
    EXPECT_EQ(ads.Native().LastAdUnitId(), kUnit);
    Frames(2, kStep);  // the ad answers, the next frame binds it
    EXPECT_EQ(Headlines(screen), (std::vector<std::string>{"Test Ad: Turbo Garage", "-", "-"}));
    const float bound = engine.time().time;
    // The request goes out in the first frame at or after 0.1 s. That is 6.4 steps, so the seventh
    // frame at about 0.109 s, hence the tolerance of one step.
    EXPECT_NEAR(NextRequest() - bound, 0.1f, kStep + 1e-4f) << "the next request 0.1 s after the binding";
    // This is the third request; the second ad was bound on the way to it.
    NextRequest();
    Frames(2, kStep);
    EXPECT_EQ(Headlines(screen),
              (std::vector<std::string>{"Test Ad: Turbo Garage", "Test Ad: Night Rider", "Test Ad: Fuel Saver"}));
    for (const auto& item : screen.listNativeAdItems) {
        EXPECT_TRUE(item->hasAD);
        EXPECT_FALSE(item->load->activeSelf());
        EXPECT_TRUE(item->bigIcon->texture());
    }
    NextRequest();  // a fourth ad for no free slot
    // 300 frames are about 4.7 s, many times the 0.1 s gap, so a fifth request would have shown
    // up.
    Frames(300, kStep);
    EXPECT_EQ(Loads(), 4) << "the fourth ad is dropped and no fifth request goes out";
    EXPECT_EQ(Headlines(screen)[0], "Test Ad: Turbo Garage");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(NativeAdsLoaderTest, AnAdWaitsForItsScreenToShowWithItemsAndSkipsFilledOnes) {
    ShelfScreen& screen = MakeScreen(0);
    NativeAdsAdLoader& loader = MakeLoader(&screen);
    Frames(60, kStep);  // hidden: the loaded ad waits
    EXPECT_TRUE(loader.nativeLoaded);
    screen.Show();
    Frames(60, kStep);  // shown but with no items: still waiting
    EXPECT_TRUE(loader.nativeLoaded);
    // A waiting ad holds back the next request, so the long wait has cost a single load.
    EXPECT_EQ(Loads(), 1);

    screen.Hide();
    screen.listNativeAdItems = {MakeItem(screen.gameObject(), "Late0"), MakeItem(screen.gameObject(), "Late1")};
    screen.Show();
    // One frame is enough because the ad is already there and only has to be bound.
    Frames(1, kStep);
    EXPECT_EQ(Headlines(screen), (std::vector<std::string>{"Test Ad: Turbo Garage", "-"}));
    screen.Hide();
    // Hiding the screen stops the binding, not the loading: 60 frames are about 0.94 s, which
    // covers the 0.1 s gap and the answer.
    Frames(60, kStep);  // the next ad loads while hidden and waits again
    EXPECT_EQ(Loads(), 2);
    EXPECT_TRUE(loader.nativeLoaded);
    screen.Show();
    Frames(1, kStep);
    // The second ad passes over Late0, which is taken, and lands in Late1.
    EXPECT_EQ(Headlines(screen), (std::vector<std::string>{"Test Ad: Turbo Garage", "Test Ad: Night Rider"}));
}

TEST_F(NativeAdsLoaderTest, FailedLoadsRetryAfterDoublingDelaysCappedAtEight) {
    struct Case {
        const char* name;
        int fillsFirst;  // ads that load (and are bound) before the failures start
        std::vector<float> gaps;
    };
    // The delay doubles with each failure up to 8 s. A new loader begins with 4 s, while a
    // successful load sets the series back so that the next failure waits 2 s: 2, 4, 8, 8.
    for (const Case& c : {Case{"from a new loader", 0, {4, 8, 8, 8}}, Case{"after an ad has loaded", 1, {2, 4, 8, 8}}}) {
        SCOPED_TRACE(c.name);
        // Queued loads are used up before the default script, so exactly this many ads fill and
        // the rest fail.
        for (int i = 0; i < c.fillsFirst; ++i) ads.Native().QueueLoad({});
        ads.Native().SetDefaultScript(engine::NativeAdScript::NoFill());
        ShelfScreen& screen = MakeScreen(3);
        screen.Show();
        NativeAdsAdLoader& loader = MakeLoader(&screen);
        Frames(1, kStep);
        // Steps on to the first request that fails, from which the gaps are measured.
        if (c.fillsFirst > 0) NextRequest();  // the request after the binding
        float last = engine.time().time;
        for (float gap : c.gaps) {
            const float now = NextRequest();
            // The delay begins with the failed answer, a little after the request, and ends on a
            // whole frame; two steps, about 0.03 s, allow for both.
            EXPECT_NEAR(now - last, gap, 2 * kStep);
            last = now;
        }
        // A loader left alive would go on retrying, and its requests would be counted in the next
        // case.
        engine.Destroy(&loader.gameObject());
        engine.Destroy(&screen.gameObject());
        ads.Native().SetDefaultScript({});
    }
}

TEST_F(NativeAdsLoaderTest, SingleItemLoaderFillsItsItemOnceWhenItIsActive) {
    engine::GameObject* canvas = engine.CreateGameObject("Canvas");
    // The tap at the end needs a canvas with a raycaster to find the headline.
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    engine::RectTransform::Ensure(*canvas);
    NativeAdItem* item = MakeItem(*canvas, "Single");
    item->gameObject().SetActive(false);
    auto* once = engine.CreateGameObject("Once")->AddComponent<NativeAdsLoadOnce>();
    once->nativeAdItem = item;
    Frames(30, kStep);
    EXPECT_TRUE(once->nativeLoaded) << "an inactive item binds nothing";
    EXPECT_TRUE(item->IsFree());
    item->gameObject().SetActive(true);
    Frames(1, kStep);
    EXPECT_FALSE(item->IsFree());
    EXPECT_EQ(item->headline->text(), "Test Ad: Turbo Garage");
    // 600 frames are about 9.4 s, longer than the 8 s cap on retries, so a repeated request would
    // be seen.
    Frames(600, kStep);
    EXPECT_EQ(Loads(), 1) << "filled once, never asks again";

    engine::UiTestDriver driver(engine, kStep);
    // Tapping a bound label counts as a click on the ad, which the loader reports at error level.
    ASSERT_TRUE(driver.Tap("Canvas/Single/Headline"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "=====Ad Loader HandleNativeAdClicked"));
}

TEST_F(NativeAdsLoaderTest, MissingTargetsAndDestroyedLoadersStayQuiet) {
    // Neither loader has a target, so each logs its one error and sends no request in 120 frames.
    MakeLoader(nullptr);
    engine.CreateGameObject("Once")->AddComponent<NativeAdsLoadOnce>();
    Frames(120, kStep);
    EXPECT_EQ(Loads(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u) << "one error each, at start";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NativeAdsAdLoader on \"Loader\" has no screen set"));

    // Answers arriving after the loader is gone are dropped: no binding, no retry.
    ShelfScreen& screen = MakeScreen(2);
    screen.Show();
    NativeAdsAdLoader& loaded = MakeLoader(&screen);
    // One frame sends the request, and the loader is destroyed before the answer comes.
    Frames(1, kStep);
    engine.Destroy(&loaded.gameObject());
    ads.Native().SetDefaultScript(engine::NativeAdScript::NoFill());
    NativeAdsAdLoader& failing = MakeLoader(&screen);
    Frames(1, kStep);
    engine.Destroy(&failing.gameObject());
    // 18.75 s is more than twice the longest delay. The count of 2 is one request for each loader,
    // so the failed one was not retried.
    Frames(1200, kStep);
    EXPECT_EQ(Loads(), 2);
    EXPECT_EQ(Headlines(screen), (std::vector<std::string>{"-", "-"}));
}

TEST_F(NativeAdsLoaderTest, AMalformedUnitIsReportedByKeyAndRetriedForever) {
    const engine::Settings bad = NativeSettings("not-an-ad-unit");
    // Replaces the fixture's settings until the test ends; it is declared after the settings it
    // refers to, so it goes first.
    engine::ScopedSettings scope(bad);
    ShelfScreen& screen = MakeScreen(1);
    screen.Show();
    NativeAdsAdLoader& loader = MakeLoader(&screen);
    Frames(1, kStep);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "mobile_ads.native_unit"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "not-an-ad-unit")) << "the identifier is never logged";
    // 98 s at 64 frames a second are 6272 frames. Two requests at 0 and 4 s and eleven from 12 to
    // 92 s, 8 s apart, make 13; the next is due at about 100 s.
    Frames(static_cast<int>(98.f / kStep), kStep);
    EXPECT_EQ(Loads(), 13);  // at 0, 4, 12, 20 ... 92 s
    EXPECT_FLOAT_EQ(loader.RetryDelay(), 8.f);
    EXPECT_TRUE(screen.listNativeAdItems[0]->IsFree());
}

}  // namespace

#include "engine/services/mobile_ads/stand_in_native_ads.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/observations.h"
#include "engine/services/mobile_ads/stand_in_mobile_ads.h"
#include "../../ui/ui_test_scene.h"

namespace engine {
namespace {

constexpr const char* kUnit = "ca-app-pub-1234567890123456/1234567890";

// Holds the last loaded ad by shared pointer, so the recorder alone keeps that ad alive until ad
// is reset or replaced.
struct LoaderRecorder {
    std::vector<std::string> heard;
    std::shared_ptr<NativeAd> ad;
    int failCode = 0;
    void Loaded(NativeAdLoader&, const NativeAdLoadedArgs& args) {
        ad = args.nativeAd;
        heard.push_back("loaded " + ad->Headline());
    }
    void Failed(NativeAdLoader&, const NativeAdFailedArgs& args) {
        failCode = args.error.code;
        heard.push_back("failed " + args.error.message);
    }
    void Clicked(NativeAdLoader&, const AdEventArgs&) { heard.push_back("clicked"); }
    void Closed(NativeAdLoader&, const AdEventArgs&) { heard.push_back("closed"); }
    void Listen(NativeAdLoader& loader) {
        loader.OnNativeAdLoaded.AddListener(this, &LoaderRecorder::Loaded);
        loader.OnAdFailedToLoad.AddListener(this, &LoaderRecorder::Failed);
        loader.OnNativeAdClicked.AddListener(this, &LoaderRecorder::Clicked);
        loader.OnNativeAdClosed.AddListener(this, &LoaderRecorder::Closed);
    }
};

class StandInNativeAdsTest : public ::testing::Test {
protected:
    // Every loader made here reports to the fixture's one recorder, so events of several loaders
    // would end up in the same list.
    std::shared_ptr<NativeAdLoader> Loader(const char* unit = kUnit) {
        std::shared_ptr<NativeAdLoader> loader = ads.CreateNativeAdLoader(unit);
        recorder.Listen(*loader);
        return loader;
    }

    Engine engine;
    StandInMobileAds& ads = MobileAdsService::Install<StandInMobileAds>(engine);
    LoaderRecorder recorder;
};

TEST_F(StandInNativeAdsTest, LoadsAnswerOnALaterFrameWithScriptedOrTestContent) {
    NativeAdScript scripted;
    scripted.headline = "Scripted headline";
    scripted.callToAction = "Go";
    scripted.icon = "icon_horn";
    ads.Native().QueueLoad(scripted);
    // Scripts are used up one per load in the order queued: the first load gets the scripted
    // headline, the second this failure, and the third finds the queue empty.
    ads.Native().QueueLoad(NativeAdScript::NoFill("Nothing to show."));
    std::shared_ptr<NativeAdLoader> loader = Loader();
    loader->LoadAd(AdRequest{});
    EXPECT_TRUE(recorder.heard.empty()) << "never inside the call";
    engine.Step(1.f / 60.f);
    ASSERT_EQ(recorder.heard, (std::vector<std::string>{"loaded Scripted headline"}));
    EXPECT_EQ(recorder.ad->CallToAction(), "Go");
    EXPECT_FALSE(recorder.ad->Advertiser().empty()) << "a text left empty comes from a test creative";
    ASSERT_TRUE(recorder.ad->IconTexture());
    EXPECT_EQ(recorder.ad->IconTexture()->name, "icon_horn");
    ASSERT_TRUE(recorder.ad->AdChoicesLogoTexture());

    loader->LoadAd(AdRequest{});
    loader->LoadAd(AdRequest{});  // nothing queued: the default fills
    engine.Step(1.f / 60.f);
    ASSERT_EQ(recorder.heard.size(), 3u);
    EXPECT_EQ(recorder.heard[1], "failed Nothing to show.");
    // rfind with position 0 can match only at the start, which makes this a prefix test; the rest
    // of the headline depends on the test creative chosen.
    EXPECT_EQ(recorder.heard[2].rfind("loaded Test Ad: ", 0), 0u) << recorder.heard[2];
    EXPECT_EQ(ads.Native().LoadCount(), 3);
    EXPECT_EQ(ads.Native().LastAdUnitId(), kUnit);
}

TEST_F(StandInNativeAdsTest, MalformedUnitsAndTheNoFillDefaultFailEveryLoad) {
    struct Case {
        const char* unit;
        bool fillByDefault;
        const char* message;
        int code;
    };
    // The malformed units run with a default that would fill, so their failure can only come from
    // the unit check. The second one has the shape of kUnit but shorter digit groups. The last
    // case turns this round: a well-formed unit with a default that fails.
    for (const Case& c : {Case{"", true, "Invalid ad unit identifier.", 1},
                          Case{"ca-app-pub-123/456", true, "Invalid ad unit identifier.", 1},
                          Case{kUnit, false, "No fill.", 3}}) {
        SCOPED_TRACE(c.unit);
        // Clears the events, the ad and the code of the case before. Assigning keeps the recorder
        // at the same address, which the listeners point to.
        recorder = {};
        ads.Native().SetDefaultScript(c.fillByDefault ? NativeAdScript{} : NativeAdScript::NoFill());
        std::shared_ptr<NativeAdLoader> loader = Loader(c.unit);
        for (int i = 0; i < 3; ++i) loader->LoadAd(AdRequest{});
        engine.Step(1.f / 60.f);
        // The parentheses select the count constructor: three equal lines, one for each LoadAd
        // above.
        EXPECT_EQ(recorder.heard, std::vector<std::string>(3, std::string("failed ") + c.message));
        EXPECT_EQ(recorder.failCode, c.code);
    }
}

TEST_F(StandInNativeAdsTest, LoadSecondsDelayTheAnswerInRealTime) {
    ads.Native().SetLoadSeconds(0.5);
    std::shared_ptr<NativeAdLoader> loader = Loader();
    loader->LoadAd(AdRequest{});
    // Four frames of 0.1 s make 0.4 s, short of the 0.5 s set. Two more make 0.6 s, so the check
    // does not hang on float sums landing exactly on 0.5.
    engine.RunFrames(4, 0.1f);
    EXPECT_TRUE(recorder.heard.empty());
    engine.RunFrames(2, 0.1f);
    EXPECT_EQ(recorder.heard.size(), 1u);
}

TEST_F(StandInNativeAdsTest, ATapOnARegisteredViewClicksTheAdAndClosesItNextFrame) {
    GameObject* canvas = ui_test::MakeCanvas(engine, "Canvas");
    GameObject* icon = ui_test::MakeImage(engine, canvas, "Icon");
    GameObject* headline = ui_test::MakeImage(engine, canvas, "Headline", {0.f, 300.f});
    std::vector<std::string> observed;
    Observations::SetSink([&](std::string_view kind, const nlohmann::ordered_json& fields) {
        // Lets through only native ad events, so whatever else the engine reports cannot disturb
        // the exact list compared below.
        if (kind == "ad" && fields.value("format", "") == "native") observed.push_back(fields.value("event", ""));
    });
    {
        // This handle ends with the block; once recorder.ad is reset as well, the test itself
        // holds neither the loader nor the ad.
        std::shared_ptr<NativeAdLoader> loader = Loader();
        loader->LoadAd(AdRequest{});
        engine.Step(1.f / 60.f);
        ASSERT_TRUE(recorder.ad);
        EXPECT_TRUE(recorder.ad->RegisterView(NativeAdView::Icon, icon));
        EXPECT_TRUE(recorder.ad->RegisterView(NativeAdView::Headline, headline));
        // A null view is refused without an event: three calls are made, but view_registered is
        // expected only twice.
        EXPECT_FALSE(recorder.ad->RegisterView(NativeAdView::Advertiser, nullptr));
    }
    recorder.ad.reset();  // the registered views keep the ad and its loader

    UiTestDriver driver(engine);
    ASSERT_TRUE(driver.Tap("Canvas/Icon"));
    // The expected list ends with "closed", which follows the click by a frame, so the engine is
    // stepped again before comparing.
    driver.Step();
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"loaded Test Ad: Turbo Garage", "clicked", "closed"}));
    EXPECT_EQ(ads.Native().ClickCount(), 1);
    EXPECT_EQ(observed, (std::vector<std::string>{"requested", "loaded", "view_registered", "view_registered",
                                                  "clicked", "closed"}));

    // Losing one registered view must not release the ad: the headline is still registered, and a
    // tap on it has to count as the second click.
    engine.Destroy(icon);  // a view destroyed with its ad's click
    ASSERT_TRUE(driver.Tap("Canvas/Headline"));
    // Read with no further step, so the click is already counted when Tap returns.
    EXPECT_EQ(ads.Native().ClickCount(), 2);
    Observations::SetSink(nullptr);
}

TEST_F(StandInNativeAdsTest, LoadersAndAdsOutlivingTheServiceAnswerNothing) {
    std::shared_ptr<NativeAdLoader> loader = Loader();
    loader->LoadAd(AdRequest{});
    // Replaces the installed service, so the fixture's ads reference must not be used from here
    // on; the rest of the test touches only the loader, which it owns.
    MobileAdsService::Install(engine, nullptr);  // the stand-in goes with its pending answer
    engine.RunFrames(3, 1.f / 60.f);
    // A load asked for after the service has gone gets no event either, not even a failure.
    loader->LoadAd(AdRequest{});
    engine.RunFrames(3, 1.f / 60.f);
    EXPECT_TRUE(recorder.heard.empty());
}

}  // namespace
}  // namespace engine

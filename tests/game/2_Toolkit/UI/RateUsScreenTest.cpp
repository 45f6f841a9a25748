/*
 * Drives the rating popup by taps and simulated time. Show opens it unless its marker is already
 * stored, a star tap starts the fill, and the rating step that follows asks for a review only for
 * the fifth star. A review that fails leads to the store page, which a recording URL opener
 * catches. Each table row builds a fresh RateUsWorld, because one showing leaves the marker behind
 * and would keep the next from opening.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "2_Toolkit/UI/RateUsScreen.h"
#include "Scenes/OverlaysWorld.h"
#include "engine/platform/url_opener.h"
#include "engine/services/review/stand_in_review.h"

namespace {

using engine::StandInReview;
using overlays_test::OverlaysWorld;

constexpr const char* kStorePage = "market://details?id=com.vehicle.simulator";
constexpr float kFrame = 1.f / 60.f;

struct RateUsWorld : OverlaysWorld {
    // The cast gives null if the installed service is of another type. The pointer does not own
    // the service, so it must be cleared when another one is installed.
    RateUsWorld() { review = dynamic_cast<StandInReview*>(&engine::ReviewService::Of(engine)); }
    RateUsScreen& rateUs() { return Screen<RateUsScreen>(); }
    // Names count from 0, so the fifth star is Star4.
    std::string Star(int i) const { return "RateUsScreen/Panel/Stars/Star" + std::to_string(i); }
    // The stars as drawn: 'G' gold, 's' silver.
    std::string Stars() {
        std::string out;
        // Any sprite other than the gold one counts as silver; the letters follow the order of
        // imgArray.
        for (const auto& image : rateUs().imgArray)
            out += image.Get()->sprite() == rateUs().goldStar ? 'G' : 's';
        return out;
    }
    // Rounds to whole frames, so 0.1 s runs 6. Without the added half, a quotient just under 6
    // would be cut to 5 and the checks would drift.
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f), kFrame); }

    StandInReview* review = nullptr;
    engine::UrlOpener urls;
    // Declared after urls on purpose of order: members are destroyed in reverse, so the scope ends
    // while the opener it refers to still exists.
    engine::ScopedUrlOpener urlScope{urls};
};

// One star per 0.1 s up to the chosen one, the popup gone 0.15 s after the last step, and a
// review only from the fifth star on.
TEST(RateUsScreen, StarsFillOneByOneThenThePopupHidesAndOnlyTheFifthAsksForAReview) {
    struct Case {
        int star;
        std::vector<std::string> everyTenthOfASecond;  // starting right after the tap
        int reviews;
    };
    // Star 2 is the third one: one gold star at the tap, two at 0.1 s, three at 0.2 s, then no
    // change. Star 4 reaches all five at 0.4 s, and star 0 has nothing left to fill after the tap.
    const std::vector<Case> cases = {
        {2, {"Gssss", "GGsss", "GGGss", "GGGss", "GGGss"}, 0},
        {4, {"Gssss", "GGsss", "GGGss", "GGGGs", "GGGGG"}, 1},
        {0, {"Gssss", "Gssss", "Gssss", "Gssss", "Gssss"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.star);
        RateUsWorld w;
        w.rateUs().Show();
        ASSERT_EQ(w.Stars(), "sssss");
        ASSERT_TRUE(w.Tap(w.Star(c.star)));
        // Checked before time moves on, so the first entry is the state right at the tap and the
        // loop ends 0.5 s later.
        for (const std::string& expected : c.everyTenthOfASecond) {
            EXPECT_EQ(w.Stars(), expected);
            w.Seconds(0.1f);
        }
        // 0.5 s after the tap: the fill is over and the rating step has begun.
        EXPECT_EQ(w.review->RequestCount(), c.reviews);
        // Hiding falls between the next two checks. The times are the same in all rows, so the
        // wait does not depend on which star was tapped.
        w.Seconds(0.1f);
        EXPECT_TRUE(w.rateUs()._isShowing) << "0.6 s after the tap";
        w.Seconds(0.1f);
        EXPECT_FALSE(w.rateUs()._isShowing) << "0.7 s after the tap";
        // Leaves time for a late fallback to open the store page; none may come, whether a review
        // was asked for or not.
        w.Seconds(3.f);
        EXPECT_TRUE(w.urls.OpenedUrls().empty());
    }
}

TEST(RateUsScreen, TapsDuringAFillChangeNothingSoOneShowingAsksForOneReview) {
    RateUsWorld w;
    w.rateUs().Show();
    ASSERT_TRUE(w.Tap(w.Star(4)));
    // Star 1 would lower the rating and the later tap on star 4 would ask again if the running
    // fill accepted them. RateCount stays at 4, the index from the first tap.
    ASSERT_TRUE(w.Tap(w.Star(1)));
    w.Seconds(0.1f);
    ASSERT_TRUE(w.Tap(w.Star(4)));
    w.Seconds(1.f);
    EXPECT_EQ(w.rateUs().RateCount(), 4);
    EXPECT_EQ(w.review->RequestCount(), 1);
    EXPECT_FALSE(w.rateUs()._isShowing);
}

// A service that cannot even take the call.
class ThrowingReview final : public engine::ReviewService {
public:
    // Throws without ever calling its callback, so the screen cannot learn of this failure the way
    // it learns of a failed request.
    void RequestReviewFlow(RequestDone) override { throw std::runtime_error("review service unavailable"); }
    void LaunchReviewFlow(const engine::ReviewInfo&, LaunchDone) override {}
};

TEST(RateUsScreen, EveryWayTheReviewFailsOpensTheStorePageOnce) {
    struct Case {
        const char* name;
        void (*arrange)(RateUsWorld&);
        bool opensStorePage;
    };
    const std::vector<Case> cases = {
        {"the review flow runs", [](RateUsWorld&) {}, false},
        {"the request fails", [](RateUsWorld& w) { w.review->SetOutcome(StandInReview::Outcome::RequestFails); }, true},
        {"the launch fails", [](RateUsWorld& w) { w.review->SetOutcome(StandInReview::Outcome::LaunchFails); }, true},
        {"the service throws",
         [](RateUsWorld& w) {
             engine::ReviewService::Install(w.engine, std::make_unique<ThrowingReview>());
             // Install put another service in place of the one this pointed to; null makes the
             // checks on the card skip this row.
             w.review = nullptr;
         },
         true},
        {"no review client", [](RateUsWorld& w) { w.rateUs().reviewClient = nullptr; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RateUsWorld w;
        // The failure is arranged before the tap, so it is in place when the rating step asks for
        // the review.
        c.arrange(w);
        w.rateUs().Show();
        ASSERT_TRUE(w.Tap(w.Star(4)));
        // The rating step begins by 0.5 s after the tap, so at 0.6 s the card is up if the flow
        // worked.
        w.Seconds(0.6f);
        if (w.review) {
            EXPECT_EQ(w.review->IsCardShowing(), !c.opensStorePage);
        }
        w.Seconds(4.f);
        const std::vector<std::string> expected = c.opensStorePage ? std::vector<std::string>{kStorePage}
                                                                   : std::vector<std::string>{};
        // The whole list is compared, so opening the page twice fails just as not opening it does.
        EXPECT_EQ(w.urls.OpenedUrls(), expected);
        if (w.review) {
            EXPECT_FALSE(w.review->IsCardShowing()) << "the card goes by itself headless";
        }
    }
}

TEST(RateUsScreen, ShownOncePerInstallWhateverTheStoredMarkerHolds) {
    struct Case {
        const char* name;
        void (*stored)(engine::Preferences&);
        bool opens;
    };
    // Only the presence of the key counts, not its value or type: even the number 0 keeps the
    // popup closed.
    const std::vector<Case> cases = {
        {"never shown", [](engine::Preferences&) {}, true},
        {"marked", [](engine::Preferences& p) { p.SetInt("done_rate", 0); }, false},
        {"marked with a text", [](engine::Preferences& p) { p.SetString("done_rate", "yes"); }, false},
        {"marked with a number", [](engine::Preferences& p) { p.SetFloat("done_rate", 2.5f); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RateUsWorld w;
        c.stored(w.prefs);
        w.rateUs().Show();
        EXPECT_EQ(w.rateUs()._isShowing, c.opens);
        // In the first row it was the first Show that left the marker which now blocks the second;
        // in the others it was there from the start.
        w.rateUs().Hide();
        w.rateUs().Show();  // a second request, from any screen
        EXPECT_FALSE(w.rateUs()._isShowing);
        EXPECT_TRUE(w.prefs.HasKey("done_rate"));
    }
}

TEST(RateUsScreen, ATapBesideThePanelBringsTheCloseButtonWhichHides) {
    RateUsWorld w;
    w.rateUs().Show();
    engine::GameObject* close = w.driver.Find("RateUsScreen/Panel/CloseButton");
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->activeSelf());
    w.driver.TapAt({40.f, 40.f});  // a corner of the screen, outside the panel
    w.Frames(1);
    EXPECT_TRUE(close->activeSelf());
    ASSERT_TRUE(w.Tap("RateUsScreen/Panel/CloseButton"));
    EXPECT_FALSE(w.rateUs()._isShowing);
    // Leaving by the close button is not a rating, so no review is asked for.
    EXPECT_EQ(w.review->RequestCount(), 0);
}

}  // namespace

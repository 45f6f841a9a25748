#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/observations.h"
#include "engine/services/review/stand_in_review.h"

namespace {

using engine::ReviewErrorCode;
using engine::StandInReview;

// The sink refers to this object through this, so a ReviewWorld has to stay where it was built.
// The destructor puts the old sink back before seen is destroyed.
struct ReviewWorld {
    ReviewWorld() {
        previous = engine::Observations::SetSink(
            [this](std::string_view kind, const nlohmann::ordered_json&) { seen.emplace_back(kind); });
        review = &engine::ReviewService::Install<StandInReview>(engine);
        review->SetCardSeconds(-1.0);  // as in the window: only the player takes the card away
    }
    ~ReviewWorld() { engine::Observations::SetSink(previous); }

    engine::Engine engine;
    StandInReview* review = nullptr;
    std::vector<std::string> seen;
    engine::Observations::Sink previous;
};

TEST(StandInReview, EachStepAnswersOnALaterFrameAndTheCardWaitsForThePlayer) {
    ReviewWorld w;
    engine::ReviewManager manager(w.engine);
    auto request = manager.RequestReviewFlow();
    EXPECT_FALSE(request->isDone) << "never inside the call";
    w.engine.RunFrames(1, 1.f / 60.f);
    ASSERT_TRUE(request->isDone);
    ASSERT_EQ(request->error, ReviewErrorCode::NoError);
    ASSERT_TRUE(request->info.has_value());

    auto launch = manager.LaunchReviewFlow(*request->info);
    // 120 frames are two seconds, in which the card must neither go away nor finish the launch by
    // itself.
    w.engine.RunFrames(120, 1.f / 60.f);
    EXPECT_TRUE(w.review->IsCardShowing());
    EXPECT_FALSE(launch->isDone);
    EXPECT_TRUE(w.review->DismissCard());
    // With the card already gone there is nothing to dismiss, so the second call returns false.
    EXPECT_FALSE(w.review->DismissCard());
    // Dismissing does not complete the launch at once; that takes one more frame.
    EXPECT_FALSE(launch->isDone);
    w.engine.RunFrames(1, 1.f / 60.f);
    EXPECT_TRUE(launch->isDone);
    EXPECT_EQ(launch->error, ReviewErrorCode::NoError);
    EXPECT_EQ(w.seen, (std::vector<std::string>{"review_requested", "review_launched", "review_finished"}));
}

TEST(StandInReview, ScriptedFailuresAndFlowsItNeverHandedOutEndInErrors) {
    struct Case {
        const char* name;
        StandInReview::Outcome outcome;
        std::optional<engine::ReviewInfo> launchInstead;  // launch this instead of the answer
        ReviewErrorCode requestError;
        ReviewErrorCode launchError;
    };
    // When the request fails there is no information to launch with, so the launch is made with an
    // empty ReviewInfo and ends in InvalidRequest. In the third case the request succeeds, but 99
    // is launched in place of its answer and is refused the same way.
    const std::vector<Case> cases = {
        {"request fails", StandInReview::Outcome::RequestFails, {}, ReviewErrorCode::NetworkError,
         ReviewErrorCode::InvalidRequest},
        {"launch fails", StandInReview::Outcome::LaunchFails, {}, ReviewErrorCode::NoError,
         ReviewErrorCode::InternalError},
        {"unknown flow", StandInReview::Outcome::Ok, engine::ReviewInfo{99}, ReviewErrorCode::NoError,
         ReviewErrorCode::InvalidRequest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReviewWorld w;
        w.review->SetOutcome(c.outcome);
        engine::ReviewManager manager(w.engine);
        auto request = manager.RequestReviewFlow();
        w.engine.RunFrames(1, 1.f / 60.f);
        EXPECT_EQ(request->error, c.requestError);
        // Picks the case's own information first, then the request's answer, then an empty one, so
        // a launch is made even after a failed request.
        auto launch = manager.LaunchReviewFlow(c.launchInstead.value_or(request->info.value_or(engine::ReviewInfo{})));
        EXPECT_FALSE(launch->isDone);
        w.engine.RunFrames(1, 1.f / 60.f);
        EXPECT_TRUE(launch->isDone);
        EXPECT_EQ(launch->error, c.launchError);
        // None of the three failures may bring up the card.
        EXPECT_FALSE(w.review->IsCardShowing());
    }
}

}  // namespace

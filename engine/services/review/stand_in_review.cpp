/*
 * Imitates a store review on the main loop: a request hands out a numbered flow, and a launch puts
 * up a card that stays until DismissCard runs, called from outside or by the timer. Answers go
 * through clock_, so they arrive on a later frame and are dropped if this object is destroyed
 * first.
 */
#include "engine/services/review/stand_in_review.h"

#include <cmath>
#include <utility>

#include "engine/platform/observations.h"
#include "engine/platform/settings.h"

namespace engine {

StandInReview::StandInReview(Engine& engine) : clock_(engine) {
    const float seconds = Settings::Current().GetFloat(kCardSecondsKey, static_cast<float>(kDefaultCardSeconds));
    // NaN would fail the >= 0 test at launch, leaving the card without a timer.
    cardSeconds_ = std::isnan(seconds) ? kDefaultCardSeconds : seconds;
}

void StandInReview::RequestReviewFlow(RequestDone done) {
    ++requests_;
    Observations::Emit("review_requested");
    const bool fails = outcome_ == Outcome::RequestFails;
    // A failed request uses up no id, so lastFlowId_ stays the highest id handed out.
    const int flowId = fails ? 0 : ++lastFlowId_;
    clock_.AfterFrames(1, [done = std::move(done), fails, flowId] {
        if (fails) {
            Observations::Emit("review_request_failed", {{"error", ToString(ReviewErrorCode::NetworkError)}});
            if (done) done(ReviewErrorCode::NetworkError, std::nullopt);
            return;
        }
        if (done) done(ReviewErrorCode::NoError, ReviewInfo{flowId});
    });
}

void StandInReview::LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) {
    // Only one card is up at a time; a flow the store never handed out is refused.
    ReviewErrorCode error = ReviewErrorCode::NoError;
    if (outcome_ == Outcome::LaunchFails) error = ReviewErrorCode::InternalError;
    // Takes precedence over a scripted LaunchFails. With lastFlowId_ at 2, ids 1 and 2 pass while
    // 0 and 3 are refused.
    if (info.flowId <= 0 || info.flowId > lastFlowId_ || IsCardShowing()) error = ReviewErrorCode::InvalidRequest;
    if (error != ReviewErrorCode::NoError) {
        clock_.AfterFrames(1, [done = std::move(done), error] {
            Observations::Emit("review_launch_failed", {{"error", ToString(error)}});
            if (done) done(error);
        });
        return;
    }
    Observations::Emit("review_launched");
    // A non-empty cardDone_ is what marks the card as showing, so a missing callback is replaced
    // by one that does nothing.
    cardDone_ = done ? std::move(done) : LaunchDone([](ReviewErrorCode) {});
    if (cardSeconds_ >= 0.0) cardTimer_ = clock_.AfterRealSeconds(cardSeconds_, [this] { DismissCard(); });
}

bool StandInReview::DismissCard() {
    if (!cardDone_) return false;
    // Stops the timer from later closing a newer card. With no timer set the id is 0, which
    // matches no job.
    clock_.Cancel(cardTimer_);
    cardTimer_ = 0;
    // Emptying cardDone_ here takes the card down at once, so a second dismissal returns false and
    // `done` runs only once.
    clock_.AfterFrames(1, [done = std::exchange(cardDone_, nullptr)] {
        Observations::Emit("review_finished");
        done(ReviewErrorCode::NoError);
    });
    return true;
}

}  // namespace engine

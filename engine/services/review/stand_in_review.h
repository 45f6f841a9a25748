#pragma once

#include <string_view>

#include "engine/services/stand_in_clock.h"
#include "engine/services/review/review_service.h"

namespace engine {

// The review service of the headless game, the desktop and tests. Requests answer on the
// next frame; a launched flow puts a card up (the desktop draws it) that the player
// dismisses, or that goes by itself after a set real time headless. Scripts choose how the
// next attempts end. Every step is observed ("review_requested", "review_request_failed",
// "review_launched", "review_launch_failed", "review_finished").
class StandInReview final : public ReviewService {
public:
    enum class Outcome { Ok, RequestFails, LaunchFails };

    static constexpr std::string_view kCardSecondsKey = "review.card_close_seconds";
    static constexpr double kDefaultCardSeconds = 3.0;

    explicit StandInReview(Engine& engine);

    void RequestReviewFlow(RequestDone done) override;
    void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) override;

    // How every later attempt ends.
    void SetOutcome(Outcome outcome) { outcome_ = outcome; }
    Outcome GetOutcome() const { return outcome_; }

    bool IsCardShowing() const { return static_cast<bool>(cardDone_); }
    // The player leaves the review card; the launch ends on the next frame. False when no
    // card is up.
    bool DismissCard();
    // Real seconds after which the card goes by itself; negative: only when dismissed.
    void SetCardSeconds(double seconds) { cardSeconds_ = seconds; }

    int RequestCount() const { return requests_; }

private:
    StandInClock clock_;
    Outcome outcome_ = Outcome::Ok;
    double cardSeconds_ = kDefaultCardSeconds;
    int requests_ = 0;
    int lastFlowId_ = 0;
    int cardTimer_ = 0;
    LaunchDone cardDone_;
};

}  // namespace engine

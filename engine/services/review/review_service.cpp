/*
 * Bridges the callback style of ReviewService to operations the game can poll. Each ReviewManager
 * call makes a ReviewOperation, passes the service a callback that fills it in, and returns it
 * still pending, since answers come on a later frame.
 */
#include "engine/services/review/review_service.h"

#include "engine/services/review/stand_in_review.h"

namespace engine {

std::string_view ToString(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError: return "NoError";
        case ReviewErrorCode::StoreNotFound: return "StoreNotFound";
        case ReviewErrorCode::NetworkError: return "NetworkError";
        case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
        case ReviewErrorCode::InternalError: return "InternalError";
    }
    return "Unknown";
}

std::unique_ptr<ReviewService> ReviewService::MakeDefault(Engine& engine) {
    return std::make_unique<StandInReview>(engine);
}

std::shared_ptr<ReviewOperation> ReviewManager::RequestReviewFlow() {
    auto op = std::make_shared<ReviewOperation>();
    // The callback holds its own reference to the operation, so the answer has somewhere to go
    // even if the caller has dropped theirs.
    ReviewService::Of(engine_).RequestReviewFlow([op](ReviewErrorCode error, std::optional<ReviewInfo> info) {
        op->error = error;
        op->info = info;
        // Set after the results, so a done operation has its error and info filled in.
        op->isDone = true;
    });
    return op;
}

std::shared_ptr<ReviewOperation> ReviewManager::LaunchReviewFlow(const ReviewInfo& info) {
    auto op = std::make_shared<ReviewOperation>();
    ReviewService::Of(engine_).LaunchReviewFlow(info, [op](ReviewErrorCode error) {
        op->error = error;
        op->isDone = true;
    });
    return op;
}

}  // namespace engine

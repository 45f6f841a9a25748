#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/services/installable_service.h"

namespace engine {

class Engine;

// How a step of the store's in-app review ended.
enum class ReviewErrorCode { NoError, StoreNotFound, NetworkError, InvalidRequest, InternalError };

std::string_view ToString(ReviewErrorCode code);

// One review flow handed out by the store, to be launched once.
struct ReviewInfo {
    int flowId = 0;
};

// The store's in-app review: a request for a review flow, then its launch, each ending later
// on the main loop (never inside the call) with an error code. Main thread only.
class ReviewService : public InstallableService<ReviewService> {
public:
    using RequestDone = std::function<void(ReviewErrorCode, std::optional<ReviewInfo>)>;
    using LaunchDone = std::function<void(ReviewErrorCode)>;

    virtual ~ReviewService() = default;

    virtual void RequestReviewFlow(RequestDone done) = 0;
    // Ends when the player has left the review flow (or it failed to come up).
    virtual void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) = 0;

    // The scriptable stand-in.
    static std::unique_ptr<ReviewService> MakeDefault(Engine& engine);
};

// A step in progress, as the game awaits it: polled until done.
struct ReviewOperation {
    bool isDone = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    std::optional<ReviewInfo> info;  // the request's result
};

// The game's handle on the review service for one attempt. It looks the service up at each
// call, so swapping the service between steps never leaves it pointing at a gone one.
class ReviewManager {
public:
    explicit ReviewManager(Engine& engine) : engine_(engine) {}

    // Both may throw when the service cannot even take the call.
    std::shared_ptr<ReviewOperation> RequestReviewFlow();
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info);

private:
    Engine& engine_;
};

}  // namespace engine

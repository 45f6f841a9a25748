#pragma once

#include <memory>
#include <optional>

#include "engine/core/engine.h"
#include "engine/services/review/review_service.h"
#include "engine/tasks/task.h"

// One in-app review attempt through the store; any failure opens the app's store page.
class ReviewClient : public engine::Component {
    VS_CLASS(ReviewClient)

public:
    static constexpr const char* kStorePagePrefix = "market://details?id=";

    // Starts RequestReview as a routine of this component.
    void StartRequestReview();
    // Asks for a review flow, launches it and waits until the player has left it.
    engine::Task<> RequestReview();

    // "market://details?id=" and the application identifier.
    static void OpenStorePage();

private:
    std::unique_ptr<engine::ReviewManager> reviewManager;
    std::optional<engine::ReviewInfo> playReviewInfo;
};

/*
 * Runs the review attempt as a coroutine with two waits, one for the request and one for the
 * launch. Each step hands over an operation object that is polled until it is done, and its error
 * code decides whether to go on. An exception, a null operation or an error code leads to the
 * store page and ends the routine.
 */
#include "_FrameWork_Kelvo/Common/ReviewClient.h"

#include <exception>
#include <string>

#include "engine/platform/app_info.h"
#include "engine/platform/log.h"
#include "engine/platform/url_opener.h"
#include "engine/tasks/waits.h"

namespace {

// The lambda captures the shared pointer by value, so the operation stays alive for as long as the
// wait polls it.
auto DoneCondition(const std::shared_ptr<engine::ReviewOperation>& op) {
    return [op] { return op->isDone; };
}

}  // namespace

void ReviewClient::StartRequestReview() { StartRoutine(RequestReview()); }

void ReviewClient::OpenStorePage() {
    engine::OpenURL(std::string(kStorePagePrefix) + engine::AppInfo::Current().Identifier());
}

engine::Task<> ReviewClient::RequestReview() {
    // A service that cannot even take the call counts as a failed request.
    std::shared_ptr<engine::ReviewOperation> request;
    try {
        // Held in a member because the launch after the first wait uses the same manager.
        reviewManager = std::make_unique<engine::ReviewManager>(gameObject().engine());
        request = reviewManager->RequestReviewFlow();
    } catch (const std::exception& error) {
        engine::Log::Exception(error);
    }
    if (!request) {
        OpenStorePage();
        co_return;
    }
    auto requestDone = DoneCondition(request);
    co_await engine::WaitUntil(requestDone);
    // Missing info counts as a failure even without an error code, since the launch below
    // dereferences it.
    if (request->error != engine::ReviewErrorCode::NoError || !request->info) {
        OpenStorePage();
        co_return;
    }
    playReviewInfo = request->info;

    std::shared_ptr<engine::ReviewOperation> launch;
    try {
        launch = reviewManager->LaunchReviewFlow(*playReviewInfo);
    } catch (const std::exception& error) {
        engine::Log::Exception(error);
    }
    if (!launch) {
        playReviewInfo.reset();
        OpenStorePage();
        co_return;
    }
    auto launchDone = DoneCondition(launch);
    co_await engine::WaitUntil(launchDone);
    // Cleared before the error test so that a finished launch drops the info whether it succeeded
    // or not.
    playReviewInfo.reset();
    if (launch->error != engine::ReviewErrorCode::NoError) {
        OpenStorePage();
        co_return;
    }
    co_await engine::NextFrame();
}

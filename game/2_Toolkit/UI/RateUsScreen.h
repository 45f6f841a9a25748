#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "2_Toolkit/UI/GameScreen.h"
#include "_FrameWork_Kelvo/Common/ReviewClient.h"
#include "engine/assets/sprite.h"
#include "engine/tasks/task.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

// The rate-us popup, shown at most once per installation: the first request that finds it
// never shown opens it and marks it with "done_rate". A star tap fills the stars up to it one
// by one and closes the popup; the fifth star first asks the store for an in-app review.
// Only the first star tap of a showing counts, so a showing asks for at most one review.
class RateUsScreen : public GameScreen {
    VS_CLASS(RateUsScreen)

public:
    static constexpr std::string_view kDoneRateKey = "done_rate";
    static constexpr float kStarStepSeconds = 0.1f;
    static constexpr float kHideDelaySeconds = 0.15f;
    static constexpr int kReviewStarIndex = 4;

    std::vector<engine::Ref<engine::Button>> btnArray;
    std::vector<engine::Ref<engine::Image>> imgArray;
    engine::SpritePtr goldStar;
    engine::SpritePtr silverStar;
    engine::Ref<ReviewClient> reviewClient;
    engine::Ref<engine::Button> btnClose;
    std::string androidId;
    std::string iosId;

    // Opens the popup unless it was ever shown on this install; otherwise only hides.
    void Show() override;
    void Hide() override;

    // Operations scene data may bind.
    void ShowRate();
    void RateForUs(int rateCount);
    // Brings the close button back (a tap beside the panel).
    void OnOtherTouch();
    // What a tap on star `star` (0-based) does.
    void OnChooseStar(int star);

    int RateCount() const { return rateCount; }

protected:
    void Start() override;

private:
    engine::Task<> I_Choose();
    engine::Task<> I_Rate(int rateCount);

    int rateCount = 0;
    bool _starChosen = false;
};

/*
 * Carries the rate-us popup from a star tap to its closing. Start binds each star button to
 * OnChooseStar with its index; the tap starts I_Choose, which fills the stars and then starts
 * I_Rate, which may ask for a review and hides the popup after a short delay. RateForUs goes
 * straight to I_Rate without the fill.
 */
#include "2_Toolkit/UI/RateUsScreen.h"

#include "engine/platform/app_info.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "engine/tasks/waits.h"

void RateUsScreen::Start() {
    for (std::size_t i = 0; i < btnArray.size(); ++i)
        if (engine::Button* star = btnArray[i].Get())
            star->onClick.AddPersistentListener(this, &RateUsScreen::OnChooseStar, static_cast<int>(i));
    androidId = engine::AppInfo::Current().Identifier();
}

void RateUsScreen::Show() {
    engine::Preferences& prefs = engine::Preferences::Current();
    if (prefs.HasKey(kDoneRateKey)) {  // whatever its stored type
        Hide();
        return;
    }
    // Only the presence of the key is tested, so a stored 0 is enough to block later showings. It
    // is written before the popup opens, so closing it without a rating uses up the one showing
    // too.
    prefs.SetInt(kDoneRateKey, 0);
    GameScreen::Show();
    rateCount = 0;
    _starChosen = false;
    for (const auto& image : imgArray)
        if (engine::Image* star = image.Get()) star->SetSprite(silverStar);
    if (auto* close = btnClose.Get()) close->gameObject().SetActive(false);
}

void RateUsScreen::Hide() { GameScreen::Hide(); }

void RateUsScreen::ShowRate() { gameObject().SetActive(true); }

void RateUsScreen::RateForUs(int count) {
    rateCount = count;
    StartRoutine(I_Rate(count));
}

void RateUsScreen::OnOtherTouch() {
    if (auto* close = btnClose.Get()) close->gameObject().SetActive(true);
}

void RateUsScreen::OnChooseStar(int star) {
    if (_starChosen) return;  // taps during the fill change nothing
    _starChosen = true;
    rateCount = star;
    StartRoutine(I_Choose());
}

engine::Task<> RateUsScreen::I_Choose() {
    // Indexes are 0-based: with rateCount 2, images 0 to 2 turn gold and the others silver. The
    // wait follows every image, so five images take about 0.5 seconds whichever star was tapped.
    for (std::size_t j = 0; j < imgArray.size(); ++j) {
        if (engine::Image* image = imgArray[j].Get())
            image->SetSprite(static_cast<int>(j) <= rateCount ? goldStar : silverStar);
        co_await engine::WaitSeconds(kStarStepSeconds);
    }
    StartRoutine(I_Rate(rateCount));
}

engine::Task<> RateUsScreen::I_Rate(int count) {
    if (count >= kReviewStarIndex) {
        if (ReviewClient* client = reviewClient.Get()) {
            client->StartRequestReview();
        } else {
            engine::Log::Error("RateUsScreen: no review client; opening the store page");
            ReviewClient::OpenStorePage();
        }
    }
    co_await engine::WaitSeconds(kHideDelaySeconds);
    Hide();
}

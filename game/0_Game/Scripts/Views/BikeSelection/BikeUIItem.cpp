/*
 * Fills one shop row and handles playing or buying its bike. Init sets the fixed content, and
 * UpdateData must follow to bring the buttons in line with the saved unlock state. ShowUnlocked is
 * the one place that switches the buttons, used both by that refresh and by a purchase. Buying
 * checks the balance, takes the price and unlocks the bike through DataManager, whereas playing
 * passes the gate and then starts the ride.
 */
#include "0_Game/Scripts/Views/BikeSelection/BikeUIItem.h"

#include <utility>

#include "0_Game/Scripts/Gameplay/BikeSimulatorGameplayController.h"
#include "0_Game/Scripts/Views/MessageView.h"
#include "2_Toolkit/Database/DataManager.h"
#include "2_Toolkit/UI/ScreenActions.h"
#include "2_Toolkit/UI/UIManager.h"
#include "2_Toolkit/Utilities/UIUtilities.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/Gate/AdsManager.h"
#include "engine/platform/log.h"
#include "engine/tweens/tweens.h"

namespace {

void SetObjectActive(const engine::Ref<engine::Button>& button, bool active) {
    if (engine::Button* b = button.Get()) b->gameObject().SetActive(active);
}

}  // namespace

// Stores the id and price that later clicks and refreshes rely on, and fills whichever widgets are
// set. It leaves the lock state alone.
void BikeUIItem::Init(int bikeId, engine::SpritePtr bikeSprite, int bikeCc, int bikePrice, const std::string& bikeName) {
    _bikeId = bikeId;
    if (engine::Image* image = _bikeImage.Get()) image->SetSprite(std::move(bikeSprite));
    if (engine::Text* cc = _ccTMP.Get()) cc->SetText(std::to_string(bikeCc) + "CC");
    if (engine::Text* name = _bikeNameTMP.Get()) name->SetText(bikeName);
    if (engine::Text* price = _bikePriceTMP.Get()) price->SetText(std::to_string(bikePrice));
    _bikePrice = bikePrice;
    engine::Image* image = _bikeImage.Get();
    engine::RectTransform* container = _bikeImageContainer.Get();
    // The texts are already filled here; only the sizing needs both the picture and its container.
    if (!image || !container) return;
    // Takes the size from the sprite first, so that the fit below works from this bike's own
    // picture and not from the template's size.
    image->SetNativeSize();
    if (engine::RectTransform* picture = image->rectTransform())
        UIUtilities::FitParent(*picture, *container, 8.f, FitType::SizeDelta);
}

void BikeUIItem::UpdateData() { ShowUnlocked(DataManager::Instance().IsBikeUnlocked(_bikeId)); }

// Exactly one of buy and play is active at a time, and the row button follows play.
void BikeUIItem::ShowUnlocked(bool unlocked) {
    _isUnlocked = unlocked;
    SetObjectActive(_buyButton, !unlocked);
    SetObjectActive(_playButton, unlocked);
    // A disabled row button stays visible and ignores taps.
    if (engine::Button* self = _selfButton.Get()) self->SetEnabled(unlocked);
}

void BikeUIItem::OnEnable() {
    if (engine::Button* b = _playButton.Get()) b->onClick.AddListener(this, &BikeUIItem::OnPlayButtonClick);
    if (engine::Button* b = _buyButton.Get()) b->onClick.AddListener(this, &BikeUIItem::OnBuyButtonClick);
    // The whole row acts as a second play button, hence the same handler.
    if (engine::Button* b = _selfButton.Get()) b->onClick.AddListener(this, &BikeUIItem::OnPlayButtonClick);
}

void BikeUIItem::OnDisable() {
    if (engine::Button* b = _playButton.Get()) b->onClick.RemoveListener(this, &BikeUIItem::OnPlayButtonClick);
    if (engine::Button* b = _buyButton.Get()) b->onClick.RemoveListener(this, &BikeUIItem::OnBuyButtonClick);
    if (engine::Button* b = _selfButton.Get()) b->onClick.RemoveListener(this, &BikeUIItem::OnPlayButtonClick);
}

void BikeUIItem::OnPlayButtonClick() {
    ScreenActions::ButtonFeedback();
    const int bikeId = _bikeId;
    // The gate may run the action after this row has been destroyed, so the action holds a checked
    // reference and its own copy of the id.
    engine::Ref<BikeUIItem> self = this;
    ScreenActions::ThroughGate(
        [self, bikeId] {
            // If the row is gone by then, the ride is not started either.
            if (!self) return;
            if (AdsManager* ads = AdsManager::instance.Get()) ads->SetDone();
            BikeSimulatorGameplayController::Instance().PlayBike(bikeId);
        },
        kPlayPlacement, "BikeUIItem");
}

void BikeUIItem::OnBuyButtonClick() {
    ScreenActions::ButtonFeedback();
    DataManager& data = DataManager::Instance();
    // A second tap or finger on the same row finds the bike bought and pays nothing.
    if (_isUnlocked || data.IsBikeUnlocked(_bikeId)) {
        // Brings the buttons up to date for a row that still offered buy although the record
        // already has the bike.
        ShowUnlocked(true);
        return;
    }
    // A balance equal to the price is enough: at a price of 500, 500 passes and leaves 0, while
    // 499.5 is refused. Written as a negated >=, the test also refuses a NaN balance.
    if (!(data.GetCurrentMoney() >= static_cast<float>(_bikePrice))) {
        if (MessageView* message = UIManager::Instance().GetScreen<MessageView>())
            message->Show(MessageView::kNotEnoughMoneyKey);
        else
            engine::Log::Error("BikeUIItem: no message popup in this scene");
        return;
    }
    // Marked before the money moves, so a click arriving while the calls below run takes the early
    // return above.
    _isUnlocked = true;
    data.GainMoney(-static_cast<float>(_bikePrice));
    data.UnlockBike(_bikeId);  // saves the record with the money taken
    // Activates the play button before the punch animation is started on it.
    ShowUnlocked(true);
    if (engine::Button* play = _playButton.Get())
        engine::Tweens::PunchScale(play->gameObject(), {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1.f);
}

/*
 * Plays the airbag burst: Show starts the glass sound and a chain of two scale tweens, and the
 * close button, hidden when the chain begins, returns only at its end. Hide stops the sound and
 * the listening, and the close button leads there too.
 */
#include "0_Game/Scripts/Views/CarSimMode/AirBagScreen.h"

#include "2_Toolkit/Audio/Sounds.h"
#include "engine/tweens/tweens.h"

void AirBagScreen::SetCloseShown(bool shown) {
    if (engine::Button* close = _closeButton.Get()) close->gameObject().SetActive(shown);
}

void AirBagScreen::Show() {
    Audio().PlaySound(_breakGlassSound);
    if (engine::Button* close = _closeButton.Get()) {
        // Removed before it is added, so two Shows without a Hide still leave one listener.
        close->onClick.RemoveListener(this, &AirBagScreen::OnCloseButtonClick);
        close->onClick.AddListener(this, &AirBagScreen::OnCloseButtonClick);
    }
    PlayShowAnimation();
    GameScreen::Show();
}

void AirBagScreen::PlayShowAnimation() {
    SetCloseShown(false);
    engine::RectTransform* airbag = _airbag.Get();
    if (!airbag) return;
    engine::Tweens::Kill(airbag->gameObject());
    airbag->SetLocalScale({kStartScale, kStartScale, kStartScale});
    engine::Ref<engine::RectTransform> target = airbag;
    // The scale springs from 0.5 to 2 in 1 second, then falls to 1 in 1.5 seconds, so the close
    // button comes after about 2.5 seconds.
    engine::Tweens::Scale(airbag, kBurstScale, kBurstSeconds)
        .SetEase(engine::Ease::OutElastic)
        .SetLink(this)
        .OnComplete([this, target] {
            engine::Tweens::Scale(target.Get(), 1.f, kSettleSeconds).SetLink(this).OnComplete([this] {
                SetCloseShown(true);
            });
        });
}

void AirBagScreen::Hide() {
    Audio().Stop(_breakGlassSound);
    if (engine::Button* close = _closeButton.Get())
        close->onClick.RemoveListener(this, &AirBagScreen::OnCloseButtonClick);
    GameScreen::Hide();
}

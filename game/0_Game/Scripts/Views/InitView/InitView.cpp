/*
 * Fills the bar and counts the label up side by side, and starts the brake sound as a separate
 * task.
 */
#include "0_Game/Scripts/Views/InitView/InitView.h"

#include <string>

#include "2_Toolkit/Audio/Sounds.h"
#include "2_Toolkit/Utilities/AsyncTaskHelper.h"
#include "engine/tweens/tweens.h"
#include "engine/tweens/ui_tweens.h"

void InitView::Show(float initTime) {
    GameScreen::Show();
    engine::Image* bar = _loadingBarImage.Get();
    if (bar) {
        bar->SetFillAmount(0.f);
        // Same delay, length and easing as the label's tween, so bar and number keep in step; both
        // end initTime + 0.3 s after the start.
        engine::Tweens::FillAmount(bar, 1.f, initTime).SetDelay(0.3f).SetEase(engine::Ease::Linear);
    }
    engine::Ref<engine::Text> label = _loadingTMP;
    engine::Tweens::To(0, 100, initTime, [label](int percent) {
        if (engine::Text* text = label.Get()) text->SetText("Loading " + std::to_string(percent) + "%");
    })
        .SetDelay(0.3f)
        .SetEase(engine::Ease::Linear)
        .SetLink(this);
    PlayBrakeSound(_brakeSound).Forget();
}

engine::Task<> InitView::PlayBrakeSound(engine::SoundAssetPtr sound) {
    // The wait comes before each play, so the sounds fall at about 0.5, 1, 1.5 and 2 s, whatever
    // initTime is.
    for (int i = 0; i < 4; ++i) {
        co_await AsyncTaskHelper::Delay(0.5f);
        Audio().PlaySound(sound);
    }
}

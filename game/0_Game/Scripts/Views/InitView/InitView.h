#pragma once

#include "2_Toolkit/UI/GameScreen.h"
#include "engine/audio/sound_asset.h"
#include "engine/tasks/task.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

// The loading screen: a bar and a percentage label running over the loading time, and a
// brake sound played four times.
class InitView : public GameScreen {
    VS_CLASS(InitView)

public:
    engine::Ref<engine::Text> _loadingTMP;
    engine::Ref<engine::Image> _loadingBarImage;
    engine::Ref<engine::RectTransform> _bikeImage;
    engine::SoundAssetPtr _brakeSound;

    void Show(float initTime);
    using GameScreen::Show;

protected:
    // Visible from the scene's first frame: caches the parts without hiding the canvas.
    void Awake() override { CacheParts(); }

private:
    // Runs on by itself after the screen is gone, holding its own share of the sound.
    static engine::Task<> PlayBrakeSound(engine::SoundAssetPtr sound);
};

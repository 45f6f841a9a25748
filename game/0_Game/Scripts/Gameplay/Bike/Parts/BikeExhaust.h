#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

// The exhaust spark at top speed: its own object flashes on for 0.1 s of real time, in a
// rhythm of waits used in turn. The rhythm pauses below top speed and goes on where it
// stopped.
class BikeExhaust : public engine::Component {
    VS_CLASS(BikeExhaust)

public:
    static constexpr float kFlashSeconds = 0.1f;

    std::vector<float> _beats{0.15f, 0.35f, 0.15f, 0.15f, 0.15f, 0.35f, 0.15f, 0.15f, 0.35f};
    engine::Ref<engine::Image> _exhaustSparkRenderer;
    float _cooldownTimer = 0.f;
    int _beatIndex = 0;

    // One frame at top speed.
    void Update_PlaySparkFx();

protected:
    void Awake() override { _exhaustSparkRenderer = GetComponent<engine::Image>(); }

private:
    void SwitchOff();
    bool _warnedNoBeats = false;
};

#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/tweens/ease.h"
#include "engine/tweens/tween_driver.h"
#include "engine/tweens/tween_handle.h"

namespace engine::tween_detail {

// One tween's state, owned by the manager. Its address stays fixed while it lives, so the
// tick can hold it across callbacks that add tweens.
struct TweenRecord {
    std::uint64_t serial = 0;
    std::unique_ptr<TweenDriver> driver;  // null for delayed calls
    std::function<void()> loopAction;     // delayed calls: runs at the end of every loop
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    ObjectId target;
    ObjectId subject;  // what the driver animates (often the target as well)
    ObjectId link;
    double delayLeft = 0.0;  // seconds still to wait before starting
    double position = 0.0;   // seconds into the current loop
    double inverseDuration = 0.0;  // progress per second, for drivers
    float duration = 0.f;
    int loops = 1;           // negative: endless
    int completedLoops = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool ignoreTimeScale = false;
    bool relative = false;
    bool started = false;    // delay over, start value read
    bool paused = false;
    bool finishing = false;  // at its end, running its last callbacks
    bool dead = false;       // finished or killed; freed at the next collection
};

}  // namespace engine::tween_detail

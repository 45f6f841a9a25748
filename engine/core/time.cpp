/*
 * Static accessors over the current engine's clocks, looked up again on each call, so they follow
 * whichever engine is current.
 */
#include "engine/core/time.h"

#include "engine/core/engine.h"

namespace engine {

TimeState& Time::State() { return Engine::Current().time(); }
// With the default step this reads 0.02 inside a fixed step, however long the frame took.
float Time::deltaTime() {
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
double Time::time() { return State().time; }
double Time::unscaledTime() { return State().unscaledTime; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
float Time::timeScale() { return State().timeScale; }
int Time::frameCount() { return State().frameCount; }

}  // namespace engine

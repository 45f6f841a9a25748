#pragma once

namespace engine {

// The engine's clocks. Scaled time drives per-frame steps and physics; real (unscaled) time
// drives what must ignore the time scale. Read through Time::Get() or the engine.
struct TimeState {
    float deltaTime = 0.f;           // scaled, of the current frame
    float unscaledDeltaTime = 0.f;   // real
    float time = 0.f;                // scaled seconds since start
    float unscaledTime = 0.f;        // real seconds since start
    float fixedDeltaTime = 0.02f;    // physics step
    float fixedTime = 0.f;           // scaled time of the last physics step
    float timeScale = 1.f;
    float maximumDeltaTime = 1.f / 3.f;  // scaled frame time is capped here
    int frameCount = 0;
    int targetFrameRate = -1;        // -1: as fast as the presenter allows
    int vSyncCount = 1;
    bool inFixedStep = false;
};

class Time {
public:
    // Frame time of the step being run: the physics step's time inside FixedUpdate.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float fixedDeltaTime();
    static float timeScale();
    static int frameCount();
    static TimeState& State();
};

}  // namespace engine

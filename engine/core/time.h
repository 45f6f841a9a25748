#pragma once

namespace engine {

// The engine's clocks. Scaled time drives per-frame steps and physics; real (unscaled) time
// drives what must ignore the time scale. Read through Time::Get() or the engine. The running
// totals are doubles: in single precision a 0.02 s step stops adding up after days of play.
struct TimeState {
    float deltaTime = 0.f;           // scaled, of the current frame
    float unscaledDeltaTime = 0.f;   // real
    double time = 0.0;               // scaled seconds since start
    double unscaledTime = 0.0;       // real seconds since start
    float fixedDeltaTime = 0.02f;    // physics step
    double fixedTime = 0.0;          // scaled time of the last physics step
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
    static double time();
    static double unscaledTime();
    static float fixedDeltaTime();
    static float timeScale();
    static int frameCount();
    static TimeState& State();
};

}  // namespace engine

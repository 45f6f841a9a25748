#pragma once

#include <vector>

#include "engine/core/component.h"

namespace engine {

enum class ParticleStopBehavior {
    StopEmitting,          // particles alive now live out their lifetime
    StopEmittingAndClear,  // particles vanish at once
};

// A particle effect's state: whether it plays and emits, and a simple particle population
// (ages and lifetimes) that a presenter can draw later. Emission is a steady rate plus an
// optional burst at each start; particles never move here.
class ParticleSystem final : public Component {
    VS_CLASS(ParticleSystem)

public:
    // The main settings block; take a pointer to it (`&system->main`) to keep changing it.
    struct MainModule {
        float duration = 5.f;       // seconds of one emission cycle
        bool loop = true;           // cycles repeat until stopped
        float startLifetime = 1.f;  // seconds each particle lives
        // Multiplies the effect's clock. Kept exactly as set, negative values included; the
        // simulation only runs forward, so zero or less (or NaN) holds the effect still.
        float simulationSpeed = 1.f;
        int maxParticles = 1000;  // population cap (clamped to 0..kMaxParticles when used)
        bool playOnAwake = false;
        bool useUnscaledTime = false;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.f;  // particles per second of effect time
        int burstCount = 0;         // particles emitted at each start
    };
    struct Particle {
        float age = 0.f;
        float lifetime = 0.f;
    };

    static constexpr int kMaxParticles = 100000;

    MainModule main;
    EmissionModule emission;

    // Starts (or resumes) the effect; one already playing carries on. With children, every
    // particle system below this object starts too.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Removes every living particle.
    void Clear(bool withChildren = true);
    // Advances the effect by `seconds` of effect time (before the simulation speed) as a
    // frame would.
    void Simulate(float seconds);

    // Between Play and Stop; a non-looping effect also stops once its cycle is over and its
    // last particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds of effect time into the current cycle.
    float time() const { return time_; }
    const std::vector<Particle>& Particles() const { return particles_; }

protected:
    void Awake() override;
    void Update() override;

private:
    template <class F>
    void ForEach(bool withChildren, F&& f);
    void Emit(double count);
    int Cap() const;

    std::vector<Particle> particles_;
    float time_ = 0.f;
    double pending_ = 0.0;  // fraction of a particle owed by the emission rate
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace engine

/*
 * Runs a particle population as plain ages and lifetimes. Update passes frame time to Simulate,
 * which ages and removes particles, then turns the emission rate into a whole count for Emit,
 * where the cap is applied. Play, Stop and Clear go through ForEach, over this system or its whole
 * subtree. playing_ can outlast emitting_: a one-shot effect past its cycle counts as playing
 * until its last particle is gone.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/time.h"

namespace engine {

namespace {
// Effect seconds a step may cover: anything non-finite or not positive holds the effect.
float StepSeconds(float seconds, float speed) {
    // Two finite inputs can still overflow to infinity, so the product is what gets checked.
    const float step = seconds * speed;
    return std::isfinite(step) && step > 0.f ? step : 0.f;
}
}  // namespace

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    std::vector<ParticleSystem*> systems;
    gameObject().GetComponentsInChildren(systems, /*includeInactive=*/true);
    for (ParticleSystem* system : systems) f(*system);
}

int ParticleSystem::Cap() const { return Mathf::Clamp(main.maxParticles, 0, kMaxParticles); }

void ParticleSystem::Awake() {
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        if (s.playing_) return;
        s.playing_ = true;
        s.emitting_ = true;
        // Clock and carried fraction restart, but particles left from an earlier Stop stay and use
        // up room under the cap.
        s.time_ = 0.f;
        s.pending_ = 0.0;
        if (s.emission.enabled) s.Emit(std::max(0, s.emission.burstCount));
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& s) {
        s.playing_ = false;
        s.emitting_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) s.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::Update() {
    Simulate(main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Simulate(float seconds) {
    const float step = StepSeconds(seconds, main.simulationSpeed);
    if (step <= 0.f) return;

    // Ageing comes before emission, so particles born in this step start at age 0.
    for (Particle& p : particles_) p.age += step;
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return !(p.age < p.lifetime); }),
                     particles_.end());

    if (emitting_) {
        const float duration = std::isfinite(main.duration) && main.duration > 0.f ? main.duration : 0.f;
        float emitSeconds = step;
        // With duration 5, time_ 4.9 and step 0.3, only the last 0.1 seconds emit, and then
        // emission ends.
        if (!main.loop && time_ + step >= duration) {
            emitSeconds = std::max(0.f, duration - time_);
            emitting_ = false;
        }
        double t = static_cast<double>(time_) + step;  // double: no overflow before the wrap
        if (main.loop && duration > 0.f) t = std::fmod(t, static_cast<double>(duration));
        time_ = static_cast<float>(std::min(t, static_cast<double>(std::numeric_limits<float>::max())));
        const float rate = std::isfinite(emission.rateOverTime) ? std::max(0.f, emission.rateOverTime) : 0.f;
        if (emission.enabled) pending_ += static_cast<double>(rate) * emitSeconds;
        // At rate 10 a step of 0.25 adds 2.5: two particles are emitted and 0.5 is carried over.
        // Whatever the cap refuses is dropped, not owed.
        const double whole = std::floor(pending_);
        pending_ -= whole;
        Emit(whole);
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Emit(double count) {
    const int room = Cap() - static_cast<int>(particles_.size());
    if (room <= 0 || !(count >= 1.0)) return;
    // Compared as double before the cast, so a huge count never reaches the int conversion.
    const int n = count >= room ? room : static_cast<int>(count);
    const float lifetime = std::isfinite(main.startLifetime) ? std::max(0.f, main.startLifetime) : 0.f;
    particles_.insert(particles_.end(), static_cast<std::size_t>(n), Particle{0.f, lifetime});
}

}  // namespace engine

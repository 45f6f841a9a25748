#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/particles/particle_system.h"

namespace engine {

// Shows the particle systems under an interface object as part of the interface. It keeps
// the list of those systems (gathered at Awake and by RefreshParticles) and plays or stops
// them together.
class UIParticle final : public Component {
    VS_CLASS(UIParticle)

public:
    // Gathers the particle systems on this object and below it, inactive ones included, in
    // hierarchy order.
    void RefreshParticles();
    // Plays every gathered system still alive.
    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear();
    // Any gathered system playing.
    bool isPlaying() const;
    // The gathered systems; entries read null once their system is destroyed.
    const std::vector<Ref<ParticleSystem>>& particles() const { return particles_; }

    float scale = 1.f;  // size of the particles relative to the interface

protected:
    void Awake() override { RefreshParticles(); }

private:
    std::vector<Ref<ParticleSystem>> particles_;
};

}  // namespace engine

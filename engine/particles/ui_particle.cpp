/*
 * Passes play, stop and clear on to a stored list of particle systems, skipping those destroyed
 * since RefreshParticles last gathered them.
 */
#include "engine/particles/ui_particle.h"

#include "engine/core/game_object.h"

namespace engine {

void UIParticle::RefreshParticles() {
    std::vector<ParticleSystem*> found;
    gameObject().GetComponentsInChildren(found, /*includeInactive=*/true);
    particles_.assign(found.begin(), found.end());
}

void UIParticle::Play() {
    // The list already holds the nested systems, so each call passes false; with true, a nested
    // system would be reached again through every listed parent.
    for (const Ref<ParticleSystem>& ref : particles_)
        if (ParticleSystem* system = ref.Get()) system->Play(false);
}

void UIParticle::Stop(ParticleStopBehavior behavior) {
    for (const Ref<ParticleSystem>& ref : particles_)
        if (ParticleSystem* system = ref.Get()) system->Stop(false, behavior);
}

void UIParticle::Clear() {
    for (const Ref<ParticleSystem>& ref : particles_)
        if (ParticleSystem* system = ref.Get()) system->Clear(false);
}

bool UIParticle::isPlaying() const {
    for (const Ref<ParticleSystem>& ref : particles_)
        if (const ParticleSystem* system = ref.Get(); system && system->isPlaying()) return true;
    return false;
}

}  // namespace engine

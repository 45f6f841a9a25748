#pragma once

#include "engine/core/engine.h"

// The creation step of the managers that keep themselves across scene loads: the first
// becomes `instance` and its object is kept; a later copy destroys its own object. True when
// `self` is the kept one.
template <class T>
bool ClaimKeptInstance(engine::Ref<T>& instance, T* self) {
    if (T* kept = instance.Get(); kept && kept != self) {
        engine::Destroy(&self->gameObject());
        return false;
    }
    instance = self;
    engine::Engine::Current().DontDestroyOnLoad(&self->gameObject());
    return true;
}

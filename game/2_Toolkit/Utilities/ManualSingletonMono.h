#pragma once

#include "engine/core/engine.h"

// A singleton that the first created object claims for itself; later copies stay alive but
// do not replace it.
template <class T>
class ManualSingletonMono : public engine::Component {
public:
    static T* Instance() { return instance_.Get(); }

protected:
    void Awake() override {
        if (!instance_) instance_ = static_cast<T*>(this);
    }
    void OnDestroy() final {
        if (instance_.Get() == static_cast<T*>(this)) instance_.Reset();
    }

private:
    static inline engine::Ref<T> instance_;
};

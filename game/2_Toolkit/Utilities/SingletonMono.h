#pragma once

#include <string>

#include "engine/core/engine.h"

// Base of the component managers. Instance gives the cached manager, else the first active
// one in the loaded scenes, else a new object "[@<class>]" carrying a fresh one. Nothing
// keeps the found or made object across scene loads.
template <class T>
class SingletonMono : public engine::Component {
public:
    static T& Instance() {
        if (T* cached = singleton_.Get()) return *cached;
        engine::Engine& e = engine::Engine::Current();
        T* found = e.FindObjectOfType<T>();
        if (!found) {
            engine::GameObject* holder = e.CreateGameObject("[@" + std::string(T::kClassName) + "]");
            found = holder->AddComponent<T>();
        }
        singleton_ = found;
        return *found;
    }

    static bool IsAlive() { return static_cast<bool>(singleton_); }

private:
    static inline engine::Ref<T> singleton_;
};

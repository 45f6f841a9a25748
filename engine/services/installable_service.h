#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/engine.h"

namespace engine {

// The engine's one instance of an outside service, which tests and scripts can swap.
// `Interface` derives from InstallableService<Interface> and declares
//   static std::unique_ptr<Interface> MakeDefault(Engine& engine);
// which gives the form used until another is installed.
template <class Interface>
class InstallableService {
public:
    // The current engine's service: the one installed, else the default form.
    static Interface& Current() { return Of(Engine::Current()); }
    static Interface& Of(Engine& engine) { return engine.Service<Slot>().Get(); }
    // Replaces the engine's service; what the old one still owed goes with it. Null brings
    // back the default form on next use.
    static Interface& Install(Engine& engine, std::unique_ptr<Interface> service) {
        Slot& slot = engine.Service<Slot>();
        slot.Set(std::move(service));
        return slot.Get();
    }
    // Makes a T (from the engine and `args` when it takes the engine) and installs it.
    template <class T, class... Args>
    static T& Install(Engine& engine, Args&&... args) {
        std::unique_ptr<T> made;
        if constexpr (std::is_constructible_v<T, Engine&, Args&&...>)
            made = std::make_unique<T>(engine, std::forward<Args>(args)...);
        else
            made = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *made;
        Install(engine, std::move(made));
        return ref;
    }

protected:
    InstallableService() = default;
    ~InstallableService() = default;

private:
    class Slot final : public EngineService {
    public:
        explicit Slot(Engine& engine) : engine_(engine) {}
        Interface& Get() {
            if (!service_) service_ = Interface::MakeDefault(engine_);
            return *service_;
        }
        void Set(std::unique_ptr<Interface> service) { service_ = std::move(service); }

    private:
        Engine& engine_;
        std::unique_ptr<Interface> service_;
    };
};

}  // namespace engine

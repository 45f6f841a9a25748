#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/tasks/routine_set.h"
#include "engine/tasks/task.h"

namespace engine {

class GameObject;
class Transform;
class Engine;

// Base of every behaviour attached to a scene object. The engine calls the lifecycle steps:
//   Awake      once, when the object is first active in the hierarchy (after a template or
//              scene build completes, when it is built that way)
//   OnEnable   each time the component becomes enabled while its object is active
//   Start      once, at the start of the first frame's update phase after the first enable
//   FixedUpdate / Update / LateUpdate  every physics step / frame while active and enabled
//   OnDisable  when it stops being active and enabled (also right before destruction)
//   OnDestroy  once, when destroyed, if Awake ran
//   OnApplicationPause(paused)  when the application is paused or resumed
// Components are constructed by GameObject::AddComponent; gameObject() is not usable in the
// constructor, use Awake.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Runs a routine owned by this component: it is stopped when the component is disabled
    // or destroyed.
    void StartRoutine(Task<> routine);
    void StopAllRoutines() { routines_.StopAll(); }

    // Timed calls by method name (the name must be registered with RegisterMethod).
    // Calls stack: two Invokes of one name run twice. They survive disabling and are dropped
    // when the component is destroyed.
    void Invoke(std::string_view methodName, float delaySeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view methodName);
    bool IsInvoking(std::string_view methodName) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    template <class C>
    void RegisterMethod(std::string name, void (C::*method)()) {
        methods_.push_back({std::move(name), [method](Component& self) {
                                (static_cast<C&>(self).*method)();
                            }});
    }

private:
    friend class GameObject;
    friend class Engine;

    struct NamedMethod {
        std::string name;
        std::function<void(Component&)> call;
    };
    const NamedMethod* FindMethod(std::string_view name) const;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;  // OnEnable ran without a matching OnDisable yet
    bool constructing_ = false;     // built inside a template/scene build not yet finished
    RoutineSet routines_;
    std::vector<NamedMethod> methods_;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/tasks/scheduler.h"

namespace engine {

// Slots in the frame where the interface layer and the presenter plug in.
enum class FramePhase { Input, Tweens, Draw, EndOfFrame };

class Engine;

// A frame hook's registration: the hook is removed when the handle is destroyed or reset,
// so an owner cannot leave it behind. Move-only; harmless once its engine is gone.
class FrameHook {
public:
    FrameHook() = default;
    FrameHook(FrameHook&& other) noexcept;
    FrameHook& operator=(FrameHook&& other) noexcept;
    ~FrameHook() { Reset(); }
    FrameHook(const FrameHook&) = delete;
    FrameHook& operator=(const FrameHook&) = delete;

    void Reset();
    explicit operator bool() const { return id_ != 0; }

private:
    friend class Engine;
    FrameHook(std::weak_ptr<Engine*> engine, int id) : engine_(std::move(engine)), id_(id) {}

    std::weak_ptr<Engine*> engine_;
    int id_ = 0;
};

// Engine-wide systems (input, tweens, audio, ...) that live as long as one engine instance.
// Created on first use with the engine; destroyed after every scene object is gone.
class EngineService {
public:
    virtual ~EngineService() = default;
};

// A template: builds a copy under a fresh root. Because the copy is built inside a build
// scope, references it sets point inside the copy before any Awake/OnEnable runs.
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
};

// The engine instance: owns every scene object and runs the frame. One frame, in order:
//   1. clocks advance, frame count
//   2. Input hooks
//   3. pending Start steps
//   4. physics steps (FixedUpdate), zero or more, fixed step on scaled time
//   5. main-thread queue drain, per-frame Update, timed calls (Invoke)
//   6. resumed tasks (scheduler tick)
//   7. Tweens hooks
//   8. LateUpdate
//   9. Draw hooks
//  10. destroy flush (memory of destroyed objects is freed), EndOfFrame hooks
//  11. scene activation
// Destroyed objects read as gone (Ref/Resolve give null) from the Destroy call on.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine in use (the most recently constructed live one).
    static Engine& Current();
    static Engine* TryCurrent();

    GameObject* CreateGameObject(std::string name = "GameObject", GameObject* parent = nullptr);
    GameObject* Instantiate(const Template& source, GameObject* parent = nullptr);
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);

    // The first created matching component whose object is active (or any, when asked).
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : behaviours_)
            if (c->Exists() && (includeInactive || c->owner_->activeInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : behaviours_)
            if (c->Exists() && (includeInactive || c->owner_->activeInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    // Live root objects in creation order.
    std::vector<GameObject*> RootObjects() const;
    GameObject* FindByPath(std::string_view path) const;

    // While a build scope is open, Awake/OnEnable of new components wait until the outermost
    // scope closes, then run in creation order.
    class BuildScope {
    public:
        explicit BuildScope(Engine& engine);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Engine& engine_;
    };

    // Runs one frame; the argument is the real time since the previous frame.
    void Step(float unscaledDelta);
    void RunFrames(int count, float unscaledDelta);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    SceneManager& scenes() { return scenes_; }
    TaskScheduler& tasks() { return scheduler_; }

    // The hook runs in its phase of every frame until the returned handle is destroyed or reset.
    [[nodiscard]] FrameHook AddFrameHook(FramePhase phase, std::function<void()> hook);

    // Pause notifications go to components (OnApplicationPause) first, then to pause hooks.
    void SetApplicationPaused(bool paused);
    bool IsApplicationPaused() const { return paused_; }
    int AddPauseHook(std::function<void(bool paused)> hook);
    void RemovePauseHook(int id);

    // The engine's one instance of a service class T (T derives from EngineService and is
    // constructible from Engine&).
    template <class T>
    T& Service() {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it == services_.end()) {
            auto owned = std::make_unique<T>(*this);
            T& ref = *owned;
            services_.emplace(std::type_index(typeid(T)), std::move(owned));
            serviceOrder_.push_back(std::type_index(typeid(T)));
            return ref;
        }
        return static_cast<T&>(*it->second);
    }
    template <class T>
    T* FindService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    std::size_t LiveObjectCount() const;

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    struct PauseHook {
        int id;
        std::function<void(bool)> fn;
    };
    struct TimedCall {
        Ref<Component> target;
        std::string method;
        double due;
        std::uint64_t serial;
    };

    void Register(Component& component);
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    void DeactivateTree(GameObject& object);
    void DestroyTree(GameObject& object);
    void DestroyAllExceptKept();
    void DestroyEverything();
    friend class FrameHook;
    void RemoveFrameHook(int id);
    void RunHooks(FramePhase phase);
    void RunStarts();
    void RunTimedCalls();
    void Flush();

    static Engine* current_;
    Engine* previous_ = nullptr;

    TimeState time_;
    TaskScheduler scheduler_;
    TaskScheduler::Scope schedulerScope_;
    SceneManager scenes_;

    std::unordered_map<std::type_index, std::unique_ptr<EngineService>> services_;
    std::vector<std::type_index> serviceOrder_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<Component*> behaviours_;                // creation order
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Component>> pendingBuilt_;
    std::vector<TimedCall> timedCalls_;
    std::vector<Hook> hooks_;
    // Read by frame-hook handles, so one that outlives the engine does nothing.
    std::shared_ptr<Engine*> self_ = std::make_shared<Engine*>(this);
    std::vector<PauseHook> pauseHooks_;
    int buildDepth_ = 0;
    int nextHookId_ = 1;
    std::uint64_t nextSerial_ = 1;
    bool deadObjects_ = false;
    bool deadComponents_ = false;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool tearingDown_ = false;
};

// Shorthands in the style the game's code reads best.
inline void Destroy(GameObject* object) { Engine::Current().Destroy(object); }
inline void Destroy(Component* component) { Engine::Current().Destroy(component); }

}  // namespace engine

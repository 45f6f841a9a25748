/*
 * Runs the frame loop and owns the scene objects, hooks, timed calls and services. Step fixes the
 * order in which these run, and the lifecycle methods keep flags on each component so that Awake,
 * OnEnable, Start, OnDisable and OnDestroy come in the right order. Destroying only marks objects
 * and components dead; Flush frees them later, so raw pointers and index loops stay valid while
 * callbacks run. User callbacks can add, disable or destroy things at almost any point, so state
 * is checked again after them.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/platform/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/platform/preferences.h"

namespace engine {

namespace {
// Physics steps one frame may run (the default step and frame cap need 17).
constexpr int kMaxFixedStepsPerFrame = 1000;
}  // namespace

Engine* Engine::current_ = nullptr;

namespace {

// A throwing lifecycle step is logged and the frame goes on, as a game engine would.
template <class Fn>
void Guarded(Component& c, const char* step, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(c.ClassName()) + "." + step + " threw: " + e.what());
    } catch (...) {
        Log::Error(std::string(c.ClassName()) + "." + step + " threw an unknown error");
    }
}

}  // namespace

// Engines stack: the newest is the current one and its destructor puts back the one before, so
// they must be destroyed in reverse order of creation.
Engine::Engine() : schedulerScope_(scheduler_), scenes_(*this) {
    previous_ = current_;
    current_ = this;
}

Engine::~Engine() {
    // Objects go before services, so OnDisable and OnDestroy run while the services still exist.
    DestroyEverything();
    Flush();
    objects_.clear();
    // Newest first: a later service may use an earlier one while it shuts down.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
    self_.reset();  // frame-hook handles still held elsewhere now do nothing
    Preferences::FlushCurrentIfDirty();
    current_ = previous_;
}

Engine& Engine::Current() {
    if (!current_) throw std::logic_error("no engine is running");
    return *current_;
}

Engine* Engine::TryCurrent() { return current_; }

GameObject* Engine::CreateGameObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* object = owned.get();
    object->creationSerial_ = nextSerial_++;
    object->sceneHandle_ = scenes_.ActiveScene().handle;
    objects_.push_back(std::move(owned));
    // A parent that is already destroyed is ignored, which leaves the new object a root.
    if (parent && parent->Exists()) object->SetParent(parent);
    return object;
}

GameObject* Engine::Instantiate(const Template& source, GameObject* parent) {
    // Holds back Awake and OnEnable until the template has been built. The scope closes on return,
    // so the caller gets a root whose components have already woken, unless an outer build is
    // still open.
    BuildScope scope(*this);
    GameObject* root = CreateGameObject(source.name, parent);
    if (source.build) source.build(*root);
    return root;
}

Engine::BuildScope::BuildScope(Engine& engine) : engine_(engine) { ++engine_.buildDepth_; }

Engine::BuildScope::~BuildScope() {
    // Only the outermost scope wakes anything. The list is swapped out first so that a build begun
    // inside an Awake collects its own. All constructing_ flags are cleared before the first
    // activation, because an Awake may activate a sibling that ActivateComponent would otherwise
    // turn away.
    if (--engine_.buildDepth_ > 0) return;
    std::vector<Ref<Component>> built;
    built.swap(engine_.pendingBuilt_);
    for (const auto& ref : built)
        if (Component* c = ref.Get()) c->constructing_ = false;
    for (const auto& ref : built)
        if (Component* c = ref.Get()) engine_.ActivateComponent(*c);
}

void Engine::Register(Component& component) {
    behaviours_.push_back(&component);
    if (buildDepth_ > 0) {
        component.constructing_ = true;
        pendingBuilt_.emplace_back(&component);
        return;
    }
    ActivateComponent(component);
}

// May be called repeatedly: awoken_ and enableDelivered_ let each step through only when it is
// due. Awake does not depend on enabled_, so a disabled component on an active object still wakes.
void Engine::ActivateComponent(Component& c) {
    if (!c.Exists() || c.constructing_ || tearingDown_) return;
    GameObject& owner = *c.owner_;
    if (!owner.activeInHierarchy()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        Guarded(c, "Awake", [&] { c.Awake(); });
        if (!c.Exists() || !owner.activeInHierarchy()) return;
    }
    if (c.enabled_ && !c.enableDelivered_) {
        // Set before the callback so that a nested activation from OnEnable does not deliver it
        // twice.
        c.enableDelivered_ = true;
        if (!c.started_) pendingStarts_.emplace_back(&c);
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    }
}

void Engine::DeactivateComponent(Component& c) {
    if (!c.enableDelivered_) return;
    // Cleared before the callback, so disabling again inside OnDisable does nothing and
    // StartRoutine refuses new routines there.
    c.enableDelivered_ = false;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    c.routines_.StopAll();
}

void Engine::Destroy(Component* component) {
    if (!component || !component->Exists()) return;
    DeactivateComponent(*component);
    if (!component->Exists()) return;  // OnDisable destroyed it already
    component->routines_.StopAll();
    if (component->awoken_) Guarded(*component, "OnDestroy", [&] { component->OnDestroy(); });
    component->routines_.StopAll();
    // Marked only after OnDestroy, which can therefore still use the component; the memory is
    // released by Flush.
    component->MarkDestroyed();
    deadComponents_ = true;
}

void Engine::DeactivateTree(GameObject& object) {
    Ref<GameObject> self(&object);
    // Walked by index because OnDisable may add components and reallocate the list. The Ref
    // notices when a callback destroys the object itself.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        if (!self) return;
        DeactivateComponent(*object.components_[i]);
    }
    std::vector<Ref<GameObject>> kids(object.children_.begin(), object.children_.end());
    for (const auto& kid : kids)
        if (GameObject* child = kid.Get()) DeactivateTree(*child);
}

void Engine::DestroyTree(GameObject& object) {
    if (!object.Exists()) return;
    // Marking the object first makes a nested Destroy of it from OnDestroy return at once.
    object.MarkDestroyed();
    object.activeInHierarchy_ = false;
    deadObjects_ = true;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!c.Exists()) continue;
        c.routines_.StopAll();
        if (c.awoken_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
        c.routines_.StopAll();
        c.MarkDestroyed();
        deadComponents_ = true;
    }
    std::vector<GameObject*> kids = object.children_;
    for (GameObject* child : kids) DestroyTree(*child);
}

void Engine::Destroy(GameObject* object) {
    if (!object || !object->Exists()) return;
    Ref<GameObject> self(object);
    // The whole active tree gets OnDisable before any object in it gets OnDestroy.
    if (object->activeInHierarchy()) DeactivateTree(*object);
    if (!self) return;
    object->DetachFromParent();
    DestroyTree(*object);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->Exists()) return;
    // The mark goes on the root because DestroyAllExceptKept looks at roots only, so the whole
    // tree is kept.
    object->Root()->sceneHandle_ = SceneManager::kKeptSceneHandle;
}

std::vector<GameObject*> Engine::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (o->Exists() && !o->parent_) roots.push_back(o.get());
    return roots;
}

GameObject* Engine::FindByPath(std::string_view path) const {
    // For "A/B/C" the root is matched against "A" and "B/C" is passed to its Find. The first root
    // with that name decides the result.
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* root : RootObjects())
        if (root->Name() == head)
            return slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
    return nullptr;
}

void Engine::DestroyAllExceptKept() {
    // RootObjects returns a copy, so destroying while looping is fine: pointers to roots already
    // destroyed by a callback stay valid until Flush, and Destroy ignores them.
    for (GameObject* root : RootObjects())
        if (root->sceneHandle_ != SceneManager::kKeptSceneHandle) Destroy(root);
}

void Engine::DestroyEverything() {
    for (GameObject* root : RootObjects()) Destroy(root);
    // From here on ActivateComponent does nothing, so components created later in the shutdown
    // never wake.
    tearingDown_ = true;
}

std::size_t Engine::LiveObjectCount() const {
    return static_cast<std::size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->Exists(); }));
}

FrameHook::FrameHook(FrameHook&& other) noexcept : engine_(std::move(other.engine_)), id_(other.id_) {
    // An id of 0 makes Reset a no-op, so the moved-from handle cannot remove the hook.
    other.id_ = 0;
}

FrameHook& FrameHook::operator=(FrameHook&& other) noexcept {
    if (this != &other) {
        Reset();
        engine_ = std::move(other.engine_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void FrameHook::Reset() {
    if (id_ == 0) return;
    // The lock fails once the engine has dropped self_, so a handle may outlive its engine.
    if (const std::shared_ptr<Engine*> engine = engine_.lock()) (*engine)->RemoveFrameHook(id_);
    engine_.reset();
    id_ = 0;
}

FrameHook Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    hooks_.push_back({nextHookId_, phase, std::move(hook)});
    return FrameHook(self_, nextHookId_++);
}

void Engine::RemoveFrameHook(int id) {
    for (auto& h : hooks_)
        if (h.id == id) h.fn = nullptr;  // erased at the flush, so a running hook loop stays valid
}

void Engine::RunHooks(FramePhase phase) {
    // The size is read on each pass, so a hook added for the phase now running still runs in this
    // frame.
    for (std::size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i].phase != phase || !hooks_[i].fn) continue;
        auto fn = hooks_[i].fn;  // the hook may add hooks and reallocate the list
        fn();
    }
}

int Engine::AddPauseHook(std::function<void(bool)> hook) {
    pauseHooks_.push_back({nextHookId_, std::move(hook)});
    return nextHookId_++;
}

void Engine::RemovePauseHook(int id) {
    for (auto& h : pauseHooks_)
        if (h.id == id) h.fn = nullptr;
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    // Components registered by one of these callbacks are not told of this change.
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i];
        if (c->Exists() && c->enableDelivered_)
            Guarded(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    }
    for (std::size_t i = 0; i < pauseHooks_.size(); ++i) {
        auto fn = pauseHooks_[i].fn;
        if (fn) fn(paused);
    }
    if (paused) Preferences::FlushCurrentIfDirty();
}

void Engine::RunStarts() {
    std::vector<Ref<Component>> starts;
    // Swapped out so that components enabled during a Start wait for the next frame. A component
    // disabled and enabled again before its Start is queued twice; started_ makes the second entry
    // do nothing.
    starts.swap(pendingStarts_);
    for (const auto& ref : starts) {
        Component* c = ref.Get();
        if (!c || c->started_ || !c->enableDelivered_) continue;  // re-queued by its next enable
        c->started_ = true;
        Guarded(*c, "Start", [&] { c->Start(); });
    }
}

void Engine::RunTimedCalls() {
    if (timedCalls_.empty()) return;
    std::vector<TimedCall> due;
    const double now = time_.time;
    // Due calls leave the list before any of them runs, so the methods may call Invoke freely;
    // even a zero delay then waits for the next frame.
    std::erase_if(timedCalls_, [&](TimedCall& call) {
        if (call.due > now) return false;
        due.push_back(std::move(call));
        return true;
    });
    std::sort(due.begin(), due.end(), [](const TimedCall& a, const TimedCall& b) {
        return a.due != b.due ? a.due < b.due : a.serial < b.serial;
    });
    for (const auto& call : due) {
        Component* c = call.target.Get();
        if (!c) continue;
        if (const auto* m = c->FindMethod(call.method)) Guarded(*c, call.method.c_str(), [&] { m->call(*c); });
    }
}

void Engine::Step(float unscaledDelta) {
    if (!(unscaledDelta >= 0.f)) unscaledDelta = 0.f;  // also NaN
    time_.unscaledDeltaTime = unscaledDelta;
    time_.unscaledTime += unscaledDelta;
    // The cap comes before the scale: with a maximum of 0.25 and a time scale of 0.5, a 0.5 second
    // frame moves game time by 0.125, while real time still moves by 0.5.
    time_.deltaTime = std::min(unscaledDelta, time_.maximumDeltaTime) * std::max(time_.timeScale, 0.f);
    time_.time += time_.deltaTime;
    ++time_.frameCount;
    scheduler_.BeginFrame();

    RunHooks(FramePhase::Input);
    RunStarts();

    if (time_.fixedDeltaTime > 0.f) {
        time_.inFixedStep = true;
        // A tiny physics step must not stall the frame: past the cap the backlog is dropped.
        int steps = 0;
        // Runs as many whole steps as fit and carries the rest over: with a step of 0.02 and game
        // time going from 0 to 0.05, steps run at 0.02 and 0.04. The small tolerance keeps
        // rounding from delaying a step that is just due.
        while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-6) {
            if (++steps > kMaxFixedStepsPerFrame) {
                time_.fixedTime = time_.time;
                break;
            }
            time_.fixedTime += time_.fixedDeltaTime;
            const std::size_t n = behaviours_.size();
            for (std::size_t i = 0; i < n; ++i) {
                Component* c = behaviours_[i];
                if (c->enableDelivered_ && c->started_ && c->Exists())
                    Guarded(*c, "FixedUpdate", [&] { c->FixedUpdate(); });
            }
        }
        time_.inFixedStep = false;
    }

    MainThreadQueue::Instance().Drain();
    {
        // The count is taken first, so components added during the pass wait for a later one.
        // Those enabled after RunStarts are skipped through started_ until their Start has run.
        const std::size_t n = behaviours_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = behaviours_[i];
            if (c->enableDelivered_ && c->started_ && c->Exists()) Guarded(*c, "Update", [&] { c->Update(); });
        }
    }
    // Comes after Update, so a zero-delay Invoke made there runs in the same frame.
    RunTimedCalls();
    scheduler_.Tick(time_.deltaTime, time_.unscaledDeltaTime);
    RunHooks(FramePhase::Tweens);
    {
        const std::size_t n = behaviours_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = behaviours_[i];
            if (c->enableDelivered_ && c->started_ && c->Exists())
                Guarded(*c, "LateUpdate", [&] { c->LateUpdate(); });
        }
    }
    RunHooks(FramePhase::Draw);
    // Placed outside the component and hook loops, since it erases from the lists they walk.
    // Objects destroyed after this point, by end-of-frame hooks or scene loads, remain allocated
    // until a later flush.
    Flush();
    Preferences::FlushCurrentIfDirty();
    RunHooks(FramePhase::EndOfFrame);
    scenes_.ProcessLoads();
}

void Engine::RunFrames(int count, float unscaledDelta) {
    for (int i = 0; i < count; ++i) Step(unscaledDelta);
}

void Engine::Flush() {
    std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
    std::erase_if(pauseHooks_, [](const PauseHook& h) { return !h.fn; });
    if (!deadComponents_ && !deadObjects_) return;
    // Must come before anything is freed: the list holds raw pointers, and Exists would read
    // released memory.
    std::erase_if(behaviours_, [](Component* c) { return !c->Exists(); });
    if (deadComponents_) {
        for (auto& o : objects_)
            if (o->Exists()) std::erase_if(o->components_, [](const auto& c) { return !c->Exists(); });
    }
    if (deadObjects_) {
        // Take the dead out first so destructors never see a half-erased list.
        std::vector<std::unique_ptr<GameObject>> dead;
        // Moving the owners out leaves null entries, which the next erase removes before any
        // destructor runs.
        for (auto& o : objects_)
            if (!o->Exists()) dead.push_back(std::move(o));
        std::erase(objects_, nullptr);
        dead.clear();
    }
    deadComponents_ = deadObjects_ = false;
}

}  // namespace engine

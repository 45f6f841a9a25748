/*
 * Pins down which lifecycle steps a component receives, and in what order, as objects are created,
 * switched on and off, updated and destroyed. A Recorder component appends each step to a list
 * reached through a global pointer, which the fixture aims at its own vector for the length of a
 * test. The tests compare the whole list, so an extra, missing or misplaced step fails. Hooks on
 * the Recorder let a test change the scene from inside a step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"

using namespace engine;

namespace {

// Null outside a running test, so code that writes through it checks it first.
std::vector<std::string>* gCalls = nullptr;

// Records each lifecycle step as "<object>.<Step>".
class Recorder : public Component {
    VS_CLASS(Recorder)

public:
    // The hooks run after their step is logged, so whatever a hook causes appears behind that step
    // in the list.
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onEnable;

protected:
    void Log(const char* step) {
        if (gCalls) gCalls->push_back(gameObject().Name() + "." + step);
    }
    void Awake() override { Log("Awake"); }
    void OnEnable() override {
        Log("OnEnable");
        if (onEnable) onEnable(*this);
    }
    void Start() override { Log("Start"); }
    void Update() override {
        Log("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls = &calls; }
    // The vector is declared after the engine and is therefore destroyed before it. Clearing the
    // pointer here keeps steps logged during engine teardown from writing into a dead vector.
    void TearDown() override { gCalls = nullptr; }
    // Hands over the list and leaves it empty, so the next call returns only what was logged in
    // between.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    Engine engine;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(LifecycleTest, CallOrders) {
    struct Case {
        const char* name;
        std::function<void(Engine&)> act;
        Calls expected;
    };
    const std::vector<Case> cases = {
        {"created active",
         [](Engine& e) {
             e.CreateGameObject("a")->AddComponent<Recorder>();
             e.Step(0.1f);
         },
         {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
        {"created inactive then activated",
         [](Engine& e) {
             GameObject* a = e.CreateGameObject("a");
             a->SetActive(false);
             a->AddComponent<Recorder>();
             // A frame with the object off delivers nothing, not even Awake. Activation then
             // delivers Awake and OnEnable at once, while Start would need a further frame.
             e.Step(0.1f);
             a->SetActive(true);
         },
         {"a.Awake", "a.OnEnable"}},
        {"child of inactive parent wakes when the parent is activated",
         [](Engine& e) {
             GameObject* p = e.CreateGameObject("p");
             p->SetActive(false);
             GameObject* c = e.CreateGameObject("c", p);
             c->AddComponent<Recorder>();
             GameObject* off = e.CreateGameObject("off", p);
             // This child's own flag is off, so activating the parent does not wake it and it is
             // absent from the expected list.
             off->SetActive(false);
             off->AddComponent<Recorder>();
             p->SetActive(true);
             p->SetActive(false);
         },
         {"c.Awake", "c.OnEnable", "c.OnDisable"}},
        {"template build runs creation steps after the copy is wired",
         [](Engine& e) {
             // Components added while the template is being built stay silent until the builder
             // returns. Only then do the steps run, object by object from the root down, so Awake
             // can count on the whole tree being there.
             Template t{"bike", [](GameObject& root) {
                            root.AddComponent<Recorder>();
                            engine::Engine::Current().CreateGameObject("wheel", &root)->AddComponent<Recorder>();
                            if (gCalls) gCalls->push_back("built");
                        }};
             e.Instantiate(t);
         },
         {"built", "bike.Awake", "bike.OnEnable", "wheel.Awake", "wheel.OnEnable"}},
        {"destroyed during its own update",
         [](Engine& e) {
             GameObject* a = e.CreateGameObject("a");
             // The steps for destruction come right after the running Update, and the object gets
             // no LateUpdate in that frame.
             a->AddComponent<Recorder>()->onUpdate = [](Recorder& r) { engine::Destroy(&r.gameObject()); };
             e.Step(0.1f);
         },
         {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.OnDisable", "a.OnDestroy"}},
        {"destroying a parent reaches its children, disable before destroy",
         [](Engine& e) {
             GameObject* p = e.CreateGameObject("p");
             p->AddComponent<Recorder>();
             e.CreateGameObject("c", p)->AddComponent<Recorder>();
             // The subtree is walked twice: OnDisable for parent and child first, then OnDestroy
             // for both, so neither is destroyed while the other is still enabled.
             e.Destroy(p);
         },
         {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "p.OnDisable", "c.OnDisable", "p.OnDestroy",
          "c.OnDestroy"}},
        {"never-awoken component gets no destroy step",
         [](Engine& e) {
             GameObject* a = e.CreateGameObject("a");
             a->SetActive(false);
             a->AddComponent<Recorder>();
             e.Destroy(a);
         },
         {}},
        {"disabled before its first frame starts only when enabled again",
         [](Engine& e) {
             Recorder* r = e.CreateGameObject("a")->AddComponent<Recorder>();
             // Start stays pending while the component is off. It runs in the first frame after
             // enabling, ahead of Update, and Awake is not repeated.
             r->SetEnabled(false);
             e.Step(0.1f);
             r->SetEnabled(true);
             e.Step(0.1f);
         },
         {"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
        {"component added during another's update starts next frame",
         [](Engine& e) {
             GameObject* a = e.CreateGameObject("a");
             a->AddComponent<Recorder>()->onUpdate = [](Recorder& r) {
                 // The lookup makes the hook create b only once, although it runs in both frames.
                 // b wakes in the middle of a's Update but gets no Update or LateUpdate until the
                 // next frame, which begins with its Start.
                 if (!r.gameObject().Find("b")) engine::Engine::Current().CreateGameObject("b", &r.gameObject())->AddComponent<Recorder>();
             };
             e.Step(0.1f);
             e.Step(0.1f);
         },
         {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate", "b.Start",
          "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine local;
        // Cleared before the case acts and compared before the local engine goes away, so steps
        // logged while an engine shuts down never count towards a case.
        calls.clear();
        c.act(local);
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(LifecycleTest, DestroyedByAnotherObjectsListenerDoesNotUpdate) {
    GameObject* a = engine.CreateGameObject("a");
    GameObject* b = engine.CreateGameObject("b");
    Ref<GameObject> bRef(b);
    a->AddComponent<Recorder>()->onUpdate = [bRef](Recorder&) { engine::Destroy(bRef.Get()); };
    b->AddComponent<Recorder>();
    engine.Step(0.1f);
    // Both Start calls come before the first Update, so b has already started when a destroys it.
    // Its Update and LateUpdate for that frame are still dropped.
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update",
                             "b.OnDisable", "b.OnDestroy", "a.LateUpdate"}));
    EXPECT_FALSE(bRef);
}

TEST_F(LifecycleTest, HandleReadsEmptyAtDestroyAndNeverReachesSlotReuse) {
    GameObject* a = engine.CreateGameObject("a");
    Ref<GameObject> stale(a);
    Ref<Recorder> staleComp(a->AddComponent<Recorder>());
    engine.Destroy(a);
    // The handles must read empty as soon as Destroy returns, before the frame that frees the
    // memory.
    EXPECT_FALSE(stale);
    EXPECT_FALSE(staleComp);
    engine.Step(0.1f);  // frees the memory; the slots become reusable
    std::vector<GameObject*> fresh;
    // Enough new objects to make reuse of the freed slots likely; the old handles must not resolve
    // to a newcomer.
    for (int i = 0; i < 64; ++i) fresh.push_back(engine.CreateGameObject("n"));
    EXPECT_EQ(stale.Get(), nullptr);
    EXPECT_EQ(staleComp.Get(), nullptr);
}

TEST_F(LifecycleTest, ReenablingInOnEnableChainDoesNotDoubleDeliver) {
    GameObject* a = engine.CreateGameObject("a");
    Recorder* r = a->AddComponent<Recorder>();
    // Set after AddComponent, whose own OnEnable has already run, so the hook first fires on the
    // reactivation below.
    r->onEnable = [](Recorder& self) { self.gameObject().SetActive(false); };
    Take();
    a->SetActive(false);
    a->SetActive(true);  // OnEnable turns the object off again at once
    // The inner deactivation is delivered inside the outer activation, and the outer call must not
    // add another OnEnable or OnDisable when it resumes.
    EXPECT_EQ(Take(), (Calls{"a.OnDisable", "a.OnEnable", "a.OnDisable"}));
    EXPECT_FALSE(a->activeInHierarchy());
}

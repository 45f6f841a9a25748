/*
 * Exercises the object tree, component lookup, timed calls by name, scene switches and physics
 * stepping against a real engine. Each test builds its own Engine, sets up objects through it and
 * moves time on with Step or RunFrames, because timed calls, scene activation and physics steps
 * happen inside a frame. Handles and log captures then show what was destroyed or reported on the
 * way.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/log.h"

using namespace engine;

namespace {

class Marker : public Component {
    VS_CLASS(Marker)
public:
    int value = 0;
};

// Derives from Marker so that a lookup by the base type can find it, while a lookup by this type
// must not accept a plain Marker.
class OtherMarker : public Marker {
    VS_CLASS(OtherMarker)
};

std::vector<std::string> Names(const GameObject& parent) {
    std::vector<std::string> out;
    for (GameObject* c : parent.Children()) out.push_back(c->Name());
    return out;
}

}  // namespace

TEST(HierarchyTest, ChildOrderAndSiblingIndexPastTheEnd) {
    Engine e;
    GameObject* p = e.CreateGameObject("p");
    for (const char* n : {"a", "b", "c"}) e.CreateGameObject(n, p);
    // An index past the end means the last place, so a, b, c becomes b, c, a.
    p->GetChild(0)->SetSiblingIndex(99);
    EXPECT_EQ(Names(*p), (std::vector<std::string>{"b", "c", "a"}));
    p->GetChild(2)->SetSiblingIndex(0);
    EXPECT_EQ(Names(*p), (std::vector<std::string>{"a", "b", "c"}));
    e.CreateGameObject("d")->SetParent(p, 1);
    EXPECT_EQ(Names(*p), (std::vector<std::string>{"a", "d", "b", "c"}));
    EXPECT_EQ(p->GetChild(7), nullptr);
    EXPECT_EQ(p->GetChild(-1), nullptr);
    p->SetParent(p->GetChild(0));  // a cycle is refused
    EXPECT_EQ(p->Parent(), nullptr);
    EXPECT_EQ(e.FindByPath("p/d"), p->GetChild(1));
}

TEST(HierarchyTest, ActiveInHierarchyFollowsParents) {
    Engine e;
    GameObject* p = e.CreateGameObject("p");
    GameObject* c = e.CreateGameObject("c", p);
    p->SetActive(false);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(c->activeInHierarchy());
    // Leaving the inactive parent is enough to make the child active, since its own flag was never
    // cleared.
    c->SetParent(nullptr);
    EXPECT_TRUE(c->activeInHierarchy());
}

TEST(HierarchyTest, WorldTransformThroughParents) {
    Engine e;
    GameObject* p = e.CreateGameObject("p");
    GameObject* c = e.CreateGameObject("c", p);
    p->transform().SetLocalPosition({10, 0, 0});
    p->transform().SetLocalEulerAngles({0, 0, 90});
    p->transform().SetLocalScale({2, 2, 2});
    c->transform().SetLocalPosition({1, 0, 0});
    // The child's (1, 0, 0) is scaled by 2 to (2, 0, 0), turned 90 degrees about z to (0, 2, 0),
    // then moved by the parent's position to (10, 2, 0).
    const Vector3 w = c->transform().Position();
    EXPECT_NEAR(w.x, 10.f, 1e-4f);
    EXPECT_NEAR(w.y, 2.f, 1e-4f);
    // A world position has to be taken back through the parent's move, turn and scale. Here the
    // local position becomes (0, 5, 0), which doubles to (0, 10, 0), turns to (-10, 0, 0) and
    // cancels the parent's 10.
    c->transform().SetPosition({0, 0, 0});
    const Vector3 back = c->transform().Position();
    EXPECT_NEAR(back.x, 0.f, 1e-4f);
    EXPECT_NEAR(back.y, 0.f, 1e-4f);
}

TEST(ComponentTest, AddGetRemoveByTypeAndFindFirstCreated) {
    Engine e;
    GameObject* a = e.CreateGameObject("a");
    GameObject* b = e.CreateGameObject("b");
    Marker* first = a->AddComponent<Marker>();
    b->AddComponent<OtherMarker>();
    EXPECT_EQ(a->GetComponent<Marker>(), first);
    EXPECT_EQ(a->GetComponent<OtherMarker>(), nullptr);
    EXPECT_EQ(e.FindObjectOfType<Marker>(), first);
    EXPECT_EQ(first->ClassName(), "Marker");
    EXPECT_EQ(b->GetComponent<Marker>()->ClassName(), "OtherMarker");

    // The search passes over inactive objects unless its argument is true, so with a off the next
    // match is the OtherMarker on b, found through its base type.
    a->SetActive(false);
    EXPECT_EQ(e.FindObjectOfType<Marker>(), b->GetComponent<Marker>());
    EXPECT_EQ(e.FindObjectOfType<Marker>(true), first);

    EXPECT_TRUE(a->RemoveComponent<Marker>());
    EXPECT_EQ(a->GetComponent<Marker>(), nullptr);
    EXPECT_FALSE(a->RemoveComponent<Marker>());
    // The removed component is already out of reach of GetComponent; the component list is checked
    // once a frame has run.
    e.Step(0.02f);
    EXPECT_TRUE(a->Components().empty());
}

namespace {

class Counter : public Component {
    VS_CLASS(Counter)
public:
    // Invoke finds its target by this string, so a method that is not registered cannot be called
    // by name and gives an error, as "Missing" does below.
    Counter() { RegisterMethod("Tick", &Counter::Tick); }
    int ticks = 0;
    void Tick() { ++ticks; }
};

}  // namespace

TEST(ComponentTest, TimedCallsByNameStackAndDropWithTheirOwner) {
    Engine e;
    ScopedLogCapture log;
    GameObject* a = e.CreateGameObject("a");
    Counter* c = a->AddComponent<Counter>();
    // Two identical requests stay two entries, so ticks goes from 0 straight to 2 when they fall
    // due.
    c->Invoke("Tick", 0.5f);
    c->Invoke("Tick", 0.5f);
    c->Invoke("Missing", 0.1f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Counter.Missing"));
    // Four frames reach 0.4 s, short of the 0.5 s delay; the single step after them makes the
    // calls due.
    e.RunFrames(4, 0.1f);
    EXPECT_EQ(c->ticks, 0);
    e.Step(0.1f);
    EXPECT_EQ(c->ticks, 2);
    c->Invoke("Tick", 0.1f);
    e.Destroy(a);
    e.RunFrames(3, 0.1f);  // would crash under ASan if the call reached the freed component
}

TEST(SceneTest, HeldActivationKeepsObjectsAndReplacesTheRest) {
    Engine e;
    e.scenes().Register("Start", [](Engine& en) {
        GameObject* keep = en.CreateGameObject("Kept");
        keep->AddComponent<Marker>()->value = 1;
        en.DontDestroyOnLoad(keep);
        en.CreateGameObject("Loose");
    });
    e.scenes().Register("Next", [](Engine& en) { en.CreateGameObject("NextRoot"); });
    ASSERT_TRUE(e.scenes().LoadSceneImmediate("Start"));
    // The handle reads empty once its object is destroyed, so it can still be tested after the
    // scene switch, where a raw pointer would dangle.
    Ref<GameObject> loose(e.FindByPath("Loose"));

    auto op = e.scenes().LoadSceneAsync("Next");
    e.Step(0.02f);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    // After one frame the load waits at 0.9 with the old scene still in place, so holding it now
    // still takes effect.
    op->SetAllowSceneActivation(false);
    e.RunFrames(10, 0.02f);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(loose);

    op->SetAllowSceneActivation(true);
    e.Step(0.02f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(loose);
    EXPECT_EQ(e.scenes().ActiveScene().name, "Next");
    ASSERT_NE(e.FindByPath("Kept"), nullptr);
    EXPECT_EQ(e.FindByPath("Kept")->GetComponent<Marker>()->value, 1);
    EXPECT_NE(e.FindByPath("NextRoot"), nullptr);
}

TEST(SceneTest, UnknownSceneEndsWithAnError) {
    Engine e;
    ScopedLogCapture log;
    auto op = e.scenes().LoadSceneAsync("Nowhere");
    e.Step(0.02f);
    // A failed load also ends as done, so code waiting on isDone does not wait forever; error()
    // tells failure from success.
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(op->error().find("Nowhere"), std::string::npos);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
}

namespace {

class Physics : public Component {
    VS_CLASS(Physics)
public:
    int steps = 0;
    float seen = 0.f;
    void FixedUpdate() override {
        ++steps;
        // Read inside a physics step, deltaTime gives the fixed step of 0.02 and not the length of
        // the frame.
        seen = Time::deltaTime();
    }
};

}  // namespace

TEST(FrameTest, PhysicsStepsFollowScaledTimeAndRealTimeIsApart) {
    Engine e;
    Physics* p = e.CreateGameObject("p")->AddComponent<Physics>();
    e.Step(0.05f);  // 2 steps of 0.02
    EXPECT_EQ(p->steps, 2);
    EXPECT_FLOAT_EQ(p->seen, 0.02f);
    e.Step(0.01f);  // 0.06 total -> third step
    EXPECT_EQ(p->steps, 3);
    e.time().timeScale = 0.f;
    e.Step(1.f);
    EXPECT_EQ(p->steps, 3);
    // With a time scale of 0 the one-second frame adds no physics steps, but real time still sums
    // to 0.05 + 0.01 + 1 = 1.06.
    EXPECT_FLOAT_EQ(e.time().unscaledTime, 1.06f);
    EXPECT_EQ(e.time().frameCount, 3);
}

/*
 * Checks order, removal, owner lifetime and reentrancy of Event by comparing text logs. Each table
 * row registers listeners on a fresh Rig, the test raises the event a set number of times, and the
 * joined log has to equal the row's string. Probe, Plain and the free functions append to that one
 * log, and a Probe can also run a stored action from inside a raise, which is how rows change the
 * event or its owners midway. The later tests build their own events for arguments, multiple
 * inheritance and moving.
 */
#include "engine/events/event.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::string>* g_log = nullptr;  // where free-function listeners write

// Listener owner that is an engine object. Logs "<name>.<method>" and can run a one-shot
// action right after its next call, to act in the middle of a raise.
class Probe : public Object {
    VS_CLASS(Probe)

public:
    Probe(std::string name, std::vector<std::string>& log) : log_(&log) { SetName(std::move(name)); }
    void OnA() { Record("A"); }
    void OnB() { Record("B"); }
    void OnValue(int v) { Record("V" + std::to_string(v)); }
    void OnText(const std::string& s) { Record("T" + s); }
    void SetLevel(int level) { Record("L" + std::to_string(level)); }
    void Kill() { MarkDestroyed(); }
    // Holds one action only: a second call before the next logged entry replaces the first.
    void DoOnce(std::function<void()> action) { once_ = std::move(action); }

private:
    void Record(const std::string& what) {
        // Logged before the action runs, so entries from a raise nested in the action come after
        // this one.
        log_->push_back(Name() + "." + what);
        if (once_) {
            // Taken out of once_ before the call, because the action may raise the event again and
            // re-enter Record on this probe; an action still stored would then run again without
            // end. No member is touched after the call.
            auto action = std::move(once_);
            // A moved-from std::function may still hold something, so it is emptied explicitly.
            once_ = nullptr;
            action();
        }
    }
    std::vector<std::string>* log_;
    std::function<void()> once_;
};

// Owner that is not an engine object: held by raw pointer.
struct Plain {
    std::vector<std::string>* log;
    void OnA() { log->push_back("plain.A"); }
};

// Has no owner to carry a log pointer, so it writes through g_log and may run only while a Rig is
// alive.
void FreeA() { g_log->push_back("free.A"); }
void FreeB() { g_log->push_back("free.B"); }

// Members are destroyed in reverse order, so the probes go before the event and the log goes last.
// The event and probes sit in unique_ptr so that a row can delete them in the middle of a raise.
struct Rig {
    std::vector<std::string> log;
    std::unique_ptr<Event<>> event = std::make_unique<Event<>>();
    std::unique_ptr<Probe> a = std::make_unique<Probe>("a", log);
    std::unique_ptr<Probe> b = std::make_unique<Probe>("b", log);
    std::unique_ptr<Probe> c = std::make_unique<Probe>("c", log);
    Plain plain{&log};

    Rig() { g_log = &log; }
    ~Rig() { g_log = nullptr; }
};

// Puts one space between entries and none at the ends: {"a.A", "|"} gives "a.A |".
std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : " ") + p;
    return out;
}

struct SemanticsCase {
    const char* name;
    // A plain function pointer, so the outer lambdas capture nothing and get the Rig as an
    // argument. The inner DoOnce lambdas capture it by reference, which holds because the Rig
    // outlives the raises.
    void (*setup)(Rig&);
    int raises;
    const char* expected;  // the log of all raises, "|" closing each raise
    int countAfter;        // ListenerCount() after the raises; -1 when the event is gone
};

const SemanticsCase kSemantics[] = {
    {"runs in the order added",
     [](Rig& r) {
         r.event->AddListener(r.a.get(), &Probe::OnA);
         r.event->AddListener(r.b.get(), &Probe::OnA);
         r.event->AddListener(r.c.get(), &Probe::OnB);
     },
     1, "a.A b.A c.B |", 3},
    {"adding twice runs twice",
     [](Rig& r) {
         r.event->AddListener(r.a.get(), &Probe::OnA);
         r.event->AddListener(r.a.get(), &Probe::OnA);
     },
     1, "a.A a.A |", 2},
    {"persistent listeners run first, each group in order",
     [](Rig& r) {
         // Runtime and persistent adds are interleaved on purpose: the persistent b.A and c.B come
         // out first although a was added before both.
         r.event->AddListener(r.a.get(), &Probe::OnA);
         r.event->AddPersistentListener(r.b.get(), &Probe::OnA);
         r.event->AddListener(r.c.get(), &Probe::OnA);
         r.event->AddPersistentListener(r.c.get(), &Probe::OnB);
     },
     1, "b.A c.B a.A c.A |", 4},
    {"remove takes every registration of that owner and method, nothing else",
     [](Rig& r) {
         // Four registrations become two: both a/OnA entries go, while b/OnA differs in owner and
         // a/OnB in method.
         r.event->AddListener(r.a.get(), &Probe::OnA);
         r.event->AddListener(r.b.get(), &Probe::OnA);
         r.event->AddListener(r.a.get(), &Probe::OnA);
         r.event->AddListener(r.a.get(), &Probe::OnB);
         r.event->RemoveListener(r.a.get(), &Probe::OnA);
     },
     1, "b.A a.B |", 2},
    {"runtime remove leaves persistent registrations; persistent remove takes them",
     [](Rig& r) {
         // a/OnA is registered in both groups, so the one a.A in the log can only come from the
         // persistent entry that RemoveListener left.
         r.event->AddPersistentListener(r.a.get(), &Probe::OnA);
         r.event->AddPersistentListener(r.b.get(), &Probe::OnA);
         r.event->AddListener(r.a.get(), &Probe::OnA);
         r.event->RemoveListener(r.a.get(), &Probe::OnA);
         r.event->RemovePersistentListener(r.b.get(), &Probe::OnA);
     },
     1, "a.A |", 1},
    {"remove all keeps persistent listeners",
     [](Rig& r) {
         r.event->AddListener(r.b.get(), &Probe::OnA);
         r.event->AddPersistentListener(r.a.get(), &Probe::OnA);
         r.event->AddListener(r.c.get(), &Probe::OnA);
         r.event->RemoveAllListeners();
     },
     1, "a.A |", 1},
    {"added during a raise runs from the next raise",
     [](Rig& r) {
         r.event->AddListener(r.a.get(), &Probe::OnA);
         // The action runs inside a's call in the first raise, so b joins while that raise is
         // under way and first appears after the first bar.
         r.a->DoOnce([&r] { r.event->AddListener(r.b.get(), &Probe::OnA); });
     },
     2, "a.A | a.A b.A |", 2},
    {"persistent added during a raise runs first from the next raise",
     [](Rig& r) {
         r.event->AddListener(r.a.get(), &Probe::OnA);
         r.a->DoOnce([&r] { r.event->AddPersistentListener(r.b.get(), &Probe::OnA); });
     },
     2, "a.A | b.A a.A |", 2},
    {"removed during a raise still runs in that raise",
     [](Rig& r) {
         r.event->AddListener(r.a.get(), &Probe::OnA);
         r.event->AddListener(r.b.get(), &Probe::OnA);
         // b is removed while the raise is still at a, yet b.A appears before the first bar: a
         // removal affects later raises, not the one in progress.
         r.a->DoOnce([&r] { r.event->RemoveListener(r.b.get(), &Probe::OnA); });
     },
     2, "a.A b.A | a.A |", 1},
    {"listener removing itself",
     [](Rig& r) {
         r.event->AddListener(r.a.get(), &Probe::OnA);
         r.event->AddListener(r.b.get(), &Probe::OnA);
         r.a->DoOnce([&r] { r.event->RemoveListener(r.a.get(), &Probe::OnA); });
     },
     2, "a.A b.A | b.A |", 1},
    {"remove all during a raise",
     [](Rig& r) {
         r.event->AddListener(r.a.get(), &Probe::OnA);
         r.event->AddListener(r.b.get(), &Probe::OnA);
         // The second raise finds no listeners and logs nothing, which leaves two bars side by
         // side.
         r.a->DoOnce([&r] { r.event->RemoveAllListeners(); });
     },
     2, "a.A b.A | |", 0},
    {"destroyed owner is dropped",
     [](Rig& r) {
         r.event->AddListener(r.a.get(), &Probe::OnA);
         r.event->AddPersistentListener(r.b.get(), &Probe::OnA);
         r.event->AddListener(r.b.get(), &Probe::OnB);
         r.event->AddListener(r.c.get(), &Probe::OnA);
         // b has a persistent and a runtime registration, and both are gone from the count taken
         // after the raises.
         r.b->Kill();
     },
     2, "a.A c.A | a.A c.A |", 2},
    {"owner destroyed before it was added never runs",
     [](Rig& r) {
         r.a->Kill();
         // Adding a dead owner is not an error; its entry just never runs and is not in the final
         // count.
         r.event->AddListener(r.a.get(), &Probe::OnA);
         r.event->AddListener(r.b.get(), &Probe::OnA);
     },
     1, "b.A |", 1},
    {"owner destroyed by an earlier listener in the same raise does not run",
     [](Rig& r) {
         r.event->AddListener(r.a.get(), &Probe::OnA);
         r.event->AddListener(r.b.get(), &Probe::OnA);
         r.event->AddListener(r.c.get(), &Probe::OnA);
         // Unlike a removal, a death takes effect within the same raise, so liveness has to be
         // tested right before each call and not once at the start.
         r.a->DoOnce([&r] { r.b->Kill(); });
     },
     2, "a.A c.A | a.A c.A |", 2},
    {"owner deleted by an earlier listener in the same raise does not run",
     [](Rig& r) {
         r.event->AddListener(r.a.get(), &Probe::OnA);
         r.event->AddListener(r.b.get(), &Probe::OnA);
         r.event->AddListener(r.c.get(), &Probe::OnA);
         // Here b's memory is freed, not only marked, so the raise can't find out that b is dead
         // by reading the object.
         r.a->DoOnce([&r] { r.b.reset(); });
     },
     2, "a.A c.A | a.A c.A |", 2},
    {"owner destroyed after it ran in the raise",
     [](Rig& r) {
         r.event->AddListener(r.b.get(), &Probe::OnA);
         r.event->AddListener(r.a.get(), &Probe::OnA);
         r.a->DoOnce([&r] { r.b->Kill(); });
     },
     2, "b.A a.A | a.A |", 1},
    {"event destroyed during its own raise finishes that raise",
     [](Rig& r) {
         r.event->AddListener(r.a.get(), &Probe::OnA);
         r.event->AddListener(r.b.get(), &Probe::OnA);
         // r.event turns null while its Raise is still on the stack, and b must still run. The
         // second round has no event to raise and adds only its bar.
         r.a->DoOnce([&r] { r.event.reset(); });
     },
     2, "a.A b.A | |", -1},
    {"event and an owner destroyed during the raise",
     [](Rig& r) {
         r.event->AddListener(r.a.get(), &Probe::OnA);
         r.event->AddListener(r.b.get(), &Probe::OnA);
         r.event->AddListener(r.c.get(), &Probe::OnA);
         r.a->DoOnce([&r] {
             // c has to run after both deletions, so the rest of the raise can depend neither on b
             // nor on the event's own storage.
             r.b.reset();
             r.event.reset();
         });
     },
     1, "a.A c.A |", -1},
    {"reentrant raise sees listeners added before it; the outer raise keeps its snapshot",
     [](Rig& r) {
         r.event->AddListener(r.a.get(), &Probe::OnA);
         r.event->AddListener(r.b.get(), &Probe::OnA);
         // First raise, step by step: the outer raise logs a.A, the nested one logs a.A b.A c.A,
         // then the outer one finishes its two-entry snapshot with b.A. The nested a.A does not
         // start another raise because the action was already cleared.
         r.a->DoOnce([&r] {
             r.event->AddListener(r.c.get(), &Probe::OnA);
             r.event->Raise();
         });
     },
     2, "a.A a.A b.A c.A b.A | a.A b.A c.A |", 3},
    {"reentrant raise after a removal",
     [](Rig& r) {
         r.event->AddListener(r.a.get(), &Probe::OnA);
         r.event->AddListener(r.b.get(), &Probe::OnA);
         // The nested raise logs only a.A, as b is already removed; the b.A that follows belongs
         // to the outer snapshot.
         r.a->DoOnce([&r] {
             r.event->RemoveListener(r.b.get(), &Probe::OnA);
             r.event->Invoke();
         });
     },
     2, "a.A a.A b.A | a.A |", 1},
    {"free functions and plain owners",
     [](Rig& r) {
         r.event->AddListener(&FreeA);
         r.event->AddListener(&r.plain, &Plain::OnA);
         r.event->AddListener(&FreeB);
         // The second FreeA shows that a function, like an owner and method pair, loses all its
         // registrations in one remove.
         r.event->AddListener(&FreeA);
         r.event->RemoveListener(&FreeA);
     },
     1, "plain.A free.B |", 2},
};

TEST(EventTest, RaiseSemantics) {
    for (const SemanticsCase& c : kSemantics) {
        SCOPED_TRACE(c.name);
        Rig rig;
        c.setup(rig);
        for (int i = 0; i < c.raises; ++i) {
            // Null once a row has reset the event. The bar is still pushed, so the number of bars
            // equals raises.
            if (rig.event) rig.event->Raise();
            rig.log.push_back("|");
        }
        EXPECT_EQ(Join(rig.log), c.expected);
        if (c.countAfter < 0) {
            EXPECT_EQ(rig.event, nullptr);
        } else {
            // ASSERT, not EXPECT, because the next lines dereference the pointer.
            ASSERT_NE(rig.event, nullptr);
            EXPECT_EQ(rig.event->ListenerCount(), static_cast<std::size_t>(c.countAfter));
            EXPECT_EQ(rig.event->HasListeners(), c.countAfter > 0);
        }
    }
}

TEST(EventTest, ArgumentsReachEveryListener) {
    std::vector<std::string> log;
    Probe a("a", log), b("b", log);

    Event<int> changed;
    changed.AddListener(&a, &Probe::OnValue);
    // The bound 7 stands in for the raised value, so Raise(3) and Invoke(-1) both log b.L7, ahead
    // of the runtime listeners.
    changed.AddPersistentListener(&b, &Probe::SetLevel, 7);  // scene data binds its own argument
    changed.AddListener(&b, &Probe::OnValue);
    changed.Raise(3);
    changed.Invoke(-1);
    EXPECT_EQ(Join(log), "b.L7 a.V3 b.V3 b.L7 a.V-1 b.V-1");

    // Matched by owner and method alone; the bound 7 is not passed.
    changed.RemovePersistentListener(&b, &Probe::SetLevel);
    EXPECT_EQ(changed.PersistentListenerCount(), 0u);

    log.clear();
    Event<const std::string&> named;
    named.AddListener(&a, &Probe::OnText);
    named.AddListener(&b, &Probe::OnText);
    a.Kill();
    named.Raise("go");
    EXPECT_EQ(Join(log), "b.Tgo");
    EXPECT_EQ(named.ListenerCount(), 1u);

    // A click bound to a method with a fixed argument from scene data.
    log.clear();
    Event<> click;
    click.AddPersistentListener(&b, &Probe::SetLevel, 2);
    click.Raise();
    EXPECT_EQ(Join(log), "b.L2");
}

// Identity across class hierarchies: a listener registered through one pointer type is the
// same listener through another, and liveness follows the owner even when the method
// belongs to a non-object base.
struct Padding {
    virtual ~Padding() = default;
    int bytes[4] = {};
};
struct Handler {
    virtual ~Handler() = default;
    // Counts only calls that miss the override, so the test can expect zero here.
    virtual void OnClick() { ++baseClicks; }
    int baseClicks = 0;
};
class Clicker : public Padding, public Object, public Handler {
    VS_CLASS(Clicker)

public:
    void OnClick() override { ++clicks; }
    void Kill() { MarkDestroyed(); }
    int clicks = 0;
};

TEST(EventTest, ListenerIdentityThroughBasesAndVirtualMethods) {
    Clicker clicker;
    Handler* asHandler = &clicker;
    // Compared as void* because comparing the typed pointers would convert &clicker to Handler*
    // and make them equal.
    ASSERT_NE(static_cast<void*>(asHandler), static_cast<void*>(&clicker));  // base not at offset 0

    Event<> click;
    click.AddListener(&clicker, &Handler::OnClick);  // virtual: the override runs
    click.AddListener(asHandler, &Handler::OnClick);
    click.Raise();
    EXPECT_EQ(clicker.clicks, 2);
    EXPECT_EQ(clicker.baseClicks, 0);

    click.RemoveListener(asHandler, &Handler::OnClick);  // takes both registrations
    EXPECT_FALSE(click.HasListeners());

    // Registered through the object type, the owner is held weakly even though the method
    // comes from a base that is not an engine object.
    click.AddListener(&clicker, &Handler::OnClick);
    clicker.Kill();
    click.Raise();
    // Still 2 from the earlier raise, so the killed owner was not called.
    EXPECT_EQ(clicker.clicks, 2);
    EXPECT_EQ(click.ListenerCount(), 0u);
}

TEST(EventTest, MovedEventKeepsItsListeners) {
    std::vector<std::string> log;
    Probe a("a", log);
    Event<> first;
    first.AddListener(&a, &Probe::OnA);
    // Only the target is used after the move; the test expects nothing of first.
    Event<> second = std::move(first);
    second.Raise();
    EXPECT_EQ(Join(log), "a.A");
}

}  // namespace
}  // namespace engine

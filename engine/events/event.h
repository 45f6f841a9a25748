#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

namespace event_detail {

// Member function pointers are kept as raw bytes (no std::function, no allocation per
// listener call). Two words hold every member function pointer of this ABI.
inline constexpr std::size_t kMethodBytes = 2 * sizeof(void*);
inline constexpr std::size_t kBoundBytes = 2 * sizeof(void*);

// One address per type; tells apart method pointers of different types with equal bytes.
template <class T>
struct TypeTag {
    static inline char id = 0;
};

template <class T>
struct MethodClass;
template <class F, class M>
struct MethodClass<F M::*> {
    using type = M;
};

// A noexcept method is the same listener as its plain spelling.
template <class T>
struct Canonical {
    using type = T;
};
template <class R, class M, class... P>
struct Canonical<R (M::*)(P...) noexcept> {
    using type = R (M::*)(P...);
};
template <class R, class M, class... P>
struct Canonical<R (M::*)(P...) const noexcept> {
    using type = R (M::*)(P...) const;
};

// By-value arguments reach listeners as const references, so no listener can change what
// the next one receives; reference arguments are passed as declared.
template <class T>
using Param = std::conditional_t<std::is_reference_v<T>, T, const T&>;

}  // namespace event_detail

// A list of listeners raised together: button clicks, value-changed notifications, plain
// events. Used from the main thread only.
//
// Semantics (game state machines rely on these):
//  - Raise runs the listeners registered when it began, persistent (scene-bound) ones first,
//    then runtime ones, each group in the order added.
//  - Adding or removing during a raise takes effect from the next raise. A listener removed
//    during a raise that has not run yet still runs in that raise.
//  - A listener is identified by (owner, method) or by its function. Adding it twice runs it
//    twice; removing it takes away every registration of it.
//  - Owners derived from engine::Object are held weakly: once destroyed, their listeners are
//    never run (checked right before each call) and are dropped from the list. Other owners
//    are held as raw pointers and must remove themselves before they die, outside any raise
//    that includes them.
//  - A listener may raise the same event again, add or remove listeners, destroy other
//    listeners' owners, or destroy the event itself; the raise in progress finishes its
//    snapshot safely.
//  - An exception thrown by a listener propagates and the rest of that raise is skipped.
template <class... Args>
class Event {
    static_assert((!std::is_rvalue_reference_v<Args> && ...),
                  "every listener receives the same arguments, so none may be moved from");

    template <class T>
    using Param = event_detail::Param<T>;

public:
    using Function = void (*)(Args...);

    Event() = default;
    ~Event() = default;
    // Copies would silently split one listener list into two; moving keeps it one.
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    void Raise(Args... args) {
        if (!core_) return;
        // Local owners of the core and of the snapshot: both outlive this event if a listener
        // destroys it, and `this` is not touched after the first call.
        const std::shared_ptr<Core> core = core_;
        std::shared_ptr<const List> snapshot = core->list;
        if (!snapshot) return;
        bool sawDead = false;
        for (const Listener& listener : snapshot->entries) {
            if (!IsLive(listener)) {
                sawDead = true;
                continue;
            }
            listener.call(listener, args...);
        }
        if (sawDead) {
            snapshot.reset();  // lets the prune work in place when no other raise holds it
            core->Prune();
        }
    }
    void Invoke(Args... args) { Raise(std::forward<Args>(args)...); }

    // Runtime listeners. Null owners, methods or functions are ignored, and so are owners
    // already destroyed.
    template <class C>
    void AddListener(C* owner, void (C::*method)(Args...)) {
        Insert(MakeMember(owner, method), false);
    }
    template <class C, class Method>
        requires std::is_member_function_pointer_v<Method>
    void AddListener(C* owner, Method method) {
        Insert(MakeMember(owner, Canon(method)), false);
    }
    void AddListener(Function function) { Insert(MakeFunction(function), false); }

    // Takes away every runtime registration of (owner, method) or of the function.
    // Persistent ones stay, as scene data set them.
    template <class C>
    void RemoveListener(C* owner, void (C::*method)(Args...)) {
        Erase(owner, method, false);
    }
    template <class C, class Method>
        requires std::is_member_function_pointer_v<Method>
    void RemoveListener(C* owner, Method method) {
        Erase(owner, Canon(method), false);
    }
    void RemoveListener(Function function) { Erase(function, false); }

    // Removes every runtime listener; persistent ones stay.
    void RemoveAllListeners() {
        if (!core_ || !core_->list || core_->list->entries.size() == core_->list->persistentCount) return;
        List& list = core_->Writable();
        list.entries.resize(list.persistentCount);
    }

    // Scene-bound listeners, set up by scene data; they run before runtime ones.
    template <class C>
    void AddPersistentListener(C* owner, void (C::*method)(Args...)) {
        Insert(MakeMember(owner, method), true);
    }
    template <class C, class Method>
        requires std::is_member_function_pointer_v<Method>
    void AddPersistentListener(C* owner, Method method) {
        Insert(MakeMember(owner, Canon(method)), true);
    }
    void AddPersistentListener(Function function) { Insert(MakeFunction(function), true); }
    // Calls owner->method(argument) with a fixed argument from scene data, whatever the
    // event's own arguments (e.g. a click that calls SetActive(false)). The argument must be
    // a scalar (bool, number, enum, pointer).
    template <class C, class Method, class Bound>
        requires std::is_member_function_pointer_v<Method> && std::is_scalar_v<Bound>
    void AddPersistentListener(C* owner, Method method, Bound argument) {
        Insert(MakeBound(owner, Canon(method), argument), true);
    }
    // Takes away every persistent registration of (owner, method), whatever its bound argument.
    template <class C>
    void RemovePersistentListener(C* owner, void (C::*method)(Args...)) {
        Erase(owner, method, true);
    }
    template <class C, class Method>
        requires std::is_member_function_pointer_v<Method>
    void RemovePersistentListener(C* owner, Method method) {
        Erase(owner, Canon(method), true);
    }
    void RemovePersistentListener(Function function) { Erase(function, true); }

    // Registrations whose owner is alive, persistent and runtime together.
    std::size_t ListenerCount() const { return CountLive(false); }
    std::size_t PersistentListenerCount() const { return CountLive(true); }
    bool HasListeners() const { return ListenerCount() > 0; }

private:
    struct Listener;
    using Thunk = void (*)(const Listener&, Param<Args>...);

    struct Listener {
        Thunk call;
        const void* identity;  // type of the method or function
        void* owner;           // as a pointer to the method's class; null for functions
        ObjectId ownerId;      // set when the owner is an engine Object
        alignas(void*) unsigned char method[event_detail::kMethodBytes];
        alignas(void*) unsigned char bound[event_detail::kBoundBytes];
    };
    static_assert(std::is_trivially_copyable_v<Listener>);

    struct List {
        std::vector<Listener> entries;  // persistent ones first
        std::size_t persistentCount = 0;
    };

    // Stable home of the current list. A list is never changed while a raise holds it:
    // changes then go to a copy (copy on write).
    struct Core {
        std::shared_ptr<List> list;

        List& Writable() {
            if (!list) {
                list = std::make_shared<List>();
            } else if (list.use_count() > 1) {
                auto copy = std::make_shared<List>();
                copy->entries.reserve(list->entries.size() + 1);
                for (std::size_t i = 0; i < list->entries.size(); ++i) {
                    if (!IsLive(list->entries[i])) continue;
                    copy->entries.push_back(list->entries[i]);
                    if (i < list->persistentCount) ++copy->persistentCount;
                }
                list = std::move(copy);
            } else {
                DropDead(*list);
            }
            return *list;
        }

        void Prune() {
            if (!list) return;
            for (const Listener& l : list->entries) {
                if (!IsLive(l)) {
                    Writable();
                    return;
                }
            }
        }
    };

    static bool IsLive(const Listener& l) { return !l.ownerId || Object::Resolve(l.ownerId) != nullptr; }

    static void DropDead(List& list) {
        std::size_t kept = 0, keptPersistent = 0;
        for (std::size_t i = 0; i < list.entries.size(); ++i) {
            if (!IsLive(list.entries[i])) continue;
            if (i < list.persistentCount) ++keptPersistent;
            list.entries[kept++] = list.entries[i];
        }
        list.entries.resize(kept);
        list.persistentCount = keptPersistent;
    }

    template <class Method>
    static typename event_detail::Canonical<Method>::type Canon(Method method) {
        return method;
    }

    template <class Method>
    static void CallMember(const Listener& l, Param<Args>... args) {
        using M = typename event_detail::MethodClass<Method>::type;
        Method method;
        std::memcpy(&method, l.method, sizeof method);
        static_cast<void>((static_cast<M*>(l.owner)->*method)(args...));
    }

    template <class Method, class Bound>
    static void CallBound(const Listener& l, Param<Args>...) {
        using M = typename event_detail::MethodClass<Method>::type;
        Method method;
        Bound argument;
        std::memcpy(&method, l.method, sizeof method);
        std::memcpy(&argument, l.bound, sizeof argument);
        static_cast<void>((static_cast<M*>(l.owner)->*method)(argument));
    }

    static void CallFunction(const Listener& l, Param<Args>... args) {
        Function function;
        std::memcpy(&function, l.method, sizeof function);
        function(args...);
    }

    // The owner as a pointer to the method's class, so a derived-class pointer and a
    // base-class pointer to the same object name the same listener.
    template <class Method, class C>
    static void* OwnerAddress(C* owner) {
        using M = typename event_detail::MethodClass<Method>::type;
        return const_cast<void*>(static_cast<const void*>(static_cast<const M*>(owner)));
    }

    template <class C, class Method>
    static Listener MakeMember(C* owner, Method method) {
        static_assert(std::is_invocable_v<Method, C*, Param<Args>...>,
                      "the method must be callable on the owner with the event's arguments");
        static_assert(sizeof(Method) <= event_detail::kMethodBytes && std::is_trivially_copyable_v<Method>);
        Listener l{};
        if (owner == nullptr || method == nullptr) return l;
        if constexpr (std::is_base_of_v<Object, std::remove_cv_t<C>>) {
            l.ownerId = static_cast<const Object*>(owner)->Id();
            if (Object::Resolve(l.ownerId) == nullptr) return l;
        }
        l.call = &CallMember<Method>;
        l.identity = &event_detail::TypeTag<Method>::id;
        l.owner = OwnerAddress<Method>(owner);
        std::memcpy(l.method, &method, sizeof method);
        return l;
    }

    template <class C, class Method, class Bound>
    static Listener MakeBound(C* owner, Method method, Bound argument) {
        static_assert(std::is_invocable_v<Method, C*, const Bound&>,
                      "the method must be callable on the owner with the bound argument");
        static_assert(sizeof(Method) <= event_detail::kMethodBytes && std::is_trivially_copyable_v<Method>);
        static_assert(sizeof(Bound) <= event_detail::kBoundBytes);
        Listener l{};
        if (owner == nullptr || method == nullptr) return l;
        if constexpr (std::is_base_of_v<Object, std::remove_cv_t<C>>) {
            l.ownerId = static_cast<const Object*>(owner)->Id();
            if (Object::Resolve(l.ownerId) == nullptr) return l;
        }
        l.call = &CallBound<Method, Bound>;
        l.identity = &event_detail::TypeTag<Method>::id;
        l.owner = OwnerAddress<Method>(owner);
        std::memcpy(l.method, &method, sizeof method);
        std::memcpy(l.bound, &argument, sizeof argument);
        return l;
    }

    static Listener MakeFunction(Function function) {
        Listener l{};
        if (function == nullptr) return l;
        l.call = &CallFunction;
        l.identity = &event_detail::TypeTag<Function>::id;
        std::memcpy(l.method, &function, sizeof function);
        return l;
    }

    // Same listener: same type, same owner, same pointer bytes (unused bytes are zero).
    static bool Same(const Listener& l, const void* identity, const void* owner, const unsigned char* method) {
        return l.identity == identity && l.owner == owner &&
               std::memcmp(l.method, method, event_detail::kMethodBytes) == 0;
    }

    void Insert(const Listener& l, bool persistent) {
        if (l.call == nullptr) return;  // null or dead owner, null method
        if (!core_) core_ = std::make_shared<Core>();
        List& list = core_->Writable();
        if (persistent) {
            list.entries.insert(list.entries.begin() + static_cast<std::ptrdiff_t>(list.persistentCount), l);
            ++list.persistentCount;
        } else {
            list.entries.push_back(l);
        }
    }

    template <class C, class Method>
    void Erase(C* owner, Method method, bool persistent) {
        if (owner == nullptr || method == nullptr) return;
        unsigned char bytes[event_detail::kMethodBytes] = {};
        std::memcpy(bytes, &method, sizeof method);
        EraseMatching(&event_detail::TypeTag<Method>::id, OwnerAddress<Method>(owner), bytes, persistent);
    }

    void Erase(Function function, bool persistent) {
        if (function == nullptr) return;
        unsigned char bytes[event_detail::kMethodBytes] = {};
        std::memcpy(bytes, &function, sizeof function);
        EraseMatching(&event_detail::TypeTag<Function>::id, nullptr, bytes, persistent);
    }

    void EraseMatching(const void* identity, const void* owner, const unsigned char* method, bool persistent) {
        if (!core_ || !core_->list) return;
        auto inGroup = [persistent](const List& list, std::size_t i) { return (i < list.persistentCount) == persistent; };
        const List& current = *core_->list;
        bool found = false;
        for (std::size_t i = 0; i < current.entries.size() && !found; ++i) {
            found = inGroup(current, i) && Same(current.entries[i], identity, owner, method);
        }
        if (!found) return;  // nothing to change: no copy
        List& list = core_->Writable();
        std::size_t kept = 0, keptPersistent = 0;
        for (std::size_t i = 0; i < list.entries.size(); ++i) {
            if (inGroup(list, i) && Same(list.entries[i], identity, owner, method)) continue;
            if (i < list.persistentCount) ++keptPersistent;
            list.entries[kept++] = list.entries[i];
        }
        list.entries.resize(kept);
        list.persistentCount = keptPersistent;
    }

    std::size_t CountLive(bool persistentOnly) const {
        if (!core_ || !core_->list) return 0;
        const List& list = *core_->list;
        const std::size_t end = persistentOnly ? list.persistentCount : list.entries.size();
        std::size_t n = 0;
        for (std::size_t i = 0; i < end; ++i) n += IsLive(list.entries[i]) ? 1 : 0;
        return n;
    }

    std::shared_ptr<Core> core_;  // null until the first listener is added
};

}  // namespace engine

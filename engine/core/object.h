#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Identity of an engine object: a slot in the process-wide object table plus the slot's
// generation. A destroyed object's slot gets a new generation, so an old id never resolves
// to whatever reuses the slot later.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 = no object

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

// Base of everything the engine owns and hands out weakly: scene objects and components.
// An object reads as gone (Resolve gives null) from the moment it is destroyed; its memory
// lives on until the frame's destroy flush, so code still on the stack stays safe.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    // False from the moment the object is destroyed. Not named IsAlive: the game's singleton
    // base has a static IsAlive that would hide it on every manager.
    bool Exists() const { return alive_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Full class name; components use it as their registry key.
    virtual std::string_view ClassName() const = 0;

    // The live object behind an id, or null once it has been destroyed.
    static Object* Resolve(ObjectId id);

protected:
    friend class Engine;
    // Makes every id of this object read as empty from now on. Idempotent.
    void MarkDestroyed();

private:
    ObjectId id_;
    bool alive_ = true;
    std::string name_;
};

// Weak handle to an engine object. Reads as null once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? static_cast<const Object*>(object)->Id() : ObjectId{}) {}

    T* Get() const { return static_cast<T*>(Object::Resolve(id_)); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }

private:
    ObjectId id_;
};

// Declares a component or object class's full class name. Use once in every concrete class:
//   class UIManager : public Component { VS_CLASS(UIManager) ... };
#define VS_CLASS(Name)                                               \
public:                                                              \
    static constexpr std::string_view kClassName = #Name;            \
    std::string_view ClassName() const override { return kClassName; } \
                                                                     \
private:

// For a class inside a namespace: the full name carries it ("Velmor.ItemNativeAds").
#define VS_CLASS_FULL(Name, FullName)                                \
public:                                                              \
    static constexpr std::string_view kClassName = FullName;         \
    std::string_view ClassName() const override { return kClassName; } \
                                                                     \
private:

}  // namespace engine

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Engine;

// A scene object: a name, an own active flag, ordered children, a transform and components.
// Created through Engine::CreateGameObject (or a scene/template build) and owned by the engine.
class GameObject final : public Object {
    VS_CLASS(GameObject)

public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    Engine& engine() const { return engine_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    // Scene the object's root belongs to.
    int SceneHandle() const;

    // Hierarchy. Reparenting keeps local values. An index past the end (or negative) puts the
    // child last.
    GameObject* Parent() const { return parent_; }
    void SetParent(GameObject* parent, int siblingIndex = -1);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    const std::vector<GameObject*>& Children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Child by path of names ("Panel/Button"), or null.
    GameObject* Find(std::string_view path) const;
    GameObject* Root();

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (c->Exists())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (c->Exists())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }

    // Depth-first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (GameObject* child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
    }

    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // Destroys the first component of type T; false when there is none.
    template <class T>
    bool RemoveComponent() {
        T* c = GetComponent<T>();
        if (!c) return false;
        DestroyComponent(c);
        return true;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Grows whenever any object gains a child or a component (and when NoteStructureChange
    // is called), so caches of what hierarchies hold know when to look again. Starts at 1.
    static std::uint64_t StructureVersion() { return structureVersion_; }
    static void NoteStructureChange() { ++structureVersion_; }

private:
    friend class Engine;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    void DestroyComponent(Component* component);
    void RefreshActiveInHierarchy();
    void DetachFromParent();

    Engine& engine_;
    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    int sceneHandle_ = 0;  // meaningful on roots
    std::uint64_t creationSerial_ = 0;

    static inline std::uint64_t structureVersion_ = 1;
};

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

}  // namespace engine

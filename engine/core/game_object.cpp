/*
 * Keeps the object tree and its cached active flags in step. SetActive and SetParent both end in
 * RefreshActiveInHierarchy, which walks down the tree and has the engine activate or deactivate
 * components wherever the effective state changed. Children and parents are raw pointers to
 * objects the engine owns, while each object owns its components.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), transform_(*this) {
    SetName(std::move(name));
}

GameObject::~GameObject() = default;

int GameObject::SceneHandle() const {
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    return root->sceneHandle_;
}

GameObject* GameObject::Root() {
    GameObject* root = this;
    while (root->parent_) root = root->parent_;
    return root;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value || !Exists()) return;
    activeSelf_ = value;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const bool should = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // A subtree depends on this flag alone, so an unchanged value ends the walk. SetActive(false)
    // under an inactive parent changes only activeSelf_ and triggers no callbacks.
    if (should == activeInHierarchy_) return;
    activeInHierarchy_ = should;
    Ref<GameObject> self(this);
    // A callback may flip the state back; stop cascading the stale direction when it does.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // The self test comes first because a callback may have destroyed this object. The index
        // loop also tolerates callbacks that add components and reallocate the vector.
        if (!self || activeInHierarchy_ != should) return;
        Component& c = *components_[i];
        if (should)
            engine_.ActivateComponent(c);
        else
            engine_.DeactivateComponent(c);
    }
    // Works on a copy because callbacks can reparent or destroy children mid-loop. The parent
    // check below skips a child that has moved away, since SetParent already refreshed it.
    std::vector<Ref<GameObject>> kids(children_.begin(), children_.end());
    for (const auto& kid : kids) {
        if (!self || activeInHierarchy_ != should) return;
        GameObject* child = kid.Get();
        if (child && child->parent_ == this) child->RefreshActiveInHierarchy();
    }
}

void GameObject::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void GameObject::SetParent(GameObject* parent, int siblingIndex) {
    if (!Exists() || (parent && !parent->Exists())) return;
    // The walk starts at the new parent itself, so parenting an object to itself is refused too.
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // With the same parent this only reorders, and the default index of -1 moves the child to the
    // end.
    if (parent == parent_) {
        if (parent) SetSiblingIndex(siblingIndex);
        return;
    }
    // Must be read before detaching, while the walk up still reaches the old root. It is stored
    // only if this object becomes a root.
    const int scene = SceneHandle();
    NoteStructureChange();
    DetachFromParent();
    parent_ = parent;
    if (parent) {
        auto& siblings = parent->children_;
        if (siblingIndex < 0 || siblingIndex >= static_cast<int>(siblings.size()))
            siblings.push_back(this);
        else
            siblings.insert(siblings.begin() + siblingIndex, this);
    } else {
        sceneHandle_ = scene;
    }
    RefreshActiveInHierarchy();
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int GameObject::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Removing first makes the index a position in the final order. In A, B, C, moving A to 1
    // gives B, A, C; moving it to 2 meets a list of size 2 and appends, giving B, C, A.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    if (index < 0 || index >= static_cast<int>(siblings.size()))
        siblings.push_back(this);
    else
        siblings.insert(siblings.begin() + index, this);
}

// Takes one name per pass: "Panel/Button" matches Panel, then Button. Among equal names the first
// live child wins, with no backtracking if the rest of the path fails there. An empty path returns
// this object, and inactive objects are found as well.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* child : node->children_)
            if (child->Exists() && child->Name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(node);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Owner and list entry are set before Register, so the engine receives a component that is
    // already attached.
    c.owner_ = this;
    components_.push_back(std::move(component));
    NoteStructureChange();
    engine_.Register(c);
}

void GameObject::DestroyComponent(Component* component) { engine_.Destroy(component); }

}  // namespace engine

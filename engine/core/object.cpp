#include "engine/core/object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// Process-wide so that a handle outliving an engine instance (tests make many) can never
// match an object of a later one.
struct ObjectTable {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> free;
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

}  // namespace

Object::Object() {
    ObjectTable& t = Table();
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = this;
    id_ = {index, t.slots[index].generation};
}

Object::~Object() { MarkDestroyed(); }

void Object::MarkDestroyed() {
    if (!alive_) return;
    alive_ = false;
    ObjectTable& t = Table();
    Slot& slot = t.slots[id_.index];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;  // 0 means "no object"
    t.free.push_back(id_.index);
}

Object* Object::Resolve(ObjectId id) {
    const ObjectTable& t = Table();
    if (id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace engine

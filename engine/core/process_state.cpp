#include "engine/core/process_state.h"

#include <utility>

namespace engine {

namespace {

struct Entry {
    std::string name;
    std::function<void()> reset;
};

// Built on first use, so registrations from other files' static initialisers find it.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

bool ProcessState::Register(std::string_view name, std::function<void()> reset) {
    if (reset) Entries().push_back({std::string(name), std::move(reset)});
    return true;
}

void ProcessState::ResetAll() {
    for (const Entry& entry : Entries()) entry.reset();
}

std::vector<std::string> ProcessState::Names() {
    std::vector<std::string> names;
    for (const Entry& entry : Entries()) names.push_back(entry.name);
    return names;
}

}  // namespace engine

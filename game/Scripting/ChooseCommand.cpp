// `choose PATH INDEX`: opens the dropdown at PATH with a tap and taps its entry INDEX, as a
// player picks from the list.
#include <string>

#include "engine/scripting/script_commands.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/ui_test_driver.h"

namespace {

bool Choose(engine::ScriptContext& context, const std::vector<std::string>& w, std::string& error) {
    if (w.size() != 3) return false;
    engine::UiTestDriver& input = context.input();
    engine::GameObject* object = input.Find(w[1]);
    engine::Dropdown* dropdown = object ? object->GetComponent<engine::Dropdown>() : nullptr;
    if (!dropdown) {
        error = "no dropdown at " + w[1];
        return false;
    }
    const int count = static_cast<int>(dropdown->options().size());
    // -1 stands for any unusable index, so the range check below handles bad text and bad numbers
    // alike.
    int index = -1;
    try {
        std::size_t used = 0;
        index = std::stoi(w[2], &used);
        // stoi stops at the first character that isn't part of the number: "3abc" gives 3 with one
        // character used out of four, and is rejected here.
        if (used != w[2].size()) index = -1;
    } catch (const std::exception&) {
        index = -1;
    }
    // An empty dropdown has a count of 0, so every index is refused.
    if (index < 0 || index >= count) {
        error = "the dropdown at " + w[1] + " has entries 0 to " + std::to_string(count - 1);
        return false;
    }
    // The tap is skipped when the list is already open.
    if (!dropdown->IsExpanded() && !input.Tap(w[1])) {
        error = "could not open the dropdown at " + w[1];
        return false;
    }
    // Advances the run by one step between opening the list and searching for its entries.
    context.Step(1);
    engine::GameObject* listObject = object->Find("Dropdown List");
    // The colon ends the number, so "Item 1:" doesn't match "Item 10:".
    const std::string prefix = "Item " + std::to_string(index) + ":";
    engine::GameObject* entry = nullptr;
    if (listObject)
        for (engine::GameObject* child : listObject->Children())
            if (child->Name().rfind(prefix, 0) == 0) entry = child;
    // Picks the entry by tapping it at its path, not by setting the dropdown's value directly.
    if (!entry || !input.Tap(engine::UiTestDriver::PathOf(*entry))) {
        error = "could not pick entry " + w[2] + " of the dropdown at " + w[1];
        return false;
    }
    return true;
}

}  // namespace

VS_SCRIPT_COMMAND({"choose", {"choose PATH INDEX"}, "opens the dropdown at PATH and picks its entry INDEX (from 0)", false, &Choose});

/*
 * Turns the running scene into one line of JSON. DumpState asks ShownScreens which screens are up,
 * has Collect walk each one's object tree for usable buttons and visible texts, then adds the
 * money and the registered sections. PathOf names the controls and labels in that output. Nothing
 * is kept between calls, so a dump reflects the moment it is taken.
 */
#include "dump.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "2_Toolkit/Database/DataManager.h"
#include "2_Toolkit/UI/UIManager.h"
#include "engine/scripting/dump_sections.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

std::string PathOf(const engine::GameObject& object) {
    // Parents are gathered from the object upwards, so the chain has to be read backwards to put
    // the root first.
    std::vector<const engine::GameObject*> chain;
    for (const engine::GameObject* o = &object; o; o = o->Parent()) chain.push_back(o);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->Name();
    }
    return path;
}

namespace {

void Collect(const engine::GameObject& object, nlohmann::ordered_json& controls, nlohmann::ordered_json& labels) {
    // An inactive object hides its whole subtree, while a disabled button or an empty text drops
    // only its own entry and the walk goes on to its children.
    if (!object.activeInHierarchy()) return;
    if (const auto* button = object.GetComponent<engine::Button>();
        button && button->IsActiveAndEnabled() && button->IsInteractable())
        controls.push_back(PathOf(object));
    if (const auto* text = object.GetComponent<engine::Text>();
        text && text->IsActiveAndEnabled() && !text->text().empty())
        labels[PathOf(object)] = text->text();
    for (const engine::GameObject* child : object.Children()) Collect(*child, controls, labels);
}

// The scene's screen registry, if it has one (the start-up scene shows its screen directly).
const UIManager* FindUi(engine::Engine& e) { return e.FindObjectOfType<UIManager>(); }

}  // namespace

std::vector<const GameScreen*> ShownScreens(engine::Engine& e) {
    std::vector<const GameScreen*> shown;
    if (const UIManager* ui = FindUi(e)) {
        for (const auto& ref : ui->_views)
            if (const GameScreen* screen = ref.Get(); screen && screen->_isShowing) shown.push_back(screen);
    } else {
        for (const GameScreen* screen : e.FindObjectsOfType<GameScreen>())
            if (screen->_isShowing) shown.push_back(screen);
    }
    return shown;
}

std::string DumpState(engine::Engine& e) {
    nlohmann::ordered_json out;
    out["scene"] = e.scenes().ActiveScene().name;
    nlohmann::ordered_json screens = nlohmann::ordered_json::array();
    for (const GameScreen* screen : ShownScreens(e)) {
        nlohmann::ordered_json entry;
        entry["screen"] = screen->Key();
        nlohmann::ordered_json controls = nlohmann::ordered_json::array();
        nlohmann::ordered_json labels = nlohmann::ordered_json::object();
        const auto* group = screen->_canvasGroup.Get();
        Collect(screen->gameObject(), controls, labels);
        entry["interactable"] = group ? group->interactable() : true;
        // Behind a group that takes no input the buttons cannot be used, so the list is emptied,
        // though the labels stay.
        entry["controls"] = (group && !group->interactable()) ? nlohmann::ordered_json::array() : controls;
        entry["labels"] = labels;
        screens.push_back(entry);
    }
    out["screens"] = screens;
    const DataManager* data = e.FindObjectOfType<DataManager>();
    out["money"] = data ? data->_gameData.Money : 0.f;
    engine::DumpSections::WriteAll(e, out);
    // The indent of -1 keeps everything on one line, and `replace` swaps invalid UTF-8 for U+FFFD
    // where the default handler would throw.
    return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Developer command: opens a screen of the active scene as its callers in the game would,
// for screens whose callers are not built yet or are far away in a run.
#include <string>
#include <vector>

#include "0_Game/Scripts/Views/MessageView.h"
#include "2_Toolkit/UI/UIManager.h"
#include "engine/scripting/script_commands.h"

namespace {

bool ShowCommand(engine::ScriptContext& context, const std::vector<std::string>& w, std::string& error) {
    if (w.size() < 2) return false;
    const UIManager* ui = context.engine().FindObjectOfType<UIManager>();
    GameScreen* screen = nullptr;
    if (ui) {
        if (const auto it = ui->_viewsDic.find(w[1]); it != ui->_viewsDic.end()) screen = it->second.Get();
    }
    if (!screen) {
        error = "the active scene has no screen '" + w[1] + "'";
        return false;
    }
    auto* message = dynamic_cast<MessageView*>(screen);
    if (w.size() > 2 && !message) {
        error = "only MessageView takes a text key";
        return false;
    }
    if (message && w.size() > 2) {
        std::string key = w[2];  // a key may hold spaces ("Not enough money")
        for (std::size_t i = 3; i < w.size(); ++i) key += " " + w[i];
        message->Show(key);
    } else {
        screen->Show();
    }
    return true;
}

}  // namespace

VS_SCRIPT_COMMAND({"show",
                   {"show SCREEN", "show MessageView KEY"},
                   "developer command: opens a screen of the active scene by its class name, as the game would",
                   false,
                   &ShowCommand});

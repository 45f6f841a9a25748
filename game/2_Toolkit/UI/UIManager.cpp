/*
 * Registers the listed screens in order, initialising each one as soon as its key is accepted,
 * then shows the start screens. A missing entry or a repeated key ends Initialize at once, so the
 * screens after it get no Init and no start screen is shown.
 */
#include "2_Toolkit/UI/UIManager.h"

#include "engine/platform/log.h"

void UIManager::Initialize() {
    for (const auto& entry : _views) {
        GameScreen* screen = entry.Get();
        if (!screen) {
            engine::Log::Error("UIManager: a listed screen is missing; registration stops here");
            return;
        }
        const std::string key = screen->Key();
        // emplace does not replace an entry, so the first screen keeps the key.
        if (!_viewsDic.emplace(key, entry).second) {
            // A key stands once per scene; the rest of the list is not registered.
            engine::Log::Error("UIManager: a screen with the key {0} is already registered", key);
            return;
        }
        screen->Init();
    }
    for (const auto& entry : _showOnStartViews)
        if (GameScreen* screen = entry.Get()) screen->Show();
}

void UIManager::CloseAllViews() {
    for (const auto& entry : _views)
        if (GameScreen* screen = entry.Get()) screen->Hide();
}

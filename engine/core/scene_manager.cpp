/*
 * Queues scene loads and swaps the active scene. LoadSceneAsync only appends an operation, which
 * ProcessLoads later takes from ready to activated over separate calls. That path and
 * LoadSceneImmediate both end in Activate, which clears the old objects before the new builder
 * runs.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "engine/platform/observations.h"

namespace engine {

void SceneManager::Register(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<SceneLoadOperation>(name);
    pending_.push_back(op);
    Observations::Emit("scene_load", {{"scene", name}});
    return op;
}

bool SceneManager::LoadSceneImmediate(const std::string& name) {
    if (!Has(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build");
        return false;
    }
    Activate(name);
    return true;
}

// Callers check Has first, because the builders_ lookup below would insert an empty builder for an
// unknown name.
void SceneManager::Activate(const std::string& name) {
    engine_.DestroyAllExceptKept();
    active_ = {nextHandle_++, name};
    Observations::Emit("scene_activated", {{"scene", name}});
    // Copy: a builder may register scenes.
    SceneBuilder builder = builders_[name];
    Engine::BuildScope scope(engine_);
    if (builder) builder(engine_);
}

void SceneManager::ProcessLoads() {
    // Loads are served in order; only the front one advances.
    while (!pending_.empty()) {
        // The shared_ptr copy keeps the operation alive after it is erased from the queue.
        auto op = pending_.front();
        if (op->abandoned_) {
            op->error_ = "The load of scene '" + op->sceneName_ + "' was abandoned";
            Log::Warning(op->error_);
            op->done_ = true;
            pending_.erase(pending_.begin());
            continue;
        }
        // With A and B queued, call 1 readies A, call 2 activates A and readies B, call 3
        // activates B.
        if (!op->ready_) {
            op->ready_ = true;
            if (!Has(op->sceneName_)) {
                op->error_ = "Scene '" + op->sceneName_ + "' couldn't be loaded because it has not been added to the build";
                Log::Error(op->error_);
                op->done_ = true;
                pending_.erase(pending_.begin());
                continue;
            }
            op->progress_ = 0.9f;
            return;  // ready this frame; activation comes at a later frame's slot at the earliest
        }
        // A held load also blocks those behind it until it is allowed or abandoned.
        if (!op->allowActivation_) return;
        pending_.erase(pending_.begin());
        Activate(op->sceneName_);
        op->progress_ = 1.f;
        op->done_ = true;
    }
}

}  // namespace engine

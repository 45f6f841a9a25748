#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;

// A scene builder creates the scene's objects; it runs inside a build scope, so the objects'
// Awake/OnEnable run after the whole scene is built and its references are set.
using SceneBuilder = std::function<void(Engine&)>;

// An asynchronous single-mode load. Progress reaches 0.9 once the scene is ready and stays
// there while activation is held; activation replaces every object not kept across loads.
class SceneLoadOperation {
public:
    explicit SceneLoadOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}

    const std::string& SceneName() const { return sceneName_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    // Empty unless the load failed (for example an unknown scene name) or was abandoned.
    const std::string& error() const { return error_; }
    // Gives the load up: it leaves the queue at the next scene slot without activating, so
    // the loads behind it run. Nothing happens once the scene has activated.
    void Abandon() { abandoned_ = true; }

private:
    friend class SceneManager;
    std::string sceneName_;
    float progress_ = 0.f;
    bool allowActivation_ = true;
    bool ready_ = false;
    bool done_ = false;
    bool abandoned_ = false;
    std::string error_;
};

struct SceneInfo {
    int handle = 0;
    std::string name;
};

class SceneManager {
public:
    static constexpr int kKeptSceneHandle = -1;  // "kept across loads" pseudo scene

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void Register(const std::string& name, SceneBuilder builder);
    bool Has(const std::string& name) const { return builders_.count(name) != 0; }

    // Starts a load; the scene becomes ready at the end of this frame and activates at the
    // end of a later frame once activation is allowed. Loads run one after another.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    // Replaces the loaded scene right now (start-up and tests). False for an unknown name.
    bool LoadSceneImmediate(const std::string& name);

    const SceneInfo& ActiveScene() const { return active_; }

    // Called by the engine in the frame's scene-activation slot.
    void ProcessLoads();

private:
    void Activate(const std::string& name);

    Engine& engine_;
    std::map<std::string, SceneBuilder> builders_;
    std::vector<std::shared_ptr<SceneLoadOperation>> pending_;
    SceneInfo active_{1, "Untitled"};
    int nextHandle_ = 2;
};

}  // namespace engine

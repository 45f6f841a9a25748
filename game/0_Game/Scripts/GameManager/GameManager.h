#pragma once

#include <string>

#include "2_Toolkit/Utilities/SingletonMono.h"
#include "engine/tasks/task.h"

// The long-lived scene loader: switches scenes with the new scene's activation held until
// the app-open ad has had its chance, and tears down everything asynchronous when a
// simulator is left. Keeps its object across scene loads once made.
class GameManager : public SingletonMono<GameManager> {
    VS_CLASS(GameManager)

public:
    // Seconds of scaled time between the scene being ready and the app-open offer.
    float _loadingDelayTime = 0.5f;

    // Completes one frame after the app-open offer; when an ad shows, the new scene activates
    // only when the ad ends. An unknown scene ends the task with that error.
    engine::Task<> LoadScene(std::string sceneName, bool canShowAOA);

    // Cancels pending delays, kills every tween, stops vibration and every sound, and sets the
    // music and sound volumes to 1 (the mute switches stay as they are).
    void KillAllAwaitable();

protected:
    void Awake() override;

private:
    static engine::Task<> RunLoad(engine::Ref<GameManager> self, std::string sceneName, bool canShowAOA);
};

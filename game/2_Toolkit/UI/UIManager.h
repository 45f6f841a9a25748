#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "2_Toolkit/UI/GameScreen.h"
#include "2_Toolkit/Utilities/SingletonMono.h"

// The scene's screen registry: registers the listed screens by key, initialises them and
// shows the start screens on its first frame.
class UIManager : public SingletonMono<UIManager> {
    VS_CLASS(UIManager)

public:
    std::vector<engine::Ref<GameScreen>> _showOnStartViews;
    std::vector<engine::Ref<GameScreen>> _views;
    std::map<std::string, engine::Ref<GameScreen>> _viewsDic;

    void Initialize();

    // The registered screen of class T, or null.
    template <class T>
    T* GetScreen() const {
        auto it = _viewsDic.find(std::string(T::kClassName));
        if (it == _viewsDic.end()) return nullptr;
        return dynamic_cast<T*>(it->second.Get());
    }

    // The registered screen under `key` (a screen class's full name), or null. Serves code
    // that opens screens whose classes it does not know.
    GameScreen* FindScreen(std::string_view key) const {
        auto it = _viewsDic.find(std::string(key));
        return it == _viewsDic.end() ? nullptr : it->second.Get();
    }

    // Hides every listed screen, shown or not, so overrides with side effects all run.
    void CloseAllViews();

protected:
    void Start() override { Initialize(); }
};

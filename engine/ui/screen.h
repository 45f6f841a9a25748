#pragma once

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace engine {

// The display as the interface sees it: size in pixels and the safe area (the part not
// covered by notches or rounded corners), in pixels from the bottom-left corner. One per
// engine; the platform layer (or a test) sets it. Defaults: 1080 x 1920 portrait, safe
// area = the whole screen.
class ScreenService final : public EngineService {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 160.f;

    ScreenService() = default;
    explicit ScreenService(Engine& engine) : engine_(&engine) {}
    ~ScreenService() override {
        if (last_ == this) last_ = nullptr;
    }
    ScreenService(const ScreenService&) = delete;
    ScreenService& operator=(const ScreenService&) = delete;

    // The engine's screen; the last one asked for is remembered.
    static ScreenService& Of(Engine& engine) {
        if (last_ && last_->engine_ == &engine) return *last_;
        last_ = &engine.Service<ScreenService>();
        return *last_;
    }

    int width() const { return width_; }
    int height() const { return height_; }
    Vector2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    Rect safeArea() const { return fullSafeArea_ ? Rect{0.f, 0.f, size().x, size().y} : safeArea_; }
    float dpi() const { return dpi_; }

    // Sizes below 1 become 1. A safe area never set explicitly keeps covering the screen;
    // an explicit one is clipped to the new size.
    void SetResolution(int width, int height);
    // Clipped to the screen; a rectangle not finite is ignored.
    void SetSafeArea(const Rect& area);
    // Back to the whole screen.
    void ResetSafeArea() { fullSafeArea_ = true; }
    void SetDpi(float dpi) { dpi_ = dpi > 0.f ? dpi : dpi_; }

private:
    static inline ScreenService* last_ = nullptr;
    Engine* engine_ = nullptr;
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    Rect safeArea_;
    bool fullSafeArea_ = true;
    float dpi_ = kDefaultDpi;
};

// Static access to the current engine's screen, in the style the game reads best. Without
// a running engine the getters give the defaults and the setters do nothing.
class Screen {
public:
    static int width();
    static int height();
    static Rect safeArea();
    static float dpi();
    static void SetResolution(int width, int height);
    static void SetSafeArea(const Rect& area);
};

}  // namespace engine

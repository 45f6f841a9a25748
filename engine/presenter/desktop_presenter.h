#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/result.h"
#include "engine/presenter/ad_overlay.h"
#include "engine/presenter/frame_image.h"
#include "engine/ui/screen.h"

namespace engine {

struct PresenterOptions {
    // Draw into memory only: no window and no display needed (tests, screenshots, CI).
    bool offscreen = false;
    // The size the game is laid out and drawn at, in pixels (the canvases' reference
    // resolution); the window shows it scaled to fit, keeping its shape.
    int width = ScreenService::kDefaultWidth;
    int height = ScreenService::kDefaultHeight;
    // Window height in screen points; 0 fits the display (most of its usable height).
    int windowHeight = 0;
    std::string title = "Vehicle Simulator";
    // Give the audio manager the mixer back end (silent when there is no audio device).
    bool audio = true;
    // Folder holding DejaVuSans.ttf and its bold and oblique faces; empty: the packaged one.
    std::filesystem::path fontDirectory;
    // Draw in the engine's Draw step of every frame; off, only RenderFrame draws.
    bool drawEachFrame = true;
    // Draw the window in software even where a graphics driver is there (less memory, no
    // driver quirks). Without a real screen the window always draws in software.
    bool softwareRenderer = false;
};

// The desktop front end of one engine: a portrait window (or an offscreen surface) that
// draws every canvas, the 3D view of the cameras, particles, the ad stand-ins and the device
// stand-ins (torch, vibration, the camera-permission dialog); takes the mouse as finger 0 and
// touch screens as real fingers; closing the window quits, losing focus pauses.
// A presenter outliving its engine does nothing more (RunFrame gives false).
//
//   auto presenter = DesktopPresenter::Create(engine);
//   if (!presenter) { report presenter.Error(); }
//   return presenter.Value()->Run();
class DesktopPresenter {
public:
    // Opens the window or the offscreen surface and sets the engine's screen to the drawing
    // size. A window asked for where there is no display falls back to offscreen drawing (a
    // log line says so). Fails only when SDL cannot draw at all.
    static Result<std::unique_ptr<DesktopPresenter>> Create(Engine& engine, PresenterOptions options = {});
    ~DesktopPresenter();
    DesktopPresenter(const DesktopPresenter&) = delete;
    DesktopPresenter& operator=(const DesktopPresenter&) = delete;

    bool IsOffscreen() const;
    int Width() const;
    int Height() const;

    // Reads the pending window and input events: pointers go to the event system (or to the
    // permission dialog and the ad placeholder while they are up), closing the window asks
    // the engine to quit, focus lost and regained pause and resume the application.
    void PumpEvents();
    // Draws the engine's current state into the frame (the Draw step does it every frame).
    void RenderFrame();
    // Shows the last drawn frame in the window; nothing offscreen.
    void Present();
    // One frame: events, the engine's step over the real time since the previous frame
    // (which draws), present, then a wait per the engine's target frame rate. False once the
    // engine has been asked to quit.
    bool RunFrame();
    // Frames until the engine is asked to quit; gives the process exit code (0).
    int Run();

    // Draws the current state and writes it to a PNG file.
    Result<bool> SaveScreenshot(const std::filesystem::path& file);
    // The pixels of the last drawn frame (drawn now when nothing was drawn yet).
    FrameImage CaptureFrame();

    // Where the ad stand-ins' state comes from; empty: no ad is drawn.
    void SetAdOverlaySource(AdOverlaySource source);

    // Frames drawn so far.
    int FramesDrawn() const;

    struct Impl;

private:
    explicit DesktopPresenter(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Draws the engine's current state offscreen at the given size and writes it to a PNG file,
// with no window and no display (for a headless run's screenshot command). The engine's
// audio back end and screen size are left as they were.
Result<bool> SaveOffscreenScreenshot(Engine& engine, const std::filesystem::path& file,
                                     int width = ScreenService::kDefaultWidth,
                                     int height = ScreenService::kDefaultHeight);

}  // namespace engine

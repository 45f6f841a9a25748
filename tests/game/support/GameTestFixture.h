/*
 * Base fixture that resets shared device state in its constructor, then lets derived tests advance
 * their own engine by explicit frame counts.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "2_Toolkit/VibrateManager/VibrationManager.h"
#include "engine/core/engine.h"
#include "engine/device/camera_devices.h"
#include "engine/device/permissions.h"
#include "engine/device/vibrator.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_preferences.h"
#include "engine/platform/preferences.h"

// A fresh engine, an in-memory preferences store, a captured log and clean device stand-ins.
class GameTest : public ::testing::Test {
protected:
    GameTest() : prefsScope(prefs) {
        // These singletons and the static flag outlive each fixture object, so values left by one
        // test would otherwise reach the next.
        engine::Permissions::Instance().Reset();
        engine::Vibrator::Instance().ClearRecord();
        for (const auto& d : engine::CameraDevices::Instance().Devices()) d->SetTorch(false);
        VibrationManager::isVibrateOn = true;
    }

    void Frames(int n, float dt = 1.f / 61.f) { engine.RunFrames(n, dt); }

    engine::MemoryPreferences prefs;
    // Keep this after prefs: members are destroyed in reverse order, so the store outlives the
    // scope.
    engine::ScopedPreferences prefsScope;
    engine::ScopedLogCapture log;
    engine::Engine engine;
};

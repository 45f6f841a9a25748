#pragma once

#include <string>
#include <vector>

#include "SceneWizard/Source/SceneConfigSetup.h"

// The editor's list of scenes, kept as a configuration asset.
struct SceneWizardConfig {
    std::string folderPath;
    bool allowSubfolders = false;
    std::vector<SceneConfigSetup> scenes;
};

VS_JSON_RECORD(SceneWizardConfig, folderPath, allowSubfolders, scenes)

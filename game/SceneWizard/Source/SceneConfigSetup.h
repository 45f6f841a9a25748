#pragma once

#include <string>

#include "engine/platform/json_record.h"

// One scene of the editor's scene list.
struct SceneConfigSetup {
    std::string name;
    std::string path;
    std::string parentFolder;
};

VS_JSON_RECORD(SceneConfigSetup, name, path, parentFolder)

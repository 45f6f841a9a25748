#pragma once

#include <string>

namespace engine {

// A recorded sound: its name, where the samples live and how long it plays.
struct AudioClip {
    std::string name;
    std::string path;     // file the desktop back end plays; empty for clips made in code
    float length = 0.f;   // seconds
};

}  // namespace engine

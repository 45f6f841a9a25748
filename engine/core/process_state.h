#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Process-wide values (statics) a fresh process starts with. Each class that has some
// registers how to bring them back beside their declaration, so a restart (and every test
// world) restores all of them in one call and a new value cannot be left out of it:
//   class VibrationManager {
//       static inline bool isVibrateOn = true;
//       VS_RESET_WITH_PROCESS("VibrationManager", [] { isVibrateOn = true; })
//   };
// scripts/check_layers.sh finds game classes with static values and no such line.
class ProcessState {
public:
    // Adds a reset under `name`. Returns true, so it can initialise a static.
    static bool Register(std::string_view name, std::function<void()> reset);
    // Runs every reset in registration order.
    static void ResetAll();
    // The registered names, in order.
    static std::vector<std::string> Names();
};

}  // namespace engine

// Inside a class body: the reset runs with the class's own access to its statics. Being an
// inline static, it registers from whichever file includes the class first.
#define VS_RESET_WITH_PROCESS(Name, ...) \
    [[maybe_unused]] static inline const bool vsResetWithProcess_ = ::engine::ProcessState::Register(Name, __VA_ARGS__);

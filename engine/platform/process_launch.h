#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/url_opener.h"

namespace engine {

// Starts `program` (found on PATH) with `args` as its arguments, directly: no shell sees them,
// so quotes, ";", "$(...)" and the like are passed on as plain characters. Returns the child's
// process id, or empty with the reason in `error`.
std::optional<int> SpawnProcess(const std::string& program, const std::vector<std::string>& args,
                                std::string* error = nullptr);

// Waits for a child from SpawnProcess: its exit code, or -1 if it did not exit normally.
int WaitForProcess(int pid);

// A UrlOpener handler that starts `program url` (for example "xdg-open") and reaps the child in
// the background. URLs that are empty, begin with '-' (they would read as options) or hold
// control characters are refused with an error in the log.
UrlOpener::Handler MakeLaunchHandler(std::string program);

}  // namespace engine

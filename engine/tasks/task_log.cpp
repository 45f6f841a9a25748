/*
 * Passes the task library's messages to the engine log, rethrowing a stored exception to get at
 * its text.
 */
#include "engine/tasks/task_log.h"

#include <string>

#include "engine/platform/log.h"

namespace engine::detail {

void LogTaskError(std::string_view message) noexcept { Log::Error(message); }

void LogTaskException(std::string_view context, std::exception_ptr error) noexcept {
    try {
        std::string what = "an unknown error";
        try {
            if (error) std::rethrow_exception(error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        Log::Exception(std::string(context) + ": " + what);
    } catch (...) {
        // Building the message can itself throw, for instance when allocation fails; the context
        // alone is logged then.
        Log::Exception(context);
    }
}

}  // namespace engine::detail

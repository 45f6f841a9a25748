#pragma once

#include <exception>
#include <string_view>

// How the task library reports problems: through the engine log.
namespace engine::detail {

// Misuse that the library survives (no scheduler, bad await). Never throws.
void LogTaskError(std::string_view message) noexcept;
// An error that ended a routine nobody awaits. Never throws.
void LogTaskException(std::string_view context, std::exception_ptr error) noexcept;

}  // namespace engine::detail

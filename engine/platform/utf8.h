#pragma once

#include <string_view>

namespace engine {

// Well-formed UTF-8 as JSON requires it: no overlong forms, no surrogates, nothing past
// U+10FFFF, no truncated sequences.
bool IsValidUtf8(std::string_view text);

}  // namespace engine

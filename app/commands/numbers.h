#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Script arguments: the whole word must be the number.
bool ToFloat(const std::string& text, float& out);
bool ToInt(const std::string& text, int& out);
bool ToUint64(std::string_view text, std::uint64_t& out);

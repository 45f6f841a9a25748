#pragma once

#include <string>

// Script arguments: the whole word must be the number.
bool ToFloat(const std::string& text, float& out);
bool ToInt(const std::string& text, int& out);

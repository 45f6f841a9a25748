#pragma once

#include <string>

// A number shown as a whole number: truncated toward zero, in decimal digits. Any float is
// safe, however large (a hand-edited record can hold any value): it is never converted to an
// integer type. Not-a-number shows 0; infinities show the largest float.
std::string WholeNumberText(float value);

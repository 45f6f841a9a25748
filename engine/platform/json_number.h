#pragma once

#include <optional>

// JSON keeps numbers as doubles; these keep floats bit-exact through that.
namespace engine::json_number {

// The double to store for a float so that the JSON text is the float's shortest form (0.1f
// gives 0.1) and reads back to the same float bits. Empty for NaN and infinities, which JSON
// cannot hold.
std::optional<double> FloatToJson(float value);

// The float a JSON double stands for; empty when it is not finite or beyond float range
// (values that round to FLT_MAX count as in range).
std::optional<float> JsonToFloat(double value);

}  // namespace engine::json_number

#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

// A material shared by the renderers that use it; its main colour is a tween target, so it
// is an engine object with a weak handle.
class Material final : public Object {
    VS_CLASS(Material)

public:
    explicit Material(std::string name = "Material", Color mainColor = Color{1, 1, 1, 1}) : color(mainColor) {
        SetName(std::move(name));
    }
    Color color;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine

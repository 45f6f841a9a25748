#pragma once

#include <vector>

#include <SDL.h>

#include "engine/core/engine.h"
#include "engine/presenter/camera_view.h"

namespace engine {

// The 3D part of a frame: every active, enabled mesh renderer seen through a camera as
// flat-shaded triangles in its material's colour, far ones first. Triangles facing away
// and those reaching behind the near plane are left out.
class MeshPainter {
public:
    // Coloured triangles (three vertices each) for the view, back to front.
    static std::vector<SDL_Vertex> Triangles(Engine& engine, const CameraView& view);

    // Brightness of a face of world normal `normal` (unit) under the view's light.
    static float Shade(const CameraView& view, const Vector3& normal);

    // Triangles drawn per frame at most; more complex scenes lose their farthest faces.
    static constexpr std::size_t kMaxTriangles = 200000;
};

}  // namespace engine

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
    // A run of faces next to each other in drawing order that are all opaque (drawn without
    // blending, about half the cost) or all see-through.
    struct Batch {
        bool opaque = true;
        std::vector<SDL_Vertex> vertices;  // three per triangle
    };

    // The view's faces back to front, in batches.
    static std::vector<Batch> Batches(Engine& engine, const CameraView& view);
    // Coloured triangles (three vertices each) for the view, back to front.
    static std::vector<SDL_Vertex> Triangles(Engine& engine, const CameraView& view);
    // Draws the view's faces into the renderer's current target, or straight into `frame`
    // when one is given (the surface the renderer draws into, its queue already flushed).
    static void Draw(SDL_Renderer* renderer, SDL_Surface* frame, Engine& engine, const CameraView& view);

    // Brightness of a face of world normal `normal` (unit) under the view's light.
    static float Shade(const CameraView& view, const Vector3& normal);

    // Triangles drawn per frame at most; more complex scenes lose their farthest faces.
    static constexpr std::size_t kMaxTriangles = 200000;
};

}  // namespace engine

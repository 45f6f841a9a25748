/*
 * Paints the scene's meshes without a depth buffer, as flat-shaded triangles sorted by distance.
 * Batches does the work: it moves each enabled mesh to world space, projects its triangles, drops
 * those that can't be seen, colours the rest through Shade and sorts them far to near. Draw and
 * Triangles both start from its result, and the batches must be drawn in the order given, since
 * that order alone decides what covers what.
 */
#include "engine/presenter/mesh_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/presenter/draw_primitives.h"
#include "engine/presenter/sdl_handles.h"
#include "engine/presenter/triangle_fill.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
namespace {

// One colour fills all three corners, so any corner's alpha speaks for the whole face.
struct Face {
    float depth;
    SDL_Vertex v[3];
};

const Color kNoMaterial{0.8f, 0.8f, 0.82f, 1.f};

}  // namespace

// For a unit normal the result runs from 0.35, edge-on to the light or turned away, to 1 when
// facing it squarely.
float MeshPainter::Shade(const CameraView& view, const Vector3& normal) {
    // A light above, to the left of and behind the camera, turning with it so the model
    // always reads; the ambient part keeps faces turned away from it visible.
    const Vector3 towardsLight = (view.rotation * Vector3{-0.4f, 0.8f, -0.6f}).Normalized();
    const float lit = std::max(0.f, Vector3::Dot(normal, towardsLight));
    return 0.35f + 0.65f * lit;
}

std::vector<MeshPainter::Batch> MeshPainter::Batches(Engine& engine, const CameraView& view) {
    std::vector<Face> faces;
    for (MeshRenderer* renderer : engine.FindObjectsOfType<MeshRenderer>()) {
        if (!renderer->enabled()) continue;
        const MeshPtr& mesh = renderer->mesh();
        if (!mesh || !mesh->IsValid()) continue;
        const Transform& t = renderer->gameObject().transform();
        const Vector3 position = t.Position();
        const Quaternion rotation = t.Rotation().Normalized();
        const Vector3 scale = t.LossyScale();
        const MaterialPtr material = renderer->sharedMaterial();
        const Color color = material ? material->color : kNoMaterial;
        if (!(color.a > 0.f)) continue;

        // Moved once per vertex, as triangles may share them.
        std::vector<Vector3> world(mesh->vertices.size());
        for (std::size_t i = 0; i < world.size(); ++i)
            world[i] = position + rotation * Vector3::Scale(mesh->vertices[i], scale);
        for (std::size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
            const Vector3* p[3];
            Vector3 c[3];
            Vector2 s[3];
            bool visible = true;
            for (int k = 0; k < 3; ++k) {
                p[k] = &world[static_cast<std::size_t>(mesh->triangles[i + static_cast<std::size_t>(k)])];
                c[k] = view.ToCamera(*p[k]);
                visible = visible && view.Project(c[k], s[k]);
            }
            // One corner that fails to project drops the whole triangle; nothing is clipped. The
            // corners after it were not projected, so `s` must not be read before this check.
            if (!visible) continue;
            // Front faces wind clockwise on screen; with y down that is a positive cross product.
            const float cross = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[1].y - s[0].y) * (s[2].x - s[0].x);
            // Corners (0,0), (10,0), (0,10) run clockwise on screen and give 100. Triangles seen
            // edge-on give 0 and are dropped too.
            if (!(cross > 0.f)) continue;
            // Taken from the world corners, so uneven scaling is already accounted for.
            const Vector3 normal = Vector3::Cross(*p[1] - *p[0], *p[2] - *p[0]).Normalized();
            const float shade = Shade(view, normal);
            const SDL_Color sc{sdl::ToByte(color.r * shade), sdl::ToByte(color.g * shade), sdl::ToByte(color.b * shade),
                               sdl::ToByte(color.a)};
            Face f;
            // A single mean depth stands for the whole triangle in the sort.
            f.depth = (c[0].z + c[1].z + c[2].z) / 3.f;
            for (int k = 0; k < 3; ++k) f.v[k] = SDL_Vertex{{s[k].x, s[k].y}, sc, {0.f, 0.f}};
            faces.push_back(f);
        }
    }
    // Painter's order: far faces first, near ones drawn over them.
    std::stable_sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) { return a.depth > b.depth; });
    // The farthest faces are at the front, so they are the ones given up when there are too many.
    if (faces.size() > kMaxTriangles) faces.erase(faces.begin(), faces.end() - static_cast<std::ptrdiff_t>(kMaxTriangles));
    // A batch for each run of opaque or see-through faces, each made at its size at once.
    std::vector<Batch> out;
    // Splitting only where the kind changes keeps the depth order: two opaque faces, a see-through
    // one and another opaque one make three batches of 6, 3 and 3 vertices. Gathering all opaque
    // faces together would break that order.
    for (auto it = faces.begin(); it != faces.end();) {
        const bool opaque = it->v[0].color.a == 255;
        const auto end = std::find_if(it, faces.end(), [&](const Face& f) { return (f.v[0].color.a == 255) != opaque; });
        Batch& batch = out.emplace_back(Batch{opaque, {}});
        batch.vertices.reserve(static_cast<std::size_t>(end - it) * 3u);
        for (; it != end; ++it) batch.vertices.insert(batch.vertices.end(), std::begin(it->v), std::end(it->v));
    }
    return out;
}

std::vector<SDL_Vertex> MeshPainter::Triangles(Engine& engine, const CameraView& view) {
    std::vector<SDL_Vertex> out;
    for (Batch& batch : Batches(engine, view)) out.insert(out.end(), batch.vertices.begin(), batch.vertices.end());
    return out;
}

// A given `frame` is filled directly in software and `renderer` is then left unused.
void MeshPainter::Draw(SDL_Renderer* renderer, SDL_Surface* frame, Engine& engine, const CameraView& view) {
    for (const Batch& batch : Batches(engine, view)) {
        if (frame) triangle_fill::Fill(frame, batch.vertices, !batch.opaque);
        else draw::Triangles(renderer, batch.vertices, !batch.opaque);
    }
}

}  // namespace engine

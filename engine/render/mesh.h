#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Axis-aligned box around a mesh's vertices.
struct MeshBounds {
    Vector3 min;
    Vector3 max;
    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
};

// Triangle geometry. Triangles list three vertex indices each, clockwise when seen from the
// side they face (the front).
class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;  // empty, or one per vertex
    std::vector<Vector2> uv;       // empty, or one per vertex
    std::vector<int> triangles;

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    // Whole triangles, every index naming a vertex, normals and uv empty or matching.
    bool IsValid() const;
    // Zero box for a mesh without vertices.
    MeshBounds Bounds() const;

    // Primitives centred on the origin. Sizes are taken as their absolute value (non-finite
    // ones as 0); segment and subdivision counts are clamped to a sensible range.
    // A box of the given edge lengths; each face has its own four vertices.
    static Mesh Box(Vector3 size = Vector3::One());
    // A flat square grid in the XZ plane facing up.
    static Mesh Plane(float width = 10.f, float depth = 10.f, int subdivisions = 10);
    // An upright cylinder (along Y) with closed caps.
    static Mesh Cylinder(float radius = 0.5f, float height = 2.f, int segments = 24);

    static constexpr int kMinSegments = 3;
    static constexpr int kMaxSegments = 256;
    static constexpr int kMaxSubdivisions = 256;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace engine

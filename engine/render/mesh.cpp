/*
 * Checks a mesh's arrays against each other and measures its vertices, scanning afresh on each
 * call.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Mesh::IsValid() const {
    if (triangles.size() % 3 != 0) return false;
    if (!normals.empty() && normals.size() != vertices.size()) return false;
    if (!uv.empty() && uv.size() != vertices.size()) return false;
    const auto count = static_cast<long long>(vertices.size());
    return std::all_of(triangles.begin(), triangles.end(), [count](int i) { return i >= 0 && i < count; });
}

MeshBounds Mesh::Bounds() const {
    if (vertices.empty()) return {};
    // Starting from the first vertex, not from zero, keeps the box of a mesh far from the origin
    // from stretching back to it.
    MeshBounds b{vertices.front(), vertices.front()};
    for (const Vector3& v : vertices) {
        b.min = {std::min(b.min.x, v.x), std::min(b.min.y, v.y), std::min(b.min.z, v.z)};
        b.max = {std::max(b.max.x, v.x), std::max(b.max.y, v.y), std::max(b.max.z, v.z)};
    }
    return b;
}

}  // namespace engine

/*
 * Builds box, plane and cylinder meshes around the origin. Each builder bounds its arguments,
 * appends vertices through AddVertex and joins the returned indices with AddTriangle or AddQuad.
 * Vertices must exist before a triangle names them, because AddTriangle reads their positions to
 * settle the winding. Builders can therefore list corners in either direction.
 */
#include <cmath>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {

namespace {

float Extent(float value) { return std::isfinite(value) ? std::fabs(value) : 0.f; }

// Growing the three arrays together keeps normals and uv matched to the vertices, as Mesh::IsValid
// requires. The result is the new vertex's index.
int AddVertex(Mesh& mesh, Vector3 position, Vector3 normal, Vector2 uv) {
    mesh.vertices.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uv.push_back(uv);
    return mesh.vertexCount() - 1;
}

// Adds a triangle wound clockwise as seen from the side `front` points to.
void AddTriangle(Mesh& mesh, int a, int b, int c, Vector3 front) {
    const Vector3& pa = mesh.vertices[static_cast<std::size_t>(a)];
    const Vector3 face = Vector3::Cross(mesh.vertices[static_cast<std::size_t>(b)] - pa,
                                        mesh.vertices[static_cast<std::size_t>(c)] - pa);
    // A cross product pointing away from `front` means the corners run the wrong way, and swapping
    // two reverses them. A triangle without area gives 0 and keeps its order.
    if (Vector3::Dot(face, front) < 0.f) std::swap(b, c);
    mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
}

// A quad from four corners in order around its edge.
void AddQuad(Mesh& mesh, const int (&q)[4], Vector3 front) {
    // The two halves share the diagonal from q[0] to q[2], so corners listed crosswise would make
    // them overlap.
    AddTriangle(mesh, q[0], q[1], q[2], front);
    AddTriangle(mesh, q[0], q[2], q[3], front);
}

}  // namespace

Mesh Mesh::Box(Vector3 size) {
    const Vector3 h{Extent(size.x) * 0.5f, Extent(size.y) * 0.5f, Extent(size.z) * 0.5f};
    Mesh mesh;
    mesh.name = "Box";
    struct Face {
        Vector3 normal, u, v;
    };
    const Face faces[] = {
        {Vector3::Right(), Vector3::Forward(), Vector3::Up()}, {Vector3::Left(), Vector3::Forward(), Vector3::Up()},
        {Vector3::Up(), Vector3::Right(), Vector3::Forward()}, {Vector3::Down(), Vector3::Right(), Vector3::Forward()},
        {Vector3::Forward(), Vector3::Right(), Vector3::Up()}, {Vector3::Back(), Vector3::Right(), Vector3::Up()},
    };
    const Vector2 corners[4] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};
    for (const Face& f : faces) {
        int q[4];
        for (int i = 0; i < 4; ++i) {
            // Maps a texture corner from 0..1 to -1..1 along the face's two axes.
            const float su = corners[i].x * 2.f - 1.f, sv = corners[i].y * 2.f - 1.f;
            // The sum is a corner of a cube reaching from -1 to 1, then stretched by the half
            // sizes. For size (2, 4, 6), the right face's corner (0, 1) is (1, 1, -1) and becomes
            // (1, 2, -3).
            const Vector3 p = Vector3::Scale(f.normal + f.u * su + f.v * sv, h);
            q[i] = AddVertex(mesh, p, f.normal, corners[i]);
        }
        AddQuad(mesh, q, f.normal);
    }
    return mesh;
}

Mesh Mesh::Plane(float width, float depth, int subdivisions) {
    // n cells need n + 1 vertices a side, so 10 subdivisions give 121 vertices and 200 triangles.
    const int n = Mathf::Clamp(subdivisions, 1, kMaxSubdivisions);
    const float w = Extent(width), d = Extent(depth);
    Mesh mesh;
    mesh.name = "Plane";
    for (int z = 0; z <= n; ++z) {
        for (int x = 0; x <= n; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(n);
            const float v = static_cast<float>(z) / static_cast<float>(n);
            AddVertex(mesh, {(u - 0.5f) * w, 0.f, (v - 0.5f) * d}, Vector3::Up(), {u, v});
        }
    }
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            // A row holds n + 1 vertices. With n = 10, the cell at x 2, z 1 starts at 13 and has
            // corners 13, 24, 25 and 14.
            const int i = z * (n + 1) + x;
            const int q[4] = {i, i + n + 1, i + n + 2, i + 1};
            AddQuad(mesh, q, Vector3::Up());
        }
    }
    return mesh;
}

Mesh Mesh::Cylinder(float radius, float height, int segments) {
    const int n = Mathf::Clamp(segments, kMinSegments, kMaxSegments);
    const float r = Extent(radius), h = Extent(height) * 0.5f;
    Mesh mesh;
    mesh.name = "Cylinder";
    // Taking i modulo n gives the seam column exactly the first column's position, with no
    // rounding gap.
    auto direction = [n](int i) {
        const float a = 2.f * Mathf::PI * static_cast<float>(i % n) / static_cast<float>(n);
        return Vector3{std::cos(a), 0.f, std::sin(a)};
    };
    // Side: a seam column is repeated so the texture wraps once around.
    for (int i = 0; i <= n; ++i) {
        const Vector3 dir = direction(i);
        const float u = static_cast<float>(i) / static_cast<float>(n);
        AddVertex(mesh, dir * r + Vector3{0.f, -h, 0.f}, dir, {u, 0.f});
        AddVertex(mesh, dir * r + Vector3{0.f, h, 0.f}, dir, {u, 1.f});
    }
    for (int i = 0; i < n; ++i) {
        // Column i holds its bottom vertex at 2i and its top at 2i + 1, so i = 1 joins 2, 3, 5 and
        // 4.
        const int q[4] = {2 * i, 2 * i + 1, 2 * i + 3, 2 * i + 2};
        // With at least three segments, neighbouring directions are never opposite, so their sum
        // has a length to normalize.
        const Vector3 outward = (direction(i) + direction(i + 1)).Normalized();
        AddQuad(mesh, q, outward);
    }
    // Caps: a centre and a ring each.
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap == 0 ? h : -h;
        const Vector3 normal = cap == 0 ? Vector3::Up() : Vector3::Down();
        // Caps get their own vertices because their normals differ from the side's.
        const int centre = AddVertex(mesh, {0.f, y, 0.f}, normal, {0.5f, 0.5f});
        const int first = mesh.vertexCount();
        for (int i = 0; i < n; ++i) {
            const Vector3 dir = direction(i);
            AddVertex(mesh, dir * r + Vector3{0.f, y, 0.f}, normal, {0.5f + dir.x * 0.5f, 0.5f + dir.z * 0.5f});
        }
        // The modulo closes the ring: with 24 segments the last triangle joins ring vertices 23
        // and 0.
        for (int i = 0; i < n; ++i) AddTriangle(mesh, centre, first + i, first + (i + 1) % n, normal);
    }
    return mesh;
}

}  // namespace engine

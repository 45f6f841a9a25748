/*
 * Checks the generated meshes and the validity rule for hand-made ones. Each primitive is compared
 * with expected counts and bounds, then its triangles are tested against its normals by a shared
 * helper. Further tests feed the generators out-of-range arguments and damage a good mesh one way
 * at a time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/mesh.h"

using namespace engine;

namespace {

// Every triangle must be clockwise seen from the side its vertex normals point to.
void ExpectFacesAgreeWithNormals(const Mesh& mesh) {
    // Needs indices in range and a normal for every vertex, as it looks them up unchecked.
    int degenerate = 0;
    for (int t = 0; t < mesh.triangleCount(); ++t) {
        const auto i = static_cast<std::size_t>(3 * t);
        const auto a = static_cast<std::size_t>(mesh.triangles[i]);
        const auto b = static_cast<std::size_t>(mesh.triangles[i + 1]);
        const auto c = static_cast<std::size_t>(mesh.triangles[i + 2]);
        const Vector3 face = Vector3::Cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
        // A triangle with almost no area has no usable direction, so it is counted and reported
        // once after the loop.
        if (face.SqrMagnitude() < 1e-12f) {
            ++degenerate;
            continue;
        }
        // The sum is left unnormalized because only the sign of the dot product matters.
        const Vector3 normal = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
        EXPECT_GT(Vector3::Dot(face, normal), 0.f) << mesh.name << " triangle " << t;
    }
    EXPECT_EQ(degenerate, 0) << mesh.name;
}

}  // namespace

TEST(Mesh, PrimitivesAreValidWoundOutwardsAndSized) {
    struct Case {
        Mesh mesh;
        int vertices, triangles;
        Vector3 size;
    };
    // A plane of n subdivisions has (n + 1)² vertices and 2n² triangles: 25 and 32 for n = 4. A
    // cylinder of n segments has 4(n + 1) vertices and 4n triangles. With 3 segments, the rim's
    // cosines are 1, -0.5 and -0.5, so it is 1.5 wide, not 2. The negative box size must give the
    // same box as the positive one.
    const Case cases[] = {
        {Mesh::Box({2.f, 1.f, 4.f}), 24, 12, {2.f, 1.f, 4.f}},
        {Mesh::Box({-2.f, 1.f, 4.f}), 24, 12, {2.f, 1.f, 4.f}},
        {Mesh::Plane(10.f, 6.f, 4), 25, 32, {10.f, 0.f, 6.f}},
        {Mesh::Cylinder(0.5f, 2.f, 16), 34 + 2 * 17, 64, {1.f, 2.f, 1.f}},
        {Mesh::Cylinder(1.f, 3.f, 3), 8 + 2 * 4, 12, {1.5f, 3.f, 2.f * std::sin(2.f * Mathf::PI / 3.f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mesh.name + " " + std::to_string(c.mesh.vertexCount()));
        EXPECT_TRUE(c.mesh.IsValid());
        EXPECT_EQ(c.mesh.vertexCount(), c.vertices);
        EXPECT_EQ(c.mesh.triangleCount(), c.triangles);
        const MeshBounds b = c.mesh.Bounds();
        EXPECT_NEAR(b.Size().x, c.size.x, 1e-5f);
        EXPECT_NEAR(b.Size().y, c.size.y, 1e-5f);
        EXPECT_NEAR(b.Size().z, c.size.z, 1e-5f);
        ExpectFacesAgreeWithNormals(c.mesh);
        for (const Vector3& n : c.mesh.normals) EXPECT_NEAR(n.Magnitude(), 1.f, 1e-5f);
    }
    EXPECT_NEAR(Mesh::Box().Bounds().Center().x, 0.f, 1e-6f);
}

TEST(Mesh, CountsAndSizesFromBadArgumentsAreClamped) {
    EXPECT_EQ(Mesh::Cylinder(1.f, 1.f, 0).triangleCount(), 4 * Mesh::kMinSegments);
    // Unclamped, 4 * 2^30 triangles would not fit in an int.
    EXPECT_EQ(Mesh::Cylinder(1.f, 1.f, 1 << 30).triangleCount(), 4 * Mesh::kMaxSegments);
    EXPECT_EQ(Mesh::Plane(1.f, 1.f, -3).triangleCount(), 2);
    EXPECT_EQ(Mesh::Plane(1.f, 1.f, 1 << 30).triangleCount(), 2 * Mesh::kMaxSubdivisions * Mesh::kMaxSubdivisions);
    const Mesh box = Mesh::Box({NAN, INFINITY, 1.f});
    EXPECT_TRUE(box.IsValid());
    for (const Vector3& v : box.vertices) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
}

TEST(Mesh, ValidityCatchesBrokenIndexData) {
    Mesh base = Mesh::Plane(1.f, 1.f, 1);
    ASSERT_TRUE(base.IsValid());
    // The plane has 4 vertices and 6 indices. The edits leave 7 indices, an index one past the
    // last vertex, a negative index, 3 normals, and 5 uv entries.
    const std::function<void(Mesh&)> breaks[] = {
        [](Mesh& m) { m.triangles.push_back(0); },
        [](Mesh& m) { m.triangles[1] = m.vertexCount(); },
        [](Mesh& m) { m.triangles[2] = -1; },
        [](Mesh& m) { m.normals.pop_back(); },
        [](Mesh& m) { m.uv.push_back({}); },
    };
    for (const auto& edit : breaks) {
        // A new copy each time, so only one fault is present.
        Mesh m = base;
        edit(m);
        EXPECT_FALSE(m.IsValid());
    }
    Mesh bare;
    bare.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    bare.triangles = {0, 1, 2};
    EXPECT_TRUE(bare.IsValid());  // normals and uv may be left out
    EXPECT_EQ(Mesh().Bounds().Size(), Vector3::Zero());
}

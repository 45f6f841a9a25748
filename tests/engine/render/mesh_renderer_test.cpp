/*
 * Runs mesh renderers and cameras as components inside a live Engine. The renderer test holds
 * materials by shared pointer and changes one through its own handle, then reads the change back
 * from two objects. The camera tests cover which settings are clamped, which are refused, and how
 * a target is followed until it is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

using namespace engine;

TEST(MeshRenderer, SharedMaterialsAreSharedBetweenRenderers) {
    Engine engine;
    auto paint = std::make_shared<Material>("CarPaint", Color::Red());
    auto glass = std::make_shared<Material>("Glass");
    MeshRenderer* body = engine.CreateGameObject("Body")->AddComponent<MeshRenderer>();
    MeshRenderer* door = engine.CreateGameObject("Door")->AddComponent<MeshRenderer>();
    EXPECT_EQ(body->sharedMaterial(), nullptr);

    body->SetSharedMaterial(paint);
    door->SetSharedMaterials({paint, glass});
    body->SetMesh(std::make_shared<Mesh>(Mesh::Box()));
    paint->color = Color::Blue();  // a repaint reaches every renderer using the material
    EXPECT_EQ(body->sharedMaterial()->color, Color::Blue());
    EXPECT_EQ(door->sharedMaterial()->color, Color::Blue());

    // The door held paint and glass; now both entries are glass and the count stays 2.
    door->SetSharedMaterial(glass);  // replaces only the first entry
    ASSERT_EQ(door->sharedMaterials().size(), 2u);
    EXPECT_EQ(door->sharedMaterials()[0], glass);
    EXPECT_EQ(door->sharedMaterials()[1], glass);
    EXPECT_EQ(body->mesh()->triangleCount(), 12);
}

TEST(Camera, SettingsStayInRange) {
    Engine engine;
    Camera* cam = engine.CreateGameObject("GarageCamera")->AddComponent<Camera>();
    struct Case {
        float set, expected;
    };
    // Angles are clamped to 1 through 179. NaN gives 60 although the previous step left 179, so it
    // resets the angle instead of keeping the old one.
    for (const Case& c : {Case{45.f, 45.f}, Case{0.f, 1.f}, Case{500.f, 179.f}, Case{NAN, 60.f}}) {
        cam->SetFieldOfView(c.set);
        EXPECT_EQ(cam->fieldOfView(), c.expected) << c.set;
    }
    EXPECT_TRUE(cam->SetClipPlanes(0.1f, 50.f));
    // Near must be above zero and below far, and far must be finite. A refused pair changes
    // neither plane, so 0.1 and 50 survive all three calls.
    EXPECT_FALSE(cam->SetClipPlanes(5.f, 5.f));
    EXPECT_FALSE(cam->SetClipPlanes(0.f, 5.f));
    EXPECT_FALSE(cam->SetClipPlanes(0.1f, INFINITY));
    EXPECT_EQ(cam->nearClipPlane(), 0.1f);
    EXPECT_EQ(cam->farClipPlane(), 50.f);
}

TEST(Camera, LooksAtItsTargetUntilTheTargetIsGone) {
    Engine engine;
    Camera* cam = engine.CreateGameObject("GarageCamera")->AddComponent<Camera>();
    GameObject* turntable = engine.CreateGameObject("Turntable");
    EXPECT_FALSE(cam->LookAtTarget());
    cam->SetTarget(turntable);
    EXPECT_FALSE(cam->LookAtTarget());  // same position: no direction to face

    // The target ends up 3 units along x from the camera, so forward must become (1, 0, 0).
    cam->transform().SetPosition({0.f, 1.f, -3.f});
    turntable->transform().SetPosition({3.f, 1.f, -3.f});
    ASSERT_TRUE(cam->LookAtTarget());
    const Vector3 forward = cam->transform().Rotation() * Vector3::Forward();
    EXPECT_NEAR(forward.x, 1.f, 1e-5f);
    EXPECT_NEAR(forward.z, 0.f, 1e-5f);

    engine.Destroy(turntable);
    EXPECT_EQ(cam->target(), nullptr);
    EXPECT_FALSE(cam->LookAtTarget());
}

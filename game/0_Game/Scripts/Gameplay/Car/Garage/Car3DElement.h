#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"

// A paintable part of a 3D car: repaints the shared material of its own mesh renderer.
class Car3DElement : public engine::Component {
    VS_CLASS(Car3DElement)

public:
    // Takes the mesh renderer of its own object.
    void OnInit();
    // Kills the material's running colour tween (not completing it) and tweens its main
    // colour from where it is to `color` over `duration` seconds.
    void SetColor(engine::Color color, float duration);

    engine::MeshRenderer* Renderer() const { return meshRenderer.Get(); }

private:
    engine::Ref<engine::MeshRenderer> meshRenderer;
};

#pragma once

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

// Draws a mesh with materials shared with every other renderer that lists them: changing a
// shared material's colour changes every model that uses it. State only until a presenter
// draws it.
class MeshRenderer final : public Component {
    VS_CLASS(MeshRenderer)

public:
    const MeshPtr& mesh() const { return mesh_; }
    void SetMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

    // The first shared material, or null when there is none.
    MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
    // Replaces the first shared material (adding it when the list is empty).
    void SetSharedMaterial(MaterialPtr material);
    // One entry per sub-mesh; entries may be null (drawn without a material).
    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<MaterialPtr> materials) { materials_ = std::move(materials); }

private:
    MeshPtr mesh_;
    std::vector<MaterialPtr> materials_;
};

}  // namespace engine

/*
 * Replaces the first material in place, leaving the other entries as they were.
 */
#include "engine/render/mesh_renderer.h"

namespace engine {

void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
    if (materials_.empty()) materials_.push_back(std::move(material));
    else materials_.front() = std::move(material);
}

}  // namespace engine

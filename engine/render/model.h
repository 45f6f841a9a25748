#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/result.h"
#include "engine/render/mesh.h"

namespace engine {

class GameObject;
class Material;

// A 3D model read from a ".vsm" file: named parts, each a mesh with a material name and a
// base colour, and named marker points. Positions are in the model's own axes.
struct ModelPart {
    std::string name;
    std::string material;  // parts naming the same material share one when built
    Color baseColor;
    bool paintable = false;
    bool effect = false;
    Vector3 origin;  // the part object's local position; the mesh is relative to it
    MeshPtr mesh;
};

struct ModelMarker {
    std::string name;
    Vector3 position;
};

struct Model {
    std::string name;
    std::vector<ModelPart> parts;
    std::vector<ModelMarker> markers;

    int TriangleCount() const;
    // The first marker of that name, or null.
    const ModelMarker* FindMarker(std::string_view markerName) const;
};

using ModelPtr = std::shared_ptr<const Model>;

// The ".vsm" format, little-endian throughout:
//   "VSM1"  u16 partCount  u16 markerCount  f32 unit (model units per position step)
//   each part:   u8 flags (1 paintable, 2 effect)  name  material  u8 r g b a
//                i16 origin x y z  u16 vertexCount  u16 triangleCount
//                vertexCount x (i16 x y z)  triangleCount x (u16 a b c, clockwise from the front)
//   each marker: name  i16 x y z
// A name is u8 length (1 to 64) then that many bytes of printable ASCII. Nothing may follow
// the last marker.
namespace model_format {
inline constexpr std::uint8_t kPaintable = 1;
inline constexpr std::uint8_t kEffect = 2;
inline constexpr std::size_t kMaxParts = 64;
inline constexpr std::size_t kMaxMarkers = 64;
inline constexpr std::size_t kMaxNameLength = 64;
inline constexpr int kMaxTriangles = 20000;  // over every part of a model
}  // namespace model_format

// Reads a model from the bytes of a file; the error says what is wrong and where (byte
// offset), without the file's name, which the caller adds.
Result<ModelPtr> ReadModel(std::span<const std::uint8_t> bytes, std::string name);

// What BuildModel made, in the model's order.
struct BuiltModel {
    std::vector<GameObject*> parts;
    std::vector<GameObject*> markers;
    std::vector<std::shared_ptr<Material>> materials;  // one per distinct material name
};

// Makes the model's objects under `root`: one child per part (a mesh renderer with the
// part's material) and an empty child per marker. The materials are new for every build,
// so two built copies never share a colour.
BuiltModel BuildModel(GameObject& root, const Model& model);

}  // namespace engine

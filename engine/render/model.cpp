/*
 * Reads a binary model into parts and markers, and builds game objects from the result. ReadModel
 * takes the fields in file order through a Cursor. After the first error the Cursor's reads return
 * zeros or empty names, so several fields can be read before one test of ok(). An error anywhere
 * fails the whole read, so callers never get a partial model. BuildModel then puts one child under
 * the root for each part and marker.
 */
#include "engine/render/model.h"

#include <cmath>
#include <cstring>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

// Parts without a mesh add nothing.
int Model::TriangleCount() const {
    int total = 0;
    for (const ModelPart& part : parts)
        if (part.mesh) total += part.mesh->triangleCount();
    return total;
}

// The first of several markers with the same name wins. The pointer refers into `markers`, so
// changing that list can invalidate it.
const ModelMarker* Model::FindMarker(std::string_view markerName) const {
    for (const ModelMarker& marker : markers)
        if (marker.name == markerName) return &marker;
    return nullptr;
}

namespace {

// Reads forward through the bytes; the first failure sticks and names its offset.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    std::size_t offset() const { return at_; }
    std::size_t left() const { return bytes_.size() - at_; }

    // Later errors are ignored, since they usually follow from the first. The false result lets
    // Take return the call directly.
    bool Fail(const std::string& what) {
        if (ok()) error_ = what + " at byte " + std::to_string(at_);
        return false;
    }
    // Only checks that the bytes are there; the caller moves `at_` after reading them.
    bool Take(std::size_t count, const char* what) {
        if (!ok()) return false;
        // Comparing with what is left, instead of adding to the offset, cannot overflow on a huge
        // count.
        if (count > left()) return Fail(std::string("the file ends inside ") + what);
        return true;
    }
    std::uint8_t U8(const char* what) {
        if (!Take(1, what)) return 0;
        return bytes_[at_++];
    }
    std::uint16_t U16(const char* what) {
        if (!Take(2, what)) return 0;
        // The low byte comes first on any machine: 0x34 then 0x12 reads as 0x1234.
        const auto v = static_cast<std::uint16_t>(bytes_[at_] | (bytes_[at_ + 1] << 8));
        at_ += 2;
        return v;
    }
    std::int16_t I16(const char* what) { return static_cast<std::int16_t>(U16(what)); }
    float F32(const char* what) {
        if (!Take(4, what)) return 0.f;
        // Each byte is widened to 32 unsigned bits before shifting, so the top byte cannot run
        // into a sign bit. The copy then reads the same bits as a float.
        const std::uint32_t bits = std::uint32_t{bytes_[at_]} | (std::uint32_t{bytes_[at_ + 1]} << 8) |
                                   (std::uint32_t{bytes_[at_ + 2]} << 16) | (std::uint32_t{bytes_[at_ + 3]} << 24);
        at_ += 4;
        float v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    // A name is one length byte followed by that many characters, with no terminator.
    std::string Name(const char* what) {
        const std::uint8_t length = U8(what);
        if (!ok()) return {};
        if (length == 0 || length > model_format::kMaxNameLength) {
            Fail(std::string(what) + " has a length of " + std::to_string(length) + " (1 to " +
                 std::to_string(model_format::kMaxNameLength) + ")");
            return {};
        }
        if (!Take(length, what)) return {};
        std::string out(reinterpret_cast<const char*>(bytes_.data() + at_), length);
        // Bytes above 0x7e are refused whether char is signed or not, as negative values fall
        // below 0x20. The offset has not moved yet, so the error points at the start of the text.
        for (char c : out)
            if (c < 0x20 || c > 0x7e) {
                Fail(std::string(what) + " is not printable text");
                return {};
            }
        at_ += length;
        return out;
    }
    Vector3 Point(float unit, const char* what) {
        // Separate declarations read x, y and z in file order, which function arguments would not
        // guarantee. A stored 250 with a unit of 0.004 becomes 1.
        const float x = I16(what), y = I16(what), z = I16(what);
        return {x * unit, y * unit, z * unit};
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    std::string error_;
};

}  // namespace

Result<ModelPtr> ReadModel(std::span<const std::uint8_t> bytes, std::string name) {
    using namespace model_format;
    Cursor in(bytes);
    auto failed = [&in]() { return Result<ModelPtr>::Failure(in.error()); };
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "VSM1", 4) != 0) {
        in.Fail("not a model file (no \"VSM1\" mark)");
        return failed();
    }
    // Steps over the mark already compared above.
    for (int i = 0; i < 4; ++i) in.U8("the mark");
    const std::uint16_t partCount = in.U16("the header");
    const std::uint16_t markerCount = in.U16("the header");
    const float unit = in.F32("the header");
    if (!in.ok()) return failed();
    if (partCount == 0 || partCount > kMaxParts) {
        in.Fail(std::to_string(partCount) + " parts (1 to " + std::to_string(kMaxParts) + ")");
        return failed();
    }
    if (markerCount > kMaxMarkers) {
        in.Fail(std::to_string(markerCount) + " markers (at most " + std::to_string(kMaxMarkers) + ")");
        return failed();
    }
    // The unit scales every coordinate in the file, so a NaN, zero or negative one would spoil all
    // of them.
    if (!std::isfinite(unit) || !(unit > 0.f) || unit > 1.f) {
        in.Fail("the unit is not a number above 0 and at most 1");
        return failed();
    }

    auto model = std::make_shared<Model>();
    model->name = std::move(name);
    int triangles = 0;
    for (std::size_t p = 0; p < partCount && in.ok(); ++p) {
        ModelPart part;
        const std::uint8_t flags = in.U8("a part's flags");
        // Any bit outside the two known flags fails the read instead of being dropped silently.
        if (in.ok() && (flags & ~(kPaintable | kEffect)) != 0) {
            in.Fail("unknown part flags " + std::to_string(flags));
            break;
        }
        part.paintable = (flags & kPaintable) != 0;
        part.effect = (flags & kEffect) != 0;
        part.name = in.Name("a part's name");
        part.material = in.Name("a part's material name");
        const float r = in.U8("a part's colour"), g = in.U8("a part's colour"), b = in.U8("a part's colour"),
                    a = in.U8("a part's colour");
        part.baseColor = Color{r / 255.f, g / 255.f, b / 255.f, a / 255.f};
        part.origin = in.Point(unit, "a part's origin");
        const std::uint16_t vertexCount = in.U16("a part's counts");
        const std::uint16_t triangleCount = in.U16("a part's counts");
        // After a failed read the counts are zeros, so they must not be used.
        if (!in.ok()) break;
        // The limit covers all parts together. Testing after each part, which adds at most 65535,
        // keeps the sum well within an int.
        triangles += triangleCount;
        if (triangles > kMaxTriangles) {
            in.Fail("more than " + std::to_string(kMaxTriangles) + " triangles");
            break;
        }
        // Check the sizes before reserving anything, so a lying count costs nothing.
        if (!in.Take(std::size_t{vertexCount} * 6u + std::size_t{triangleCount} * 6u, "a part's mesh")) break;
        // Vertices are three 16-bit coordinates and triangles three 16-bit indices, 6 bytes each,
        // so 100 vertices and 50 triangles needed 900 bytes above. The reads below therefore
        // cannot run out of data.
        auto mesh = std::make_shared<Mesh>();
        mesh->name = part.name;
        mesh->vertices.reserve(vertexCount);
        for (std::size_t v = 0; v < vertexCount; ++v) mesh->vertices.push_back(in.Point(unit, "a vertex"));
        mesh->triangles.reserve(std::size_t{triangleCount} * 3u);
        for (std::size_t t = 0; t < std::size_t{triangleCount} * 3u; ++t) {
            const std::uint16_t index = in.U16("a triangle");
            if (index >= vertexCount) {
                in.Fail("part " + QuoteForLog(part.name) + " names vertex " + std::to_string(index) + " of " +
                        std::to_string(vertexCount));
                // Leaves only the index loop. The part is still appended, but the outer loop then
                // stops on ok() and the final check discards the model.
                break;
            }
            mesh->triangles.push_back(index);
        }
        part.mesh = std::move(mesh);
        model->parts.push_back(std::move(part));
    }
    for (std::size_t m = 0; m < markerCount && in.ok(); ++m) {
        ModelMarker marker;
        marker.name = in.Name("a marker's name");
        marker.position = in.Point(unit, "a marker's position");
        model->markers.push_back(std::move(marker));
    }
    // Leftover bytes mean the counts and the contents disagree, so they count as an error.
    if (in.ok() && in.left() != 0) in.Fail(std::to_string(in.left()) + " bytes after the last marker");
    if (!in.ok()) return failed();
    return Result<ModelPtr>::Success(std::move(model));
}

BuiltModel BuildModel(GameObject& root, const Model& model) {
    Engine& e = root.engine();
    BuiltModel built;
    // Materials are shared by name within this one build; another call makes its own, so
    // recolouring one built model leaves the others alone.
    std::map<std::string, MaterialPtr, std::less<>> byName;
    for (const ModelPart& part : model.parts) {
        GameObject* object = e.CreateGameObject(part.name, &root);
        object->transform().SetLocalPosition(part.origin);
        // Looking up a new name inserts a null entry, so null marks its first use. That first
        // part's colour becomes the material's; later parts with the same name reuse it and their
        // own base colour is not applied.
        MaterialPtr& material = byName[part.material];
        if (!material) {
            material = std::make_shared<Material>(part.material, part.baseColor);
            built.materials.push_back(material);
        }
        auto* renderer = object->AddComponent<MeshRenderer>();
        // The mesh is shared by pointer, so models built from the same data do not copy the
        // geometry.
        renderer->SetMesh(part.mesh);
        renderer->SetSharedMaterial(material);
        built.parts.push_back(object);
    }
    // Markers become objects without a renderer, placed relative to the root and listed in the
    // model's order.
    for (const ModelMarker& marker : model.markers) {
        GameObject* object = e.CreateGameObject(marker.name, &root);
        object->transform().SetLocalPosition(marker.position);
        built.markers.push_back(object);
    }
    return built;
}

}  // namespace engine

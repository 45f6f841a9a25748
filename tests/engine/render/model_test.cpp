// The .vsm model format: reading, its errors, and building a model's objects.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "tests/engine/assets/asset_fixtures.h"

using namespace engine;

namespace {

// Writes model files field by field, so a test can break any one of them.
struct ModelBytes {
    // The file so far. Each writer appends here and returns the object, so calls chain in file
    // order.
    std::vector<std::uint8_t> b;

    // Keeps only the low 8 bits of v.
    ModelBytes& U8(unsigned v) { return b.push_back(static_cast<std::uint8_t>(v)), *this; }
    // Low byte first: 256 is written as 00 01.
    ModelBytes& U16(unsigned v) { return U8(v & 0xff).U8((v >> 8) & 0xff); }
    // Narrowing to 16 bits keeps the two's complement pattern, so -256 becomes 0xff00 and is
    // written as 00 ff.
    ModelBytes& I16(int v) { return U16(static_cast<unsigned>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)))); }
    ModelBytes& F32(float v) {
        std::uint32_t bits;
        // Copies the bit pattern; a pointer cast would break the aliasing rules. The low half is
        // then written first, like the bytes in U16.
        std::memcpy(&bits, &v, 4);
        return U16(bits & 0xffff).U16(bits >> 16);
    }
    ModelBytes& Text(const std::string& s) {
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // The length takes one byte, so names must stay within 255 characters or it would wrap while
    // the whole text is still written.
    ModelBytes& Name(const std::string& s) { return U8(static_cast<unsigned>(s.size())).Text(s); }
    // Twelve bytes: 4 for the tag, 2 for each count and 4 for the unit. The unit is the size of
    // one integer step, so by default 256 steps make 1.0.
    ModelBytes& Header(unsigned parts, unsigned markers, float unit = 1.f / 256.f) {
        return Text("VSM1").U16(parts).U16(markers).F32(unit);
    }
    // One triangle at (0,0,0) (256,0,0) (0,256,0) steps, origin (512, 0, 0) steps.
    ModelBytes& Triangle(const std::string& name, unsigned flags = 1, unsigned lastIndex = 2) {
        // Flags, part name, material name, RGBA colour, origin, then the vertex and triangle
        // counts. The three vertices and three indices follow.
        U8(flags).Name(name).Name("Paint").U8(255).U8(0).U8(0).U8(255).I16(512).I16(0).I16(0).U16(3).U16(1);
        I16(0).I16(0).I16(0).I16(256).I16(0).I16(0).I16(0).I16(256).I16(0);
        // Valid indices are 0 to 2; passing 3 as the last one names a vertex that does not exist.
        return U16(0).U16(1).U16(lastIndex);
    }
    ModelBytes& Marker(const std::string& name, int z) { return Name(name).I16(0).I16(0).I16(z); }
};

// Both parts name the material Paint, which the build test relies on. Their flags differ: 1 reads
// back as paintable, 2 as effect.
ModelBytes Good() { return ModelBytes{}.Header(2, 1).Triangle("Body").Triangle("Fx", 2).Marker("PaintEnd", -256); }

}  // namespace

TEST(ModelFormat, ReadsPartsMaterialsAndMarkers) {
    auto read = ReadModel(Good().b, "car");
    // Stops the test here on failure, since the next line dereferences the value.
    ASSERT_TRUE(read) << read.Error();
    const Model& m = *read.Value();
    EXPECT_EQ(m.name, "car");
    ASSERT_EQ(m.parts.size(), 2u);
    EXPECT_EQ(m.parts[0].name, "Body");
    EXPECT_EQ(m.parts[0].material, "Paint");
    EXPECT_TRUE(m.parts[0].paintable);
    EXPECT_FALSE(m.parts[0].effect);
    EXPECT_TRUE(m.parts[1].effect);
    EXPECT_EQ(m.parts[0].baseColor, (Color{1.f, 0.f, 0.f, 1.f}));
    // 512 steps / 256 = 2.
    EXPECT_EQ(m.parts[0].origin, (Vector3{2.f, 0.f, 0.f}));
    ASSERT_TRUE(m.parts[0].mesh && m.parts[0].mesh->IsValid());
    // 256 steps / 256 = 1: vertices stay relative to the part's origin, which is not added in.
    EXPECT_EQ(m.parts[0].mesh->vertices[1], (Vector3{1.f, 0.f, 0.f}));
    EXPECT_EQ(m.TriangleCount(), 2);
    ASSERT_NE(m.FindMarker("PaintEnd"), nullptr);
    EXPECT_EQ(m.FindMarker("PaintEnd")->position, (Vector3{0.f, 0.f, -1.f}));
    EXPECT_EQ(m.FindMarker("PaintStart"), nullptr);
}

TEST(ModelFormat, MalformedFilesAreRefusedWithWhatAndWhere) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    // Keeps the first n bytes of the good file. n must not exceed its size, or resize would pad
    // with zeros instead of cutting.
    auto cut = [](std::size_t n) {
        auto b = Good().b;
        b.resize(n);
        return b;
    };
    auto withName = [](const std::string& name) { return ModelBytes{}.Header(1, 0).Triangle(name).b; };
    // The cuts depend on field offsets. The unit starts at byte 8, so 9 bytes leave it incomplete
    // and the error gives the field's start. The first part's vertices start at byte 38, so 40
    // bytes end inside the mesh. The files with 65 parts or markers hold nothing after the header,
    // so the counts must be refused before any part is read. In the last case one triangle is
    // within the limit, but 65535 vertices at 6 bytes each need 393210 bytes.
    const Case cases[] = {
        {"empty", {}, "not a model file"},
        {"another format", ModelBytes{}.Text("PNG\x0d").U16(1).U16(0).F32(1.f).b, "not a model file"},
        {"header cut", cut(9), "the file ends inside the header at byte 8"},
        {"no parts", ModelBytes{}.Header(0, 0).b, "0 parts"},
        {"too many parts", ModelBytes{}.Header(65, 0).b, "65 parts"},
        {"too many markers", ModelBytes{}.Header(1, 65).b, "65 markers"},
        {"zero unit", ModelBytes{}.Header(1, 0, 0.f).Triangle("Body").b, "unit"},
        {"NaN unit", ModelBytes{}.Header(1, 0, NAN).Triangle("Body").b, "unit"},
        {"unknown flag", ModelBytes{}.Header(1, 0).Triangle("Body", 4).b, "unknown part flags 4"},
        {"empty name", withName(""), "a part's name has a length of 0"},
        {"control byte in a name", withName("Bo\ndy"), "not printable"},
        {"index past the vertices", ModelBytes{}.Header(1, 0).Triangle("Body", 1, 3).b, "names vertex 3 of 3"},
        {"mesh cut", cut(40), "the file ends inside a part's mesh"},
        {"marker cut", cut(Good().b.size() - 1), "the file ends inside a marker's position"},
        {"bytes after the end", ModelBytes{Good()}.U8(0).b, "1 bytes after the last marker"},
        // A count far beyond the file is refused before anything is reserved for it.
        {"lying counts", ModelBytes{}.Header(1, 0).U8(1).Name("B").Name("P").U8(0).U8(0).U8(0).U8(255).I16(0).I16(0).I16(0)
                             .U16(65535).U16(30000).b, "more than 20000 triangles"},
        {"lying vertex count", ModelBytes{}.Header(1, 0).U8(1).Name("B").Name("P").U8(0).U8(0).U8(0).U8(255).I16(0).I16(0)
                                   .I16(0).U16(65535).U16(1).b, "the file ends inside a part's mesh"},
    };
    for (const Case& c : cases) {
        auto read = ReadModel(c.bytes, "car");
        EXPECT_FALSE(read) << c.what;
        // Matches a fragment, so the message may carry more context around it.
        EXPECT_NE(read.Error().find(c.error), std::string::npos) << c.what << ": " << read.Error();
        EXPECT_EQ(read.Value(), nullptr) << c.what;
    }
}

TEST(ModelFormat, TheDatabaseNamesTheFileOfAMissingOversizedOrBrokenModel) {
    test::TempDir dir;
    dir.Write("models/car_good.vsm", Good().b);
    dir.Write("models/car_broken.vsm", ModelBytes{}.Header(0, 0).b);
    // One byte over the limit and all zeros. The expected error is about size, so that check has
    // to come before the content is parsed.
    dir.Write("models/car_huge.vsm", std::vector<std::uint8_t>(AssetDatabase::kMaxModelBytes + 1, 0));
    AssetDatabase db{dir.Path()};
    struct Case {
        const char* name;
        const char* error;
    };
    for (const Case& c : {Case{"car_ghost", "model \"car_ghost\" not found"},
                          Case{"car_broken", "model \"car_broken\" (models/car_broken.vsm): 0 parts"},
                          Case{"car_huge", "(models/car_huge.vsm): 1048577 bytes, larger than the limit"}}) {
        auto found = db.FindModel(c.name);
        EXPECT_FALSE(found) << c.name;
        EXPECT_NE(found.Error().find(c.error), std::string::npos) << found.Error();
    }
    auto good = db.FindModel("car_good");
    ASSERT_TRUE(good) << good.Error();
    // The bare name and the name with its folder must give the same pointer, not two equal models.
    EXPECT_EQ(db.FindModel("models/car_good").Value(), good.Value()) << "read once and shared";
    // Names come back sorted, without folder or extension, and include files that fail to load.
    EXPECT_EQ(db.ModelNames(), (std::vector<std::string>{"car_broken", "car_good", "car_huge"}));
}

TEST(ModelFormat, EveryBuildHasItsOwnMaterialsSharedByItsParts) {
    auto read = ReadModel(Good().b, "car");
    ASSERT_TRUE(read);
    Engine e;
    GameObject* first = e.CreateGameObject("First");
    GameObject* second = e.CreateGameObject("Second");
    // Two builds from one parsed model, to tell what they share from what each owns.
    const BuiltModel a = BuildModel(*first, *read.Value());
    const BuiltModel b = BuildModel(*second, *read.Value());
    ASSERT_EQ(a.parts.size(), 2u);
    ASSERT_EQ(a.markers.size(), 1u);
    // The part's origin becomes its position relative to the object it is built under.
    EXPECT_EQ(a.parts[1]->transform().LocalPosition(), (Vector3{2.f, 0.f, 0.f}));
    EXPECT_EQ(a.markers[0]->Name(), "PaintEnd");
    EXPECT_EQ(a.markers[0]->Parent(), first);
    ASSERT_EQ(a.materials.size(), 1u) << "both parts name Paint";
    auto* body = a.parts[0]->GetComponent<MeshRenderer>();
    auto* fx = a.parts[1]->GetComponent<MeshRenderer>();
    EXPECT_EQ(body->sharedMaterial(), fx->sharedMaterial());
    EXPECT_EQ(body->mesh(), read.Value()->parts[0].mesh) << "meshes are shared with the file's model";
    ASSERT_EQ(b.materials.size(), 1u);
    // Compares pointers: the two materials start out alike but must be separate objects.
    EXPECT_NE(a.materials[0], b.materials[0]);
    // Repainting the first build must leave the second with the red from the file.
    a.materials[0]->color = Color::Blue();
    EXPECT_EQ(b.materials[0]->color, (Color{1.f, 0.f, 0.f, 1.f}));
}

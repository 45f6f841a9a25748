// Geometry the presenter works out before drawing: sprite regions, raw-image repeats,
// letterboxing and the overlays' layouts.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/presenter/image_geometry.h"
#include "engine/presenter/letterbox.h"
#include "engine/presenter/overlays.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

namespace {

// The tolerance is absolute, and a NaN in any field makes the result false, so a non-finite result
// fails its case.
bool SameRect(const Rect& a, const Rect& b) {
    return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f && std::fabs(a.width - b.width) < 1e-4f &&
           std::fabs(a.height - b.height) < 1e-4f;
}

}  // namespace

// Sprite rects count y up from the texture's bottom while the result counts rows down from its
// top, so the expected row is 32 - y - height: the bottom-left quarter, y 0 and height 16, starts
// at row 16.
TEST(SpriteSourcePixels, CountsFromTheBottomAndClipsToTheTexture) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Rect sprite;
        Rect want;  // texture pixels from the top-left of a 64 x 32 texture
    };
    const Case cases[] = {
        {"whole", {0, 0, 64, 32}, {0, 0, 64, 32}},
        {"bottom-left quarter", {0, 0, 32, 16}, {0, 16, 32, 16}},
        {"top-right quarter", {32, 16, 32, 16}, {32, 0, 32, 16}},
        {"past the edges", {-10, -10, 100, 100}, {0, 0, 64, 32}},
        {"no area: whole texture", {5, 5, 0, 10}, {0, 0, 64, 32}},
        {"not finite: whole texture", {0, 0, inf, 10}, {0, 0, 64, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite s;
        s.rect = c.sprite;
        EXPECT_TRUE(SameRect(SpriteSourcePixels(s, 64, 32), c.want));
    }
}

// The uv rect counts repeats of the texture, and a tile ends where uv crosses a whole number, so
// that each tile samples within 0 to 1. From 0.5 to 1.5 is one repeat wide yet crosses 1, which
// makes two tiles.
TEST(RawImageTiles, RepeatsMirrorsAndCapsTheTexture) {
    const Rect local{-100.f, -50.f, 200.f, 100.f};
    struct Case {
        const char* name;
        Rect uv;
        std::size_t tiles;
    };
    const Case cases[] = {
        {"once", {0, 0, 1, 1}, 1},       {"part", {0.25f, 0.25f, 0.5f, 0.5f}, 1},
        {"twice across", {0, 0, 2, 1}, 2}, {"offset by half, once across", {0.5f, 0, 1, 1}, 2},
        {"three by two", {0, 0, 3, 2}, 6}, {"too many repeats: once", {0, 0, 1000, 1}, 1},
        {"zero width", {0.3f, 0, 0, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto tiles = RawImageTiles(local, c.uv);
        ASSERT_EQ(tiles.size(), c.tiles);
        float area = 0.f;
        for (const UvTile& t : tiles) {
            EXPECT_GE(std::min(t.u0, t.u1), 0.f);
            EXPECT_LE(std::max(t.u0, t.u1), 1.f);
            EXPECT_GE(std::min(t.v0, t.v1), 0.f);
            EXPECT_LE(std::max(t.v0, t.v1), 1.f);
            // A tile's corners may come in either order, hence the fabs. The sum must reach 200 x
            // 100 = 20000 in the single-tile fallback cases too.
            area += std::fabs((t.x1 - t.x0) * (t.y1 - t.y0));
        }
        EXPECT_NEAR(area, local.width * local.height, 1e-2f) << "the tiles cover the rectangle once";
    }

    // Mirrored: the rectangle's left end shows the texture's right end.
    const auto mirrored = RawImageTiles(local, {1.f, 0.f, -1.f, 1.f});
    ASSERT_EQ(mirrored.size(), 1u);
    const UvTile& m = mirrored[0];
    // Mirroring may swap the tile's x ends or its u ends, so u is read at whichever end has the
    // smaller x.
    const float uAtLeft = m.x0 < m.x1 ? m.u0 : m.u1;
    EXPECT_FLOAT_EQ(uAtLeft, 1.f);
    // Texture rows run down: the rectangle's bottom shows the texture's last row.
    const UvTile plain = RawImageTiles(local, {0, 0, 1, 1})[0];
    EXPECT_FLOAT_EQ(plain.y0 < plain.y1 ? plain.v0 : plain.v1, 1.f);

    // A NaN gives no tiles at all, unlike a zero width, which still gives one.
    EXPECT_TRUE(RawImageTiles(local, {std::nanf(""), 0, 1, 1}).empty());
}

// The rectangle starts at the origin and the source spans the whole texture, so u is x / 100 and v
// is 1 - y / 50. Half filled from the left, the fan ends at x = 50, where u is 0.5.
TEST(ImageFan, MapsTheFilledPartOntoTheSprite) {
    Engine e;
    Image& image = *CreateUiObject(e, "Image")->AddComponent<Image>();
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(FillMethod::Horizontal);
    image.SetFillOrigin(FillOrigin::Left);
    image.SetFillAmount(0.5f);
    const Rect local{0.f, 0.f, 100.f, 50.f};
    const Rect source{0.f, 0.f, 64.f, 32.f};
    const auto fan = ImageFan(image, local, source, 64, 32);
    // Three points are the least that make a triangle; an empty fan would also let the loop below
    // pass without checking anything.
    ASSERT_GE(fan.size(), 3u);
    for (const TexturedPoint& p : fan) {
        EXPECT_NEAR(p.uv.x, p.local.x / 100.f, 1e-5f) << "u follows x";
        EXPECT_NEAR(p.uv.y, 1.f - p.local.y / 50.f, 1e-5f) << "v runs down as y runs up";
        EXPECT_LE(p.uv.x, 0.5f + 1e-5f) << "only the filled half";
    }
    image.SetFillAmount(0.f);
    EXPECT_LT(ImageFan(image, local, source, 64, 32).size(), 3u);
    EXPECT_TRUE(ImageFan(image, local, source, 0, 32).empty());
}

TEST(Letterbox, FitsKeepingTheShape) {
    struct Case {
        int ow, oh;
        float scale, ox, oy;
    };
    // The smaller ratio sets the scale and the spare space is split evenly. For 1000 x 960, 960 /
    // 1920 = 0.5 is below 1000 / 1080, so the frame is 540 wide and (1000 - 540) / 2 = 230 is left
    // each side. The 0 x -5 output must still get a scale above zero, or mapping back would not be
    // finite.
    const Case cases[] = {{1080, 1920, 1.f, 0.f, 0.f}, {540, 960, 0.5f, 0.f, 0.f}, {1000, 960, 0.5f, 230.f, 0.f},
                          {540, 2000, 0.5f, 0.f, 520.f}, {0, -5, 1.f / 1920.f, 0.f, 0.f}};
    for (const Case& c : cases) {
        const Letterbox box = FitInside(1080, 1920, c.ow, c.oh);
        EXPECT_FLOAT_EQ(box.scale, c.scale);
        EXPECT_FLOAT_EQ(box.offsetX, c.ox);
        EXPECT_FLOAT_EQ(box.offsetY, c.oy);
        EXPECT_TRUE(std::isfinite(box.ToContent(10.f, 10.f).x));
    }
}

TEST(OverlayLayouts, StayInsideTheFrameAtAnySize) {
    for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{540, 960}, std::pair{720, 1600}, std::pair{1, 1}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        const PermissionDialogLayout d = LayoutPermissionDialog(w, h);
        for (const Box& b : {d.card, d.message, d.deny, d.allow}) {
            // The right edge gets half a pixel of slack for rounding; the left edge gets none.
            EXPECT_GE(b.x, 0.f);
            EXPECT_LE(b.x + b.w, static_cast<float>(w) + 0.5f);
        }
        EXPECT_LE(d.deny.x + d.deny.w, d.allow.x) << "the buttons do not overlap";
        const AdLayout a = LayoutAds(w, h);
        EXPECT_FLOAT_EQ(a.banner.y + a.banner.h, static_cast<float>(h)) << "the banner sits on the bottom edge";
    }
}

/*
 * Checks how Image and RawImage compute their fill shapes and native sizes, and what Text starts
 * with. The fill tests ask FillPolygon or VisiblePolygon for a list of vertices, then use Area for
 * how much is covered and Inside for where it lies; both helpers read the list as a fan around its
 * first vertex. Tests that need objects build an Engine of their own, so no state passes between
 * them.
 */
#include "engine/ui/image.h"

#include <gtest/gtest.h>
#include <limits>

#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_scene.h"

using namespace engine;
using namespace engine::ui_test;

namespace {

// Area of a fan polygon (shoelace).
float Area(const std::vector<Vector2>& poly) {
    // The sum is twice the area, signed by the winding; fabs makes both windings equal. For (0,0),
    // (1,0), (1,1), (0,1) the terms are 0, 1, 1, 0, so the area is 1.
    float twice = 0.f;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) * 0.5f;
}

bool Inside(const std::vector<Vector2>& poly, Vector2 p) {
    // Point in a fan: inside one of its triangles.
    for (std::size_t i = 1; i + 1 < poly.size(); ++i) {
        const Vector2 a = poly[0], b = poly[i], c = poly[i + 1];
        const float d1 = Vector2::Cross(b - a, p - a), d2 = Vector2::Cross(c - b, p - b), d3 = Vector2::Cross(a - c, p - c);
        // Mixed signs mean the point is outside this triangle. Zero counts as neither sign, so a
        // point on an edge is inside, and either winding works.
        const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

}  // namespace

TEST(Image, FillAmountIsClamped) {
    Engine e;
    Image* image = e.CreateGameObject("I")->AddComponent<Image>();
    // NaN has to be stored as 0: it compares unequal even to itself, so EXPECT_EQ would fail if it
    // were kept.
    for (auto [set, stored] : {std::pair{0.3f, 0.3f}, {2.f, 1.f}, {-1.f, 0.f}, {std::numeric_limits<float>::quiet_NaN(), 0.f}}) {
        image->SetFillAmount(set);
        EXPECT_EQ(image->fillAmount(), stored);
    }
}

TEST(FillPolygon, CoversTheFilledShare) {
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float share;
        Vector2 shown, hidden;  // unit-square points that must be in / out
    };
    // What an origin number means depends on the method: 0 and 1 are left and right for
    // Horizontal, bottom and top for Vertical; for Radial360, 0, 1 and 2 are bottom, right and
    // top. Origin 3 with Horizontal acts as 1.
    const Case cases[] = {
        {"horizontal from left", FillMethod::Horizontal, 0, true, 0.25f, 0.25f, {0.1f, 0.5f}, {0.3f, 0.5f}},
        {"horizontal from right", FillMethod::Horizontal, 1, true, 0.25f, 0.25f, {0.9f, 0.5f}, {0.7f, 0.5f}},
        {"vertical from bottom", FillMethod::Vertical, 0, true, 0.6f, 0.6f, {0.5f, 0.5f}, {0.5f, 0.7f}},
        {"vertical from top", FillMethod::Vertical, 1, true, 0.6f, 0.6f, {0.5f, 0.5f}, {0.5f, 0.3f}},
        {"radial360 quarter from the top, clockwise", FillMethod::Radial360, 2, true, 0.25f, 0.25f, {0.7f, 0.9f}, {0.3f, 0.9f}},
        {"radial360 quarter from the top, anticlockwise", FillMethod::Radial360, 2, false, 0.25f, 0.25f, {0.3f, 0.9f}, {0.7f, 0.9f}},
        {"radial360 half from the bottom", FillMethod::Radial360, 0, true, 0.5f, 0.5f, {0.2f, 0.5f}, {0.8f, 0.5f}},
        {"radial360 three quarters", FillMethod::Radial360, 1, false, 0.75f, 0.75f, {0.9f, 0.9f}, {0.9f, 0.1f}},
        {"radial90 half from bottom-left", FillMethod::Radial90, 0, false, 0.5f, 0.5f, {0.9f, 0.2f}, {0.2f, 0.9f}},
        {"radial180 half from the bottom edge", FillMethod::Radial180, 0, true, 0.5f, 0.5f, {0.2f, 0.5f}, {0.8f, 0.5f}},
        {"origin out of range wraps", FillMethod::Horizontal, 3, true, 0.25f, 0.25f, {0.9f, 0.5f}, {0.1f, 0.5f}},
        {"full", FillMethod::Radial360, 0, true, 1.f, 1.f, {0.99f, 0.01f}, {2.f, 2.f}},
    };
    // The 2:1 shape matters: half of Radial90 must cover 10000 of 20000, so the cut follows the
    // rectangle's diagonal. A true 45 degree cut from the corner would cover 15000.
    const Rect rect{10.f, 20.f, 200.f, 100.f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto poly = FillPolygon(rect, c.method, c.origin, c.clockwise, c.amount);
        ASSERT_GE(poly.size(), 3u);
        EXPECT_NEAR(Area(poly), c.share * rect.width * rect.height, 1.f);
        auto at = [&](Vector2 u) { return Vector2{rect.x + u.x * rect.width, rect.y + u.y * rect.height}; };
        EXPECT_TRUE(Inside(poly, at(c.shown)));
        EXPECT_FALSE(Inside(poly, at(c.hidden)));
    }
    EXPECT_TRUE(FillPolygon(rect, FillMethod::Radial360, 0, true, 0.f).empty());
    EXPECT_TRUE(FillPolygon({0, 0, 0, 10}, FillMethod::Horizontal, 0, true, 1.f).empty());
}

TEST(Image, VisiblePolygonFollowsTypeAndAspect) {
    Engine e;
    GameObject* o = e.CreateGameObject("I");
    Image* image = o->AddComponent<Image>();
    image->SetFillAmount(0.5f);
    const Rect r{0, 0, 100, 100};
    EXPECT_FLOAT_EQ(Area(image->VisiblePolygon(r)), 10000.f);  // simple images ignore the fill
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(Area(image->VisiblePolygon(r)), 5000.f);
    auto sprite = std::make_shared<Sprite>();
    sprite->rect = {0, 0, 200, 100};
    image->SetSprite(sprite);
    image->SetPreserveAspect(true);
    // The width limits the 200 x 100 sprite: scale 0.5 gives height 50, and the spare 50 is split
    // evenly, so y is 25.
    const Rect drawn = image->DrawnRect(r);
    EXPECT_FLOAT_EQ(drawn.width, 100.f);
    EXPECT_FLOAT_EQ(drawn.height, 50.f);
    EXPECT_FLOAT_EQ(drawn.y, 25.f);
}

TEST(Image, SetNativeSizeUsesTheSpritePixels) {
    Engine e;
    GameObject* canvas = MakeCanvas(e, "Canvas");
    GameObject* o = CreateUiObject(e, "Bike", canvas);
    RectTransform* r = o->GetComponent<RectTransform>();
    r->SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
    Image* image = o->AddComponent<Image>();
    image->SetNativeSize();  // no sprite: nothing
    EXPECT_EQ(r->anchorMax(), (Vector2{0.8f, 0.8f}));
    auto texture = std::make_shared<Texture>(Texture{"bike", "bike.png", 1024, 1024});
    image->SetSprite(std::make_shared<Sprite>(Sprite{"bike", texture, {0, 0, 640, 320}, {0.5f, 0.5f}, 100.f}));
    // The anchors must meet, because the size delta is added to the span between them: left at 0.2
    // and 0.8 of a 1080 wide canvas, the width would be 648 + 640. The size comes from the
    // sprite's rect, not from the 1024 texture.
    image->SetNativeSize();
    EXPECT_EQ(r->anchorMax(), r->anchorMin());
    EXPECT_EQ(r->sizeDelta(), (Vector2{640, 320}));
    EXPECT_FLOAT_EQ(r->rect().width, 640.f);
}

TEST(RawImage, TextureUvAndNativeSize) {
    Engine e;
    GameObject* o = CreateUiObject(e, "Strip");
    RawImage* raw = o->AddComponent<RawImage>();
    EXPECT_EQ(raw->uvRect().width, 1.f);
    raw->SetNativeSize();
    EXPECT_EQ(o->GetComponent<RectTransform>()->sizeDelta(), (Vector2{100, 100}));  // no texture: unchanged
    raw->SetTexture(std::make_shared<Texture>(Texture{"road", "road.png", 256, 512}));
    raw->SetUvRect({0.25f, 0.f, 0.5f, 2.f});
    // Texture pixels times the uv extent: 256 * 0.5 = 128 and 512 * 2 = 1024. The uv offset of
    // 0.25 plays no part.
    raw->SetNativeSize();
    EXPECT_EQ(o->GetComponent<RectTransform>()->sizeDelta(), (Vector2{128, 1024}));
    EXPECT_EQ(raw->kind(), GraphicKind::RawImage);
}

TEST(Text, Defaults) {
    Engine e;
    Text* t = CreateUiObject(e, "Label")->AddComponent<Text>();
    t->SetText("100CC");
    t->SetFontSize(0);
    EXPECT_EQ(t->text(), "100CC");
    EXPECT_EQ(t->fontSize(), 1);
    EXPECT_EQ(t->alignment(), TextAnchor::UpperLeft);
    EXPECT_TRUE(t->raycastTarget());
    EXPECT_EQ(t->kind(), GraphicKind::Text);
}

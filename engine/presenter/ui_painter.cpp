/*
 * Turns draw items into renderer calls, one item per Draw. Draw sets the item's clip rectangle,
 * hands the graphic to the routine for its kind, then lifts the clip again. Those routines lay out
 * corners in the graphic's local units with y up, and ToFrame carries each corner through the
 * item's matrix and flips y for the renderer. Pictures and rendered text come from the two caches,
 * held by reference, so both caches and the renderer must outlive the painter.
 */
#include "engine/presenter/ui_painter.h"

#include <cmath>

#include "engine/presenter/image_geometry.h"
#include "engine/presenter/sdl_handles.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// The tolerance is absolute, in local units, and a NaN on either side compares as not near.
bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// Length of one column of a matrix, which is the scale along that local axis even when the item is
// turned: (3, 4) gives 5.
float ColumnLength(float x, float y) { return std::sqrt(x * x + y * y); }

}  // namespace

SDL_Color UiPainter::ToSdl(const Color& c) { return {sdl::ToByte(c.r), sdl::ToByte(c.g), sdl::ToByte(c.b), sdl::ToByte(c.a)}; }

// The matrix gives screen pixels with y up, so y is subtracted from the frame height: in a 720
// pixel frame, y 700 becomes 20.
draw::TexPoint UiPainter::ToFrame(const UiMatrix& m, Vector2 local, Vector2 uv) const {
    const Vector2 p = m.MultiplyPoint(local);
    return {p.x, static_cast<float>(frameHeight_) - p.y, uv.x, uv.y};
}

void UiPainter::Draw(const UiDrawItem& item) {
    if (!item.graphic) return;
    if (item.clipped) {
        const SDL_Rect clip = ClipPixels(item.clip);
        // An empty clip hides the item. Leaving here is fine for the renderer's state because no
        // clip has been set yet.
        if (clip.w <= 0 || clip.h <= 0) return;
        SDL_RenderSetClipRect(renderer_, &clip);
    }
    switch (item.graphic->kind()) {
        case GraphicKind::Image: DrawImage(static_cast<const Image&>(*item.graphic), item); break;
        case GraphicKind::RawImage: DrawRawImage(static_cast<const RawImage&>(*item.graphic), item); break;
        case GraphicKind::Text: DrawText(static_cast<const Text&>(*item.graphic), item); break;
        case GraphicKind::Other: break;
    }
    // The clip rectangle stays on the renderer until it is replaced, so without this the next
    // unclipped item would be cut by this item's mask.
    if (item.clipped) SDL_RenderSetClipRect(renderer_, nullptr);
}

// Low edges round down and high edges round up, so partly covered pixels stay in. With a 720 pixel
// frame, y from 100.5 to 200.5 gives top 519 and bottom 620, a height of 101. A clip wholly
// outside one side collapses to zero size, which Draw skips.
SDL_Rect UiPainter::ClipPixels(const Rect& clip) const {
    // Held inside the frame before turning into whole pixels, so any value converts safely.
    const float h = static_cast<float>(frameHeight_);
    auto hold = [](float v, float hi) { return v >= 0.f ? (v <= hi ? v : hi) : 0.f; };  // NaN gives 0
    // Only the frame's height is known here, so x is held to a fixed bound that still fits an int.
    const float limit = 1e6f;
    const float x0 = hold(std::floor(clip.XMin()), limit), x1 = hold(std::ceil(clip.XMax()), limit);
    const float top = hold(std::floor(h - clip.YMax()), h), bottom = hold(std::ceil(h - clip.YMin()), h);
    return {static_cast<int>(x0), static_cast<int>(top), static_cast<int>(x1 - x0), static_cast<int>(bottom - top)};
}

void UiPainter::DrawImage(const Image& image, const UiDrawItem& item) {
    const TextureCache::Entry* texture = nullptr;
    Rect source;
    // An image without a sprite, a sprite without a texture and a picture the cache does not find
    // all leave `texture` null and take the plain colour path.
    if (const SpritePtr& sprite = image.sprite(); sprite && sprite->texture) {
        texture = textures_.Find(sprite->texture->path);
        if (texture) source = SpriteSourcePixels(*sprite, texture->width, texture->height);
    }
    // A missing picture still shows the image's colour, so the layout stays readable.
    std::vector<TexturedPoint> fan;
    if (texture) {
        fan = ImageFan(image, item.localRect, source, texture->width, texture->height);
    } else {
        for (const Vector2& p : image.VisiblePolygon(item.localRect)) fan.push_back({p, {}});
    }
    // Fewer than three points enclose no area.
    if (fan.size() < 3) return;
    const SDL_Color color = ToSdl(item.color);
    SDL_Texture* sdlTexture = texture ? texture->texture.get() : nullptr;
    // The four tests compare the left, right, bottom and top edges in local space, so a turned
    // image still counts as a rectangle. The quad wants bottom-left, top-left, top-right,
    // bottom-right, which is why the fan's points are taken in the order 0, 3, 2, 1.
    if (fan.size() == 4 && Near(fan[0].local.x, fan[3].local.x) && Near(fan[1].local.x, fan[2].local.x) &&
        Near(fan[0].local.y, fan[1].local.y) && Near(fan[2].local.y, fan[3].local.y)) {
        // A rectangle (bottom-left, bottom-right, top-right, top-left): the quick path.
        const std::array<draw::TexPoint, 4> quad{ToFrame(item.localToScreen, fan[0].local, fan[0].uv),
                                                 ToFrame(item.localToScreen, fan[3].local, fan[3].uv),
                                                 ToFrame(item.localToScreen, fan[2].local, fan[2].uv),
                                                 ToFrame(item.localToScreen, fan[1].local, fan[1].uv)};
        draw::TexturedQuad(renderer_, sdlTexture, texture ? texture->width : 0, texture ? texture->height : 0, quad,
                           color, texture && texture->opaque, &textures_);
        return;
    }
    std::vector<draw::TexPoint> points;
    points.reserve(fan.size());
    for (const TexturedPoint& p : fan) points.push_back(ToFrame(item.localToScreen, p.local, p.uv));
    draw::Fan(renderer_, sdlTexture, points, color);
}

void UiPainter::DrawRawImage(const RawImage& raw, const UiDrawItem& item) {
    const TextureCache::Entry* texture = raw.texture() ? textures_.Find(raw.texture()->path) : nullptr;
    const SDL_Color color = ToSdl(item.color);
    const UiMatrix& m = item.localToScreen;
    // Without a picture the whole rectangle is filled with the item's colour, and the texture
    // coordinates stay at their zero default.
    if (!texture) {
        const Rect& r = item.localRect;
        draw::TexturedQuad(renderer_, nullptr, 0, 0,
                           {ToFrame(m, {r.XMin(), r.YMin()}), ToFrame(m, {r.XMin(), r.YMax()}),
                            ToFrame(m, {r.XMax(), r.YMax()}), ToFrame(m, {r.XMax(), r.YMin()})},
                           color, false, &textures_);
        return;
    }
    // Each tile carries its own piece of the rectangle and its own texture range, with corners in
    // the same order as in DrawImage.
    for (const UvTile& t : RawImageTiles(item.localRect, raw.uvRect())) {
        draw::TexturedQuad(renderer_, texture->texture.get(), texture->width, texture->height,
                           {ToFrame(m, {t.x0, t.y0}, {t.u0, t.v0}), ToFrame(m, {t.x0, t.y1}, {t.u0, t.v1}),
                            ToFrame(m, {t.x1, t.y1}, {t.u1, t.v1}), ToFrame(m, {t.x1, t.y0}, {t.u1, t.v0})},
                           color, texture->opaque, &textures_);
    }
}

// Text is rendered at its final size on screen, then placed by converting the rendered size back
// to local units for alignment.
void UiPainter::DrawText(const Text& text, const UiDrawItem& item) {
    if (text.text().empty()) return;
    const UiMatrix& m = item.localToScreen;
    const float sx = ColumnLength(m.a, m.b), sy = ColumnLength(m.c, m.d);
    // Both scales are divisors further down. The negated comparisons also turn away NaN.
    if (!(sx > 1e-4f) || !(sy > 1e-4f) || !std::isfinite(sx) || !std::isfinite(sy)) return;
    const Rect& r = item.localRect;

    TextCache::Request request;
    request.text = text.text();
    request.font = text.font();
    request.style = text.fontStyle();
    // Font size 20 under a vertical scale of 1.5 asks for 30 pixel text.
    request.pixelSize = Mathf::RoundToInt(static_cast<float>(text.fontSize()) * sy);
    // Rounding down keeps wrapped lines from being wider than the rectangle: 100.3 units at scale
    // 1.5 wrap at 150 pixels.
    request.wrapWidth = Mathf::FloorToInt(r.width * sx);
    // The alignment value counts along rows of three from the top left, so 5 splits into column 2
    // and row 1: right, middle.
    const int column = static_cast<int>(text.alignment()) % 3;
    const int row = static_cast<int>(text.alignment()) / 3;
    request.align = column == 0 ? TextCache::Align::Left : column == 1 ? TextCache::Align::Center : TextCache::Align::Right;
    const SDL_Color color = ToSdl(item.color);
    request.color = color;
    const TextCache::Rendered* rendered = texts_.Find(request);
    if (!rendered) return;

    // Dividing by the scales undoes what the matrix will apply, so one rendered pixel covers one
    // screen pixel.
    const float w = static_cast<float>(rendered->width) / sx, h = static_cast<float>(rendered->height) / sy;
    const float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) * 0.5f : r.XMax() - w;
    // Local y points up, so the top row is placed down from YMax and the bottom row starts at the
    // rectangle's own y.
    const float y = row == 0 ? r.YMax() - h : row == 1 ? r.y + (r.height - h) * 0.5f : r.y;
    std::array<draw::TexPoint, 4> quad{ToFrame(m, {x, y}, {0.f, 1.f}), ToFrame(m, {x, y + h}, {0.f, 0.f}),
                                       ToFrame(m, {x + w, y + h}, {1.f, 0.f}), ToFrame(m, {x + w, y}, {1.f, 1.f})};
    // Glyphs on whole pixels stay sharp.
    const float dx = std::round(quad[1].x) - quad[1].x, dy = std::round(quad[1].y) - quad[1].y;
    // One shift, taken from the top-left corner, moves all four corners, so the quad keeps its
    // size and shape: a corner at x 10.4 moves everything left by 0.4.
    for (draw::TexPoint& p : quad) {
        p.x += dx;
        p.y += dy;
    }
    texts_.Draw(*rendered, quad, color.a, &textures_);
}

}  // namespace engine

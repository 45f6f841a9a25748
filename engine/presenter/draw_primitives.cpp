#include "engine/presenter/draw_primitives.h"

#include <algorithm>
#include <cmath>

#include "engine/presenter/frame_blend.h"
#include "engine/presenter/texture_cache.h"

namespace engine::draw {
namespace {

constexpr float kEps = 1e-3f;

bool Same(float a, float b) { return std::fabs(a - b) < kEps; }

bool Finite(const TexPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.u) && std::isfinite(p.v);
}

void UseBlend(SDL_Renderer* renderer, SDL_Color color) {
    SDL_SetRenderDrawBlendMode(renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
}

// Renderers refuse texture coordinates outside 0..1; rounding can step just past them.
float ClampUv(float v) { return std::clamp(v, 0.f, 1.f); }

SDL_Vertex ToVertex(const TexPoint& p, SDL_Color color) {
    return SDL_Vertex{{p.x, p.y}, color, {ClampUv(p.u), ClampUv(p.v)}};
}

// The renderer's clip rectangle, for drawing straight into the frame; null when none is set.
const SDL_Rect* ClipOf(SDL_Renderer* renderer, SDL_Rect& clip) {
    if (!SDL_RenderIsClipEnabled(renderer)) return nullptr;
    SDL_RenderGetClipRect(renderer, &clip);
    return &clip;
}

// The `from` part of `pixels` straight into the cache's frame at (x, y), within the renderer's
// clip and around what is hidden. What the renderer has queued is drawn first, so the order
// holds.
void CopyIntoFrame(SDL_Renderer* renderer, const TextureCache& copies, const SDL_Surface& pixels, SDL_Rect from, int x,
                   int y, bool opaque, int flip, const blend::AlphaRuns* runs) {
    SDL_RenderFlush(renderer);
    SDL_Rect clipRect;
    blend::Copy(*copies.Frame(), pixels, from, x, y, opaque, flip, ClipOf(renderer, clipRect), runs, copies.Hidden());
}

// A quad that is a turned rectangle of a rectangular part of the texture: drawn as one turned
// picture instead of two textured triangles, which a software renderer fills several times
// slower. With the cache's copies, the smooth copy at the drawn size is turned into a square
// kept for it (see TextureCache::TurnedCopy); otherwise the renderer turns the texture.
// False when the quad is not such a rectangle.
bool RotatedRectangle(SDL_Renderer* renderer, SDL_Texture* texture, int textureWidth, int textureHeight,
                      const std::array<TexPoint, 4>& c, SDL_Color color, TextureCache* copies) {
    const auto& [bl, tl, tr, br] = c;
    if (!Same(tl.u, bl.u) || !Same(tr.u, br.u) || !Same(tl.v, tr.v) || !Same(bl.v, br.v)) return false;
    const float ax = tr.x - tl.x, ay = tr.y - tl.y;  // along the picture's top edge
    const float bx = bl.x - tl.x, by = bl.y - tl.y;  // down its left edge
    const float w = std::hypot(ax, ay), h = std::hypot(bx, by);
    if (!(w >= 1.f) || !(h >= 1.f) || w > 16384.f || h > 16384.f) return false;
    // Square corners, and the fourth corner where the other three put it.
    if (std::fabs(ax * bx + ay * by) > 1e-3f * w * h) return false;
    if (std::fabs(tl.x + ax + bx - br.x) > 0.5f || std::fabs(tl.y + ay + by - br.y) > 0.5f) return false;
    const float u0 = ClampUv(std::min(tl.u, tr.u)), u1 = ClampUv(std::max(tl.u, tr.u));
    const float v0 = ClampUv(std::min(tl.v, bl.v)), v1 = ClampUv(std::max(tl.v, bl.v));
    SDL_Rect src{static_cast<int>(std::lround(u0 * static_cast<float>(textureWidth))),
                 static_cast<int>(std::lround(v0 * static_cast<float>(textureHeight))), 0, 0};
    src.x = std::min(src.x, textureWidth - 1);
    src.y = std::min(src.y, textureHeight - 1);
    src.w = std::max(1, static_cast<int>(std::lround(u1 * static_cast<float>(textureWidth))) - src.x);
    src.h = std::max(1, static_cast<int>(std::lround(v1 * static_cast<float>(textureHeight))) - src.y);
    // The turn takes the top edge to its place (clockwise on a y-down frame); a mirrored
    // quad (its left edge on the other side) and a reversed texture span flip the picture.
    const double degrees = std::atan2(static_cast<double>(ay), static_cast<double>(ax)) * 57.29577951308232;
    int flip = SDL_FLIP_NONE;
    if (ax * by - ay * bx < 0.f) flip ^= SDL_FLIP_VERTICAL;
    if (tr.u < tl.u) flip ^= SDL_FLIP_HORIZONTAL;
    if (bl.v < tl.v) flip ^= SDL_FLIP_VERTICAL;
    const float cx = (tl.x + tr.x + bl.x + br.x) * 0.25f, cy = (tl.y + tr.y + bl.y + br.y) * 0.25f;
    const int dw = static_cast<int>(std::lround(w)), dh = static_cast<int>(std::lround(h));
    const SDL_FRect dst{cx - static_cast<float>(dw) * 0.5f, cy - static_cast<float>(dh) * 0.5f, static_cast<float>(dw),
                        static_cast<float>(dh)};
    const SDL_FPoint centre{static_cast<float>(dw) * 0.5f, static_cast<float>(dh) * 0.5f};
    const auto mode = static_cast<SDL_RendererFlip>(flip);
    if (copies && copies->MakesCopies()) {
        if (const TextureCache::Turned* turned = copies->TurnedCopy(texture, src, dw, dh, color, degrees, flip)) {
            // Whole pixels: the turned square is copied at its own size, never scaled.
            const int side = turned->side;
            CopyIntoFrame(renderer, *copies, *turned->pixels, {0, 0, side, side},
                          static_cast<int>(std::lround(cx - static_cast<float>(side) * 0.5f)),
                          static_cast<int>(std::lround(cy - static_cast<float>(side) * 0.5f)), false, SDL_FLIP_NONE,
                          &turned->runs);
            return true;
        }
    }
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(renderer, texture, &src, &dst, degrees, &centre, mode);
    return true;
}

}  // namespace

bool TexturedQuad(SDL_Renderer* renderer, SDL_Texture* texture, int textureWidth, int textureHeight,
                  const std::array<TexPoint, 4>& c, SDL_Color color, bool opaque, TextureCache* copies,
                  const SDL_Surface* ownPixels, const blend::AlphaRuns* ownRuns) {
    for (const TexPoint& p : c)
        if (!Finite(p)) return true;
    if (color.a == 0) return true;
    if (!texture && !ownPixels) {
        FillQuad(renderer, {Point{c[0].x, c[0].y}, Point{c[1].x, c[1].y}, Point{c[2].x, c[2].y}, Point{c[3].x, c[3].y}},
                 color, copies);
        return true;
    }
    const auto& [bl, tl, tr, br] = c;
    const bool axisAligned = Same(bl.x, tl.x) && Same(tr.x, br.x) && Same(tl.y, tr.y) && Same(bl.y, br.y) &&
                             Same(bl.u, tl.u) && Same(tr.u, br.u) && Same(tl.v, tr.v) && Same(bl.v, br.v);
    if (axisAligned && textureWidth > 0 && textureHeight > 0) {
        const float w = std::fabs(tr.x - tl.x), h = std::fabs(bl.y - tl.y);
        if (w < kEps || h < kEps) return true;
        const SDL_FRect dst{std::min(tl.x, tr.x), std::min(tl.y, bl.y), w, h};
        const float u0 = ClampUv(std::min(tl.u, tr.u)), u1 = ClampUv(std::max(tl.u, tr.u));
        const float v0 = ClampUv(std::min(tl.v, bl.v)), v1 = ClampUv(std::max(tl.v, bl.v));
        SDL_Rect src{static_cast<int>(std::lround(u0 * static_cast<float>(textureWidth))),
                     static_cast<int>(std::lround(v0 * static_cast<float>(textureHeight))), 0, 0};
        src.w = std::max(1, static_cast<int>(std::lround(u1 * static_cast<float>(textureWidth))) - src.x);
        src.h = std::max(1, static_cast<int>(std::lround(v1 * static_cast<float>(textureHeight))) - src.y);
        src.x = std::min(src.x, textureWidth - 1);
        src.y = std::min(src.y, textureHeight - 1);
        int flip = SDL_FLIP_NONE;
        if ((tr.x > tl.x) != (tr.u > tl.u)) flip |= SDL_FLIP_HORIZONTAL;
        if ((bl.y > tl.y) != (bl.v > tl.v)) flip |= SDL_FLIP_VERTICAL;
        // Whole pixels, edges rounded alike, so neighbouring pictures meet without gaps.
        const int left = static_cast<int>(std::lround(dst.x)), top = static_cast<int>(std::lround(dst.y));
        const int dw = static_cast<int>(std::lround(dst.x + dst.w)) - left;
        const int dh = static_cast<int>(std::lround(dst.y + dst.h)) - top;
        const bool plain = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
        if (copies && copies->MakesCopies()) {
            // Whole pixels the renderer would take can be worked out (it cuts the fractions off).
            const bool held = std::fabs(dst.x) < 1e6f && std::fabs(dst.y) < 1e6f && dst.w < 1e6f && dst.h < 1e6f;
            if (dw != src.w || dh != src.h || !plain) {
                if (const TextureCache::Prepared* prepared = copies->PreparedCopy(texture, src, dw, dh, color)) {
                    const SDL_Surface& pixels = *prepared->pixels;
                    CopyIntoFrame(renderer, *copies, pixels, {0, 0, pixels.w, pixels.h}, left, top, prepared->opaque,
                                  flip, &prepared->runs);
                    return true;
                }
                // Not copied (yet): a picture that blends and changes size is scaled as its
                // copy will be (only where it shows something, at the whole pixels the renderer
                // would take), then blended straight into the frame by the runs found on the way.
                SDL_Surface* pixels = held && plain && !opaque && flip == SDL_FLIP_NONE ? copies->PixelsOf(texture) : nullptr;
                const SDL_Rect at = pixels ? SDL_Rect{static_cast<int>(dst.x), static_cast<int>(dst.y),
                                                      static_cast<int>(dst.w), static_cast<int>(dst.h)}
                                           : SDL_Rect{0, 0, 0, 0};
                const TextureCache::ScratchPicture scratch =
                    pixels ? copies->Scratch(texture, src, at.w, at.h) : TextureCache::ScratchPicture{};
                if (scratch.pixels && (scratch.holds || ScaleSmoothInto(*pixels, src, color, *scratch.pixels,
                                                                        copies->RunsOf(texture), scratch.runs))) {
                    CopyIntoFrame(renderer, *copies, *scratch.pixels, {0, 0, at.w, at.h}, at.x, at.y, false,
                                  SDL_FLIP_NONE, scratch.runs);
                    return true;
                }
                if (scratch.pixels) copies->ForgetScratch(texture, src);
            } else if (const SDL_Surface* pixels = ownPixels ? ownPixels : copies->PixelsOf(texture)) {
                // At its own size and colour: straight from the picture's pixels.
                if (held && static_cast<int>(dst.w) == src.w && static_cast<int>(dst.h) == src.h) {
                    CopyIntoFrame(renderer, *copies, *pixels, src, static_cast<int>(dst.x), static_cast<int>(dst.y),
                                  opaque, flip, ownPixels ? ownRuns : copies->RunsOf(texture));
                    return true;
                }
            }
        }
        if (!texture) return false;
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_SetTextureBlendMode(texture, opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer, texture, &src, &dst);
        else SDL_RenderCopyExF(renderer, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return true;
    }
    if (!texture) return false;
    if (textureWidth > 0 && textureHeight > 0 &&
        RotatedRectangle(renderer, texture, textureWidth, textureHeight, c, color, copies))
        return true;
    Fan(renderer, texture, {bl, tl, tr, br}, color);
    return true;
}

void Fan(SDL_Renderer* renderer, SDL_Texture* texture, const std::vector<TexPoint>& points, SDL_Color color) {
    if (points.size() < 3 || color.a == 0) return;
    for (const TexPoint& p : points)
        if (!Finite(p)) return;
    std::vector<SDL_Vertex> vertices;
    vertices.reserve((points.size() - 2) * 3);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        vertices.push_back(ToVertex(points[0], color));
        vertices.push_back(ToVertex(points[i], color));
        vertices.push_back(ToVertex(points[i + 1], color));
    }
    if (texture) {
        // Vertex colours carry the tint; the texture's own modulation stays neutral.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void FillQuad(SDL_Renderer* renderer, const std::array<Point, 4>& c, SDL_Color color, TextureCache* copies) {
    if (color.a == 0) return;
    for (const Point& p : c)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    if (Same(c[0].x, c[1].x) && Same(c[2].x, c[3].x) && Same(c[1].y, c[2].y) && Same(c[0].y, c[3].y)) {
        FillRect(renderer, std::min(c[0].x, c[2].x), std::min(c[0].y, c[1].y), std::fabs(c[2].x - c[0].x),
                 std::fabs(c[0].y - c[1].y), color, copies, /*asPicture=*/true);
        return;
    }
    Fan(renderer, nullptr, {{c[0].x, c[0].y}, {c[1].x, c[1].y}, {c[2].x, c[2].y}, {c[3].x, c[3].y}}, color);
}

void FillRect(SDL_Renderer* renderer, float x, float y, float w, float h, SDL_Color color, TextureCache* copies,
              bool asPicture) {
    if (color.a == 0 || !(w > 0.f) || !(h > 0.f) || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) ||
        !std::isfinite(h))
        return;
    // An opaque fill on whole pixels goes the same way: there both ways of rounding agree.
    const auto whole = [](float v) { return std::floor(v) == v; };
    const bool direct = color.a != 255 || (whole(x) && whole(y) && whole(w) && whole(h));
    if (direct && copies && copies->MakesCopies() && std::fabs(x) < 1e6f && std::fabs(y) < 1e6f && w < 1e6f &&
        h < 1e6f) {
        // Fills are slow in SDL's software renderer (its opaque fill even bypasses the cache
        // the frame is drawn in): straight into the frame.
        // The whole pixels each way took: a picture's rounded edges, or the renderer's cut.
        const int left = static_cast<int>(std::lround(x)), top = static_cast<int>(std::lround(y));
        const SDL_Rect pixels = asPicture ? SDL_Rect{left, top, static_cast<int>(std::lround(x + w)) - left,
                                                     static_cast<int>(std::lround(y + h)) - top}
                                          : SDL_Rect{static_cast<int>(x), static_cast<int>(y),
                                                     std::max(static_cast<int>(w), 1), std::max(static_cast<int>(h), 1)};
        SDL_RenderFlush(renderer);
        SDL_Rect clipRect;
        blend::Fill(*copies->Frame(), pixels, color, ClipOf(renderer, clipRect),
                    asPicture ? blend::Rounding::Picture : blend::Rounding::RendererFill, copies->Hidden());
        return;
    }
    UseBlend(renderer, color);
    const SDL_FRect r{x, y, w, h};
    SDL_RenderFillRectF(renderer, &r);
}

void FillDisc(SDL_Renderer* renderer, float cx, float cy, float radius, SDL_Color color, int segments) {
    if (!(radius > 0.f)) return;
    segments = std::clamp(segments, 8, 128);
    std::vector<TexPoint> points;
    points.reserve(static_cast<std::size_t>(segments) + 1);
    points.push_back({cx, cy});
    for (int i = 0; i <= segments; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
    Fan(renderer, nullptr, points, color);
}

void FillRing(SDL_Renderer* renderer, float cx, float cy, float inner, float outer, SDL_Color color, int segments) {
    if (!(outer > inner) || !(inner >= 0.f)) return;
    segments = std::clamp(segments, 8, 128);
    std::vector<SDL_Vertex> v;
    v.reserve(static_cast<std::size_t>(segments) * 6);
    for (int i = 0; i < segments; ++i) {
        const float a0 = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(segments);
        const SDL_FPoint i0{cx + inner * std::cos(a0), cy + inner * std::sin(a0)};
        const SDL_FPoint o0{cx + outer * std::cos(a0), cy + outer * std::sin(a0)};
        const SDL_FPoint i1{cx + inner * std::cos(a1), cy + inner * std::sin(a1)};
        const SDL_FPoint o1{cx + outer * std::cos(a1), cy + outer * std::sin(a1)};
        for (const SDL_FPoint& p : {i0, o0, o1, i0, o1, i1}) v.push_back({p, color, {0.f, 0.f}});
    }
    Triangles(renderer, v);
}

void FillRoundedRect(SDL_Renderer* renderer, float x, float y, float w, float h, float radius, SDL_Color color,
                     TextureCache* copies) {
    if (!(w > 0.f) || !(h > 0.f)) return;
    const float r = std::clamp(radius, 0.f, std::min(w, h) * 0.5f);
    if (r < 1.f) {
        FillRect(renderer, x, y, w, h, color, copies);
        return;
    }
    // The centre cross, then a quarter disc in each corner; the parts do not overlap, so
    // translucent colours stay even.
    FillRect(renderer, x + r, y, w - 2.f * r, h, color, copies);
    FillRect(renderer, x, y + r, r, h - 2.f * r, color, copies);
    FillRect(renderer, x + w - r, y + r, r, h - 2.f * r, color, copies);
    const int steps = 8;
    const float cxs[4] = {x + w - r, x + r, x + r, x + w - r};
    const float cys[4] = {y + h - r, y + h - r, y + r, y + r};
    std::vector<SDL_Vertex> v;
    for (int q = 0; q < 4; ++q) {
        for (int i = 0; i < steps; ++i) {
            const float a0 = 1.5707963f * (static_cast<float>(q) + static_cast<float>(i) / steps);
            const float a1 = 1.5707963f * (static_cast<float>(q) + static_cast<float>(i + 1) / steps);
            v.push_back({{cxs[q], cys[q]}, color, {0.f, 0.f}});
            v.push_back({{cxs[q] + r * std::cos(a0), cys[q] + r * std::sin(a0)}, color, {0.f, 0.f}});
            v.push_back({{cxs[q] + r * std::cos(a1), cys[q] + r * std::sin(a1)}, color, {0.f, 0.f}});
        }
    }
    Triangles(renderer, v);
}

void Triangles(SDL_Renderer* renderer, const std::vector<SDL_Vertex>& vertices, bool blend) {
    if (vertices.size() < 3) return;
    SDL_SetRenderDrawBlendMode(renderer, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    const int count = static_cast<int>(vertices.size() / 3 * 3);
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), count, nullptr, 0);
}

}  // namespace engine::draw

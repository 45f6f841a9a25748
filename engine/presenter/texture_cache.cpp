#include "engine/presenter/texture_cache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <SDL_image.h>

#include "engine/platform/log.h"
#include "engine/presenter/turn_picture.h"

namespace engine {
namespace {

using blend::Div255;

// A premultiplied pixel back to straight colour; alpha 0 gives 0.
Uint32 Straight(Uint32 p) {
    const unsigned a = p >> 24;
    if (a == 0) return 0;
    const auto un = [a](unsigned v) { return std::min(255u, (v * 255u + a / 2) / a); };
    return (a << 24) | (un((p >> 16) & 0xFFu) << 16) | (un((p >> 8) & 0xFFu) << 8) | un(p & 0xFFu);
}

#if defined(__SSE2__)
// Straight() of four pixels. Numerators and quotients are below 2^16, where a float division
// (correctly rounded) is off by at most 2^-9, while a quotient that is not whole lies at least
// 1/255 below the next whole number: truncated, it is the integer division.
__m128i Straight(__m128i p) {
    const __m128i zero = _mm_setzero_si128(), byte = _mm_set1_epi32(0xFF);
    const __m128i a = _mm_srli_epi32(p, 24);
    // All clear or opaque: nothing to divide.
    const __m128i plain = _mm_or_si128(_mm_cmpeq_epi32(p, zero), _mm_cmpeq_epi32(a, byte));
    if (_mm_movemask_epi8(plain) == 0xFFFF) return p;
    const __m128i half = _mm_srli_epi32(a, 1);
    const __m128 over = _mm_max_ps(_mm_cvtepi32_ps(a), _mm_set1_ps(1.f));
    const auto un = [&](int shift) {
        const __m128i v = _mm_and_si128(_mm_srli_epi32(p, shift), byte);
        const __m128i n = _mm_add_epi32(_mm_sub_epi32(_mm_slli_epi32(v, 8), v), half);
        const __m128i q = _mm_cvttps_epi32(_mm_div_ps(_mm_cvtepi32_ps(n), over));
        const __m128i big = _mm_cmpgt_epi32(q, byte);
        return _mm_slli_epi32(_mm_or_si128(_mm_andnot_si128(big, q), _mm_and_si128(big, byte)), shift);
    };
    const __m128i straight = _mm_or_si128(_mm_or_si128(_mm_slli_epi32(a, 24), un(16)), _mm_or_si128(un(8), un(0)));
    // Alpha 0 gives 0 whatever the channels held.
    return _mm_andnot_si128(_mm_cmpeq_epi32(a, zero), straight);
}
#endif

// For each output column (or row): the two source columns and the weight of the second (0..256).
struct Tap {
    int i0, i1, w;
};
std::vector<Tap> Taps(int from, int to) {
    std::vector<Tap> t(static_cast<std::size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double s = std::clamp((i + 0.5) * step - 0.5, 0.0, static_cast<double>(from - 1));
        const int i0 = static_cast<int>(s);
        t[static_cast<std::size_t>(i)] = {i0, std::min(i0 + 1, from - 1), static_cast<int>((s - i0) * 256.0 + 0.5)};
    }
    return t;
}

// Both weights of a tap in one word, as a 16-bit pair multiply wants them.
std::int32_t Weights(int w) { return (256 - w) | (w << 16); }

// The sums across (at most 255 * 256) are kept less 32768, so that they fit 16 signed bits.
constexpr int kBias = 32768;

// `n` pixels of `from` premultiplied by their alpha after `tint` (b, g, r, a) multiplies in:
// alpha first, then each channel by the new alpha, each product rounded down.
void PremultiplyRow(const Uint32* from, int n, const unsigned (&tint)[4], Uint32* to) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    const __m128i by = _mm_setr_epi16(static_cast<short>(tint[0]), static_cast<short>(tint[1]), static_cast<short>(tint[2]),
                                      static_cast<short>(tint[3]), static_cast<short>(tint[0]), static_cast<short>(tint[1]),
                                      static_cast<short>(tint[2]), static_cast<short>(tint[3]));
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    const auto div255 = [one](__m128i v) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
    };
    // Two pixels in eight 16-bit lanes.
    const auto two = [&](__m128i v) {
        const __m128i tinted = div255(_mm_mullo_epi16(v, by));
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(tinted, 0xFF), 0xFF);
        const __m128i pre = div255(_mm_mullo_epi16(tinted, alpha));
        return _mm_or_si128(_mm_andnot_si128(alphaLanes, pre), _mm_and_si128(alphaLanes, tinted));
    };
    for (; x + 4 <= n; x += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x),
                         _mm_packus_epi16(two(_mm_unpacklo_epi8(v, zero)), two(_mm_unpackhi_epi8(v, zero))));
    }
#endif
    for (; x < n; ++x) {
        const Uint32 p = from[x];
        const unsigned a = Div255((p >> 24) * tint[3]);
        const auto pre = [&](int shift) { return Div255(Div255(((p >> shift) & 0xFFu) * tint[shift / 8]) * a) << shift; };
        to[x] = (a << 24) | pre(16) | pre(8) | pre(0);
    }
}

// Across: for each output column, the two source pixels weighed (b, g, r, a sums, biased).
void FilterRow(const Uint32* pre, const Tap* taps, const std::int32_t* weights, int n, std::int16_t* to) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), bias = _mm_set1_epi32(kBias);
    const auto one = [&](int i) {
        const __m128i p0 = _mm_cvtsi32_si128(static_cast<int>(pre[taps[i].i0]));
        const __m128i p1 = _mm_cvtsi32_si128(static_cast<int>(pre[taps[i].i1]));
        const __m128i pairs = _mm_unpacklo_epi8(_mm_unpacklo_epi8(p0, p1), zero);
        return _mm_sub_epi32(_mm_madd_epi16(pairs, _mm_set1_epi32(weights[i])), bias);
    };
    for (; x + 2 <= n; x += 2)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x * 4), _mm_packs_epi32(one(x), one(x + 1)));
#endif
    for (; x < n; ++x) {
        const Uint32 p0 = pre[taps[x].i0], p1 = pre[taps[x].i1];
        const unsigned w1 = static_cast<unsigned>(taps[x].w), w0 = 256u - w1;
        for (int k = 0; k < 4; ++k)
            to[x * 4 + k] = static_cast<std::int16_t>(
                static_cast<int>(((p0 >> (8 * k)) & 0xFFu) * w0 + ((p1 >> (8 * k)) & 0xFFu) * w1) - kBias);
    }
}

// Down: two filtered rows weighed by `w` (of the second) and rounded once (at most
// (255 * 65536 + 32768) >> 16 = 255 a channel), into `n` pixels made straight again.
void BlendRows(const std::int16_t* top, const std::int16_t* bottom, int w, int n, Uint32* to) {
    int x = 0;
    // Adds back the bias of both rows (whose weights make 256) and rounds.
    constexpr int kRound = kBias * 256 + 32768;
#if defined(__SSE2__)
    const __m128i weights = _mm_set1_epi32(Weights(w)), round = _mm_set1_epi32(kRound);
    // Two pixels from eight lanes of each row.
    const auto two = [&](int at) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + at));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + at));
        const __m128i lo = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(t, b), weights), round), 16);
        const __m128i hi = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(t, b), weights), round), 16);
        return _mm_packs_epi32(lo, hi);
    };
    for (; x + 4 <= n; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), Straight(_mm_packus_epi16(two(x * 4), two(x * 4 + 8))));
#endif
    const int w0 = 256 - w;
    for (; x < n; ++x) {
        Uint32 p = 0;
        for (int k = 0; k < 4; ++k)
            p |= static_cast<Uint32>((top[x * 4 + k] * w0 + bottom[x * 4 + k] * w + kRound) >> 16) << (8 * k);
        to[x] = Straight(p);
    }
}

}  // namespace

namespace {

// Columns [first, second) of `rect` (relative to it) that row `y` of the picture shows
// something in, by its runs; all of them without runs.
std::pair<int, int> ShownColumns(const blend::AlphaRuns* runs, const SDL_Rect& rect, int y) {
    if (!runs) return {0, rect.w};
    int lo = rect.w, hi = 0, start = 0;
    for (const blend::AlphaRuns::Run& run : runs->Row(rect.y + y)) {
        const int a = std::max(start, rect.x), b = std::min<int>(run.end, rect.x + rect.w);
        start = run.end;
        if (a < b && run.kind != blend::AlphaRuns::Kind::Clear) {
            lo = std::min(lo, a - rect.x);
            hi = std::max(hi, b - rect.x);
        }
    }
    return lo < hi ? std::pair{lo, hi} : std::pair{0, 0};
}

}  // namespace

sdl::SurfacePtr ScaleSmooth(const SDL_Surface& source, const SDL_Rect& rect, int width, int height, SDL_Color color,
                            const blend::AlphaRuns* sourceRuns) {
    if (width <= 0 || height <= 0) return nullptr;
    // Made clear, as what the runs leave out is.
    sdl::SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out || !ScaleSmoothInto(source, rect, color, *out, sourceRuns)) return nullptr;
    return out;
}

// Separable: each source row the picture needs is premultiplied and filtered across once into a
// row of exact sums, then two such rows are weighed together and rounded once, just as the
// whole 2x2 sum would be. Premultiplied, no channel exceeds the alpha, in every tap and so in
// every weighed sum. With the source's runs, only the columns a row's taps reach in what the
// source shows are worked out: every other pixel weighs clear ones only, so it is clear.
bool ScaleSmoothInto(const SDL_Surface& source, const SDL_Rect& rect, SDL_Color color, SDL_Surface& out,
                     const blend::AlphaRuns* sourceRuns, blend::AlphaRuns* outRuns) {
    const int width = out.w, height = out.h;
    // (Compared so that no sum can overflow.)
    if (width <= 0 || height <= 0 || rect.w <= 0 || rect.h <= 0 || rect.x < 0 || rect.y < 0 ||
        rect.w > source.w - rect.x || rect.h > source.h - rect.y || !source.pixels || !out.pixels || !source.format ||
        !out.format || source.format->BytesPerPixel != 4 || out.format->BytesPerPixel != 4)
        return false;
    if (sourceRuns && (sourceRuns->Empty() || sourceRuns->Width() != source.w || sourceRuns->Height() != source.h))
        sourceRuns = nullptr;
    const auto rowAt = [](const SDL_Surface& s, int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch);
    };
    const unsigned tint[4] = {color.b, color.g, color.r, color.a};
    const std::vector<Tap> xs = Taps(rect.w, width), ys = Taps(rect.h, height);
    std::vector<std::int32_t> weights(xs.size());
    std::transform(xs.begin(), xs.end(), weights.begin(), [](const Tap& t) { return Weights(t.w); });
    // The output columns whose taps reach source columns [lo, hi) (taps only move right).
    const auto outputColumns = [&](std::pair<int, int> shown) {
        if (shown.first >= shown.second) return std::pair{0, 0};
        const auto b = std::partition_point(xs.begin(), xs.end(), [&](const Tap& t) { return t.i1 < shown.first; });
        const auto e = std::partition_point(b, xs.end(), [&](const Tap& t) { return t.i0 < shown.second; });
        return std::pair{static_cast<int>(b - xs.begin()), static_cast<int>(e - xs.begin())};
    };
    const auto join = [](std::pair<int, int> a, std::pair<int, int> b) {
        if (a.first >= a.second) return b;
        if (b.first >= b.second) return a;
        return std::pair{std::min(a.first, b.first), std::max(a.second, b.second)};
    };
    std::vector<std::pair<int, int>> shown(static_cast<std::size_t>(rect.h));
    for (int y = 0; y < rect.h; ++y) shown[static_cast<std::size_t>(y)] = ShownColumns(sourceRuns, rect, y);
    const auto shownAt = [&](int y) { return y >= 0 && y < rect.h ? shown[static_cast<std::size_t>(y)] : std::pair{0, 0}; };

    const std::size_t across = static_cast<std::size_t>(width) * 4u;
    std::vector<Uint32> pre(static_cast<std::size_t>(rect.w));
    std::vector<std::int16_t> filtered[2] = {std::vector<std::int16_t>(across), std::vector<std::int16_t>(across)};
    int holds[2] = {-1, -1};  // the source row each filtered row holds
    // The filtered row of source row `sy`, made unless held, never in the place of `keep`:
    // across every column an output row weighing it can need (those its neighbours show too).
    const auto rowOf = [&](int sy, int keep) -> const std::int16_t* {
        for (int i = 0; i < 2; ++i)
            if (holds[i] == sy) return filtered[i].data();
        const int i = holds[0] == keep ? 1 : 0;
        const auto [b, e] = outputColumns(join(join(shownAt(sy - 1), shownAt(sy)), shownAt(sy + 1)));
        if (b < e) {
            const int c0 = xs[static_cast<std::size_t>(b)].i0, c1 = xs[static_cast<std::size_t>(e - 1)].i1 + 1;
            PremultiplyRow(rowAt(source, rect.y + sy) + rect.x + c0, c1 - c0, tint, pre.data() + c0);
            FilterRow(pre.data(), xs.data() + b, weights.data() + b, e - b, filtered[i].data() + static_cast<std::size_t>(b) * 4u);
        }
        holds[i] = sy;
        return filtered[i].data();
    };
    if (outRuns) outRuns->Begin(width, height);
    for (int y = 0; y < height; ++y) {
        const Tap& ty = ys[static_cast<std::size_t>(y)];
        const auto [b, e] = outputColumns(join(shownAt(ty.i0), shownAt(ty.i1)));
        Uint32* row = rowAt(out, y);
        if (b < e) {
            const std::int16_t* top = rowOf(ty.i0, ty.i1);
            const std::int16_t* bottom = rowOf(ty.i1, ty.i0);
            const std::size_t at = static_cast<std::size_t>(b) * 4u;
            BlendRows(top + at, bottom + at, ty.w, e - b, row + b);
        }
        if (outRuns) outRuns->AddRow(row, b, e);
    }
    if (outRuns) outRuns->End();
    return true;
}

const TextureCache::Entry* TextureCache::Find(const std::string& path) {
    if (path.empty()) return nullptr;
    if (auto it = entries_.find(path); it != entries_.end()) return &it->second;
    if (failed_.count(path)) return nullptr;

    auto fail = [&](const std::string& why) -> const Entry* {
        Log::Error("presenter: picture {0} not drawn: {1}", QuoteForLog(path), why);
        failed_.insert(path);
        return nullptr;
    };
    sdl::SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) return fail(IMG_GetError());
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > kMaxSide || loaded->h > kMaxSide)
        return fail("size " + std::to_string(loaded->w) + " x " + std::to_string(loaded->h) + " is out of range");
    sdl::SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return fail(SDL_GetError());
    Entry entry;
    entry.width = argb->w;
    entry.height = argb->h;
    blend::AlphaRuns runs = blend::AlphaRuns::Of(*argb);
    entry.opaque = runs.Opaque();
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, argb.get()));
    if (!entry.texture) return fail(SDL_GetError());
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    if (copies_) {
        if (!entry.opaque) entry.runs = std::move(runs);
        entry.pixels = std::move(argb);
    }
    Entry& stored = entries_.emplace(path, std::move(entry)).first->second;
    bySdlTexture_[stored.texture.get()] = &stored;
    return &stored;
}

TextureCache::Copy* TextureCache::Note(const CopyKey& key, std::size_t bytes, bool& ready) {
    ready = false;
    if (!copies_ || bytes == 0 || bytes > kMaxCopyBytes / 4) return nullptr;
    auto [it, added] = prepared_.try_emplace(key);
    Copy& copy = it->second;
    // Asked for frame after frame, it holds still; a size an animation passes through, or
    // comes back to now and then (an elastic bounce), is not worth a copy.
    if (added || copy.lastUsed < frame_ - 1) copy.steadyFrames = 0;
    if (added || copy.lastUsed != frame_) ++copy.steadyFrames;
    copy.lastUsed = frame_;
    ready = !copy.prepared.pixels && copy.steadyFrames >= kSteadyFrames;
    return &copy;
}

void TextureCache::Keep(Copy& copy, sdl::SurfacePtr pixels, std::size_t bytes) {
    if (!pixels) return;
    Prepared& p = copy.prepared;
    blend::AlphaRuns runs = blend::AlphaRuns::Of(*pixels);
    p.opaque = runs.Opaque();
    if (!p.opaque) p.runs = std::move(runs);
    p.pixels = std::move(pixels);
    copy.bytes = bytes;
    copyBytes_ += bytes;
}

const TextureCache::Prepared* TextureCache::PreparedCopy(SDL_Texture* texture, const SDL_Rect& source, int width,
                                                         int height, SDL_Color color) {
    if (width <= 0 || height <= 0) return nullptr;
    auto owner = bySdlTexture_.find(texture);
    if (owner == bySdlTexture_.end() || !owner->second->pixels) return nullptr;
    const Uint32 rgba = (Uint32(color.r) << 24) | (Uint32(color.g) << 16) | (Uint32(color.b) << 8) | color.a;
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    bool ready = false;
    Copy* copy = Note({texture, source.x, source.y, source.w, source.h, width, height, rgba}, bytes, ready);
    if (!copy) return nullptr;
    if (ready) Keep(*copy, ScaleSmooth(*owner->second->pixels, source, width, height, color, &owner->second->runs), bytes);
    return copy->prepared.pixels ? &copy->prepared : nullptr;
}

const TextureCache::Turned* TextureCache::TurnedCopy(SDL_Texture* texture, const SDL_Rect& source, int width,
                                                     int height, SDL_Color color, double degrees, int flip) {
    if (width <= 0 || height <= 0 || !std::isfinite(degrees)) return nullptr;
    auto owner = bySdlTexture_.find(texture);
    if (owner == bySdlTexture_.end() || !owner->second->pixels) return nullptr;
    const Uint32 rgba = (Uint32(color.r) << 24) | (Uint32(color.g) << 16) | (Uint32(color.b) << 8) | color.a;
    // The kept pixels, and the turned square (at most the diagonal: twice the size) beside them.
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u * 3u;
    bool ready = false;
    // Keyed apart from the plain copy of the same picture (a flag bit in the size).
    Copy* copy = Note({texture, source.x, source.y, source.w, source.h, width, height | (1 << 30), rgba}, bytes, ready);
    if (!copy) return nullptr;
    if (ready && !copy->turnTried) {
        copy->turnTried = true;
        copy->pixels = ScaleSmooth(*owner->second->pixels, source, width, height, color, &owner->second->runs);
        const int side = copy->pixels ? TurnedSide(*copy->pixels) : 0;
        if (side > 0) {
            copy->turnedPixels.reset(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888));
            if (copy->turnedPixels) {
                copy->turned.pixels = copy->turnedPixels.get();
                copy->turned.side = side;
                copy->bytes = bytes;
                copyBytes_ += bytes;
            }
        }
    }
    if (!copy->turned.pixels || !copy->pixels) return nullptr;
    if (copy->flip != flip || copy->degrees != degrees) {
        SDL_Surface& square = *copy->turned.pixels;
        TurnPicture(*copy->pixels, degrees, flip, static_cast<Uint8*>(square.pixels), square.pitch, copy->turned.side);
        copy->turned.runs = blend::AlphaRuns::Of(square);
        copy->degrees = degrees;
        copy->flip = flip;
    }
    return &copy->turned;
}

SDL_Surface* TextureCache::PixelsOf(const SDL_Texture* texture) const {
    const auto owner = bySdlTexture_.find(texture);
    return owner == bySdlTexture_.end() ? nullptr : owner->second->pixels.get();
}

const blend::AlphaRuns* TextureCache::RunsOf(const SDL_Texture* texture) const {
    const auto owner = bySdlTexture_.find(texture);
    return owner == bySdlTexture_.end() || !owner->second->pixels ? nullptr : &owner->second->runs;
}

TextureCache::ScratchPicture TextureCache::Scratch(const SDL_Texture* texture, const SDL_Rect& source, int width,
                                                  int height) {
    if (!copies_ || width <= 0 || height <= 0 ||
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u > kMaxCopyBytes / 4)
        return {};
    const auto same = [&](const Scratched& s) {
        return s.texture == texture && SDL_RectEquals(&s.source, &source) == SDL_TRUE;
    };
    auto it = std::find_if(scratches_.begin(), scratches_.end(), same);
    if (it == scratches_.end()) {
        // A new one, or the one used longest ago in its place.
        if (scratches_.size() < kScratches) it = scratches_.emplace(scratches_.end());
        else it = std::min_element(scratches_.begin(), scratches_.end(), [](const Scratched& a, const Scratched& b) { return a.used < b.used; });
        it->texture = texture;
        it->source = source;
        it->filled = false;
    }
    Scratched& s = *it;
    const bool holds = s.filled && s.surface && s.surface->w == width && s.surface->h == height;
    s.filled = true;
    s.used = frame_;
    // Exactly the size asked for, over pixels kept from one use to the next: only the
    // surface's small header is made again when the size changes, and the pixels only when
    // it outgrows them (not cleared: what is asked for anew is drawn into it).
    if (!s.surface || s.surface->w != width || s.surface->h != height) {
        s.surface.reset();
        const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        if (pixels > s.capacity) {
            // Together they keep to about a frame's worth: the others give theirs up first.
            std::size_t others = 0;
            for (const Scratched& o : scratches_)
                if (&o != &s) others += o.capacity;
            if ((others + pixels) * 4u > kScratchBytes)
                for (Scratched& o : scratches_)
                    if (&o != &s) {
                        o.surface.reset();
                        o.pixels.reset();
                        o.capacity = 0;
                        o.filled = false;
                    }
            s.pixels.reset();
            s.pixels.reset(new Uint32[pixels]);
            s.capacity = pixels;
        }
        s.surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(s.pixels.get(), width, height, 32, width * 4,
                                                           SDL_PIXELFORMAT_ARGB8888));
        if (!s.surface) {
            s.filled = false;
            return {};
        }
    }
    return {s.surface.get(), &s.runs, holds};
}

void TextureCache::ForgetScratch(const SDL_Texture* texture, const SDL_Rect& source) {
    for (Scratched& s : scratches_)
        if (s.texture == texture && SDL_RectEquals(&s.source, &source) == SDL_TRUE) s.filled = false;
}

void TextureCache::EndFrame() {
    ++frame_;
    std::erase_if(scratches_, [&](const Scratched& s) { return frame_ - s.used > kKeepFrames; });
    for (auto it = prepared_.begin(); it != prepared_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            copyBytes_ -= it->second.bytes;
            it = prepared_.erase(it);
        } else {
            ++it;
        }
    }
    // Over the budget: the copies drawn longest ago go first.
    while (copyBytes_ > kMaxCopyBytes) {
        auto oldest = prepared_.end();
        for (auto it = prepared_.begin(); it != prepared_.end(); ++it)
            if (it->second.bytes > 0 && (oldest == prepared_.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        if (oldest == prepared_.end()) break;
        copyBytes_ -= oldest->second.bytes;
        prepared_.erase(oldest);
    }
}

std::size_t TextureCache::CopyCount() const {
    return static_cast<std::size_t>(
        std::count_if(prepared_.begin(), prepared_.end(), [](const auto& c) { return c.second.bytes > 0; }));
}

}  // namespace engine

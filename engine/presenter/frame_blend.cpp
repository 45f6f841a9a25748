/*
 * Blends pixels straight into a 32-bit surface in memory, either one colour over a rectangle
 * (Fill) or part of a picture (Copy). Both cut the target down to the frame and the clip, walk it
 * row by row, and let VisibleSpans hand each uncovered stretch to a row routine. The row routines
 * take eight, then four, then single pixels, and all widths must give the same result, or seams
 * would show where one takes over from another. AlphaRuns describes a picture's rows beforehand,
 * so that Copy can skip clear stretches, copy opaque ones and do the mixing only for the rest; it
 * is built by Begin, one AddRow per row from the top, then End.
 */
#include "engine/presenter/frame_blend.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// The eight-pixel code needs GNU extensions (a target attribute per function and the processor
// query), hence the compiler test beside the processor one. Elsewhere the narrower loops do all
// the work.
#define VS_WIDE_VECTORS 1
#endif

namespace engine::blend {
namespace {

// Tries each product of two bytes, 0 to 65025, while compiling. If Div255 ever strayed from a true
// division by 255, the build would stop at the assertion instead of colours shifting by one.
constexpr bool Div255IsExact() {
    for (Uint32 n = 0; n <= 255u * 255u; ++n)
        if (Div255(n) != n / 255u) return false;
    return true;
}
static_assert(Div255IsExact());

// The pitch counts bytes and may be larger than four times the width, so the step is made on a
// byte pointer before the cast. Nothing checks `y`: callers must have clipped it first.
Uint32* Row(SDL_Surface& s, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + y * s.pitch); }
const Uint32* Row(const SDL_Surface& s, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
}

// Only the pixel size is tested, not the channel order. The arithmetic below takes alpha from the
// top byte, then red, green and blue down to the lowest, so surfaces must be laid out that way.
bool Usable(const SDL_Surface& s) { return s.pixels && s.w > 0 && s.h > 0 && s.format && s.format->BytesPerPixel == 4; }

// `rect` inside the frame and the clip; false when nothing is left.
bool Visible(const SDL_Surface& frame, const SDL_Rect* clip, SDL_Rect& rect) {
    // The frame's own bounds apply even without a clip, since the row loops write with no further
    // checks. `rect` is changed only when something is left.
    const SDL_Rect whole{0, 0, frame.w, frame.h};
    SDL_Rect out;
    if (!SDL_IntersectRect(&rect, &whole, &out)) return false;
    if (clip && !SDL_IntersectRect(&out, clip, &out)) return false;
    rect = out;
    return true;
}

// One pixel over another, as SDL's blitter does it: transparent keeps, opaque copies, the
// rest takes s a / 256 + d (255 - a) / 256 a channel, each part rounded down; the frame's
// alpha byte stays.
inline Uint32 Over(Uint32 d, Uint32 s) {
    // Example for one channel: 200 at alpha 128 over 100 gives 200*128/256 = 100 plus 100*127/256
    // = 49, so 149. The two parts together stay below 256, so no channel carries into the next.
    const Uint32 a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return (s & 0x00FFFFFFu) | (d & 0xFF000000u);
    const Uint32 inv = 255u - a;
    // Two channels a multiply: each part stays below 65536 in its own 16 bits.
    const Uint32 rb = (((s & 0x00FF00FFu) * a >> 8) & 0x00FF00FFu) + (((d & 0x00FF00FFu) * inv >> 8) & 0x00FF00FFu);
    // Green is worked out apart because its product fills bits 8 to 23 and would run into red's.
    const Uint32 g = (((s & 0x0000FF00u) * a >> 8) & 0x0000FF00u) + (((d & 0x0000FF00u) * inv >> 8) & 0x0000FF00u);
    return rb | g | (d & 0xFF000000u);
}

#if defined(__SSE2__)
// Picks by bits, so each mask lane must be all ones or all zeros, as the compares give. SSE2 has
// no blend instruction of its own.
inline __m128i Select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}
#endif

// Eight pixels a step where the processor has the wider vectors: the same results as the
// four-pixel steps below, bit for bit. Each returns how many pixels it did.
#if defined(VS_WIDE_VECTORS)
bool Wide() {
    // The processor is asked once and the answer kept. The functions marked for avx2 may run only
    // after this gave true; on a processor without it they would stop the program with an illegal
    // instruction.
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}

__attribute__((target("avx2"))) inline __m256i Select8(__m256i mask, __m256i yes, __m256i no) {
    return _mm256_or_si256(_mm256_and_si256(mask, yes), _mm256_andnot_si256(mask, no));
}

__attribute__((target("avx2"))) int BlendRow8(Uint32* d, const Uint32* s, int n) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i rgb = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i keep = _mm256_set1_epi16(static_cast<short>(0xFF00));  // 255, times 256
    // Each pixel's alpha times 256 in its colour channels, spread two bytes a channel as
    // unpacking spreads the pixels (a multiply keeping the high half then divides by 256).
    constexpr char z = static_cast<char>(0x80);  // a zero byte
    // The indices repeat for both halves because the 256-bit shuffle, unpack and pack each work
    // within 128-bit halves. Unpacking and packing therefore undo each other and the pixels keep
    // their order.
    const __m256i alphaLo = _mm256_setr_epi8(z, 3, z, 3, z, 3, z, z, z, 7, z, 7, z, 7, z, z,  //
                                             z, 3, z, 3, z, 3, z, z, z, 7, z, 7, z, 7, z, z);
    const __m256i alphaHi = _mm256_setr_epi8(z, 11, z, 11, z, 11, z, z, z, 15, z, 15, z, 15, z, z,  //
                                             z, 11, z, 11, z, 11, z, z, z, 15, z, 15, z, 15, z, z);
    // s a / 256 + d (255 - a) / 256 a channel, each part rounded down; the alpha lane is
    // taken from the frame afterwards.
    const auto mix = [&](__m256i s16, __m256i d16, __m256i a) __attribute__((target("avx2"))) {
        return _mm256_add_epi16(_mm256_mulhi_epu16(s16, a), _mm256_mulhi_epu16(d16, _mm256_sub_epi16(keep, a)));
    };
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s8 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const __m256i alpha = _mm256_and_si256(s8, full);
        const __m256i clear = _mm256_cmpeq_epi32(alpha, zero), opaque = _mm256_cmpeq_epi32(alpha, full);
        const int clears = _mm256_movemask_epi8(clear), opaques = _mm256_movemask_epi8(opaque);
        // Eight clear pixels leave the frame neither read nor written.
        if (clears == -1) continue;
        const __m256i d8 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        const __m256i frameAlpha = _mm256_and_si256(d8, full);
        const __m256i copied = _mm256_or_si256(_mm256_and_si256(s8, rgb), frameAlpha);
        __m256i out = copied;
        if (opaques != -1) {
            const __m256i lo = mix(_mm256_unpacklo_epi8(s8, zero), _mm256_unpacklo_epi8(d8, zero), _mm256_shuffle_epi8(s8, alphaLo));
            const __m256i hi = mix(_mm256_unpackhi_epi8(s8, zero), _mm256_unpackhi_epi8(d8, zero), _mm256_shuffle_epi8(s8, alphaHi));
            out = _mm256_or_si256(_mm256_and_si256(_mm256_packus_epi16(lo, hi), rgb), frameAlpha);
            // Fully clear and fully opaque pixels must bypass the formula: 255 * 255 / 256 is 254,
            // so each such pass would darken white by one. The selection is skipped when all eight
            // are in between.
            if ((clears | opaques) != 0) out = Select8(clear, d8, Select8(opaque, copied, out));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), out);
    }
    return i;
}
#endif

// Each stage goes on at the `i` where the wider one stopped. With 15 pixels the wide step does 8,
// the next 4, and Over the last 3.
void BlendRow(Uint32* d, const Uint32* s, int n) {
    int i = 0;
#if defined(VS_WIDE_VECTORS)
    if (Wide()) i = BlendRow8(d, s, n);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
    const __m128i c255 = _mm_set1_epi16(255);
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i alphaLaneOne = _mm_set_epi16(1, 0, 0, 0, 1, 0, 0, 0);
    // Two pixels in 16-bit lanes: colour lanes mix, the alpha lane keeps the frame's (times 256).
    const auto mix = [&](__m128i s16, __m128i d16) {
        // Spreads each pixel's alpha over its colour lanes and leaves zero in the alpha lane.
        // There the source then adds nothing, and the frame's factor becomes 255 - 0 + 1 = 256,
        // which the shift by 8 cancels.
        const __m128i a = _mm_and_si128(_mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF), colourLanes);
        const __m128i inv = _mm_add_epi16(_mm_sub_epi16(c255, a), alphaLaneOne);
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, a), 8), _mm_srli_epi16(_mm_mullo_epi16(d16, inv), 8));
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i s4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i alpha = _mm_and_si128(s4, full);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero), opaque = _mm_cmpeq_epi32(alpha, full);
        if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
        const __m128i d4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i copied = _mm_or_si128(_mm_and_si128(s4, rgb), _mm_and_si128(d4, full));
        __m128i out = copied;
        if (_mm_movemask_epi8(opaque) != 0xFFFF) {
            const __m128i lo = mix(_mm_unpacklo_epi8(s4, zero), _mm_unpacklo_epi8(d4, zero));
            const __m128i hi = mix(_mm_unpackhi_epi8(s4, zero), _mm_unpackhi_epi8(d4, zero));
            out = Select(clear, d4, Select(opaque, copied, _mm_packus_epi16(lo, hi)));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
    }
#endif
    for (; i < n; ++i) d[i] = Over(d[i], s[i]);
}

// One colour at one alpha over pixels, worked out once for all the rows it lays over: each
// channel of a pixel d becomes d (255 - a), rounded as asked, plus the colour's own part.
struct Shade {
    // Both kinds of rounding keep kept share plus own part within a byte. White at alpha 128 over
    // white gives 127 + 128 = 255 with RendererFill, but 126 + 127 = 253 with Picture.
    Uint32 keep = 0;           // 255 - a
    Uint32 part[3] = {};       // blue, green, red times a, rounded
    bool byRenderer = false;
    Shade(Uint32 colour, Uint32 a, Rounding rounding) : keep(255u - a), byRenderer(rounding == Rounding::RendererFill) {
        for (int k = 0; k < 3; ++k) {
            const Uint32 c = (colour >> (8 * k)) & 0xFFu;
            part[k] = byRenderer ? c * a / 255u : c * a >> 8;
        }
    }
    Uint32 Over(Uint32 p) const {
        Uint32 out = p & 0xFF000000u;
        for (int k = 0; k < 3; ++k) {
            const Uint32 t = ((p >> (8 * k)) & 0xFFu) * keep;
            out |= ((byRenderer ? Div255(t) : t >> 8) + part[k]) << (8 * k);
        }
        return out;
    }
};

#if defined(VS_WIDE_VECTORS)
__attribute__((target("avx2"))) int FillRow8(Uint32* d, int n, const Shade& shade) {
    const auto lane = [](Uint32 v) { return static_cast<short>(v); };
    const short keep = lane(shade.keep), b = lane(shade.part[0]), g = lane(shade.part[1]), r = lane(shade.part[2]);
    // Lanes are listed from the highest down, so alpha comes first. Its factor 256 is cancelled by
    // the shift by 8, which leaves the frame's alpha as it was.
    const __m256i mul = _mm256_set_epi16(256, keep, keep, keep, 256, keep, keep, keep, 256, keep, keep, keep, 256, keep, keep, keep);
    const __m256i add = _mm256_set_epi16(0, r, g, b, 0, r, g, b, 0, r, g, b, 0, r, g, b);
    const __m256i zero = _mm256_setzero_si256(), one = _mm256_set1_epi16(1);
    const __m256i keepAlpha = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
    const bool byRenderer = shade.byRenderer;
    const auto apply = [&](__m256i d16) __attribute__((target("avx2"))) {
        const __m256i t = _mm256_mullo_epi16(d16, mul);
        if (!byRenderer) return _mm256_add_epi16(_mm256_srli_epi16(t, 8), add);
        // Divides by 255 exactly for products up to 65025: (65025 + 1 + 254) >> 8 = 255, still
        // within 16 bits. The alpha lane can hold 65280, where the sum wraps round to 0, so that
        // lane is taken from the input instead.
        const __m256i q = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t, one), _mm256_srli_epi16(t, 8)), 8);
        return _mm256_add_epi16(Select8(keepAlpha, d16, q), add);
    };
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i d8 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        const __m256i lo = apply(_mm256_unpacklo_epi8(d8, zero));
        const __m256i hi = apply(_mm256_unpackhi_epi8(d8, zero));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_packus_epi16(lo, hi));
    }
    return i;
}
#endif

void FillRow(Uint32* d, int n, const Shade& shade) {
    int i = 0;
#if defined(VS_WIDE_VECTORS)
    // Rows under eight pixels would gain nothing from the wide call.
    if (Wide() && n >= 8) i = FillRow8(d, n, shade);
#endif
#if defined(__SSE2__)
    const auto lane = [](Uint32 v) { return static_cast<short>(v); };
    const short keep = lane(shade.keep), b = lane(shade.part[0]), g = lane(shade.part[1]), r = lane(shade.part[2]);
    const __m128i mul = _mm_set_epi16(256, keep, keep, keep, 256, keep, keep, keep);
    const __m128i add = _mm_set_epi16(0, r, g, b, 0, r, g, b);
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    const __m128i keepAlpha = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const bool byRenderer = shade.byRenderer;
    const auto apply = [&](__m128i d16) {
        const __m128i t = _mm_mullo_epi16(d16, mul);
        if (!byRenderer) return _mm_add_epi16(_mm_srli_epi16(t, 8), add);
        // The alpha lane (times 256) keeps its byte either way.
        const __m128i q = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, one), _mm_srli_epi16(t, 8)), 8);
        return _mm_add_epi16(Select(keepAlpha, d16, q), add);
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i d4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i lo = apply(_mm_unpacklo_epi8(d4, zero));
        const __m128i hi = apply(_mm_unpackhi_epi8(d4, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) d[i] = shade.Over(d[i]);
}

}  // namespace

// Run ends are stored in 16 bits, so a picture wider than 65535 gets no runs, and neither does an
// unusable surface.
AlphaRuns AlphaRuns::Of(const SDL_Surface& picture) {
    AlphaRuns out;
    if (!Usable(picture) || picture.w > 0xFFFF) return out;
    out.Begin(picture.w, picture.h);
    for (int y = 0; y < picture.h; ++y) out.AddRow(blend::Row(picture, y), 0, picture.w);
    out.End();
    out.runs_.shrink_to_fit();  // kept with the picture
    return out;
}

// Clearing keeps the vectors' memory, so an object filled again and again need not allocate each
// time. The extra row entry is the closing one that End adds.
void AlphaRuns::Begin(int width, int height) {
    runs_.clear();
    rows_.clear();
    width_ = std::clamp(width, 0, 0xFFFF);
    rows_.reserve(static_cast<std::size_t>(std::max(height, 0)) + 1);
}

// `row` points at column 0 even when `begin` is larger. Columns outside [begin, end) are never
// read and count as clear, so a caller need not have written them.
void AlphaRuns::AddRow(const Uint32* row, int begin, int end) {
    rows_.push_back(static_cast<std::uint32_t>(runs_.size()));
    const std::uint32_t first = rows_.back();
    const auto add = [&](Run run) {
        // Neighbours of one kind join, but only within this row. Solid runs stay apart, because
        // two that touch hold different pixels.
        if (runs_.size() > first && runs_.back().kind == run.kind && run.kind != Kind::Solid) runs_.back().end = run.end;
        else runs_.push_back(run);
    };
    begin = std::clamp(begin, 0, width_);
    end = std::clamp(end, begin, width_);
    if (begin > 0) add({static_cast<std::uint16_t>(begin), Kind::Clear, 0u});
    for (int x = begin; x < end;) {
        // Pixels alike: clear, opaque, or one and the same in-between pixel.
        const Uint32 p = row[x], a = p >> 24;
        const Kind kind = a == 0 ? Kind::Clear : a == 255 ? Kind::Opaque : Kind::Solid;
        // Clear and opaque runs compare only the alpha byte, so their colours may vary; a solid
        // run needs the whole pixel to repeat.
        const Uint32 mask = kind == Kind::Solid ? 0xFFFFFFFFu : 0xFF000000u, want = p & mask;
        int stop = x + 1;
#if defined(__SSE2__)
        // Four pixels a step through a long run.
        const __m128i masks = _mm_set1_epi32(static_cast<int>(mask)), wants = _mm_set1_epi32(static_cast<int>(want));
        while (stop + 4 <= end) {
            const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + stop));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(four, masks), wants)) != 0xFFFF) break;
            stop += 4;
        }
#endif
        while (stop < end && (row[stop] & mask) == want) ++stop;
        const int length = stop - x;
        const bool wholeRow = x == 0 && stop == width_;
        // Short stretches become Blend, as switching routines for a few pixels costs more than
        // mixing them. A run that fills its row keeps its kind however short, so a picture two
        // pixels wide can still count as opaque.
        const bool worthIt = wholeRow || length >= (kind == Kind::Solid ? kShortestSolid : kShortest);
        add({static_cast<std::uint16_t>(stop), worthIt ? kind : Kind::Blend, kind == Kind::Solid ? p : 0u});
        x = stop;
    }
    if (end < width_) add({static_cast<std::uint16_t>(width_), Kind::Clear, 0u});
}

// Closes the last row: a row's runs reach from its own index to the next entry. Add no rows after
// this.
void AlphaRuns::End() { rows_.push_back(static_cast<std::uint32_t>(runs_.size())); }

bool AlphaRuns::Opaque() const {
    // True only after End, when there is one index more than there are rows. A fully opaque row is
    // a single run, so the counts match only if no row is split.
    return !rows_.empty() && runs_.size() + 1 == rows_.size() &&
           std::all_of(runs_.begin(), runs_.end(), [](const Run& r) { return r.kind == Kind::Opaque; });
}

namespace {

// The parts of columns [x0, x1) of frame row `y` that no `hidden` rectangle covers, each
// handed to `draw(from, to)` left to right.
template <class Draw>
void VisibleSpans(int y, int x0, int x1, std::span<const SDL_Rect> hidden, Draw&& draw) {
    // A few rectangles at the most: the row's covered intervals, sorted by a plain insertion.
    constexpr std::size_t kMost = 16;
    // Holds sixteen intervals per row; further ones are not entered, and their columns are drawn
    // like uncovered ones.
    std::pair<int, int> covered[kMost];
    std::size_t n = 0;
    for (const SDL_Rect& h : hidden) {
        if (y < h.y || y >= h.y + h.h) continue;
        const int a = std::max(h.x, x0), b = std::min(h.x + h.w, x1);
        if (a >= b || n == kMost) continue;
        std::size_t k = n++;
        // Moves later starts up one place, so the intervals end up ordered by their left edge,
        // which the walk below relies on.
        for (; k > 0 && covered[k - 1].first > a; --k) covered[k] = covered[k - 1];
        covered[k] = {a, b};
    }
    int at = x0;
    for (std::size_t k = 0; k < n; ++k) {
        if (covered[k].first > at) draw(at, covered[k].first);
        // Taking the larger end copes with overlapping and nested intervals. For columns 0 to 100
        // with [20, 50) and [40, 60) covered, it draws [0, 20) and [60, 100).
        at = std::max(at, covered[k].second);
    }
    if (at < x1) draw(at, x1);
}

}  // namespace

void Fill(SDL_Surface& frame, SDL_Rect rect, SDL_Color color, const SDL_Rect* clip, Rounding rounding,
          std::span<const SDL_Rect> hidden) {
    if (color.a == 0 || !Usable(frame) || !Visible(frame, clip, rect)) return;
    const Uint32 colour = (Uint32(color.r) << 16) | (Uint32(color.g) << 8) | color.b;
    const Shade shade(colour, color.a, rounding);
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        Uint32* row = Row(frame, y);
        VisibleSpans(y, rect.x, rect.x + rect.w, hidden, [&](int x0, int x1) {
            Uint32* d = row + x0;
            // Full alpha must not go through the shade: with Picture rounding 255 would come out
            // as 255 * 255 / 256 = 254.
            if (color.a == 255) {
                for (int i = 0; i < x1 - x0; ++i) d[i] = colour | (d[i] & 0xFF000000u);
            } else {
                FillRow(d, x1 - x0, shade);
            }
        });
    }
}

void Copy(SDL_Surface& frame, const SDL_Surface& source, SDL_Rect from, int x, int y, bool opaque, int flip,
          const SDL_Rect* clip, const AlphaRuns* runs, std::span<const SDL_Rect> hidden) {
    if (!Usable(frame) || !Usable(source)) return;
    // The part must lie wholly inside the source, or nothing is drawn. Subtracting the size
    // instead of adding it to the position keeps a huge position from overflowing.
    if (from.x < 0 || from.y < 0 || from.w <= 0 || from.h <= 0 || from.x > source.w - from.w || from.y > source.h - from.h)
        return;
    SDL_Rect to{x, y, from.w, from.h};
    if (!Visible(frame, clip, to)) return;
    const bool mirrorX = (flip & SDL_FLIP_HORIZONTAL) != 0, mirrorY = (flip & SDL_FLIP_VERTICAL) != 0;
    // Runs that do not match the picture's size would point at wrong columns. Without them the row
    // is blended pixel by pixel, with the same colours.
    if (runs && (runs->Width() != source.w || runs->Height() != source.h)) runs = nullptr;
    for (int row = to.y; row < to.y + to.h; ++row) {
        // Counted from the unclipped `y`, so cutting off the top skips source rows instead of
        // moving the picture. Mirrored in a part 10 rows high, row 0 reads source row 9.
        const int dy = row - y;
        const int sourceRow = from.y + (mirrorY ? from.h - 1 - dy : dy);
        const Uint32* s = Row(source, sourceRow) + from.x;
        Uint32* frameRow = Row(frame, row);
        VisibleSpans(row, to.x, to.x + to.w, hidden, [&](int x0, int x1) {
            Uint32* d = frameRow + x0;
            const int first = x0 - x;  // the copy's first column drawn
            const int n = x1 - x0;
            if (!mirrorX && !opaque && runs) {
                // In the source's own columns: [begin, end) of this row is drawn at d.
                const int begin = from.x + first, end = begin + n;
                // Runs count from the source's left edge, not from `from.x`. With from.x 10, x 100
                // and a span from 105 to 120, columns 15 to 30 are wanted; a run ending at 20
                // fills the first 5 pixels and the next run goes on from there.
                const Uint32* whole = Row(source, sourceRow);
                int start = 0;
                for (const AlphaRuns::Run& run : runs->Row(sourceRow)) {
                    const int a = std::max(start, begin), b = std::min<int>(run.end, end);
                    // A run stores only its end, so its start is the end before it. This has to
                    // move on before the `continue`, or the following run would begin too early.
                    start = run.end;
                    if (a >= b) {
                        if (a >= end) break;
                        continue;
                    }
                    // Clear runs match no branch and leave the frame alone. Solid ones use Picture
                    // rounding because it is the same arithmetic as Over.
                    if (run.kind == AlphaRuns::Kind::Opaque)
                        std::memcpy(d + (a - begin), whole + a, static_cast<std::size_t>(b - a) * 4u);
                    else if (run.kind == AlphaRuns::Kind::Blend)
                        BlendRow(d + (a - begin), whole + a, b - a);
                    else if (run.kind == AlphaRuns::Kind::Solid)
                        FillRow(d + (a - begin), b - a,
                                Shade(run.pixel & 0x00FFFFFFu, run.pixel >> 24, Rounding::Picture));
                }
                return;
            }
            if (!mirrorX) {
                // Copies whole pixels, alpha byte included, while BlendRow keeps the frame's
                // alpha.
                if (opaque) std::memcpy(d, s + first, static_cast<std::size_t>(n) * 4u);
                else BlendRow(d, s + first, n);
                return;
            }
            for (int i = 0; i < n; ++i) {
                // Reads the part from its right end: 10 columns wide, the first drawn column takes
                // source column 9. Runs and row routines go left to right, so mirrored rows are
                // done one pixel at a time.
                const Uint32 p = s[from.w - 1 - (first + i)];
                d[i] = opaque ? p : Over(d[i], p);
            }
        });
    }
}

}  // namespace engine::blend

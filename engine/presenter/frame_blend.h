#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <SDL.h>

namespace engine::blend {

// Drawing straight into a software frame (32 bits a pixel, blue in the lowest byte: ARGB or
// XRGB), for the operations the interface spends its frames on. The colours are exactly those
// of SDL's own blitters (a pixel s of alpha a over d gives s a / 256 + d (255 - a) / 256 a
// channel, each part rounded down; opaque pixels are copied), several times faster; the
// frame's alpha bytes, which nothing shows, are kept.
// Everything is clipped to the frame and to `clip` (null: none), and leaves out what the
// `hidden` rectangles cover (what something opaque drawn later paints over anyway).

// How a fill's parts are rounded: as a picture of the colour copied over (s a / 256 +
// d (255 - a) / 256), or as the renderer's own fill (s a / 255 + d (255 - a) / 255).
enum class Rounding { Picture, RendererFill };

// Where each row of a picture (ARGB) is clear, opaque or in between, found once when the
// picture is kept: a copy then skips what is clear, copies what is opaque at memory speed,
// lays a run of one see-through colour (a tinted panel) as a fill and blends only the rest.
// Shorter runs (but for one filling its whole row) count as in between, so an edge that
// flickers between the kinds costs no more than blending it.
class AlphaRuns {
public:
    enum class Kind : std::uint8_t { Clear, Opaque, Solid, Blend };
    struct Run {
        std::uint16_t end;  // one past its last column; it starts where the one before ended
        Kind kind;
        Uint32 pixel;  // of a Solid run
    };
    static constexpr int kShortest = 8;
    static constexpr int kShortestSolid = 16;

    AlphaRuns() = default;
    // Empty (nothing to go by) when the picture is not 32 bits a pixel or wider than a run
    // can tell.
    static AlphaRuns Of(const SDL_Surface& picture);
    // Built row by row instead: Begin, AddRow for each row from the top (its pixels [begin,
    // end) are looked at, the rest counts as clear), then End.
    void Begin(int width, int height);
    void AddRow(const Uint32* row, int begin, int end);
    void End();

    bool Empty() const { return rows_.empty(); }
    // Every pixel fully opaque (each row one opaque run).
    bool Opaque() const;
    int Width() const { return width_; }
    int Height() const { return rows_.empty() ? 0 : static_cast<int>(rows_.size()) - 1; }
    // The runs of row y (0 <= y < Height()), left to right, covering the whole width.
    std::span<const Run> Row(int y) const {
        return {runs_.data() + rows_[static_cast<std::size_t>(y)], runs_.data() + rows_[static_cast<std::size_t>(y) + 1]};
    }
    std::size_t Bytes() const { return runs_.size() * sizeof(Run) + rows_.size() * sizeof(std::uint32_t); }

private:
    std::vector<Run> runs_;
    std::vector<std::uint32_t> rows_;  // where each row's runs start, and one past the last
    int width_ = 0;
};

// n / 255 rounded down without a division; exact for every n up to 255 * 255 (checked in
// frame_blend.cpp).
constexpr Uint32 Div255(Uint32 n) { return (n + 1u + (n >> 8)) >> 8; }

// `color` at its alpha over `rect`.
void Fill(SDL_Surface& frame, SDL_Rect rect, SDL_Color color, const SDL_Rect* clip,
          Rounding rounding = Rounding::Picture, std::span<const SDL_Rect> hidden = {});

// The `from` part of `source` (ARGB, not premultiplied) with its top-left corner at (x, y),
// blended by its own alpha, or copied as it is when `opaque`. `flip` (SDL_RendererFlip bits)
// mirrors it in place. `runs`, when they are those of `source`, spare blending what is clear
// or opaque; the pixels are the same either way.
void Copy(SDL_Surface& frame, const SDL_Surface& source, SDL_Rect from, int x, int y, bool opaque, int flip,
          const SDL_Rect* clip, const AlphaRuns* runs = nullptr, std::span<const SDL_Rect> hidden = {});

}  // namespace engine::blend

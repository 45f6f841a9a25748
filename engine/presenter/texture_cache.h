#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <tuple>

#include <SDL.h>

#include "engine/presenter/frame_blend.h"
#include "engine/presenter/sdl_handles.h"

namespace engine {

// Picture files loaded once into textures of one renderer, by file path.
//
// A software renderer is quick only at copying pictures at their own size and colour: scaled,
// tinted or faded copies take several times longer (and its scaling is blocky). Drawing in
// software into a frame of our own (`frame`), the cache also keeps prepared copies, drawn
// straight into the frame (frame_blend.h): the picture scaled smoothly to the size it is
// drawn at with its colour multiplied in, and turned pictures. A copy is made once it is
// asked for in kSteadyFrames frames running, so what changes every frame or two (a growing
// button, a fade, the tail of a bounce) is never copied.
class TextureCache {
public:
    struct Entry {
        sdl::TexturePtr texture;
        sdl::SurfacePtr pixels;  // ARGB, kept for the prepared copies
        int width = 0;
        int height = 0;
        bool opaque = false;  // every pixel fully opaque: drawn without blending when it can be
        blend::AlphaRuns runs;  // of `pixels`, when kept and not opaque
    };

    // `frame`: the software frame the renderer draws into, where prepared copies are drawn;
    // null: no copies (a graphics device draws).
    TextureCache(SDL_Renderer* renderer, SDL_Surface* frame)
        : renderer_(renderer), target_(frame), copies_(frame != nullptr) {}

    // The texture of a file, or null when the path is empty or the file cannot be read (that
    // is logged once per path).
    const Entry* Find(const std::string& path);
    std::size_t Count() const { return entries_.size(); }

    // A prepared copy (ARGB), with where it is clear, opaque or in between.
    struct Prepared {
        sdl::SurfacePtr pixels;
        bool opaque = false;
        blend::AlphaRuns runs;  // empty when opaque
    };
    // The `source` part of a texture of this cache at `width` x `height` with `color`
    // multiplied in, to draw as it is; null (draw the texture itself) when copies are off, the
    // copy is not made yet, or too large.
    const Prepared* PreparedCopy(SDL_Texture* texture, const SDL_Rect& source, int width, int height, SDL_Color color);
    // The copy above turned by `degrees` (clockwise, y down) about its centre, mirrored first
    // by `flip`: a `side` x `side` picture centred where the copy's centre is, to draw
    // blended at its own size. The turn is redone only when the angle or flip changes. Null
    // under the same rules as PreparedCopy.
    struct Turned {
        SDL_Surface* pixels = nullptr;  // ARGB
        int side = 0;
        blend::AlphaRuns runs;  // of the last turn
    };
    const Turned* TurnedCopy(SDL_Texture* texture, const SDL_Rect& source, int width, int height, SDL_Color color,
                             double degrees, int flip);
    bool MakesCopies() const { return copies_; }
    // The software frame copies are drawn into; null when there are no copies.
    SDL_Surface* Frame() const { return target_; }
    // Parts of the frame that something opaque drawn later in this frame paints over: what is
    // drawn straight into the frame meanwhile leaves them out. Set for each thing drawn.
    void SetHidden(std::span<const SDL_Rect> hidden) { hidden_.assign(hidden.begin(), hidden.end()); }
    std::span<const SDL_Rect> Hidden() const { return hidden_; }
    // The pixels (ARGB) of a texture of this cache, kept while copies are made; else null.
    SDL_Surface* PixelsOf(const SDL_Texture* texture) const;
    // Their runs (empty for an opaque picture); null under the same rules.
    const blend::AlphaRuns* RunsOf(const SDL_Texture* texture) const;
    // A width x height picture to scale the `source` part of `texture` into for drawing it
    // this frame, with room for its runs (kept while it is used, so an animation allocates
    // nothing; one for each of two pictures at once); no pixels when copies are off or it
    // is too large. `holds`: it already holds that picture at that size (a slow animation
    // keeps a size for a frame or two).
    struct ScratchPicture {
        SDL_Surface* pixels = nullptr;  // ARGB
        blend::AlphaRuns* runs = nullptr;
        bool holds = false;
    };
    ScratchPicture Scratch(const SDL_Texture* texture, const SDL_Rect& source, int width, int height);
    // The scratch picture of that part was not filled after all.
    void ForgetScratch(const SDL_Texture* texture, const SDL_Rect& source);
    // Forgets copies not drawn for a while; call once per drawn frame.
    void EndFrame();
    std::size_t CopyCount() const;

    // Larger pictures are refused: they would not fit a texture on many machines.
    static constexpr int kMaxSide = 8192;
    static constexpr std::size_t kMaxCopyBytes = 64u * 1024u * 1024u;
    static constexpr int kKeepFrames = 30;
    static constexpr int kSteadyFrames = 3;
    static constexpr std::size_t kScratches = 2;
    static constexpr std::size_t kScratchBytes = 9u << 20;

private:
    using CopyKey = std::tuple<const SDL_Texture*, int, int, int, int, int, int, Uint32>;
    struct Copy {
        Prepared prepared;  // no texture until asked for a second time
        // For a copy drawn turned: its pixels, and the square the last turn was written to.
        sdl::SurfacePtr pixels;
        sdl::SurfacePtr turnedPixels;
        Turned turned;
        double degrees = 0.0;
        int flip = -1;
        bool turnTried = false;
        int lastUsed = 0;
        int steadyFrames = 0;  // frames running it was asked for, up to now
        std::size_t bytes = 0;
    };
    // The copy for `key` when it exists, else null after noting the request (`ready` tells
    // whether to make it now).
    Copy* Note(const CopyKey& key, std::size_t bytes, bool& ready);
    void Keep(Copy& copy, sdl::SurfacePtr pixels, std::size_t bytes);

    SDL_Renderer* renderer_;
    SDL_Surface* target_;
    bool copies_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::map<const SDL_Texture*, const Entry*> bySdlTexture_;
    std::set<std::string, std::less<>> failed_;
    std::map<CopyKey, Copy> prepared_;
    std::size_t copyBytes_ = 0;
    struct Scratched {
        const SDL_Texture* texture = nullptr;
        SDL_Rect source{0, 0, 0, 0};
        bool filled = false;
        std::unique_ptr<Uint32[]> pixels;
        std::size_t capacity = 0;  // pixels
        sdl::SurfacePtr surface;   // over `pixels`
        blend::AlphaRuns runs;
        int used = 0;
    };
    std::vector<Scratched> scratches_;
    std::vector<SDL_Rect> hidden_;
    int frame_ = 0;
};

// `source` (ARGB) part `rect` scaled smoothly to width x height (bilinear on premultiplied
// colour, so transparent edges do not darken) with `color` multiplied in. `sourceRuns` (those
// of `source`, or null) spare the work where it is clear.
sdl::SurfacePtr ScaleSmooth(const SDL_Surface& source, const SDL_Rect& rect, int width, int height,
                            SDL_Color color = {255, 255, 255, 255}, const blend::AlphaRuns* sourceRuns = nullptr);
// The same into all of `out` (ARGB), over pixels it already has: with `sourceRuns`, what the
// source leaves clear is left as it was, and `outRuns` (when given) tell it as clear. False,
// with nothing written, when the sizes or formats do not fit.
bool ScaleSmoothInto(const SDL_Surface& source, const SDL_Rect& rect, SDL_Color color, SDL_Surface& out,
                     const blend::AlphaRuns* sourceRuns = nullptr, blend::AlphaRuns* outRuns = nullptr);

}  // namespace engine

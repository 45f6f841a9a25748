#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include <SDL.h>

#include "engine/presenter/sdl_handles.h"

namespace engine {

// Picture files loaded once into textures of one renderer, by file path.
//
// A software renderer scales pictures with its nearest-pixel copy, which is slow and blocky;
// for it the cache also keeps copies scaled smoothly to the sizes they are drawn at
// (ScaledCopy). A size is copied the second frame it is drawn, so sizes that change every
// frame (a growing button) are not copied at all.
class TextureCache {
public:
    struct Entry {
        sdl::TexturePtr texture;
        sdl::SurfacePtr pixels;  // ARGB, kept for the scaled copies
        int width = 0;
        int height = 0;
        bool opaque = false;  // every pixel fully opaque: drawn without blending when it can be
    };

    // `scaledCopies`: make smooth copies at drawn sizes (for software renderers).
    TextureCache(SDL_Renderer* renderer, bool scaledCopies) : renderer_(renderer), scaledCopies_(scaledCopies) {}

    // The texture of a file, or null when the path is empty or the file cannot be read (that
    // is logged once per path).
    const Entry* Find(const std::string& path);
    std::size_t Count() const { return entries_.size(); }

    // A copy of the `source` part of a texture of this cache scaled to `width` x `height`, or
    // null (draw the texture itself) when copies are off, the size is new, or too large.
    SDL_Texture* ScaledCopy(SDL_Texture* texture, const SDL_Rect& source, int width, int height);
    // Forgets copies not drawn for a while; call once per drawn frame.
    void EndFrame();
    std::size_t ScaledCopyCount() const;

    // Larger pictures are refused: they would not fit a texture on many machines.
    static constexpr int kMaxSide = 8192;
    static constexpr std::size_t kMaxCopyBytes = 64u * 1024u * 1024u;
    static constexpr int kKeepFrames = 30;

private:
    using CopyKey = std::tuple<const SDL_Texture*, int, int, int, int, int, int>;
    struct Copy {
        sdl::TexturePtr texture;  // null until the size is drawn a second time
        int firstFrame = 0;
        int lastUsed = 0;
        std::size_t bytes = 0;
    };

    SDL_Renderer* renderer_;
    bool scaledCopies_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::map<const SDL_Texture*, const Entry*> bySdlTexture_;
    std::set<std::string, std::less<>> failed_;
    std::map<CopyKey, Copy> copies_;
    std::size_t copyBytes_ = 0;
    int frame_ = 0;
};

// `source` (ARGB) part `rect` scaled smoothly to width x height (bilinear on premultiplied
// colour, so transparent edges do not darken).
sdl::SurfacePtr ScaleSmooth(const SDL_Surface& source, const SDL_Rect& rect, int width, int height);

}  // namespace engine

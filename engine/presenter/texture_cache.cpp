#include "engine/presenter/texture_cache.h"

#include <SDL_image.h>

#include "engine/platform/log.h"

namespace engine {
namespace {

bool AllOpaque(const SDL_Surface& s) {
    // ARGB8888: alpha is the top byte of each 32-bit pixel.
    for (int y = 0; y < s.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
        for (int x = 0; x < s.w; ++x)
            if ((row[x] >> 24) != 0xFFu) return false;
    }
    return true;
}

}  // namespace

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
    entry.opaque = AllOpaque(*argb);
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, argb.get()));
    if (!entry.texture) return fail(SDL_GetError());
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    return &entries_.emplace(path, std::move(entry)).first->second;
}

void TextureCache::Clear() {
    entries_.clear();
    failed_.clear();
}

}  // namespace engine

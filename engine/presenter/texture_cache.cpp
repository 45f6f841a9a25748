#include "engine/presenter/texture_cache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL_image.h>

#include "engine/platform/log.h"
#include "engine/presenter/turn_picture.h"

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

sdl::SurfacePtr ScaleSmooth(const SDL_Surface& source, const SDL_Rect& rect, int width, int height, SDL_Color color) {
    if (width <= 0 || height <= 0 || rect.w <= 0 || rect.h <= 0 || rect.x < 0 || rect.y < 0 ||
        rect.x + rect.w > source.w || rect.y + rect.h > source.h)
        return nullptr;
    sdl::SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return nullptr;
    // Premultiplied source texels, 8 bits a channel in 16-bit slots: a, r, g, b.
    std::vector<std::uint16_t> pre(static_cast<std::size_t>(rect.w) * static_cast<std::size_t>(rect.h) * 4);
    for (int y = 0; y < rect.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source.pixels) +
                                                          (rect.y + y) * source.pitch) + rect.x;
        for (int x = 0; x < rect.w; ++x) {
            const Uint32 p = row[x];
            // The colour multiplies in here: alpha first, then each channel by the new alpha.
            const unsigned a = (p >> 24) * color.a / 255u;
            std::uint16_t* q = &pre[(static_cast<std::size_t>(y) * static_cast<std::size_t>(rect.w) + static_cast<std::size_t>(x)) * 4];
            q[0] = static_cast<std::uint16_t>(a);
            q[1] = static_cast<std::uint16_t>(((p >> 16) & 0xFFu) * color.r / 255u * a / 255u);
            q[2] = static_cast<std::uint16_t>(((p >> 8) & 0xFFu) * color.g / 255u * a / 255u);
            q[3] = static_cast<std::uint16_t>((p & 0xFFu) * color.b / 255u * a / 255u);
        }
    }
    // For each output column: the two source columns and the weight of the second (0..256).
    struct Tap {
        int i0, i1, w;
    };
    auto taps = [](int from, int to) {
        std::vector<Tap> t(static_cast<std::size_t>(to));
        const double step = static_cast<double>(from) / to;
        for (int i = 0; i < to; ++i) {
            const double s = std::clamp((i + 0.5) * step - 0.5, 0.0, static_cast<double>(from - 1));
            const int i0 = static_cast<int>(s);
            t[static_cast<std::size_t>(i)] = {i0, std::min(i0 + 1, from - 1), static_cast<int>((s - i0) * 256.0 + 0.5)};
        }
        return t;
    };
    const std::vector<Tap> xs = taps(rect.w, width), ys = taps(rect.h, height);
    const auto at = [&](int x, int y) {
        return &pre[(static_cast<std::size_t>(y) * static_cast<std::size_t>(rect.w) + static_cast<std::size_t>(x)) * 4];
    };
    for (int y = 0; y < height; ++y) {
        const Tap& ty = ys[static_cast<std::size_t>(y)];
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < width; ++x) {
            const Tap& tx = xs[static_cast<std::size_t>(x)];
            const std::uint16_t *p00 = at(tx.i0, ty.i0), *p01 = at(tx.i1, ty.i0), *p10 = at(tx.i0, ty.i1),
                                *p11 = at(tx.i1, ty.i1);
            unsigned c[4];
            for (int k = 0; k < 4; ++k) {
                const unsigned top = p00[k] * static_cast<unsigned>(256 - tx.w) + p01[k] * static_cast<unsigned>(tx.w);
                const unsigned bottom = p10[k] * static_cast<unsigned>(256 - tx.w) + p11[k] * static_cast<unsigned>(tx.w);
                c[k] = (top * static_cast<unsigned>(256 - ty.w) + bottom * static_cast<unsigned>(ty.w) + 32768u) >> 16;
            }
            const unsigned a = std::min(c[0], 255u);
            if (a == 0) {
                row[x] = 0;
                continue;
            }
            const auto un = [a](unsigned v) { return std::min(255u, (v * 255u + a / 2) / a); };
            row[x] = (a << 24) | (un(c[1]) << 16) | (un(c[2]) << 8) | un(c[3]);
        }
    }
    return out;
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
    entry.opaque = AllOpaque(*argb);
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, argb.get()));
    if (!entry.texture) return fail(SDL_GetError());
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    if (copies_) {
        if (!entry.opaque) entry.runs = blend::AlphaRuns::Of(*argb);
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
    p.opaque = AllOpaque(*pixels);
    if (!p.opaque) p.runs = blend::AlphaRuns::Of(*pixels);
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
    if (ready) Keep(*copy, ScaleSmooth(*owner->second->pixels, source, width, height, color), bytes);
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
        copy->pixels = ScaleSmooth(*owner->second->pixels, source, width, height, color);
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

SDL_Surface* TextureCache::Scratch(const SDL_Texture* texture, const SDL_Rect& source, int width, int height,
                                   bool& holds) {
    holds = false;
    if (!copies_ || width <= 0 || height <= 0 ||
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u > kMaxCopyBytes / 4)
        return nullptr;
    const CopyKey key{texture, source.x, source.y, source.w, source.h, width, height, 0};
    holds = scratch_ && key == scratchHolds_;
    scratchHolds_ = key;
    // Exactly the size asked for, over pixels kept from one use to the next: only the
    // surface's small header is made again when the size changes.
    if (!scratch_ || scratch_->w != width || scratch_->h != height) {
        scratch_.reset();
        scratchPixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        scratch_.reset(SDL_CreateRGBSurfaceWithFormatFrom(scratchPixels_.data(), width, height, 32, width * 4,
                                                          SDL_PIXELFORMAT_ARGB8888));
    }
    scratchUsed_ = frame_;
    return scratch_.get();
}

void TextureCache::EndFrame() {
    ++frame_;
    if (scratch_ && frame_ - scratchUsed_ > kKeepFrames) {
        scratch_.reset();
        scratchHolds_ = {};
        std::vector<Uint32>().swap(scratchPixels_);
    }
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

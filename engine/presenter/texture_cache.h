#pragma once

#include <map>
#include <set>
#include <string>

#include <SDL.h>

#include "engine/presenter/sdl_handles.h"

namespace engine {

// Picture files loaded once into textures of one renderer, by file path.
class TextureCache {
public:
    struct Entry {
        sdl::TexturePtr texture;
        int width = 0;
        int height = 0;
        bool opaque = false;  // every pixel fully opaque: drawn without blending when it can be
    };

    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The texture of a file, or null when the path is empty or the file cannot be read (that
    // is logged once per path).
    const Entry* Find(const std::string& path);
    std::size_t Count() const { return entries_.size(); }
    void Clear();

    // Larger pictures are refused: they would not fit a texture on many machines.
    static constexpr int kMaxSide = 8192;

private:
    SDL_Renderer* renderer_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::set<std::string, std::less<>> failed_;
};

}  // namespace engine

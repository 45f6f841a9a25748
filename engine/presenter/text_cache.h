#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include <SDL.h>

#include "engine/presenter/draw_primitives.h"
#include "engine/presenter/frame_blend.h"
#include "engine/presenter/sdl_handles.h"
#include "engine/ui/text.h"

namespace engine {

// Text labels rendered once into textures in their colour (renderers copy a picture at its
// own colour fastest; only the alpha is applied when drawing) and kept while they are drawn;
// fonts opened once per face and pixel size.
class TextCache {
public:
    enum class Align { Left, Center, Right };

    struct Request {
        std::string text;
        std::string font;  // the label's font name; empty: DejaVu Sans
        FontStyle style = FontStyle::Normal;
        int pixelSize = 14;
        int wrapWidth = 0;  // pixels; 0: only line breaks start new lines
        Align align = Align::Left;
        SDL_Color color{255, 255, 255, 255};  // rendered in; alpha is ignored (applied when drawn)
    };
    struct Rendered {
        // Made when first drawn another way where the pixels are kept: most labels are
        // drawn from those alone.
        mutable sdl::TexturePtr texture;
        int width = 0;
        int height = 0;
        int lastUsed = 0;
        // Kept when labels are drawn straight into a software frame: the pixels (ARGB) and runs.
        sdl::SurfacePtr pixels;
        blend::AlphaRuns runs;
    };

    // `keepPixels`: labels are also kept as pixels, to be drawn straight into a software frame.
    TextCache(SDL_Renderer* renderer, std::filesystem::path fontDirectory, bool keepPixels = false);

    // The rendered label, or null for empty text or when it cannot be rendered (logged once).
    const Rendered* Find(const Request& request);
    // Draws a label on `quad` (see draw::TexturedQuad) at `alpha`: straight from its pixels
    // into `copies`' frame where it can, else from its texture, made now if need be.
    void Draw(const Rendered& rendered, const std::array<draw::TexPoint, 4>& quad, Uint8 alpha, TextureCache* copies);
    // Forgets labels not drawn for a while; call once per drawn frame.
    void EndFrame();
    std::size_t Count() const { return rendered_.size(); }
    // Whether the default face could be opened (text draws at all).
    bool HasDefaultFont();

    static constexpr int kMinPixelSize = 1;
    static constexpr int kMaxPixelSize = 400;
    static constexpr std::size_t kMaxTextBytes = 8192;
    static constexpr int kKeepFrames = 120;

private:
    // file, size, style, wrap, align, colour, text
    using Key = std::tuple<std::string, int, int, int, int, Uint32, std::string>;
    std::string FontFile(const std::string& name, FontStyle style) const;
    TTF_Font* OpenFont(const std::string& file, int pixelSize);

    SDL_Renderer* renderer_;
    std::filesystem::path fontDirectory_;
    bool keepPixels_;
    std::map<std::pair<std::string, int>, sdl::FontPtr> fonts_;
    std::set<std::string> failedFonts_;
    std::map<Key, Rendered> rendered_;
    std::set<std::string> warned_;
    int frame_ = 0;
};

}  // namespace engine

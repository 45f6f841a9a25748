#pragma once

#include <SDL.h>

#include "engine/presenter/draw_primitives.h"
#include "engine/presenter/text_cache.h"
#include "engine/presenter/texture_cache.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

class Image;
class RawImage;
class Text;

// Draws the interface's graphics (images, raw images, text labels) of a draw list, each
// clipped to its masks.
class UiPainter {
public:
    UiPainter(SDL_Renderer* renderer, TextureCache& textures, TextCache& texts, int frameHeight)
        : renderer_(renderer), textures_(textures), texts_(texts), frameHeight_(frameHeight) {}

    void Draw(const UiDrawItem& item);

    // The colour of a draw item as bytes.
    static SDL_Color ToSdl(const Color& color);

private:
    void DrawImage(const Image& image, const UiDrawItem& item);
    void DrawRawImage(const RawImage& raw, const UiDrawItem& item);
    void DrawText(const Text& text, const UiDrawItem& item);
    draw::TexPoint ToFrame(const UiMatrix& m, Vector2 local, Vector2 uv = {}) const;
    // A mask's clip (screen pixels, y up) as the renderer's clip rectangle (y down).
    SDL_Rect ClipPixels(const Rect& clip) const;

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    TextCache& texts_;
    int frameHeight_;
};

}  // namespace engine

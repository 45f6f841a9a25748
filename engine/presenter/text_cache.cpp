/*
 * Turns text requests into cached label pictures and draws them on quads. Find settles the font
 * file, looks the label up by everything that shapes its look and renders it on a miss; Draw then
 * puts it on screen from kept pixels or from a texture. Find stamps labels with the frame counter
 * that EndFrame advances, and EndFrame drops those left unused too long. A pointer from Find
 * therefore holds only until EndFrame erases that label. Fonts that fail to open are remembered,
 * so they are not tried again.
 */
#include "engine/presenter/text_cache.h"

#include <algorithm>
#include <system_error>

#include <SDL_ttf.h>

#include "engine/platform/log.h"

namespace engine {
namespace {

// These endings follow the DejaVu Sans file names, where italic is called oblique; a face with
// other endings is found only by its plain file.
const char* FaceSuffix(FontStyle style) {
    switch (style) {
        case FontStyle::Bold: return "-Bold";
        case FontStyle::Italic: return "-Oblique";
        case FontStyle::BoldItalic: return "-BoldOblique";
        case FontStyle::Normal: break;
    }
    return "";
}

int TtfStyle(FontStyle style) {
    switch (style) {
        case FontStyle::Bold: return TTF_STYLE_BOLD;
        case FontStyle::Italic: return TTF_STYLE_ITALIC;
        case FontStyle::BoldItalic: return TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
        case FontStyle::Normal: break;
    }
    return TTF_STYLE_NORMAL;
}

bool IsFile(const std::filesystem::path& p) {
    // With an error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

// A plain file name: no folders, nothing that could leave the font folder.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name != "." && name != "..";
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path fontDirectory, bool keepPixels)
    : renderer_(renderer), fontDirectory_(std::move(fontDirectory)), keepPixels_(keepPixels) {}

// The named face without the style is preferred to DejaVu Sans with it, since Find can have the
// style drawn on. The last path is returned unchecked; if it is missing, OpenFont fails and logs
// it.
std::string TextCache::FontFile(const std::string& name, FontStyle style) const {
    // A named face of the font folder ("DejaVuSansMono") when it exists, else DejaVu Sans.
    const std::string base = IsPlainName(name) ? name : "DejaVuSans";
    const std::filesystem::path styled = fontDirectory_ / (base + FaceSuffix(style) + ".ttf");
    if (IsFile(styled)) return styled.string();
    const std::filesystem::path plain = fontDirectory_ / (base + ".ttf");
    if (IsFile(plain)) return plain.string();
    const std::filesystem::path fallback = fontDirectory_ / (std::string("DejaVuSans") + FaceSuffix(style) + ".ttf");
    if (IsFile(fallback)) return fallback.string();
    return (fontDirectory_ / "DejaVuSans.ttf").string();
}

// Open fonts are kept by file and size, failures by file alone: after one failure no further size
// of that file is tried, though sizes already open are still served. The cache owns the returned
// font.
TTF_Font* TextCache::OpenFont(const std::string& file, int pixelSize) {
    const auto key = std::make_pair(file, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    if (failedFonts_.count(file)) return nullptr;
    sdl::FontPtr font(TTF_OpenFont(file.c_str(), pixelSize));
    if (!font) {
        Log::Error("presenter: font {0} cannot be opened: {1}", QuoteForLog(file), TTF_GetError());
        failedFonts_.insert(file);
        return nullptr;
    }
    return fonts_.emplace(key, std::move(font)).first->second.get();
}

bool TextCache::HasDefaultFont() { return OpenFont(FontFile("", FontStyle::Normal), 14) != nullptr; }

const TextCache::Rendered* TextCache::Find(const Request& request) {
    if (request.text.empty()) return nullptr;
    // Size and wrap are put in range before they enter the key, so requests for sizes 0 and 1
    // share one label.
    const int size = std::clamp(request.pixelSize, kMinPixelSize, kMaxPixelSize);
    const int wrap = std::max(request.wrapWidth, 0);
    // The key holds the file found, not the name asked for, so two names that both fall back to
    // the same face share their labels.
    const std::string file = FontFile(request.font, request.style);
    // The styled face file already carries the style; only a face without one gets it drawn.
    const bool styledFile = file.find(FaceSuffix(request.style)) != std::string::npos;
    const int style = styledFile ? TTF_STYLE_NORMAL : TtfStyle(request.style);
    std::string text = request.text.size() > kMaxTextBytes ? request.text.substr(0, kMaxTextBytes) : request.text;
    const SDL_Color color{request.color.r, request.color.g, request.color.b, 255};
    // Alpha stays out of the key, so a label that fades is rendered once. Red 255, green 128, blue
    // 0 pack to 0xFF8000.
    const Uint32 rgb = (Uint32(color.r) << 16) | (Uint32(color.g) << 8) | color.b;
    // The text is moved into the key, so from here on it is read back as element 6.
    Key key{file, size, style, wrap, static_cast<int>(request.align), rgb, std::move(text)};
    if (auto it = rendered_.find(key); it != rendered_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }

    TTF_Font* font = OpenFont(file, size);
    if (!font) return nullptr;
    // One open font serves all labels of its file and size, so style and alignment are set anew
    // before each rendering; otherwise those of the previous label would stick.
    TTF_SetFontStyle(font, style);
    TTF_SetFontWrappedAlign(font, request.align == Align::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : request.align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_LEFT);
    sdl::SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(font, std::get<6>(key).c_str(), color,
                                                           static_cast<Uint32>(wrap)));
    // Held as ARGB, the frame's own layout, when the pixels are kept to draw from.
    if (surface && keepPixels_ && surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    Rendered rendered;
    // Without kept pixels the texture is the only form a label has; with them it is left for Draw
    // to make if needed.
    if (surface && !keepPixels_) rendered.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    // Nothing is cached on failure, so the label is tried again at the next request. At most 64
    // texts are remembered as warned about, and once that many are held new failures go unlogged.
    if (!surface || (!keepPixels_ && !rendered.texture)) {
        // Once per text: a label that cannot render would otherwise log every frame.
        if (warned_.size() < 64 && warned_.insert(std::get<6>(key)).second)
            Log::Warning("presenter: label {0} not drawn: {1}", QuoteForLog(std::get<6>(key).substr(0, 64)),
                         SDL_GetError());
        return nullptr;
    }
    if (rendered.texture) SDL_SetTextureBlendMode(rendered.texture.get(), SDL_BLENDMODE_BLEND);
    // Size and runs are taken from the surface before its ownership moves into the entry.
    rendered.width = surface->w;
    rendered.height = surface->h;
    rendered.lastUsed = frame_;
    if (keepPixels_) {
        rendered.runs = blend::AlphaRuns::Of(*surface);
        rendered.pixels = std::move(surface);
    }
    return &rendered_.emplace(std::move(key), std::move(rendered)).first->second;
}

// The direct way is tried first when pixels are kept. If TexturedQuad declines, a texture is made
// from those pixels and stays in the entry, so later draws of this kind reuse it.
void TextCache::Draw(const Rendered& rendered, const std::array<draw::TexPoint, 4>& quad, Uint8 alpha,
                     TextureCache* copies) {
    // White leaves the label's own colour unchanged, as it was rendered in already; only the alpha
    // has an effect.
    const SDL_Color colour{255, 255, 255, alpha};
    if (rendered.pixels && draw::TexturedQuad(renderer_, nullptr, rendered.width, rendered.height, quad, colour, false,
                                              copies, rendered.pixels.get(), &rendered.runs))
        return;
    if (!rendered.texture && rendered.pixels) {
        rendered.texture.reset(SDL_CreateTextureFromSurface(renderer_, rendered.pixels.get()));
        if (rendered.texture) SDL_SetTextureBlendMode(rendered.texture.get(), SDL_BLENDMODE_BLEND);
    }
    if (rendered.texture)
        draw::TexturedQuad(renderer_, rendered.texture.get(), rendered.width, rendered.height, quad, colour, false,
                           copies);
}

void TextCache::EndFrame() {
    ++frame_;
    for (auto it = rendered_.begin(); it != rendered_.end();) {
        // A label last found at frame 10 is still kept when the counter reads 130 and goes when it
        // reads 131.
        if (frame_ - it->second.lastUsed > kKeepFrames) it = rendered_.erase(it);
        else ++it;
    }
}

}  // namespace engine

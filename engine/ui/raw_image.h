#pragma once

#include "engine/assets/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

// A whole texture (or the uvRect part of it, in texture fractions; values past 0..1 repeat
// the texture as the texture's settings say) drawn in the rectangle, tinted by the colour.
class RawImage : public Graphic {
    VS_CLASS(RawImage)

public:
    const TexturePtr& texture() const { return texture_; }
    void SetTexture(TexturePtr texture) { texture_ = std::move(texture); }
    const Rect& uvRect() const { return uvRect_; }
    void SetUvRect(const Rect& uv) { uvRect_ = uv; }

    // Makes the rectangle the size of the shown part of the texture, in pixels.
    void SetNativeSize();

    GraphicKind kind() const override { return GraphicKind::RawImage; }

private:
    TexturePtr texture_;
    Rect uvRect_{0.f, 0.f, 1.f, 1.f};
};

}  // namespace engine

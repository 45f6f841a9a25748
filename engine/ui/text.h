#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

// A text label drawn in its rectangle (UTF-8). Font and wrapping are the presenter's.
class Text : public Graphic {
    VS_CLASS(Text)

public:
    Text() { color_ = Color{0.196f, 0.196f, 0.196f, 1.f}; }

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    // At least 1.
    void SetFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style) { fontStyle_ = style; }
    // A font name for the presenter; empty: its default font.
    const std::string& font() const { return font_; }
    void SetFont(std::string font) { font_ = std::move(font); }

    GraphicKind kind() const override { return GraphicKind::Text; }

private:
    std::string text_;
    std::string font_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    FontStyle fontStyle_ = FontStyle::Normal;
};

}  // namespace engine

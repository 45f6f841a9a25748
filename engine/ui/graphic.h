#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Canvas;
class RectTransform;

enum class GraphicKind { Image, RawImage, Text, Other };

// Something an interface object draws inside its rectangle. A graphic with raycastTarget
// set is what taps land on; a disabled graphic neither draws nor takes taps.
class Graphic : public Component {
public:
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value);

    // A multiplier on the colour set by controls for their states (pressed, disabled); white
    // by default. Kept apart from color so that code reading color sees its own value.
    const Color& tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }

    virtual GraphicKind kind() const { return GraphicKind::Other; }

    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) this object, or null.
    Canvas* canvas() const;

protected:
    // Subclasses that override it call it first.
    void Awake() override;

private:
    bool raycastTarget_ = true;  // first: read by every hit test, next to the enabled flag

protected:
    Color color_ = Color::White();

private:
    Color tint_ = Color::White();
};

}  // namespace engine

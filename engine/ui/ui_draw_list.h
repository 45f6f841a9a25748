#pragma once

#include <array>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/ui/ui_matrix.h"

namespace engine {

class Canvas;
class Graphic;

// One graphic to draw, with everything a presenter needs.
struct UiDrawItem {
    const Graphic* graphic = nullptr;  // see graphic->kind() for Image / RawImage / Text
    const Canvas* canvas = nullptr;    // the sorting root it is drawn with
    UiMatrix localToScreen;            // the graphic's own space -> screen pixels
    Rect localRect;                    // its rectangle in its own space
    std::array<Vector2, 4> corners{};  // screen pixels: bottom-left, top-left, top-right, bottom-right
    Color color;                       // colour x tint, alpha x the groups' alpha
    float groupAlpha = 1.f;
    bool clipped = false;  // under a mask: draw only inside `clip`
    Rect clip;             // screen pixels, screen-aligned
};

// Every visible graphic of every visible canvas, bottom first: canvases in stacking order,
// each in draw order. Disabled graphics, inactive objects, fully transparent results and
// graphics that masks hide entirely are left out.
std::vector<UiDrawItem> BuildDrawList(Engine& engine);

// One sorting root's graphics in draw order, appended to `out` (nothing when it is hidden).
void AppendDrawList(const Canvas& sortingRoot, std::vector<UiDrawItem>& out);

}  // namespace engine

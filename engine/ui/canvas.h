#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// A surface of interface objects drawn over the game, covering the screen. Its enabled flag
// shows or hides it (a hidden canvas draws nothing and takes no taps); its object stays
// active. Canvases are stacked by sortingOrder, higher on top; at equal order the one
// created later is on top.
//
// The topmost canvas of a hierarchy is laid out in canvas units: it is designed at
// referenceResolution and scaled to the screen by a blend between fitting the width
// (matchWidthOrHeight 0, the default: a portrait layout keeps its width and gains or loses
// height on other shapes) and fitting the height (1). Its rectangle is the screen size in
// canvas units (the reference resolution when the screen has the reference shape),
// centred on the screen. Its own layout values are ignored.
//
// A canvas inside another one is laid out like any child. It draws in place among its
// parent's children unless overrideSorting is set: then it is stacked on its own by its
// sortingOrder. Every canvas needs its own GraphicRaycaster to take taps.
class Canvas final : public Component {
    VS_CLASS(Canvas)

public:
    Canvas();

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }

    Vector2 referenceResolution() const { return referenceResolution_; }
    // Sizes that are not positive are ignored.
    void SetReferenceResolution(Vector2 size);
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float value) { match_ = Mathf::Clamp01(value); }

    // Screen pixels per canvas unit (a nested canvas uses its root's).
    float scaleFactor() const;
    // The rectangle's size in canvas units.
    Vector2 size() const;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Stacked on its own: a root canvas, or a nested one that overrides sorting.
    bool isSortingRoot() const { return isRootCanvas() || overrideSorting_; }
    // Drawn at all: object active, this canvas and every canvas above it enabled.
    bool IsVisible() const;
    // Order of creation, for ties in the stacking.
    std::uint64_t creationOrder() const { return creationOrder_; }

protected:
    void Awake() override;

private:
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    Vector2 referenceResolution_{1080.f, 1920.f};
    float match_ = 0.f;
    std::uint64_t creationOrder_;
};

}  // namespace engine

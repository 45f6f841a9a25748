#pragma once

#include <string>
#include <string_view>

#include "engine/assets/sprite.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

// Building blocks of the game's scene data: canvases, panels, pictures, labels and buttons
// laid out in the 1080 x 1920 reference space.
namespace scenekit {

// The game's palette.
namespace palette {
inline constexpr engine::Color Background{0.106f, 0.165f, 0.255f, 1.f};  // deep navy
inline constexpr engine::Color Panel{0.157f, 0.231f, 0.337f, 1.f};
inline constexpr engine::Color Accent{0.949f, 0.549f, 0.157f, 1.f};      // orange
inline constexpr engine::Color AccentDark{0.741f, 0.400f, 0.086f, 1.f};
inline constexpr engine::Color Teal{0.180f, 0.769f, 0.714f, 1.f};
inline constexpr engine::Color Light{0.961f, 0.961f, 0.961f, 1.f};
inline constexpr engine::Color Muted{0.600f, 0.650f, 0.720f, 1.f};
}  // namespace palette

struct Layout {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 position{};
    engine::Vector2 size{100.f, 100.f};
    engine::Vector2 pivot{0.5f, 0.5f};
};

// Whole parent.
Layout Stretch(float inset = 0.f);
// A box of `size` centred at `position` from the parent's centre.
Layout Centered(engine::Vector2 position, engine::Vector2 size);

engine::RectTransform& Place(engine::GameObject& object, const Layout& layout);

// A root canvas with its raycaster.
engine::GameObject& MakeCanvas(engine::Engine& e, std::string name, int sortingOrder, engine::GameObject* parent = nullptr);

template <class Screen>
Screen& MakeScreen(engine::Engine& e, std::string name, int sortingOrder) {
    engine::GameObject& canvas = MakeCanvas(e, std::move(name), sortingOrder);
    return *canvas.AddComponent<Screen>();
}

engine::GameObject& MakeObject(engine::GameObject& parent, std::string name, const Layout& layout);
engine::Image& MakeImage(engine::GameObject& parent, std::string name, const Layout& layout, engine::Color color,
                         engine::SpritePtr sprite = nullptr);
engine::Text& MakeText(engine::GameObject& parent, std::string name, const Layout& layout, std::string text,
                       int fontSize, engine::Color color = palette::Light,
                       engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A label whose text follows the selected language.
engine::Text& MakeLocalizedText(engine::GameObject& parent, std::string name, const Layout& layout, std::string key,
                                int fontSize, engine::Color color = palette::Light);
// A button with a background image and, when `labelKey` is given, a localised label.
engine::Button& MakeButton(engine::GameObject& parent, std::string name, const Layout& layout, engine::Color color,
                           std::string_view labelKey = {}, engine::SpritePtr sprite = nullptr);

// A vertically scrolled list filling `layout`: a clipped, see-through viewport whose content
// object ("Content", pinned to its top, as wide as it) grows to fit its rows. The caller gives
// the content its layout group.
engine::ScrollRect& MakeVerticalList(engine::GameObject& parent, std::string name, const Layout& layout);

// A sprite from the assets, or null (drawn as plain colour) when the art is missing.
engine::SpritePtr SpriteOrNull(engine::Engine& e, std::string_view name);

}  // namespace scenekit

/*
 * Turns short layout descriptions into engine UI objects. The helpers build on each other:
 * MakeObject creates a child and places it, MakeImage and MakeText add a graphic to it, and
 * buttons, localised labels and lists start from those. They return references to the component
 * made, so callers can adjust it further or store its address in a view.
 */
#include "Scenes/SceneKit.h"

#include "engine/assets/asset_database.h"
#include "engine/localization/localized_text.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"

namespace scenekit {

// The size is relative to the stretched anchors, so a negative one shrinks the box: an inset of 12
// gives -24 in each direction, 12 on every side.
Layout Stretch(float inset) { return {{0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {-2.f * inset, -2.f * inset}, {0.5f, 0.5f}}; }

Layout Centered(engine::Vector2 position, engine::Vector2 size) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, position, size, {0.5f, 0.5f}};
}

// Size and position are read against the anchors and pivot: with stretched anchors `size` is a
// difference from the parent's size, with equal anchors it is the size itself.
engine::RectTransform& Place(engine::GameObject& object, const Layout& layout) {
    engine::RectTransform& rect = engine::RectTransform::Ensure(object);
    rect.SetAnchors(layout.anchorMin, layout.anchorMax);
    rect.SetPivot(layout.pivot);
    rect.SetSizeDelta(layout.size);
    rect.SetAnchoredPosition(layout.position);
    return rect;
}

engine::GameObject& MakeCanvas(engine::Engine& e, std::string name, int sortingOrder, engine::GameObject* parent) {
    engine::GameObject& object = *e.CreateGameObject(std::move(name), parent);
    engine::RectTransform::Ensure(object);
    object.AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
    object.AddComponent<engine::GraphicRaycaster>();
    return object;
}

engine::GameObject& MakeObject(engine::GameObject& parent, std::string name, const Layout& layout) {
    engine::GameObject& object = *parent.engine().CreateGameObject(std::move(name), &parent);
    Place(object, layout);
    return object;
}

engine::Image& MakeImage(engine::GameObject& parent, std::string name, const Layout& layout, engine::Color color,
                         engine::SpritePtr sprite) {
    engine::Image& image = *MakeObject(parent, std::move(name), layout).AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetSprite(std::move(sprite));
    return image;
}

engine::Text& MakeText(engine::GameObject& parent, std::string name, const Layout& layout, std::string text,
                       int fontSize, engine::Color color, engine::TextAnchor alignment) {
    engine::Text& label = *MakeObject(parent, std::move(name), layout).AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(alignment);
    // Labels often lie over buttons, so they let taps through to the background image.
    label.SetRaycastTarget(false);
    return label;
}

engine::Text& MakeLocalizedText(engine::GameObject& parent, std::string name, const Layout& layout, std::string key,
                                int fontSize, engine::Color color) {
    engine::Text& label = MakeText(parent, std::move(name), layout, "", fontSize, color);
    // The text starts empty because the LocalizedText component supplies it from the key.
    label.gameObject().AddComponent<engine::LocalizedText>()->SetKey(std::move(key));
    return label;
}

engine::Button& MakeButton(engine::GameObject& parent, std::string name, const Layout& layout, engine::Color color,
                           std::string_view labelKey, engine::SpritePtr sprite) {
    // The image and the button share one object, and SetImage links them, so button.image() later
    // returns this background.
    engine::Image& background = MakeImage(parent, std::move(name), layout, color, std::move(sprite));
    engine::Button& button = *background.gameObject().AddComponent<engine::Button>();
    button.SetImage(&background);
    if (!labelKey.empty())
        MakeLocalizedText(background.gameObject(), "Label", Stretch(12.f), std::string(labelKey), 54, palette::Light);
    return button;
}

engine::ScrollRect& MakeVerticalList(engine::GameObject& parent, std::string name, const Layout& layout) {
    // Zero alpha keeps the viewport unseen, while its image still takes touches, so a drag can
    // begin in the gaps between rows.
    engine::Image& view = MakeImage(parent, std::move(name), layout, {1.f, 1.f, 1.f, 0.f});
    view.gameObject().AddComponent<engine::RectMask>();
    auto& scroll = *view.gameObject().AddComponent<engine::ScrollRect>();
    scroll.SetHorizontal(false);
    engine::GameObject& content =
        MakeObject(view.gameObject(), "Content", {{0.f, 1.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f}, {0.5f, 1.f}});
    // The content starts with no height; the fitter sets it from the layout group's preferred
    // size. With the pivot at the top edge it grows downwards.
    content.AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll.SetContent(content.GetComponent<engine::RectTransform>());
    return scroll;
}

// A failed lookup becomes null instead of an error, so a scene still builds without its art. The
// AssetDatabase service must be available first.
engine::SpritePtr SpriteOrNull(engine::Engine& e, std::string_view name) {
    auto& assets = e.Service<engine::AssetDatabase>();
    auto sprite = assets.FindSprite(name);
    return sprite ? sprite.Value() : nullptr;
}

}  // namespace scenekit

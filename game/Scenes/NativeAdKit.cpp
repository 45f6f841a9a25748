#include "Scenes/NativeAdKit.h"

#include "engine/ui/raw_image.h"

namespace nativeadkit {

using namespace scenekit;

namespace {

constexpr engine::Color kCard{0.961f, 0.961f, 0.961f, 1.f};
constexpr engine::Color kInk{0.118f, 0.165f, 0.227f, 1.f};
constexpr engine::Color kBadge{0.949f, 0.788f, 0.298f, 1.f};
constexpr engine::Color kSkeleton{0.847f, 0.871f, 0.902f, 1.f};

// A box at `position` from the item's top-left corner.
Layout TopLeft(engine::Vector2 position, engine::Vector2 size) {
    return {{0.f, 1.f}, {0.f, 1.f}, {position.x, -position.y}, size, {0.f, 1.f}};
}

Layout TopRight(engine::Vector2 position, engine::Vector2 size) {
    return {{1.f, 1.f}, {1.f, 1.f}, {-position.x, -position.y}, size, {1.f, 1.f}};
}

}  // namespace

NativeAdItem& BuildItem(engine::GameObject& root, engine::Vector2 size) {
    engine::RectTransform::Ensure(root);
    engine::Engine& e = root.engine();
    engine::Image& card = *root.AddComponent<engine::Image>();
    card.SetColor(kCard);
    card.SetSprite(SpriteOrNull(e, "ui/panel"));
    auto& item = *root.AddComponent<NativeAdItem>();

    const float h = size.y;
    const float iconSize = h - 60.f;
    engine::Image& badge = MakeImage(root, "Badge", TopLeft({20.f, 16.f}, {64.f, 36.f}), kBadge);
    MakeText(badge.gameObject(), "Label", Stretch(), "Ad", 26, kInk);
    engine::RawImage& icon = *MakeObject(root, "Icon", TopLeft({30.f, 40.f}, {iconSize, iconSize}))
                                  .AddComponent<engine::RawImage>();
    icon.SetColor(palette::Accent);
    item.bigIcon = &icon;
    engine::RawImage& choices =
        *MakeObject(root, "AdChoices", TopRight({16.f, 16.f}, {40.f, 40.f})).AddComponent<engine::RawImage>();
    choices.SetColor(palette::Muted);
    item.smallIconChoice = &choices;

    const float textX = 60.f + iconSize;
    const float textW = size.x - textX - 300.f;
    engine::Text& headline = MakeText(root, "Headline", TopLeft({textX, 40.f}, {textW, 70.f}), "", 44, kInk,
                                      engine::TextAnchor::MiddleLeft);
    engine::Text& advertiser = MakeText(root, "Advertiser", TopLeft({textX, 116.f}, {textW, 56.f}), "", 34,
                                        palette::Muted, engine::TextAnchor::MiddleLeft);
    engine::Image& ctaBack = MakeImage(root, "CallToAction", TopRight({40.f, (h - 96.f) * 0.5f}, {240.f, 96.f}),
                                       engine::Color::White(), SpriteOrNull(e, "ui/button_green"));
    engine::Text& cta = MakeText(ctaBack.gameObject(), "Label", Stretch(8.f), "", 38, palette::Light);
    // Registered views take the taps that make the ad's clicks.
    for (engine::Graphic* view : {static_cast<engine::Graphic*>(&headline), static_cast<engine::Graphic*>(&advertiser),
                                  static_cast<engine::Graphic*>(&cta)})
        view->SetRaycastTarget(true);
    item.headline = &headline;
    item.advertiser = &advertiser;
    item.cta = &cta;

    // The placeholder: the card's shape with grey bars where the ad's parts will be.
    engine::Image& load = MakeImage(root, "Loading", Stretch(), kCard, SpriteOrNull(e, "ui/panel"));
    MakeImage(load.gameObject(), "IconBar", TopLeft({30.f, 40.f}, {iconSize, iconSize}), kSkeleton);
    MakeImage(load.gameObject(), "TitleBar", TopLeft({textX, 56.f}, {textW, 40.f}), kSkeleton);
    MakeImage(load.gameObject(), "LineBar", TopLeft({textX, 124.f}, {textW * 0.6f, 32.f}), kSkeleton);
    item.load = &load.gameObject();
    return item;
}

NativeAdItem& MakeItem(engine::GameObject& parent, std::string name, const Layout& layout) {
    engine::GameObject& root = MakeObject(parent, std::move(name), layout);
    return BuildItem(root, layout.size);
}

engine::Template ItemTemplate(engine::Vector2 size) {
    return {"NativeAdItem", [size](engine::GameObject& root) {
                engine::RectTransform::Ensure(root).SetSizeDelta(size);
                BuildItem(root, size);
            }};
}

NativeAdsAdLoader& AddLoader(GameScreen& screen) {
    auto& loader = *screen.gameObject().AddComponent<NativeAdsAdLoader>();
    loader.screen = &screen;
    return loader;
}

}  // namespace nativeadkit

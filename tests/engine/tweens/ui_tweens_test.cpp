/*
 * These tests run tweens on interface objects: anchored position, fill amount, colour and alpha.
 * They start tweens on rects and images, step the shared engine by whole frames, then check the
 * component's value and which tweens a Kill or a removal reaches. Two targets matter here: tweens
 * on a rect count as belonging to its game object, while tweens on an Image belong to the image
 * alone.
 */
#include "engine/tweens/ui_tweens.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/tweens/tween_test_support.h"

using namespace engine;
using engine::tween_test::TweenTest;

namespace {

class UiTweensTest : public TweenTest {
protected:
    // Returns a reference without a null check, relying on CreateUiObject to give the object its
    // RectTransform.
    RectTransform& MakeRect(const char* name = "panel") {
        return *CreateUiObject(engine, name)->GetComponent<RectTransform>();
    }
};

}  // namespace

// Each link starts the next from its OnComplete, so a tween must be able to start others while the
// manager is finishing it.
TEST_F(UiTweensTest, AnchoredMovesChainToTheirRestPoint) {
    RectTransform& picture = MakeRect("picture");
    picture.SetAnchoredPosition({0.f, 185.f});
    bool resting = false;
    Tweens::AnchorPos(picture, {-1500.f, -115.f}, 0.5f).OnComplete([&] {
        // The end position must already be in place when OnComplete runs.
        EXPECT_EQ(picture.anchoredPosition(), (Vector2{-1500.f, -115.f}));
        // The jump comes before the next tween is created, so the second move sets out from the
        // new place and not from where the first one ended.
        picture.SetAnchoredPosition({1500.f, 485.f});
        Tweens::AnchorPos(picture, {-60.f, 185.f}, 0.5f).OnComplete([&] {
            Tweens::AnchorPos(picture, {0.f, 185.f}, 0.2f).OnComplete([&] { resting = true; });
        });
    });
    Seconds(0.5f);
    EXPECT_FALSE(resting);
    Seconds(0.75f);  // 0.5 + 0.2 and a frame of slack for each started chain link
    EXPECT_TRUE(resting);
    EXPECT_EQ(picture.anchoredPosition(), (Vector2{0.f, 185.f}));
}

// The three tweens are started through a pointer, a reference and the transform, yet one Kill
// finds them all and returns how many it stopped.
TEST_F(UiTweensTest, RectTransformAndItsObjectAreOneTarget) {
    RectTransform& rect = MakeRect();
    Tweens::AnchorPos(&rect, {100.f, 0.f}, 1.f);
    Tweens::Scale(rect, 2.f, 1.f);          // through the component
    Tweens::LocalRotate(rect.transform(), {0.f, 0.f, 30.f}, 1.f);
    EXPECT_TRUE(Tweens::IsTweening(rect.gameObject()));
    EXPECT_EQ(Tweens::Kill(&rect), 3);
    EXPECT_FALSE(Tweens::IsTweening(rect));
}

TEST_F(UiTweensTest, FillAmountAndImageColour) {
    GameObject* bar = CreateUiObject(engine, "bar");
    Image* image = bar->AddComponent<Image>();
    image->SetType(Image::Type::Filled);
    image->SetFillAmount(0.f);
    int completions = 0;
    Tweens::FillAmount(image, 1.f, 1.f).SetEase(Ease::Linear).SetDelay(0.25f).OnComplete([&] { ++completions; });
    Tweens::ColorTo(*image, Color{0.f, 0.f, 0.f, 1.f}, 1.f).SetEase(Ease::Linear);
    Image* icon = CreateUiObject(engine, "icon")->AddComponent<Image>();
    icon->SetColor(Color::Red());
    Tweens::Fade(icon, 0.f, 0.5f).SetEase(Ease::Linear);
    // After 0.75 s the fill is 0.5 s past its delay and so half full, the colour has gone three
    // quarters of the way from white to black, leaving 0.25, and the fade of 0.5 s is over.
    Seconds(0.75f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(image->color().r, 0.25f);
    EXPECT_EQ(icon->color(), (Color{1.f, 0.f, 0.f, 0.f}));  // only the alpha changes
    // The image is its own target, apart from its game object.
    EXPECT_EQ(Tweens::Kill(bar), 0);
    // This reaches 1.25 s, exactly the fill's delay plus its duration.
    Seconds(0.5f);
    EXPECT_EQ(image->fillAmount(), 1.f);
    EXPECT_EQ(completions, 1);
}

// Removing the component drops both tweens without OnComplete. Two more seconds pass the end of
// both, so a late update or completion would show in the count.
TEST_F(UiTweensTest, RemovedImageStopsItsTweensSilently) {
    GameObject* bar = CreateUiObject(engine, "bar");
    Image* image = bar->AddComponent<Image>();
    int calls = 0;
    Tweens::FillAmount(image, 0.f, 1.f).OnUpdate([&] { ++calls; });
    Tweens::ColorTo(image, Color::Red(), 1.f).OnComplete([&] { ++calls; });
    Frames(1);
    const int before = calls;
    bar->RemoveComponent<Image>();
    Seconds(2.f);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(Manager().ActiveCount(), 0);
}

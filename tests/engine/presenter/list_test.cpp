// A masked scroll list in the window: clipped drawing and the mouse wheel.
#include <gtest/gtest.h>

#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "tests/engine/presenter/presenter_test_support.h"

using namespace engine;
using namespace engine::presenter_test;
using namespace engine::ui_test;

namespace {

const Color kRow{0.2f, 0.6f, 0.9f, 1.f};
const Rgba8 kRow8{51, 153, 230, 255};

// A 600 x 300 view at the screen centre listing eight 600 x 100 rows, 20 apart; rows 0 and 1
// show whole and row 2 shows its top 60 pixels.
struct ListScene {
    Offscreen s;
    GameObject* canvas = MakeCanvas(s.e, "Canvas");
    GameObject* view = MakeRect(s.e, canvas, "View", {}, {600, 300});
    ScrollRect* scroll = view->AddComponent<ScrollRect>();

    ListScene() {
        view->AddComponent<Image>()->SetColor({0, 0, 0, 0.f});  // takes the wheel, draws nothing
        view->AddComponent<RectMask>();
        GameObject* content = CreateUiObject(s.e, "Content", view);
        RectTransform* r = content->GetComponent<RectTransform>();
        r->SetAnchors({0, 1}, {1, 1});
        r->SetPivot({0.5f, 1});
        r->SetSizeDelta({0, 0});
        auto* layout = content->AddComponent<VerticalLayoutGroup>();
        layout->SetSpacing(20);
        layout->SetChildControlWidth(true);
        content->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        scroll->SetContent(r);
        scroll->SetHorizontal(false);
        scroll->SetInertia(false);
        scroll->SetScrollSensitivity(120);
        for (int i = 0; i < 8; ++i) MakeImage(s.e, content, "Row" + std::to_string(i), {}, {600, 100})->GetComponent<Image>()->SetColor(kRow);
    }

    // Row pixels on the column through the centre, between two frame rows (top-left origin).
    int RowPixels(const FrameImage& f, int y0, int y1) {
        return CountPixels(f, 540, y0, 541, y1, [](Rgba8 p) { return Near(p, kRow8); });
    }
};

}  // namespace

TEST(PresenterList, RowsAreClippedToTheViewport) {
    ListScene scene;
    const FrameImage f = scene.s.Frame();
    // The view spans frame rows 810 to 1110: row 0 at 810..910, row 1 at 930..1030, row 2 from 1050.
    EXPECT_EQ(scene.RowPixels(f, 810, 1110), 100 + 100 + 60);
    EXPECT_EQ(scene.RowPixels(f, 0, 810), 0);
    EXPECT_EQ(scene.RowPixels(f, 1110, 1920), 0) << "nothing below the view";
    EXPECT_TRUE(PixelIs(f, 540, 1200, kBackdrop));
}

TEST(PresenterList, TheMouseWheelScrollsTheList) {
    ListScene scene;
    scene.s.Frame();
    SDL_Event ev{};
    ev.type = SDL_MOUSEWHEEL;
    ev.wheel.y = -1;
    ev.wheel.preciseY = -1.f;
    ev.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    ev.wheel.mouseX = 540;
    ev.wheel.mouseY = 960;
    ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
    scene.s.Pump();
    // One step towards the user: 120 further down; row 1 now starts at the view's top.
    EXPECT_NEAR(scene.scroll->content()->anchoredPosition().y, 120.f, 1e-3f);
    const FrameImage f = scene.s.Frame();
    EXPECT_EQ(scene.RowPixels(f, 810, 1110), 100 + 100 + 60);
    EXPECT_EQ(scene.RowPixels(f, 0, 810), 0);
}

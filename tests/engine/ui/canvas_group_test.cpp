/*
 * These tests check how CanvasGroup limits its alpha and how nested groups combine into the state
 * that applies to one object. EffectiveGroupState walks up from an object: alphas multiply, and
 * one group's refusal is enough to turn a flag off. The walk ends at a group that ignores its
 * parents, or at the topmost canvas.
 */
#include "engine/ui/canvas_group.h"

#include <gtest/gtest.h>
#include <limits>

#include "tests/engine/ui/ui_test_scene.h"

using namespace engine;
using namespace engine::ui_test;

// NaN is listed because it compares false with everything, so an ordinary clamp may let it
// through; it must be stored as 0. Infinity becomes 1.
TEST(CanvasGroup, AlphaIsHeldWithinZeroAndOne) {
    struct Case {
        float set, stored;
    };
    const Case cases[] = {{0.5f, 0.5f}, {1.5f, 1.f}, {-0.2f, 0.f}, {1.f, 1.f}, {0.f, 0.f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.f},
                          {std::numeric_limits<float>::infinity(), 1.f}};
    Engine e;
    CanvasGroup* g = e.CreateGameObject("G")->AddComponent<CanvasGroup>();
    for (const Case& c : cases) {
        g->SetAlpha(c.set);
        EXPECT_EQ(g->alpha(), c.stored) << "set " << c.set;
    }
}

// One scene is changed step by step, so each block of checks builds on the flags left by the one
// before. The chain is canvas, outer, inner, leaf, with a group on the two in the middle.
TEST(CanvasGroup, NestedGroupsCombine) {
    Engine e;
    GameObject* canvas = MakeCanvas(e, "Canvas");
    GameObject* outer = CreateUiObject(e, "Outer", canvas);
    GameObject* inner = CreateUiObject(e, "Inner", outer);
    GameObject* leaf = CreateUiObject(e, "Leaf", inner);
    CanvasGroup* a = outer->AddComponent<CanvasGroup>();
    CanvasGroup* b = inner->AddComponent<CanvasGroup>();
    a->SetAlpha(0.5f);
    b->SetAlpha(0.4f);
    GroupState s = EffectiveGroupState(*leaf);
    // The alphas multiply: 0.5 * 0.4 = 0.2.
    EXPECT_FLOAT_EQ(s.alpha, 0.2f);
    EXPECT_TRUE(s.interactable);
    EXPECT_TRUE(s.blocksRaycasts);

    a->SetInteractable(false);
    b->SetBlocksRaycasts(false);
    s = EffectiveGroupState(*leaf);
    EXPECT_FALSE(s.interactable);
    EXPECT_FALSE(s.blocksRaycasts);
    EXPECT_FALSE(EffectiveGroupState(*outer).interactable);
    // Only the inner group refuses raycasts, and a group has no effect on objects above it.
    EXPECT_TRUE(EffectiveGroupState(*outer).blocksRaycasts);

    b->SetIgnoreParentGroups(true);  // the inner group starts afresh
    s = EffectiveGroupState(*leaf);
    EXPECT_FLOAT_EQ(s.alpha, 0.4f);
    EXPECT_TRUE(s.interactable);
    EXPECT_FALSE(s.blocksRaycasts);

    // The inner group's ignore flag goes with it, so the outer alpha of 0.5 and its refusal to
    // interact count again, while raycasts are no longer refused.
    b->SetEnabled(false);  // a disabled group counts as absent
    s = EffectiveGroupState(*leaf);
    EXPECT_FLOAT_EQ(s.alpha, 0.5f);
    EXPECT_FALSE(s.interactable);
    EXPECT_TRUE(s.blocksRaycasts);

    // Groups above the topmost canvas do not reach into it.
    GameObject* holder = e.CreateGameObject("Holder");
    holder->AddComponent<CanvasGroup>()->SetInteractable(false);
    canvas->SetParent(holder);
    EXPECT_FLOAT_EQ(EffectiveGroupState(*leaf).alpha, 0.5f);
    b->SetEnabled(true);
    b->SetIgnoreParentGroups(false);
    a->SetInteractable(true);
    // Both groups inside the canvas now allow interaction, so only the holder's refusal could make
    // this false.
    EXPECT_TRUE(EffectiveGroupState(*leaf).interactable);
}

/*
 * Fits this component's rectangle to its parent's once through UIUtilities, then destroys the
 * component.
 */
#include "1_Test/FixParentTool.h"

#include "2_Toolkit/Utilities/UIUtilities.h"

void FixParentTool::FixParent(const std::string& /*bikeName*/) {
    engine::GameObject* parent = gameObject().Parent();
    engine::RectTransform* own = GetComponent<engine::RectTransform>();
    engine::RectTransform* parentRect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    if (own && parentRect) UIUtilities::FitParent(*own, *parentRect, 100.f, FitType::SizeDelta);
    // Reached even when there is no parent or either rectangle is absent; the component then goes
    // without fitting anything.
    engine::Destroy(this);
}

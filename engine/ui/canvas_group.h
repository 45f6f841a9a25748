#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class GameObject;

// Settings for a whole branch of the interface. Groups nest: alpha multiplies, and
// interactable and blocksRaycasts hold only when they hold in every group above (up to a
// group that ignores its parents, and up to the topmost canvas). A disabled group counts
// as absent.
//  - interactable false: buttons and other controls in the branch do not react (taps still
//    land on the branch and do not fall through to what lies below);
//  - blocksRaycasts false: taps pass through the branch's graphics to what lies below.
class CanvasGroup final : public Component {
    VS_CLASS(CanvasGroup)

public:
    float alpha() const { return alpha_; }
    // Held within [0, 1]: 1.5 is stored as 1, -0.2 as 0, NaN as 0.
    void SetAlpha(float value) { alpha_ = Mathf::Clamp01(value); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

private:
    float alpha_ = 1.f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

// The combined group settings in force on an object.
struct GroupState {
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // This state with `group` (on a child) applied: enabled groups only.
    GroupState With(const CanvasGroup* group) const;
};

// Groups on the object and above it, up to its topmost canvas.
GroupState EffectiveGroupState(const GameObject& object);

}  // namespace engine

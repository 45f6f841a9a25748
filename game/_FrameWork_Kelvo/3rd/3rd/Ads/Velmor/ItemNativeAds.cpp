/*
 * Keeps isShowing in step with the row's active flag; Setup also places the row among its
 * siblings, hidden.
 */
#include "_FrameWork_Kelvo/3rd/3rd/Ads/Velmor/ItemNativeAds.h"

namespace Velmor {

void ItemNativeAds::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
    isShowing = isActive;
}

void ItemNativeAds::Setup(int index) {
    gameObject().SetSiblingIndex(index);
    isShowing = false;
    gameObject().SetActive(false);
}

}  // namespace Velmor

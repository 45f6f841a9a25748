/*
 * Attaches an ad loader to a screen's own object and points it back at that screen.
 */
#include "Scenes/NativeAdKit.h"

namespace nativeadkit {

NativeAdsAdLoader& AddLoader(GameScreen& screen) {
    auto& loader = *screen.gameObject().AddComponent<NativeAdsAdLoader>();
    loader.screen = &screen;
    return loader;
}

}  // namespace nativeadkit

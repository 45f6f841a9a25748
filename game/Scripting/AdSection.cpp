// The `ad` section of a scripted run's dump: the ads on screen.
#include "engine/scripting/dump_sections.h"
#include "engine/services/mobile_ads/full_screen_stage.h"
#include "engine/services/mobile_ads/mobile_ads_service.h"

namespace {

void WriteAd(engine::Engine& e, nlohmann::ordered_json& out) {
    const auto& stage = engine::FullScreenAdStage::Of(e);
    // The kind of full-screen ad up ("app_open", "interstitial", ...), null when none is.
    out["full_screen"] = stage.IsShowing() ? nlohmann::ordered_json(stage.ShowingKind()) : nlohmann::ordered_json();
    out["banner"] = engine::MobileAdsService::Of(e).ShownBanner().has_value();
}

}  // namespace

VS_DUMP_SECTION("ad", &WriteAd);

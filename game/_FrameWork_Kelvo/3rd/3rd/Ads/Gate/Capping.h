#pragma once

#include <cstdint>

// Counters of ad capping, made zeroed by the interstitial gate; nothing reads them yet.
struct Capping {
    std::int32_t selectItem = 0;
    std::int32_t reload = 0;
    std::int32_t showInter = 0;
    std::int32_t showReward = 0;
    std::int32_t clickAds = 0;

    Capping() = default;
    Capping(std::int32_t selectItem_, std::int32_t reload_, std::int32_t showInter_, std::int32_t showReward_,
            std::int32_t clickAds_)
        : selectItem(selectItem_), reload(reload_), showInter(showInter_), showReward(showReward_), clickAds(clickAds_) {}

    friend bool operator==(const Capping&, const Capping&) = default;
};

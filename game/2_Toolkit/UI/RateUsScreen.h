#pragma once

#include <string_view>

#include "2_Toolkit/UI/GameScreen.h"
#include "engine/ui/button.h"

// The rate-us popup, shown at most once per installation: the first request that finds it
// never shown opens it and marks it with "done_rate".
class RateUsScreen : public GameScreen {
    VS_CLASS(RateUsScreen)

public:
    static constexpr std::string_view kDoneRateKey = "done_rate";

    engine::Ref<engine::Button> btnClose;

    // Opens the popup unless it was ever shown on this install; otherwise only hides.
    void Show() override;
    void Hide() override;
};

#pragma once

#include <string>

#include "0_Game/Scripts/Configs/PlaySoundConfig.h"

namespace PlaySoundTitles {

// A category's title in the selected language; empty for no category.
std::string Localized(const PlaySoundModeConfig* mode);

}  // namespace PlaySoundTitles

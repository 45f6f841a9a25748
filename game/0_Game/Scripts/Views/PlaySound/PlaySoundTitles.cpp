/*
 * Looks a category's title up as a localization key on each call; no text is kept here.
 */
#include "0_Game/Scripts/Views/PlaySound/PlaySoundTitles.h"

#include "engine/core/engine.h"
#include "engine/localization/localization.h"

namespace PlaySoundTitles {

std::string Localized(const PlaySoundModeConfig* mode) {
    if (!mode) return {};
    return engine::Engine::Current().Service<engine::Localization>().GetString(mode->Title);
}

}  // namespace PlaySoundTitles

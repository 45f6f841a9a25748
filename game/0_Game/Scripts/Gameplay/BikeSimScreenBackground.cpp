/*
 * Turns a background id into a catalogue entry, puts its sprite on the image and passes the id on
 * to be saved. The catalogue is fetched on first use and then kept; while it is missing, the next
 * call tries again.
 */
#include "0_Game/Scripts/Gameplay/BikeSimScreenBackground.h"

#include "2_Toolkit/Database/ConfigManager.h"
#include "2_Toolkit/Database/DataManager.h"
#include "engine/platform/log.h"

const BackgroundConfigCollection* BikeSimScreenBackground::Collection() {
    // A ride can start before this component's first frame.
    if (!_configCollection) _configCollection = ConfigManager::Instance().GetConfig<BackgroundConfigCollection>();
    return _configCollection.get();
}

void BikeSimScreenBackground::ChangeBackground(int backgroundId) {
    const BackgroundConfigCollection* backgrounds = Collection();
    if (!backgrounds) {
        engine::Log::Error("BikeSimScreenBackground: no background catalogue");
        return;
    }
    const BackgroundConfig* entry = backgrounds->GetBackground(backgroundId);
    if (!entry) {
        engine::Log::Warning("BikeSimScreenBackground: no background with id {0}; showing the default", backgroundId);
        // The id is replaced along with the entry, so the default is remembered and saved below,
        // not the unknown id.
        backgroundId = BackgroundConfigCollection::kDefaultId;
        entry = backgrounds->GetBackground(backgroundId);
        if (!entry) return;  // the catalogue check guarantees the default
    }
    // Without an image only the picture is skipped; the id is still recorded.
    if (engine::Image* image = _backgroundImage.Get()) image->SetSprite(entry->Sprite);
    _currentBackgroundID = backgroundId;
    DataManager::Instance().OnChangeBackground(backgroundId);
}

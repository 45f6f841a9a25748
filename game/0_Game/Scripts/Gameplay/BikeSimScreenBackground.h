#pragma once

#include <memory>

#include "0_Game/Scripts/Configs/BackgroundConfigCollection.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

// The picture behind the ride, chosen by id and remembered in the saved record.
class BikeSimScreenBackground : public engine::Component {
    VS_CLASS(BikeSimScreenBackground)

public:
    engine::Ref<engine::Image> _backgroundImage;
    std::shared_ptr<const BackgroundConfigCollection> _configCollection;

    // Shows that background and saves it in the record, also when it did not change. An id
    // the catalogue does not hold (a stale record) falls back to the default, with a warning.
    void ChangeBackground(int backgroundId);
    int CurrentBackgroundID() const { return _currentBackgroundID; }

protected:
    void Start() override { Collection(); }

private:
    const BackgroundConfigCollection* Collection();
    int _currentBackgroundID = 0;
};

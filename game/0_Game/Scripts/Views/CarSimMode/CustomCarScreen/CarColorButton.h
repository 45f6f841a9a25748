#pragma once

#include "engine/core/engine.h"
#include "engine/events/event.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

// A colour swatch of the garage: its colour is the one the scene gives its image.
class CarColorButton : public engine::Component {
    VS_CLASS(CarColorButton)

public:
    engine::Event<engine::Color> OnClick;

    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Button> _button;
    engine::Color _currentColor = engine::Color::White();

    // Listens to its button for good (once; a second call adds nothing).
    void Init();
    // The click sound (no pulse), then OnClick with the swatch's colour.
    void OnClicked();
    engine::Color Color() const { return _currentColor; }

protected:
    // Takes its image and button and reads the image's colour.
    void Awake() override;

private:
    bool _listening = false;
};

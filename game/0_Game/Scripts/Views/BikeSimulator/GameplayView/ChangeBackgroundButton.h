#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/events/event.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

// One choice of the background chooser: a tap gives the click feedback and raises Clicked
// with its id; its frame turns green while it is the chosen one.
class ChangeBackgroundButton : public engine::Component {
    VS_CLASS(ChangeBackgroundButton)

public:
    engine::Event<int> Clicked;
    int _bgId = 0;
    engine::Ref<engine::Image> _frameImage;

    int ID() const { return _bgId; }
    void OnClick();
    void Highlight();
    void Normalize();

protected:
    void Awake() override { _button = GetComponent<engine::Button>(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Button> _button;
};

/*
 * Plays the sound for the new state and then swaps the button's picture; the sound comes even when
 * no button is set.
 */
#include "0_Game/Scripts/Gameplay/Bike/Parts/BikeStartButton.h"

#include "2_Toolkit/Audio/Sounds.h"
#include "engine/ui/image.h"

void BikeStartButton::ChangeState(bool isTurnOn) {
    PlaySound(isTurnOn ? Sounds::StartButton : Sounds::Click);
    if (engine::Button* button = _button.Get())
        if (engine::Image* image = button->image()) image->SetSprite(isTurnOn ? _onSprite : _offSprite);
}

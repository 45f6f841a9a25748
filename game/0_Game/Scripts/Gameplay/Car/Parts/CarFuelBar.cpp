/*
 * During a drive, sets the bar to the car's fuel share each physics step: 25 of 100 gives 0.25.
 */
#include "0_Game/Scripts/Gameplay/Car/Parts/CarFuelBar.h"

#include "0_Game/Scripts/Gameplay/Car/CarController.h"

void CarFuelBar::FixedUpdate() {
    if (!_isSimulating) return;
    const CarController* car = _carController.Get();
    engine::Image* bar = _fuelBar.Get();
    // The image holds the amount within 0..1.
    if (car && bar) bar->SetFillAmount(car->CurrentFuel / kFullBar);
}

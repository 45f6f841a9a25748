#pragma once

#include <map>
#include <memory>

#include "0_Game/Scripts/Configs/CarConfigCollection.h"
#include "0_Game/Scripts/Configs/CarType.h"
#include "0_Game/Scripts/Gameplay/Car/Garage/Car3D.h"
#include "2_Toolkit/Utilities/SingletonMono.h"
#include "_Game/Scripts/Car/3D/CarRotate.h"
#include "engine/core/engine.h"

// The scene's garage: one hidden 3D model per catalogue car under the turntable, one shown
// at a time; it paints the one on show and switches the turntable on and off.
class CarGarageController : public SingletonMono<CarGarageController> {
    VS_CLASS(CarGarageController)

public:
    engine::Ref<engine::GameObject> _carContainer;
    engine::Ref<CarRotate> _garage;
    engine::Ref<Car3D> _currentCar;
    std::shared_ptr<const CarConfigCollection> _carConfigCollection;
    std::map<CarType, engine::Ref<Car3D>> _cars;

    // Every repaint lasts this long.
    static constexpr float kPaintSeconds = 1.f;

    // Creates every catalogue car's model under the container, hidden. A model whose root
    // carries no Car3D is logged and taken away.
    void Init();
    // Hides the model on show and shows that car's; a car with no model shows none (logged).
    void ShowCar(CarType carType);
    void HideCurrentCar();
    // Switches the turntable's object (and so every model under it) on or off.
    void SetActive(bool isActive);
    // Repaints the model on show over one second; logged when none is on show.
    void SetColorCurrent3DCar(engine::Color color);
    CarRotate* Garage() const { return _garage.Get(); }

    // The car whose model is on show, or None.
    CarType CurrentCarType() const;
    Car3D* CurrentCar() const { return _currentCar.Get(); }

protected:
    void Start() override;
};

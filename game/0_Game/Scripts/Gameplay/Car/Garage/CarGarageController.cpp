/*
 * Builds the garage's models and keeps track of the one on show. Start runs Init, which fills
 * _cars with a hidden model for each usable catalogue entry, and then switches the turntable off.
 * ShowCar looks a model up in _cars and records it in _currentCar, which painting and
 * CurrentCarType work from. ShowCar therefore needs Init before it, and painting needs a
 * successful ShowCar.
 */
#include "0_Game/Scripts/Gameplay/Car/Garage/CarGarageController.h"

#include <string>

#include "2_Toolkit/Database/ConfigManager.h"
#include "_Game/Scripts/Car/3D/CarRotate.h"
#include "engine/platform/log.h"

void CarGarageController::Start() {
    Init();
    // The turntable starts off, so a car is seen only after both SetActive(true) and ShowCar.
    SetActive(false);
}

void CarGarageController::Init() {
    _carConfigCollection = ConfigManager::Instance().GetConfig<CarConfigCollection>();
    if (!_carConfigCollection) {
        engine::Log::Error("CarGarageController: no car catalogue; the garage has no cars");
        return;
    }
    engine::GameObject* container = _carContainer.Get();
    if (!container) {
        engine::Log::Error("CarGarageController: no car container; the garage has no cars");
        return;
    }
    engine::Engine& e = gameObject().engine();
    for (const CarConfig& car : _carConfigCollection->ListCars) {
        const std::string name(CarTypeName(car.id));
        if (!car.goModelCar) {
            engine::Log::Error("CarGarageController: the car {0} has no model", name);
            continue;
        }
        engine::GameObject* model = e.Instantiate(*car.goModelCar, container);
        if (!model) {
            engine::Log::Error("CarGarageController: the model of {0} could not be made", name);
            continue;
        }
        Car3D* car3D = model->GetComponent<Car3D>();
        if (!car3D) {
            engine::Log::Error("CarGarageController: the model of {0} has no Car3D on its root; the car is left out", name);
            // The model already exists under the container by now, so skipping it without this
            // would leave it there outside _cars.
            e.Destroy(model);
            continue;
        }
        car3D->OnInit();
        model->SetActive(false);
        _cars[car.id] = car3D;
    }
}

void CarGarageController::ShowCar(CarType carType) {
    // Hiding comes before the lookup, so a failed lookup leaves no car on show and _currentCar
    // null.
    HideCurrentCar();
    auto it = _cars.find(carType);
    Car3D* model = it == _cars.end() ? nullptr : it->second.Get();
    if (!model) {
        engine::Log::Error("CarGarageController: no model of the car {0}", std::string(CarTypeName(carType)));
        return;
    }
    _currentCar = model;
    model->gameObject().SetActive(true);
}

void CarGarageController::HideCurrentCar() {
    if (Car3D* car = _currentCar.Get()) car->gameObject().SetActive(false);
    _currentCar = nullptr;
}

void CarGarageController::SetActive(bool isActive) {
    if (CarRotate* turntable = _garage.Get())
        turntable->gameObject().SetActive(isActive);
    else
        engine::Log::Error("CarGarageController: no turntable to switch {0}", isActive ? "on" : "off");
}

void CarGarageController::SetColorCurrent3DCar(engine::Color color) {
    Car3D* car = _currentCar.Get();
    if (!car) {
        engine::Log::Error("CarGarageController: no car on show to paint");
        return;
    }
    car->SetColor(color, kPaintSeconds);
}

CarType CarGarageController::CurrentCarType() const {
    const Car3D* current = _currentCar.Get();
    // Needed before the search: with a null current, an entry whose Get() gives null would match
    // and its type would be returned.
    if (!current) return CarType::None;
    for (const auto& [type, model] : _cars)
        if (model.Get() == current) return type;
    return CarType::None;
}

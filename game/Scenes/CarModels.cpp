/*
 * Turns loaded models into garage cars. Registration stores one template per car type; building a
 * template looks its model up by asset name and passes it to BuildCar3D, which creates the objects
 * under the root and links the ones a repaint needs into the root's Car3D.
 */
#include "Scenes/CarModels.h"

#include <cctype>

#include "engine/assets/asset_database.h"
#include "engine/core/template_registry.h"
#include "engine/platform/log.h"

namespace GameScenes {

std::string CarModelTemplateName(CarType type) { return "CarModel" + CarTypeName(type); }

std::string CarModelAssetName(CarType type) {
    std::string name = "car_" + CarTypeName(type);
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char can hold.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

Car3D& BuildCar3D(engine::GameObject& root, const engine::Model& model) {
    auto& car = *root.AddComponent<Car3D>();
    const engine::BuiltModel built = engine::BuildModel(root, model);
    // Relies on built.parts matching model.parts index for index; markers pair up the same way
    // below.
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        const engine::ModelPart& part = model.parts[i];
        engine::GameObject& object = *built.parts[i];
        if (part.paintable) car.car3DElements.emplace_back(object.AddComponent<Car3DElement>());
        // The first effect part wins and later ones are ignored. A part may be both paintable and
        // the effect.
        if (part.effect && !car.tfFx.Get()) car.tfFx = &object;
    }
    for (std::size_t i = 0; i < model.markers.size(); ++i) {
        const std::string& name = model.markers[i].name;
        if (name == "PaintStart" && !car.startPosTranformColor.Get()) car.startPosTranformColor = built.markers[i];
        if (name == "PaintEnd" && !car.endPosTranformColor.Get()) car.endPosTranformColor = built.markers[i];
    }
    const auto missing = [&model](const char* what) {
        engine::Log::Error("Car model {0} has no {1}; its repaint runs without the effect", engine::QuoteForLog(model.name),
                           what);
    };
    if (!car.startPosTranformColor.Get()) missing("\"PaintStart\" marker");
    if (!car.endPosTranformColor.Get()) missing("\"PaintEnd\" marker");
    if (!car.tfFx.Get()) missing("effect part");
    if (car.car3DElements.empty())
        engine::Log::Warning("Car model {0} has no paintable part", engine::QuoteForLog(model.name));
    return car;
}

void RegisterCarModelTemplates(engine::Engine& e) {
    auto& templates = e.Service<engine::TemplateRegistry>();
    // Covers the values from 0 up to CarType::None, so a type numbered after None would get no
    // template.
    for (int i = 0; i < static_cast<int>(CarType::None); ++i) {
        const auto type = static_cast<CarType>(i);
        const std::string name = CarModelTemplateName(type);
        // The asset name is captured by value because the lambda runs long after this loop
        // iteration has ended.
        templates.Register(name, {name, [asset = CarModelAssetName(type)](engine::GameObject& root) {
                                      auto model = root.engine().Service<engine::AssetDatabase>().FindModel(asset);
                                      if (!model) {
                                          root.AddComponent<Car3D>();  // the database logged why
                                          return;
                                      }
                                      BuildCar3D(root, *model.Value());
                                  }});
    }
}

}  // namespace GameScenes

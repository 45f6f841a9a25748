#pragma once

#include <memory>
#include <vector>

#include "2_Toolkit/Database/ConfigCollection.h"
#include "2_Toolkit/Utilities/SingletonMono.h"

// The scene's registry of configuration assets, listed on the scene object.
class ConfigManager : public SingletonMono<ConfigManager> {
    VS_CLASS(ConfigManager)

public:
    std::vector<ConfigCollectionPtr> _configs;

    // The first listed asset of class T, or null. Searched on every call: the list is short.
    template <class T>
    std::shared_ptr<const T> GetConfig() const {
        for (const auto& config : _configs)
            if (config && config->ID() == T::kClassName) return std::dynamic_pointer_cast<const T>(config);
        return nullptr;
    }
};

#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
struct SoundAsset;
}

// A read-only configuration asset, identified by its class's full name.
class ConfigCollection {
public:
    virtual ~ConfigCollection() = default;
    virtual std::string_view ID() const = 0;
    // The shared sound assets this catalogue plays, so a catalogue that changes its sounds'
    // settings can refuse to share them.
    virtual std::vector<const engine::SoundAsset*> SoundsUsed() const { return {}; }
};

using ConfigCollectionPtr = std::shared_ptr<const ConfigCollection>;

// Names a configuration asset class: VS_CONFIG_COLLECTION(CarConfigCollection).
#define VS_CONFIG_COLLECTION(Name)                                   \
public:                                                              \
    static constexpr std::string_view kClassName = #Name;            \
    std::string_view ID() const override { return kClassName; }      \
                                                                     \
private:

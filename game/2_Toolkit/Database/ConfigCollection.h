#pragma once

#include <memory>
#include <string_view>

// A read-only configuration asset, identified by its class's full name.
class ConfigCollection {
public:
    virtual ~ConfigCollection() = default;
    virtual std::string_view ID() const = 0;
};

using ConfigCollectionPtr = std::shared_ptr<const ConfigCollection>;

// Names a configuration asset class: VS_CONFIG_COLLECTION(CarConfigCollection).
#define VS_CONFIG_COLLECTION(Name)                                   \
public:                                                              \
    static constexpr std::string_view kClassName = #Name;            \
    std::string_view ID() const override { return kClassName; }      \
                                                                     \
private:

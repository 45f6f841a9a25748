#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

namespace engine {

// Templates by name, so data files can name the template an asset refers to. Scene-data code
// registers them before configuration is read.
class TemplateRegistry final : public EngineService {
public:
    explicit TemplateRegistry(Engine&) {}

    void Register(std::string name, Template source) {
        templates_[name] = std::make_shared<const Template>(std::move(source));
    }
    // Null when no template has that name.
    std::shared_ptr<const Template> Find(std::string_view name) const {
        auto it = templates_.find(std::string(name));
        return it == templates_.end() ? nullptr : it->second;
    }

private:
    std::map<std::string, std::shared_ptr<const Template>> templates_;
};

}  // namespace engine

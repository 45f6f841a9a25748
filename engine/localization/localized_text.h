#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/localization/locale.h"

namespace engine {

// Keeps its object's Text in the selected language: set on enable and whenever the
// selection changes.
class LocalizedText final : public Component {
    VS_CLASS(LocalizedText)

public:
    const std::string& key() const { return key_; }
    void SetKey(std::string key);
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLocaleChanged(const Locale* locale);

    std::string key_;
};

}  // namespace engine

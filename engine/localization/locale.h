#pragma once

#include <string>
#include <utility>

namespace engine {

// A language the game offers. Locales are told apart by identity: the localisation service
// owns each entry for its whole life and hands out pointers to it, so "is this the selected
// language" is a pointer comparison.
class Locale {
public:
    Locale(std::string code, std::string name) : code_(std::move(code)), name_(std::move(name)) {}
    Locale(const Locale&) = delete;
    Locale& operator=(const Locale&) = delete;

    // Short language code, such as "en" or "pt-BR".
    const std::string& Code() const { return code_; }
    // Name shown to the player, such as "English".
    const std::string& Name() const { return name_; }

private:
    friend class Localization;
    std::string code_;
    std::string name_;
};

}  // namespace engine

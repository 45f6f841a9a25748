#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/installable_service.h"

namespace engine {

class Engine;

// Where the user stands on consent for personalised ads. Values outside the named ones can
// come from a service; code tests for the values it needs and treats the rest as unknown.
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

// "unknown", "not_required", "required", "obtained"; "unknown" for any other value.
std::string_view ConsentStatusName(ConsentStatus status);
// The status a name stands for; nothing for a name that is none of the four.
std::optional<ConsentStatus> ParseConsentStatus(std::string_view name);

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

struct FormError {
    int errorCode = 0;
    std::string message;
};

// A loaded consent form. Shown at most once; load another to ask again.
class ConsentForm {
public:
    // Runs once: when the user has closed the form (with or without a choice), or with the
    // error that kept it from showing.
    using DismissedCallback = std::function<void(std::optional<FormError> error)>;

    virtual ~ConsentForm() = default;
    virtual void Show(DismissedCallback dismissed) = 0;
};

// The consent part of the mobile-ads service. Main thread only; every answer arrives on a
// later frame of the main loop, never inside the call that asked.
class ConsentService : public InstallableService<ConsentService> {
public:
    using UpdateCallback = std::function<void(std::optional<FormError> error)>;
    // Exactly one of the two is set.
    using LoadCallback = std::function<void(std::shared_ptr<ConsentForm> form, std::optional<FormError> error)>;

    // How the user answers the form on screen.
    enum class Answer { Accept, Decline, Dismiss };

    virtual ~ConsentService() = default;

    // Asks for the user's consent information; the status and form availability below are
    // the service's answer once `done` has run without an error.
    virtual void RequestInfoUpdate(const ConsentRequestParameters& parameters, UpdateCallback done) = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual ConsentStatus GetConsentStatus() const = 0;
    virtual void LoadConsentForm(LoadCallback done) = 0;

    // For front ends and scripts: whether a form is on screen (it takes all input while it is),
    // and the user's answer to it. False when no form is up.
    virtual bool IsFormOnScreen() const = 0;
    virtual bool AnswerFormOnScreen(Answer answer) = 0;

    // The form used until another is installed: the stand-in driven by the settings.
    static std::unique_ptr<ConsentService> MakeDefault(Engine& engine);
};

}  // namespace engine

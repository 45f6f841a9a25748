#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/services/consent/consent_service.h"

namespace engine {

// The consent service of the headless game, the desktop and tests. Its answers come from the
// settings ("consent.status": "not_required" by default, so ordinary runs see no form;
// "consent.form_available": true; "consent.update_error", "consent.load_error",
// "consent.show_error": a message makes that step fail) and from the calls below. A shown
// form stays on screen until the user answers it: accepting or declining records a choice
// (status obtained), dismissing leaves the status as it was. The status lives as long as the
// service, so every launch starts from the settings.
class StandInConsent final : public ConsentService {
public:
    static constexpr std::string_view kStatusKey = "consent.status";
    static constexpr std::string_view kFormAvailableKey = "consent.form_available";
    static constexpr std::string_view kUpdateErrorKey = "consent.update_error";
    static constexpr std::string_view kLoadErrorKey = "consent.load_error";
    static constexpr std::string_view kShowErrorKey = "consent.show_error";

    enum class Step { Update, Load, Show };

    explicit StandInConsent(Engine& engine);
    ~StandInConsent() override;

    void RequestInfoUpdate(const ConsentRequestParameters& parameters, UpdateCallback done) override;
    bool IsConsentFormAvailable() const override;
    ConsentStatus GetConsentStatus() const override;
    void LoadConsentForm(LoadCallback done) override;
    bool IsFormOnScreen() const override;
    bool AnswerFormOnScreen(Answer answer) override;

    // Any value, also one outside the named statuses.
    void SetStatus(ConsentStatus status);
    void SetFormAvailable(bool available);
    // From now on the step fails with `message`; an empty message lets it succeed again.
    void SetError(Step step, std::string message);

    int UpdateCount() const;
    int LoadCount() const;
    int ShowCount() const;
    // Of the latest update.
    const ConsentRequestParameters& LastParameters() const;

private:
    class Form;
    struct Core;

    std::shared_ptr<Core> core_;
};

}  // namespace engine

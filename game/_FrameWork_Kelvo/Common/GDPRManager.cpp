/*
 * Runs the consent dialogue as a chain of asynchronous steps in which each callback starts the
 * next. The information update leads to a form load, the load to a display while consent is still
 * required, and the dismissal back to a load. The loop ends when a load finds a status other than
 * required, when no form is given, or on an error. The loaded form is the state carried between
 * steps.
 */
#include "_FrameWork_Kelvo/Common/GDPRManager.h"

#include <string>
#include <utility>

#include "engine/platform/log.h"

namespace {

engine::ConsentService& Consent() { return engine::ConsentService::Current(); }

void LogFormError(std::string_view step, const engine::FormError& error) {
    engine::Log::Error(std::string(step) + " failed (" + std::to_string(error.errorCode) + "): " + error.message);
}

}  // namespace

void GDPRManager::Start() {
    engine::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    // The callback holds a Ref instead of the raw pointer because the answer may come after this
    // object is gone; Get() then gives null and the answer is ignored.
    Consent().RequestInfoUpdate(parameters, [self = engine::Ref<GDPRManager>(this)](std::optional<engine::FormError> error) {
        if (GDPRManager* manager = self.Get()) manager->OnConsentInfoUpdated(std::move(error));
    });
}

void GDPRManager::OnConsentInfoUpdated(std::optional<engine::FormError> error) {
    if (error) {
        LogFormError("Consent information update", *error);
        return;
    }
    if (Consent().IsConsentFormAvailable()) LoadConsentForm();
}

void GDPRManager::LoadConsentForm() {
    Consent().LoadConsentForm([self = engine::Ref<GDPRManager>(this)](std::shared_ptr<engine::ConsentForm> form,
                                                                     std::optional<engine::FormError> error) {
        if (GDPRManager* manager = self.Get()) manager->OnLoadConsentForm(std::move(form), std::move(error));
    });
}

void GDPRManager::OnLoadConsentForm(std::shared_ptr<engine::ConsentForm> consentForm,
                                    std::optional<engine::FormError> error) {
    if (error) {
        LogFormError("Consent form load", *error);
        return;
    }
    // Kept in a member so that the form stays owned while it is on screen, after this callback has
    // returned. Each new load replaces it.
    _consentForm = std::move(consentForm);
    // Only "required" asks again; any other status, also one the service does not name, ends here.
    if (Consent().GetConsentStatus() != engine::ConsentStatus::Required || !_consentForm) return;
    _consentForm->Show([self = engine::Ref<GDPRManager>(this)](std::optional<engine::FormError> showError) {
        if (GDPRManager* manager = self.Get()) manager->OnShowForm(std::move(showError));
    });
}

void GDPRManager::OnShowForm(std::optional<engine::FormError> error) {
    if (error) {
        LogFormError("Consent form display", *error);
        return;
    }
    // The reload brings control back to the status test in OnLoadConsentForm, which decides
    // whether the form is shown again.
    LoadConsentForm();
}

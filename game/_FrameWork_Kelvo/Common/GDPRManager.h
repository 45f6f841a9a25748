#pragma once

#include <memory>
#include <optional>

#include "engine/core/engine.h"
#include "engine/services/consent/consent_service.h"

// Asks for the user's consent once per start of its object: updates the consent information,
// loads the form when one is available, shows it while consent is required and loads it again
// after each dismissal. Every error is logged and ends the flow. Nothing waits for it; answers
// that arrive after the manager is destroyed are dropped.
class GDPRManager : public engine::Component {
    VS_CLASS(GDPRManager)

public:
    std::shared_ptr<engine::ConsentForm> _consentForm;

    void OnConsentInfoUpdated(std::optional<engine::FormError> error);
    void LoadConsentForm();
    void OnLoadConsentForm(std::shared_ptr<engine::ConsentForm> consentForm, std::optional<engine::FormError> error);
    void OnShowForm(std::optional<engine::FormError> error);

protected:
    void Start() override;
};

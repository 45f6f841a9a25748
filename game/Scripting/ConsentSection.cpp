// The `consent` section of a scripted run's dump: the user's consent status and whether the
// consent form is up.
#include "engine/scripting/dump_sections.h"
#include "engine/services/consent/consent_service.h"

namespace {

void WriteConsent(engine::Engine& e, nlohmann::ordered_json& out) {
    const engine::ConsentService& consent = engine::ConsentService::Of(e);
    out["status"] = engine::ConsentStatusName(consent.GetConsentStatus());
    out["form"] = consent.IsFormOnScreen();
}

}  // namespace

VS_DUMP_SECTION("consent", &WriteConsent);

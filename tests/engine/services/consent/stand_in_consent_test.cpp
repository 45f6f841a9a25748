/*
 * Drives the consent service through its flow: request an info update, load a form, show it,
 * answer it. Requests come back through callbacks on a later engine step, so the tests call, step
 * the engine and then read what a small recorder heard. Outcomes come from settings in the first
 * test and from direct setters in the later ones. The last test destroys the service while an
 * answer is pending and a form is still held.
 */
#include "engine/services/consent/stand_in_consent.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "engine/platform/settings.h"

namespace engine {
namespace {

// Collects the answers of one consent flow as short texts, in order of arrival, and keeps the
// loaded form so that a test can show it. The callbacks hold a pointer to this object, so it must
// stay in place and outlive any callback that can still run.
struct Flow {
    std::vector<std::string> heard;
    std::shared_ptr<ConsentForm> form;

    ConsentService::UpdateCallback Updated() {
        return [this](std::optional<FormError> e) { heard.push_back(e ? "update error " + e->message : "updated"); };
    }
    ConsentService::LoadCallback Loaded() {
        return [this](std::shared_ptr<ConsentForm> f, std::optional<FormError> e) {
            // Stored on failure too, so a failed load replaces an earlier form with whatever
            // pointer came along with the error.
            form = std::move(f);
            heard.push_back(e ? "load error " + e->message : "loaded");
        };
    }
    ConsentForm::DismissedCallback Dismissed() {
        return [this](std::optional<FormError> e) { heard.push_back(e ? "show error " + e->message : "dismissed"); };
    }
};

Settings Parsed(const char* json) {
    Result<Settings> parsed = Settings::Parse(json, "consent test settings");
    EXPECT_TRUE(parsed.IsOk());
    return std::move(parsed).Value();
}

TEST(StandInConsent, SettingsGiveTheStatusFormAndErrors) {
    struct Case {
        const char* json;
        ConsentStatus status;
        bool available;
        std::vector<std::string> heard;  // after update and load
    };
    // The rows cover defaults, a named status, a name that isn't recognised, a missing form and
    // scripted errors. In the last row both steps fail independently: the load still gives its own
    // answer after the update has failed.
    const std::vector<Case> cases = {
        {R"({})", ConsentStatus::NotRequired, true, {"updated", "loaded"}},
        {R"({"consent": {"status": "required"}})", ConsentStatus::Required, true, {"updated", "loaded"}},
        {R"({"consent": {"status": "sideways"}})", ConsentStatus::Unknown, true, {"updated", "loaded"}},
        {R"({"consent": {"form_available": false}})", ConsentStatus::NotRequired, false,
         {"updated", "load error No consent form is available."}},
        {R"({"consent": {"update_error": "offline", "load_error": "broken"}})", ConsentStatus::NotRequired, true,
         {"update error offline", "load error broken"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        ScopedLogCapture log;
        const Settings settings = Parsed(c.json);
        // Must come before the service is built, which takes its status and errors from the
        // settings in force.
        ScopedSettings scope(settings);
        Engine engine;
        StandInConsent consent(engine);
        EXPECT_EQ(consent.GetConsentStatus(), c.status);
        EXPECT_EQ(consent.IsConsentFormAvailable(), c.available);
        Flow flow;
        consent.RequestInfoUpdate({}, flow.Updated());
        consent.LoadConsentForm(flow.Loaded());
        EXPECT_TRUE(flow.heard.empty()) << "never inside the call";
        engine.Step(1.f / 60.f);
        EXPECT_EQ(flow.heard, c.heard);
        // Only the unrecognised status "sideways" is worth a warning; it falls back to Unknown
        // instead of to the default NotRequired.
        EXPECT_EQ(log.Count(LogLevel::Warning), c.status == ConsentStatus::Unknown ? 1u : 0u);
    }
}

TEST(StandInConsent, AShownFormWaitsForTheAnswerWhichSetsTheStatus) {
    struct Case {
        ConsentService::Answer answer;
        ConsentStatus after;
    };
    // Accept and Decline both end in Obtained, because either one is an answer. Dismiss gives
    // none, so the status stays at the Required set below.
    for (const Case& c : {Case{ConsentService::Answer::Accept, ConsentStatus::Obtained},
                          Case{ConsentService::Answer::Decline, ConsentStatus::Obtained},
                          Case{ConsentService::Answer::Dismiss, ConsentStatus::Required}}) {
        Engine engine;
        StandInConsent consent(engine);
        consent.SetStatus(ConsentStatus::Required);
        Flow flow;
        consent.LoadConsentForm(flow.Loaded());
        engine.Step(1.f / 60.f);
        ASSERT_TRUE(flow.form);
        EXPECT_FALSE(consent.AnswerFormOnScreen(c.answer)) << "nothing is up yet";
        flow.form->Show(flow.Dismissed());
        engine.Step(1.f / 60.f);
        EXPECT_TRUE(consent.IsFormOnScreen());
        // Far more frames than any callback needs, to show that no timer closes the form.
        engine.RunFrames(100, 1.f / 60.f);
        EXPECT_EQ(flow.heard, (std::vector<std::string>{"loaded"})) << "the form waits for the user";
        // The form leaves the screen and the status changes inside this call, but the dismissed
        // callback waits for the next step. Code that reacts to the callback therefore sees the
        // new status already in place.
        EXPECT_TRUE(consent.AnswerFormOnScreen(c.answer));
        EXPECT_FALSE(consent.IsFormOnScreen());
        EXPECT_EQ(consent.GetConsentStatus(), c.after);
        engine.Step(1.f / 60.f);
        EXPECT_EQ(flow.heard, (std::vector<std::string>{"loaded", "dismissed"}));

        flow.form->Show(flow.Dismissed());  // a form shows once
        engine.Step(1.f / 60.f);
        EXPECT_EQ(flow.heard.back(), "show error This consent form was already shown.");
    }
}

TEST(StandInConsent, AShowErrorAndUnnamedStatusesAreHarmless) {
    Engine engine;
    StandInConsent consent(engine);
    // A value outside the enumerators must still give a printable name.
    consent.SetStatus(static_cast<ConsentStatus>(42));
    EXPECT_EQ(ConsentStatusName(consent.GetConsentStatus()), "unknown");
    // The error is set for the Show step alone, so the load still succeeds and the failure reaches
    // the callback given to Show.
    consent.SetError(StandInConsent::Step::Show, "cannot draw");
    Flow flow;
    consent.LoadConsentForm(flow.Loaded());
    engine.Step(1.f / 60.f);
    flow.form->Show(flow.Dismissed());
    engine.Step(1.f / 60.f);
    EXPECT_FALSE(consent.IsFormOnScreen());
    EXPECT_EQ(flow.heard, (std::vector<std::string>{"loaded", "show error cannot draw"}));
}

TEST(StandInConsent, AnswersPendingWhenTheServiceGoesAreDropped) {
    ScopedLogCapture log;
    Engine engine;
    Flow flow;
    std::shared_ptr<ConsentForm> form;
    {
        StandInConsent consent(engine);
        consent.RequestInfoUpdate({}, flow.Updated());
        consent.LoadConsentForm(flow.Loaded());
        engine.Step(1.f / 60.f);
        // This copy keeps the form alive after the service has gone, which is the case being
        // tested.
        form = flow.form;
        flow.heard.clear();
        // Still waiting for its frame when the block ends and destroys the service. The list was
        // cleared just before, so anything heard later would have to come from this request or
        // from the show below.
        consent.RequestInfoUpdate({}, flow.Updated());
    }
    form->Show(flow.Dismissed());
    engine.RunFrames(3, 1.f / 60.f);
    EXPECT_TRUE(flow.heard.empty());
    // The dropped request and the show on a form without its service leave one warning between
    // them.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace engine

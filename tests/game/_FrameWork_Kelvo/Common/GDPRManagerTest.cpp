/*
 * Drives the consent flow of GDPRManager against a scripted consent service: an information
 * update, then a form load if a form is available, then the form on screen while consent is
 * required. An answer to the form leads to another load, and the new form shows only if consent is
 * still required. The tests script the status or an error before launching the manager, run frames
 * so the answers arrive, and compare the service's counters and the error log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "_FrameWork_Kelvo/Common/GDPRManager.h"
#include "engine/services/consent/stand_in_consent.h"
#include "support/GameTestFixture.h"

namespace {

using Answer = engine::ConsentService::Answer;
using Step = engine::StandInConsent::Step;

class GDPRManagerTest : public GameTest {
protected:
    // Ten frames are enough for the update, the load and the first show to finish, so a required
    // form is already on screen when this returns.
    GDPRManager& Launch() {
        auto* manager = engine.CreateGameObject("GameSystems")->AddComponent<GDPRManager>();
        Frames(10);
        return *manager;
    }

    // Installed for each test. A test that installs its own service per case must read that one,
    // because this reference still means the earlier service.
    engine::StandInConsent& consent = engine::ConsentService::Install<engine::StandInConsent>(engine);
};

TEST_F(GDPRManagerTest, TheFormShowsWhileConsentIsRequired) {
    // `loads` and `shows` are totals over the whole case, launch included; `answers` are given one
    // after the other, each to the form then on screen.
    struct Case {
        const char* name;
        engine::ConsentStatus status;
        std::vector<Answer> answers;
        int loads, shows;
        bool upAtEnd;
    };
    // For "dismissed, then declined" the launch loads and shows once, Dismiss loads and shows
    // again, and Decline loads a third form that stays hidden: 3 loads, 2 shows.
    const std::vector<Case> cases = {
        {"required: shown at launch", engine::ConsentStatus::Required, {}, 1, 1, true},
        {"dismissed without a choice: loaded and shown again", engine::ConsentStatus::Required, {Answer::Dismiss}, 2, 2,
         true},
        {"accepted: loaded again, not shown", engine::ConsentStatus::Required, {Answer::Accept}, 2, 1, false},
        {"dismissed, then declined", engine::ConsentStatus::Required, {Answer::Dismiss, Answer::Decline}, 3, 2, false},
        {"not required: kept, not shown", engine::ConsentStatus::NotRequired, {}, 1, 0, false},
        {"a status of no known value counts as not required", static_cast<engine::ConsentStatus>(42), {}, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh service per case starts the counters from zero.
        engine::StandInConsent& service = engine::ConsentService::Install<engine::StandInConsent>(engine);
        service.SetStatus(c.status);
        GDPRManager& manager = Launch();
        for (Answer answer : c.answers) {
            ASSERT_TRUE(service.AnswerFormOnScreen(answer));
            Frames(10);
        }
        // Stays at one even after several answers: loading the form again doesn't ask for the
        // consent information again.
        EXPECT_EQ(service.UpdateCount(), 1);
        EXPECT_FALSE(service.LastParameters().tagForUnderAgeOfConsent);
        EXPECT_EQ(service.LoadCount(), c.loads);
        EXPECT_EQ(service.ShowCount(), c.shows);
        EXPECT_EQ(service.IsFormOnScreen(), c.upAtEnd);
        EXPECT_TRUE(manager._consentForm) << "the latest form is kept";
        EXPECT_TRUE(log.Entries().empty());
        engine.Destroy(&manager.gameObject());
    }
}

// The counters include the attempt that fails: a failed load counts as one load, and a failed show
// as one load and one show. Steps after the failure must not run.
TEST_F(GDPRManagerTest, AnErrorAtAnyStepIsOneErrorLineAndEndsTheFlow) {
    struct Case {
        Step step;
        const char* line;
        int loads, shows;
    };
    for (const Case& c : {Case{Step::Update, "Consent information update failed", 0, 0},
                          Case{Step::Load, "Consent form load failed", 1, 0},
                          Case{Step::Show, "Consent form display failed", 1, 1}}) {
        SCOPED_TRACE(c.line);
        // Captures per case, so that the count of one error doesn't include errors from the cases
        // before.
        engine::ScopedLogCapture captured;
        engine::StandInConsent& service = engine::ConsentService::Install<engine::StandInConsent>(engine);
        service.SetStatus(engine::ConsentStatus::Required);
        service.SetError(c.step, "scripted failure");
        GDPRManager& manager = Launch();
        // Gives a retry plenty of time to appear; the counters and the single error line show that
        // there is none.
        Frames(120);
        EXPECT_EQ(captured.Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(captured.Contains(engine::LogLevel::Error, c.line));
        EXPECT_TRUE(captured.Contains(engine::LogLevel::Error, "scripted failure"));
        EXPECT_EQ(service.LoadCount(), c.loads);
        EXPECT_EQ(service.ShowCount(), c.shows);
        EXPECT_FALSE(service.IsFormOnScreen());
        engine.Destroy(&manager.gameObject());
    }
}

// The status is Required here, so it is the lack of an available form that stops the flow before
// the load.
TEST_F(GDPRManagerTest, NoFormAvailableLoadsNothing) {
    consent.SetStatus(engine::ConsentStatus::Required);
    consent.SetFormAvailable(false);
    GDPRManager& manager = Launch();
    EXPECT_EQ(consent.LoadCount(), 0);
    EXPECT_FALSE(manager._consentForm);
}

// Covers both waits at which a manager can disappear: during the information update, and while its
// form is on screen.
TEST_F(GDPRManagerTest, AnswersForADestroyedManagerAreDropped) {
    consent.SetStatus(engine::ConsentStatus::Required);
    auto* manager = engine.CreateGameObject("GameSystems")->AddComponent<GDPRManager>();
    Frames(1);  // started: the update is on its way
    EXPECT_EQ(consent.UpdateCount(), 1);
    engine.Destroy(&manager->gameObject());
    Frames(30);
    EXPECT_EQ(consent.LoadCount(), 0);

    GDPRManager& shown = Launch();
    ASSERT_TRUE(consent.IsFormOnScreen());
    engine.Destroy(&shown.gameObject());
    // The form outlives its manager and can still be answered. The one load counted below is the
    // one made by this second launch.
    ASSERT_TRUE(consent.AnswerFormOnScreen(Answer::Dismiss));
    Frames(30);
    EXPECT_EQ(consent.LoadCount(), 1) << "no manager is left to load the form again";
}

}  // namespace

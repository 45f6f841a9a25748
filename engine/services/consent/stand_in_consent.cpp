/*
 * Plays a consent service from settings and scripted calls. Updates, loads and shows pick their
 * scripted error when called and answer a frame later through the clock in Core. Core also holds
 * the status, the form's availability and the dismissal callback of the form on screen. A form
 * passes from LoadConsentForm through Show to AnswerFormOnScreen, which takes it down at once and
 * reports the dismissal a frame later.
 */
#include "engine/services/consent/stand_in_consent.h"

#include <utility>

#include "engine/platform/log.h"
#include "engine/platform/observations.h"
#include "engine/platform/settings.h"
#include "engine/services/stand_in_clock.h"

namespace engine {
namespace {

constexpr int kInternalErrorCode = 1;
constexpr int kFormUnavailableCode = 2;
constexpr int kShowErrorCode = 3;

// The extra fields are added after "step", which stays first because ordered_json keeps insertion
// order.
void Observe(std::string_view event, nlohmann::ordered_json extra = nlohmann::ordered_json::object()) {
    if (!Observations::Enabled()) return;
    nlohmann::ordered_json fields{{"step", event}};
    for (auto& [key, value] : extra.items()) fields[key] = std::move(value);
    Observations::Emit("consent", std::move(fields));
}

std::string_view AnswerName(ConsentService::Answer answer) {
    switch (answer) {
        case ConsentService::Answer::Accept: return "accept";
        case ConsentService::Answer::Decline: return "decline";
        case ConsentService::Answer::Dismiss: return "dismiss";
    }
    // Reached for a value outside the enum, so that each path returns a name.
    return "dismiss";
}

}  // namespace

// Owned by the service through a shared pointer, so forms and queued answers can watch it weakly
// and notice when the service is gone.
struct StandInConsent::Core {
    explicit Core(Engine& e) : clock(e) {}

    StandInClock clock;
    ConsentStatus status = ConsentStatus::NotRequired;
    bool formAvailable = true;
    // Indexed by Step: Update 0, Load 1, Show 2. An empty message means the step succeeds.
    std::string errors[3];
    ConsentRequestParameters lastParameters;
    // The form on screen: its dismissal callback, set while it is up.
    ConsentForm::DismissedCallback onScreen;
    // Kept apart from onScreen because a form may be shown with an empty callback and is still up.
    bool formUp = false;
    int updates = 0;
    int loads = 0;
    int shows = 0;

    const std::string& Error(Step step) const { return errors[static_cast<int>(step)]; }
};

class StandInConsent::Form final : public ConsentForm {
public:
    explicit Form(std::weak_ptr<Core> core) : core_(std::move(core)) {}

    // Errors are chosen in order: form already used, another form up, then the scripted show
    // error. If the service is gone, now or by the time the answer runs, the callback never runs.
    void Show(DismissedCallback dismissed) override {
        const std::shared_ptr<Core> core = core_.lock();
        if (!core) {
            Log::Warning("A consent form was shown after its service was gone; nothing shows");
            return;
        }
        ++core->shows;
        std::optional<FormError> error;
        if (used_)
            error = FormError{kShowErrorCode, "This consent form was already shown."};
        else if (core->formUp)
            error = FormError{kShowErrorCode, "Another consent form is on screen."};
        else if (!core->Error(Step::Show).empty())
            error = FormError{kShowErrorCode, core->Error(Step::Show)};
        // A failed show uses the form up too: after a scripted failure, showing the same form
        // again reports that it was already shown.
        used_ = true;
        std::weak_ptr<Core> weak = core_;
        core->clock.AfterFrames(1, [weak, error = std::move(error), dismissed = std::move(dismissed)]() mutable {
            const std::shared_ptr<Core> c = weak.lock();
            if (!c) return;
            if (error) {
                Observe("show_failed");
                if (dismissed) dismissed(std::move(error));
                return;
            }
            // formUp is set here and not in the call, so two forms shown in one frame both pass
            // the first check. Whichever answer runs first goes up, and the other fails here.
            if (c->formUp) {  // another form went up meanwhile
                Observe("show_failed");
                if (dismissed) dismissed(FormError{kShowErrorCode, "Another consent form is on screen."});
                return;
            }
            c->formUp = true;
            c->onScreen = std::move(dismissed);
            Observe("form_shown");
        });
    }

private:
    std::weak_ptr<Core> core_;
    bool used_ = false;
};

StandInConsent::StandInConsent(Engine& engine) : core_(std::make_shared<Core>(engine)) {
    const Settings& settings = Settings::Current();
    const std::string status = settings.GetString(kStatusKey, "not_required");
    // A name that does not parse gives Unknown, not the NotRequired used when the key has no
    // value.
    if (const std::optional<ConsentStatus> parsed = ParseConsentStatus(status)) {
        core_->status = *parsed;
    } else {
        core_->status = ConsentStatus::Unknown;
        Log::Warning("Settings key " + QuoteForLog(kStatusKey) + " names no consent status; taken as unknown");
    }
    core_->formAvailable = settings.GetBool(kFormAvailableKey, true);
    SetError(Step::Update, settings.GetString(kUpdateErrorKey));
    SetError(Step::Load, settings.GetString(kLoadErrorKey));
    SetError(Step::Show, settings.GetString(kShowErrorKey));
}

StandInConsent::~StandInConsent() = default;

// The error is copied now, so a SetError made before the answer arrives does not change it. The
// status is left alone: it already holds its value before any update.
void StandInConsent::RequestInfoUpdate(const ConsentRequestParameters& parameters, UpdateCallback done) {
    Core& core = *core_;
    ++core.updates;
    core.lastParameters = parameters;
    std::optional<FormError> error;
    if (!core.Error(Step::Update).empty()) error = FormError{kInternalErrorCode, core.Error(Step::Update)};
    core.clock.AfterFrames(1, [error = std::move(error), done = std::move(done)]() mutable {
        Observe(error ? "update_failed" : "info_updated");
        if (done) done(std::move(error));
    });
}

bool StandInConsent::IsConsentFormAvailable() const { return core_->formAvailable; }

ConsentStatus StandInConsent::GetConsentStatus() const { return core_->status; }

void StandInConsent::LoadConsentForm(LoadCallback done) {
    Core& core = *core_;
    ++core.loads;
    std::optional<FormError> error;
    // A missing form is tested before the scripted error, so with both set the answer carries code
    // 2.
    if (!core.formAvailable)
        error = FormError{kFormUnavailableCode, "No consent form is available."};
    else if (!core.Error(Step::Load).empty())
        error = FormError{kInternalErrorCode, core.Error(Step::Load)};
    std::weak_ptr<Core> weak = core_;
    core.clock.AfterFrames(1, [weak, error = std::move(error), done = std::move(done)]() mutable {
        if (error) {
            Observe("load_failed");
            if (done) done(nullptr, std::move(error));
            return;
        }
        Observe("form_loaded");
        // The form gets a weak pointer, so a caller who keeps it does not keep Core alive.
        if (done) done(std::make_shared<Form>(weak), std::nullopt);
    });
}

bool StandInConsent::IsFormOnScreen() const { return core_->formUp; }

bool StandInConsent::AnswerFormOnScreen(Answer answer) {
    Core& core = *core_;
    if (!core.formUp) return false;
    core.formUp = false;
    // Accept and Decline both count as a choice. The status changes before the dismissal callback
    // runs, so the callback reads the new one.
    if (answer != Answer::Dismiss) core.status = ConsentStatus::Obtained;
    Observe("form_dismissed", {{"answer", AnswerName(answer)}, {"status", ConsentStatusName(core.status)}});
    // Taking the callback out of Core leaves the slot free for a form that goes up before this
    // answer runs.
    core.clock.AfterFrames(1, [dismissed = std::exchange(core.onScreen, nullptr)] {
        if (dismissed) dismissed(std::nullopt);
    });
    return true;
}

void StandInConsent::SetStatus(ConsentStatus status) { core_->status = status; }

void StandInConsent::SetFormAvailable(bool available) { core_->formAvailable = available; }

// Affects later calls; requests already waiting hold their own copy of the outcome.
void StandInConsent::SetError(Step step, std::string message) { core_->errors[static_cast<int>(step)] = std::move(message); }

int StandInConsent::UpdateCount() const { return core_->updates; }
int StandInConsent::LoadCount() const { return core_->loads; }
int StandInConsent::ShowCount() const { return core_->shows; }
const ConsentRequestParameters& StandInConsent::LastParameters() const { return core_->lastParameters; }

}  // namespace engine

// The desktop presenter's input: SDL events to the event system, the window's close and
// focus, and the taps on the consent form, the permission dialog and the ad placeholder.
#include <functional>
#include <string>
#include <utility>

#include "engine/device/permissions.h"
#include "engine/presenter/overlays.h"
#include "engine/presenter/presenter_impl.h"
#include "engine/services/consent/consent_service.h"
#include "engine/ui/event_system.h"

namespace engine {

void DesktopPresenter::Impl::PumpEvents() {
    SyncModal();
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) HandleEvent(event);
}

void DesktopPresenter::Impl::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: engine.Quit(); return;
        case SDL_WINDOWEVENT: HandleWindowEvent(event.window); return;
        case SDL_APP_WILLENTERBACKGROUND: Pause(true); return;
        case SDL_APP_DIDENTERFOREGROUND: Pause(false); return;
        default: break;
    }
    int ww = width, wh = height;
    if (window) SDL_GetWindowSize(window.get(), &ww, &wh);
    const std::optional<PointerInput> input = router.Translate(event, ww, wh);
    if (!input) return;
    SyncModal();
    if (modalUp) {
        ModalPointer(*input);
        return;
    }
    engine.Service<EventSystem>().QueuePointer(*input);
}

void DesktopPresenter::Impl::HandleWindowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_CLOSE: engine.Quit(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Pause(true); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Pause(false); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: UpdateView(); break;
        default: break;
    }
}

// Focus pauses the application and gives it back, but only a pause it made itself: an
// application paused by something else (a full-screen ad) stays paused when the window
// regains focus.
void DesktopPresenter::Impl::Pause(bool paused) {
    if (paused) {
        if (engine.IsApplicationPaused()) return;
        pausedByFocus = true;
        // The event system ends every gesture on pause; the router forgets its fingers too.
        router.ReleaseAll();
        engine.SetApplicationPaused(true);
        return;
    }
    if (!std::exchange(pausedByFocus, false) || !engine.IsApplicationPaused()) return;
    engine.SetApplicationPaused(false);
}

bool DesktopPresenter::Impl::PermissionAsked() const { return !Permissions::Instance().PendingRequests().empty(); }

bool DesktopPresenter::Impl::ConsentFormUp() const { return ConsentService::Of(engine).IsFormOnScreen(); }

// When a dialog comes up, fingers on the game lose their gestures (no click), as on a phone
// when a system dialog opens.
void DesktopPresenter::Impl::SyncModal() {
    if (adSource) ads = adSource();
    const bool up = ModalUp();
    if (up && !modalUp) {
        EventSystem& events = engine.Service<EventSystem>();
        for (int id : router.HeldPointers()) events.QueuePointerCancel(id);
        modalPress = ModalPress::None;
    }
    modalUp = up;
}

ModalPress DesktopPresenter::Impl::ModalTargetAt(Vector2 frameYUp) const {
    const float x = frameYUp.x, y = static_cast<float>(height) - frameYUp.y;
    if (ConsentFormUp()) {
        const ConsentDialogLayout l = LayoutConsentDialog(width, height);
        if (l.consent.Contains(x, y)) return ModalPress::Consent;
        if (l.decline.Contains(x, y)) return ModalPress::DoNotConsent;
        if (l.close.Contains(x, y)) return ModalPress::ConsentClose;
        return ModalPress::None;
    }
    if (PermissionAsked()) {
        const PermissionDialogLayout l = LayoutPermissionDialog(width, height);
        if (l.allow.Contains(x, y)) return ModalPress::Allow;
        if (l.deny.Contains(x, y)) return ModalPress::Deny;
        return ModalPress::None;
    }
    const AdLayout l = LayoutAds(width, height);
    if (ads.fullScreenAd) return ads.close && l.close.Contains(x, y) ? ModalPress::AdClose : ModalPress::None;
    if (ads.reviewCard && ads.dismissReview && l.reviewDismiss.Contains(x, y)) return ModalPress::ReviewDismiss;
    return ModalPress::None;
}

// A control answers when the finger that pressed it lifts over it.
void DesktopPresenter::Impl::ModalPointer(const PointerInput& input) {
    if (input.phase == PointerPhase::Down) {
        modalPress = ModalTargetAt(input.position);
        return;
    }
    if (input.phase == PointerPhase::Cancel) {
        modalPress = ModalPress::None;
        return;
    }
    if (input.phase != PointerPhase::Up) return;
    const ModalPress pressed = std::exchange(modalPress, ModalPress::None);
    if (pressed == ModalPress::None || ModalTargetAt(input.position) != pressed) return;
    if (pressed == ModalPress::Consent || pressed == ModalPress::DoNotConsent || pressed == ModalPress::ConsentClose) {
        using Answer = ConsentService::Answer;
        ConsentService::Of(engine).AnswerFormOnScreen(pressed == ModalPress::Consent        ? Answer::Accept
                                                      : pressed == ModalPress::DoNotConsent ? Answer::Decline
                                                                                            : Answer::Dismiss);
    } else if (pressed == ModalPress::AdClose || pressed == ModalPress::ReviewDismiss) {
        // Copied: closing may change the state the callback lives in.
        const std::function<void()> close = pressed == ModalPress::AdClose ? ads.close : ads.dismissReview;
        if (close) close();
    } else {
        Permissions& permissions = Permissions::Instance();
        if (!permissions.PendingRequests().empty()) {
            const std::string permission = permissions.PendingRequests().front();
            permissions.Answer(permission, pressed == ModalPress::Allow);
        }
    }
    SyncModal();
}

}  // namespace engine

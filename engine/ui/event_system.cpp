/*
 * Takes queued raw pointer events at the frame's Input step and turns them into press, drag,
 * click, release and scroll calls on the objects under the pointer. Each finger has a lasting
 * record with its positions, the objects its press found and a gesture number. Handle routes an
 * event to Press, Move, Release or Scroll, which update that record and reach handlers through
 * Send. A handler may cancel the gesture from inside its call, so state is set before the calls
 * and the gesture number is compared after them.
 */
#include "engine/ui/event_system.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/platform/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_registry.h"

namespace engine {
namespace {

// The nearest object, from `start` upwards, with an active and enabled handler H.
template <class H>
GameObject* FindHandler(GameObject* start) {
    for (GameObject* o = start; o; o = o->Parent()) {
        // A destroyed object ends the search with null; its parents are not tried.
        if (!o->Exists()) return nullptr;
        for (const auto& c : o->Components())
            if (c->Exists() && c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o;
    }
    return nullptr;
}

// Releases and drag ends use Anyway, so a component disabled in mid-gesture still gets its closing
// call; the other calls use ActiveOnly.
enum class Reach { ActiveOnly, Anyway };

// Calls `fn` on every handler H of `object`. The handlers are listed first, so handlers
// that add or remove components do not disturb the round; each is checked right before
// its call. A throwing handler is logged and the others still run.
template <class H, class Fn>
void Send(GameObject* object, Reach reach, const char* what, Fn&& fn) {
    if (!object || !object->Exists()) return;
    std::vector<Ref<Component>> targets;
    for (const auto& c : object->Components())
        if (c->Exists() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.Get();
        if (!c || (reach == Reach::ActiveOnly && !c->IsActiveAndEnabled())) continue;
        // An exception that got past this point would leave ProcessQueued with processing_ still
        // set, and later runs would return at once.
        try {
            fn(*dynamic_cast<H*>(c));
        } catch (const std::exception& e) {
            Log::Error(std::string(c->ClassName()) + "." + what + " threw: " + e.what());
        } catch (...) {
            Log::Error(std::string(c->ClassName()) + "." + what + " threw an unknown error");
        }
    }
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
    inputHook_ = engine_.AddFrameHook(FramePhase::Input, [this] {
        SyncLayout();
        ProcessQueued();
    });
    pauseHook_ = engine_.AddPauseHook([this](bool paused) {
        if (!paused) return;
        // This empties only events still waiting. A batch already being handled was swapped out of
        // queue_, and ProcessQueued drops the rest of it by its own pause check.
        queue_.clear();
        CancelAllPointers();
    });
}

EventSystem::~EventSystem() {
    // Both hooks capture this, so they are removed before the members go.
    inputHook_.Reset();
    engine_.RemovePauseHook(pauseHook_);
}

EventSystem& EventSystem::Current() { return Engine::Current().Service<EventSystem>(); }

void EventSystem::QueuePointer(const PointerInput& input) {
    if (engine_.IsApplicationPaused()) return;
    const bool finite = std::isfinite(input.position.x) && std::isfinite(input.position.y) &&
                        std::isfinite(input.scrollDelta.x) && std::isfinite(input.scrollDelta.y);
    // A NaN position would fail the "below threshold" test in Move and could so begin a drag.
    // Handle reads no position for a Cancel, so that one may pass.
    if (!finite && input.phase != PointerPhase::Cancel) return;  // a broken reading is no touch
    queue_.push_back(input);
}

// Makes the record on first use. Entries are never erased, so a reference stays valid through
// handler calls and gesture_ keeps counting across presses.
PointerEventData& EventSystem::Pointer(int pointerId) {
    auto& slot = pointers_[pointerId];
    if (!slot) slot = std::make_unique<PointerEventData>(pointerId);
    return *slot;
}

PointerEventData* EventSystem::FindPointer(int pointerId) const {
    const auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.get();
}

bool EventSystem::IsPointerPressed(int pointerId) const {
    const PointerEventData* p = FindPointer(pointerId);
    return p && p->pressed();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* p = FindPointer(pointerId);
    return p && IsPointerOverGameObject(p->position());
}

void EventSystem::SyncLayout() {
    // Only canvases that show: laying out every hidden screen each frame was most of a
    // headless frame. Drawing and hit tests work their frames out from the layout itself, so
    // a canvas shown mid-frame is drawn and tapped right; its objects' world positions follow
    // at the next frame.
    for (Canvas* c : UiRegistry::Of(engine_).Canvases())
        if (c->isRootCanvas() && c->IsActiveAndEnabled()) SyncUiTransforms(c->gameObject());
}

void EventSystem::ProcessQueued() {
    // A handler that calls this during a run gets no nested run; its events stay queued.
    if (processing_) return;
    processing_ = true;
    std::vector<PointerInput> batch;
    // Handlers may queue events while the batch is walked; the swap keeps their push_back away
    // from the vector being iterated.
    batch.swap(queue_);
    for (const PointerInput& input : batch) {
        if (engine_.IsApplicationPaused()) break;
        Handle(input);
    }
    processing_ = false;
}

void EventSystem::CancelAllPointers() {
    for (auto& [id, p] : pointers_)
        if (p->pressed_) Release(*p, false);
}

void EventSystem::Handle(const PointerInput& input) {
    PointerEventData& p = Pointer(input.pointerId);
    switch (input.phase) {
        case PointerPhase::Down:
            if (p.pressed_) Release(p, false);  // the lift was lost
            Press(p, input.position);
            break;
        case PointerPhase::Move:
            Move(p, input.position);
            break;
        case PointerPhase::Up: {
            // The gesture was already ended, for instance by a cancel or a pause, so only the
            // position is recorded.
            if (!p.pressed_) {
                p.delta_ = input.position - p.position_;
                p.position_ = input.position;
                break;
            }
            const std::uint64_t gesture = p.gesture_;
            // The lift may be the first sign of movement. With a drag handler found, a press at
            // (100, 100) lifted at (100, 130) begins a drag here, so Release then sends its end
            // and no click.
            Move(p, input.position);
            // A handler called by Move may have ended the gesture already; the check keeps it from
            // being released twice.
            if (p.pressed_ && p.gesture_ == gesture) Release(p, true);
            break;
        }
        case PointerPhase::Cancel:
            if (p.pressed_) Release(p, false);
            break;
        case PointerPhase::Scroll:
            Scroll(p, input.position, input.scrollDelta);
            break;
    }
}

void EventSystem::Scroll(PointerEventData& p, Vector2 position, Vector2 steps) {
    GameObject* target = FindHandler<IScrollHandler>(Raycast(position).gameObject);
    if (!target) return;
    // The finger's own position stays where its gesture left it.
    p.scrollDelta_ = steps;
    // Move measures delta_ from position_. With the finger at x = 100 and the wheel used at x =
    // 300, a next move to 105 would otherwise report -195 instead of 5.
    const Vector2 kept = p.position_;
    p.position_ = position;
    Send<IScrollHandler>(target, Reach::ActiveOnly, "OnScroll", [&](IScrollHandler& h) { h.OnScroll(p); });
    p.position_ = kept;
    p.scrollDelta_ = Vector2::Zero();
}

void EventSystem::Press(PointerEventData& p, Vector2 position) {
    // Press and Release both raise the number, so code holding an older one can tell that its
    // gesture is over.
    const std::uint64_t gesture = ++p.gesture_;
    p.pressed_ = true;
    p.dragging_ = false;
    p.eligibleForClick_ = true;
    p.delta_ = Vector2::Zero();
    p.position_ = position;
    p.pressPosition_ = position;
    p.pressTime_ = engine_.time().unscaledTime;

    GameObject* over = Raycast(position).gameObject;
    GameObject* down = FindHandler<IPointerDownHandler>(over);
    p.enter_ = over;
    p.rawPress_ = over;
    // Without a press handler the click handler's object is remembered, since Release clicks only
    // the object in press_. When a press handler is found first, its object must also be the
    // nearest click handler to be clicked.
    p.press_ = down ? down : FindHandler<IPointerClickHandler>(over);
    p.drag_ = FindHandler<IDragHandler>(over);
    GameObject* drag = p.drag_.Get();

    // Tested before each call, because one handler on the object may cancel the gesture before the
    // next has its turn.
    auto stillOurs = [&] { return p.pressed_ && p.gesture_ == gesture; };
    Send<IPointerDownHandler>(down, Reach::ActiveOnly, "OnPointerDown", [&](IPointerDownHandler& h) {
        if (stillOurs()) h.OnPointerDown(p);
    });
    if (!stillOurs()) return;
    Send<IInitializePotentialDragHandler>(drag, Reach::ActiveOnly, "OnInitializePotentialDrag",
                                          [&](IInitializePotentialDragHandler& h) {
                                              if (stillOurs()) h.OnInitializePotentialDrag(p);
                                          });
}

void EventSystem::Move(PointerEventData& p, Vector2 position) {
    p.delta_ = position - p.position_;
    p.position_ = position;
    // Moves without a press only update the position and delta.
    if (!p.pressed_ || !p.IsPointerMoving()) return;
    GameObject* drag = p.drag_.Get();
    if (!drag || (!p.dragging_ && !drag->activeInHierarchy())) return;  // an inactive object begins no drag
    const std::uint64_t gesture = p.gesture_;
    auto stillOurs = [&] { return p.pressed_ && p.gesture_ == gesture; };

    if (!p.dragging_) {
        // Measured straight from the press point, not summed over moves. With threshold 10 and a
        // press at (100, 100), a move to (106, 106) is about 8.5 away and does nothing; (108, 108)
        // is about 11.3 and begins the drag.
        if (Vector2::Distance(position, p.pressPosition_) < dragThreshold_) return;
        // Set before OnBeginDrag is sent, so that a cancel from inside it makes Release send
        // OnEndDrag as well.
        p.dragging_ = true;
        p.eligibleForClick_ = false;
        Send<IBeginDragHandler>(drag, Reach::ActiveOnly, "OnBeginDrag", [&](IBeginDragHandler& h) {
            if (stillOurs()) h.OnBeginDrag(p);
        });
        if (!stillOurs()) return;
        GameObject* press = p.press_.Get();
        if (press && press != drag) {
            // The drag takes the gesture over: the pressed object is released now.
            Send<IPointerUpHandler>(press, Reach::Anyway, "OnPointerUp", [&](IPointerUpHandler& h) {
                if (stillOurs()) h.OnPointerUp(p);
            });
            if (!stillOurs()) return;
            // Cleared so that Release does not send this object a second OnPointerUp.
            p.press_.Reset();
        }
    }
    // The move that begins a drag also sends its first OnDrag, with delta_ covering only the last
    // step. drag_ is read again because the handlers above may have destroyed the object.
    Send<IDragHandler>(p.drag_.Get(), Reach::ActiveOnly, "OnDrag", [&](IDragHandler& h) {
        if (stillOurs()) h.OnDrag(p);
    });
}

// Ends the gesture in a fixed order: release, click, drag end. With allowClick false there is no
// hit test, and enter_ keeps its earlier value.
void EventSystem::Release(PointerEventData& p, bool allowClick) {
    if (!p.pressed_) return;
    // From here the gesture counts as ended, so a handler that cancels again does nothing.
    p.pressed_ = false;
    const std::uint64_t gesture = ++p.gesture_;
    GameObject* press = p.press_.Get();
    GameObject* drag = p.drag_.Get();
    const bool wasDragging = p.dragging_;

    GameObject* clickTarget = nullptr;
    if (allowClick) {
        GameObject* over = Raycast(p.position_).gameObject;
        p.enter_ = over;
        // Chosen before OnPointerUp runs, so a handler that moves or hides things does not
        // redirect the click. It can still prevent it by disabling the target.
        if (p.eligibleForClick_ && press) clickTarget = FindHandler<IPointerClickHandler>(over);
    }
    Send<IPointerUpHandler>(press, Reach::Anyway, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    if (press && press == clickTarget && press->Exists())
        Send<IPointerClickHandler>(press, Reach::ActiveOnly, "OnPointerClick",
                                   [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    if (wasDragging)
        Send<IEndDragHandler>(drag, Reach::Anyway, "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    // A handler may have started a new press on this finger by running the queue; the record then
    // belongs to that press and must not be cleared.
    if (p.gesture_ == gesture) {
        p.dragging_ = false;
        p.eligibleForClick_ = false;
        p.press_.Reset();
        p.rawPress_.Reset();
        p.drag_.Reset();
    }
}

}  // namespace engine

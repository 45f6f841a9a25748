/*
 * Carries out calls on a tween handle by looking up the running engine's tween manager each time.
 * Setters fetch the tween's record and write straight into it, so the manager meets the change
 * when it next reads that field. Queries and kills go through the manager instead, since they
 * check that the tween's objects still exist or may run callbacks. Without an engine, a manager or
 * a matching live record, nothing happens, and a setter still returns the handle so the chain goes
 * on.
 */
#include "engine/tweens/tween_handle.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/tweens/tween_manager.h"
#include "engine/tweens/tween_record.h"

namespace engine {

namespace {

TweenManager* RunningManager() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindService<TweenManager>() : nullptr;
}

}  // namespace

// Looked up afresh for every call and not to be kept: the manager frees the record some time after
// the tween dies. A tween still running its last callbacks is found.
tween_detail::TweenRecord* TweenHandle::Record() const {
    if (serial_ == 0) return nullptr;
    TweenManager* manager = RunningManager();
    return manager ? manager->Find(*this) : nullptr;
}

bool TweenHandle::IsActive() const {
    TweenManager* manager = serial_ != 0 ? RunningManager() : nullptr;
    return manager && manager->IsActive(*this);
}

bool TweenHandle::IsPlaying() const {
    TweenManager* manager = serial_ != 0 ? RunningManager() : nullptr;
    return manager && manager->IsPlaying(*this);
}

void TweenHandle::Kill(bool complete) const {
    if (serial_ == 0) return;
    if (TweenManager* manager = RunningManager()) manager->Kill(*this, complete);
}

void TweenHandle::Pause() const {
    if (auto* r = Record()) r->paused = true;
}

void TweenHandle::Play() const {
    if (auto* r = Record()) r->paused = false;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (auto* r = Record()) r->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (auto* r = Record(); r && !r->started) r->delayLeft = seconds >= 0.f ? seconds : 0.f;
    return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
    if (auto* r = Record()) {
        // Stores -5 as -1, 0 as 1 and 3 as 3. loops is thus never 0, and the manager can use loops
        // - 1 as the index of a finite tween's last loop.
        r->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        r->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool ignoreTimeScale) const {
    if (auto* r = Record()) r->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

TweenHandle TweenHandle::SetTarget(TweenTarget target) const {
    if (auto* r = Record()) r->target = target.Id();
    return *this;
}

TweenHandle TweenHandle::SetLink(TweenTarget owner) const {
    if (auto* r = Record()) r->link = owner.Id();
    return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
    if (auto* r = Record(); r && !r->started) r->relative = relative;
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> fn) const {
    if (auto* r = Record()) r->onUpdate = std::move(fn);
    return *this;
}

TweenHandle TweenHandle::OnStepComplete(std::function<void()> fn) const {
    if (auto* r = Record()) r->onStepComplete = std::move(fn);
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> fn) const {
    if (auto* r = Record()) r->onComplete = std::move(fn);
    return *this;
}

}  // namespace engine

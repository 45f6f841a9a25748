/*
 * Handles a component's enabled switch, its routines and its timed calls by name, leaving delivery
 * to the engine. Timed calls sit in one engine-wide list tagged with the target's id, which is how
 * cancelling and querying pick out this component's own.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/platform/log.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

bool Component::IsActiveAndEnabled() const { return Exists() && enableDelivered_; }

void Component::SetEnabled(bool value) {
    if (enabled_ == value || !Exists()) return;
    // Written before the engine is told, because ActivateComponent reads it to decide whether
    // OnEnable is due.
    enabled_ = value;
    if (value)
        owner_->engine().ActivateComponent(*this);
    else
        owner_->engine().DeactivateComponent(*this);
}

void Component::StartRoutine(Task<> routine) {
    if (!IsActiveAndEnabled()) {
        // Matches stopping on disable: a routine of an inactive component never runs on.
        Log::Error(std::string("Cannot start a routine on inactive component ") + std::string(ClassName()));
        return;
    }
    routines_.Start(std::move(routine));
}

const Component::NamedMethod* Component::FindMethod(std::string_view name) const {
    for (const auto& m : methods_)
        if (m.name == name) return &m;
    return nullptr;
}

void Component::Invoke(std::string_view methodName, float delaySeconds) {
    if (!Exists()) return;
    // Checked now so that a wrong name is logged at the call; the engine looks the method up again
    // when the call is due.
    if (!FindMethod(methodName)) {
        Log::Error("Trying to Invoke method: " + std::string(ClassName()) + "." + std::string(methodName) +
                   " couldn't be called.");
        return;
    }
    Engine& e = owner_->engine();
    if (!(delaySeconds > 0.f)) delaySeconds = 0.f;  // also NaN
    // Due in scaled game time: a delay of 2 asked for at time 10 is due at 12, which takes four
    // real seconds at half time scale. The serial keeps calls with equal due times in the order
    // they were made.
    e.timedCalls_.push_back({Ref<Component>(this), std::string(methodName), e.time_.time + delaySeconds, e.nextSerial_++});
}

void Component::CancelInvoke() {
    auto& calls = owner_->engine().timedCalls_;
    std::erase_if(calls, [this](const Engine::TimedCall& c) { return c.target.Id() == Id(); });
}

void Component::CancelInvoke(std::string_view methodName) {
    auto& calls = owner_->engine().timedCalls_;
    std::erase_if(calls, [&](const Engine::TimedCall& c) { return c.target.Id() == Id() && c.method == methodName; });
}

bool Component::IsInvoking(std::string_view methodName) const {
    for (const auto& c : owner_->engine().timedCalls_)
        if (c.target.Id() == Id() && c.method == methodName) return true;
    return false;
}

}  // namespace engine

/*
 * Owns the tween records and moves them on once per frame. Records sit in reusable slots, a handle
 * names a slot plus a serial, and order_ lists the occupied slots in creation order. The frame
 * hook calls Tick, which passes each live record to Advance; that works out the loops ended, sets
 * the value through ApplyValue and runs callbacks through Call. Killing or finishing only marks a
 * record dead. Collect frees dead records later, when busy_ is 0, so code further up the call
 * stack can keep using its record reference.
 */
#include "engine/tweens/tween_manager.h"

#include <atomic>
#include <climits>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/platform/log.h"
#include "engine/tweens/tween_record.h"

namespace engine {

using tween_detail::TweenRecord;

namespace {

// Process-wide, so a handle kept from an earlier engine never matches a tween of a later one.
std::uint64_t NextSerial() {
    // Starts at 1 because serial 0 means no tween. Relaxed order is enough, as only uniqueness
    // matters.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Tween callbacks run inside the frame; one that throws is logged and the frame goes on.
template <class Fn>
void Guarded(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("Tween ") + what + " threw: " + e.what());
    } catch (...) {
        Log::Error(std::string("Tween ") + what + " threw an unknown error");
    }
}

float SanitizedSeconds(float seconds) { return seconds >= 0.f ? seconds : 0.f; }  // NaN too

// Loop counters only matter through their parity (yoyo) and, for incremental tweens, their
// size; an endless tween must not overflow them.
int AddLoops(int completed, int ended) {
    // With completed at 2147483647 and ended at 1, the count first drops to 1073741823, still odd,
    // and the result is 1073741824.
    if (completed > INT_MAX - ended) completed -= 1 << 30;  // even: keeps the parity
    return completed + ended;
}

}  // namespace

// Holds off freeing for as long as it lives. It is a counter and not a flag because scopes nest: a
// callback run by Tick may call Kill, which opens its own.
class TweenManager::BusyScope {
public:
    explicit BusyScope(TweenManager& m) : m_(m) { ++m_.busy_; }
    ~BusyScope() { --m_.busy_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    TweenManager& m_;
};

TweenManager::TweenManager(Engine& engine) : engine_(engine) {
    hookId_ = engine_.AddFrameHook(FramePhase::Tweens, [this] {
        const TimeState& t = engine_.time();
        Tick(t.deltaTime, t.unscaledDeltaTime);
    });
}

TweenManager::~TweenManager() {
    hookId_.Reset();
    // Callback captures are destroyed with the records; take them out first so that anything
    // their destructors do to this manager meets an empty one.
    std::vector<Slot> slots = std::move(slots_);
    slots_.clear();
    order_.clear();
    freeSlots_.clear();
    // dead_ still holds its old count here, so without this an Add made by a capture's destructor
    // could start a Collect.
    ++busy_;
    slots.clear();
    --busy_;
}

TweenHandle TweenManager::Add(std::unique_ptr<TweenRecord> record) {
    // Tweens killed between ticks would otherwise pile up until the next one. Collecting only when
    // at least half of order_ is dead keeps the scan worth its cost: 64 dead of 128 collects, 64
    // of 200 does not.
    if (busy_ == 0 && !ticking_ && dead_ >= 64 && static_cast<std::size_t>(dead_) * 2 >= order_.size()) Collect();
    record->serial = NextSerial();
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        // Free slots were taken out of order_ when collected, so reuse is safe even mid-tick.
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.serial = record->serial;
    slot.record = std::move(record);
    order_.push_back(index);
    return TweenHandle(index, slot.serial);
}

TweenHandle TweenManager::Start(std::unique_ptr<TweenDriver> driver, float duration, TweenTarget target) {
    auto record = std::make_unique<TweenRecord>();
    if (driver) record->subject = driver->Subject();
    record->driver = std::move(driver);
    record->duration = SanitizedSeconds(duration);
    // Zero-length tweens keep 0 here to avoid dividing by zero; Advance never reads it for them.
    record->inverseDuration = record->duration > 0.f ? 1.0 / record->duration : 0.0;
    record->target = target.Id();
    return Add(std::move(record));
}

// The wait is the length of a loop, not a delay, so loops repeat the action: 2 seconds with 3
// loops runs it at 2, 4 and 6 seconds.
TweenHandle TweenManager::DelayedCall(TweenTarget owner, float seconds, std::function<void()> action,
                                      bool ignoreTimeScale) {
    auto record = std::make_unique<TweenRecord>();
    record->loopAction = std::move(action);
    record->duration = SanitizedSeconds(seconds);
    record->target = owner.Id();
    record->ignoreTimeScale = ignoreTimeScale;
    return Add(std::move(record));
}

TweenRecord* TweenManager::Find(TweenHandle handle) {
    if (handle.serial_ == 0 || handle.index_ >= slots_.size()) return nullptr;
    Slot& slot = slots_[handle.index_];
    // The serial rejects handles to an earlier tween of a reused slot. Dead records are hidden at
    // once, though they may wait in the slot for collection.
    if (slot.serial != handle.serial_ || !slot.record || slot.record->dead) return nullptr;
    return slot.record.get();
}

const TweenRecord* TweenManager::Find(TweenHandle handle) const {
    return const_cast<TweenManager*>(this)->Find(handle);
}

void TweenManager::MarkDead(TweenRecord& r) {
    if (r.dead) return;
    r.dead = true;
    ++dead_;
}

// An unset id is no condition; a set id that no longer resolves ends the tween. The pointer handed
// out holds only until other code runs, so callers resolve again after a getter.
bool TweenManager::Usable(TweenRecord& r, Object** subject) {
    if (r.dead) return false;
    Object* target = r.target ? Object::Resolve(r.target) : nullptr;
    Object* animated = nullptr;
    bool gone = r.target && !target;
    if (!gone && r.subject) {
        animated = r.subject == r.target ? target : Object::Resolve(r.subject);
        gone = !animated;
    }
    gone = gone || (r.link && !Object::Resolve(r.link));
    if (gone) {
        MarkDead(r);
        return false;
    }
    if (subject) *subject = animated;
    return true;
}

bool TweenManager::Call(TweenRecord& r, std::function<void()> TweenRecord::*member) {
    if (!(r.*member)) return !r.dead;  // nothing runs, so liveness can wait for the next one
    if (!Usable(r)) return false;
    // Moved out while it runs: a callback that replaces itself must not destroy the running
    // function. Records are never freed while busy_ > 0, so r outlives the call.
    std::function<void()> fn = std::move(r.*member);
    r.*member = nullptr;
    {
        BusyScope busy(*this);
        Guarded("callback", fn);
    }
    // Put back for the next loop, unless the callback has set a new one, which then stays.
    if (!(r.*member)) r.*member = std::move(fn);
    return !r.dead;
}

// Yoyo mirrors the progress before easing, so the way back retraces the way out: loop 1 at t =
// 0.25 shows the curve at 0.75. Incremental passes the loop index as whole steps: from 0 to 10,
// linear, loop 2 at t = 0.5 gives 25.
void TweenManager::ApplyValue(TweenRecord& r, Object* subject, int loopIndex, float t) {
    if (!r.driver) return;
    float eased;
    int increments = 0;
    switch (r.loopType) {
        case LoopType::Yoyo: eased = EaseValue(r.ease, (loopIndex % 2 != 0) ? 1.f - t : t); break;
        case LoopType::Incremental:
            eased = EaseValue(r.ease, t);
            increments = loopIndex;
            break;
        case LoopType::Restart:
        default: eased = EaseValue(r.ease, t); break;
    }
    BusyScope busy(*this);
    Guarded("value update", [&] { r.driver->Apply(subject, eased, increments); });
}

// Stops at the first callback that leaves the tween dead. The record is marked dead only after
// onComplete, so the handle still finds it there, while finishing makes IsActive false.
void TweenManager::FinishCallbacks(TweenRecord& r, int loopsEnded, bool complete) {
    for (int i = 0; i < loopsEnded; ++i) {
        if (!Call(r, &TweenRecord::loopAction)) return;
        if (!Call(r, &TweenRecord::onStepComplete)) return;
    }
    if (!complete) return;
    if (!Call(r, &TweenRecord::onComplete)) return;
    MarkDead(r);
}

void TweenManager::Advance(TweenRecord& r, double dt) {
    Object* subject = nullptr;  // resolved here; no other code runs before the value is set
    if (r.paused || r.finishing || !Usable(r, &subject)) return;
    double step = dt;
    if (!r.started) {
        if (step < r.delayLeft) {
            r.delayLeft -= step;
            return;
        }
        // The rest of the frame counts towards the first loop: a delay of 0.2 and a step of 0.25
        // leave 0.05.
        step -= r.delayLeft;
        r.delayLeft = 0.0;
        r.started = true;
        if (r.driver) {
            BusyScope busy(*this);
            Guarded("start", [&] { r.driver->Capture(subject, r.relative); });
        }
        if (!Usable(r, &subject)) return;  // a getter may have destroyed something
    }

    const bool endless = r.loops < 0;
    int ended = 0;
    if (r.duration > 0.f) {
        r.position += step;
        if (!(r.position < r.duration)) {  // also inf/NaN from absurd frame times
            // With a duration of 0.5, a position of 0.4 and a step of 0.7 reach 1.1: two loops end
            // and 0.1 carries over.
            const double whole = std::floor(r.position / r.duration);
            if (whole < static_cast<double>(kMaxLoopsPerTick)) {
                ended = static_cast<int>(whole);
                r.position -= whole * r.duration;
            } else {
                ended = kMaxLoopsPerTick;
                // Past the cap the surplus loops are dropped, but the place within the loop is
                // kept.
                r.position = std::isfinite(r.position) ? std::fmod(r.position, static_cast<double>(r.duration)) : 0.0;
            }
            if (!(r.position >= 0.0 && r.position < r.duration)) r.position = 0.0;  // rounding
        }
    } else {
        ended = endless ? 1 : r.loops - r.completedLoops;
    }

    bool finished = false;
    // With 3 loops, 2 of them done, and 4 ended in this step, only 1 counts and the tween
    // finishes. If SetLoops lowered the total to the loops already done or below, nothing is left
    // and only the final update and onComplete run.
    if (!endless && ended >= r.loops - r.completedLoops) {
        ended = r.loops - r.completedLoops;
        finished = true;
    }
    // Matters for zero-length tweens, which end all their remaining loops at once; the branch
    // above already caps the others.
    if (ended > kMaxLoopsPerTick) ended = kMaxLoopsPerTick;

    if (finished) {
        r.completedLoops = r.loops;
        // Set before the value, so a setter that completes this tween cannot start a second
        // completion.
        r.finishing = true;
        // The last loop's index decides where it rests: a yoyo of 2 loops ends with index 1, back
        // at the start value.
        ApplyValue(r, subject, r.loops - 1, 1.f);
    } else {
        r.completedLoops = AddLoops(r.completedLoops, ended);
        if (!r.driver) {
            // nothing to set
        } else if (r.duration > 0.f) {
            const float t = static_cast<float>(r.position * r.inverseDuration);
            // The loop is not over yet, but rounding to float can give 1, which would show the
            // exact end value too early.
            ApplyValue(r, subject, r.completedLoops, t < 1.f ? t : std::nextafter(1.f, 0.f));
        } else {
            // An endless zero-length tween shows the end of the loop it has just finished.
            ApplyValue(r, subject, r.completedLoops - 1, 1.f);
        }
    }
    if (r.onUpdate && !Call(r, &TweenRecord::onUpdate)) return;
    if (ended > 0 || finished) FinishCallbacks(r, ended, finished);
}

// Jumps to the end, first reading the start value if the tween was still waiting. Paused tweens
// complete too. However many loops are skipped, the step callbacks run once.
void TweenManager::CompleteNow(TweenRecord& r) {
    Object* subject = nullptr;
    if (r.dead || r.finishing) return;  // a finishing tween completes itself
    if (!Usable(r, &subject)) return;
    r.finishing = true;
    if (!r.started) {
        r.started = true;
        r.delayLeft = 0.0;
        if (r.driver) {
            BusyScope busy(*this);
            Guarded("start", [&] { r.driver->Capture(subject, r.relative); });
        }
        if (!Usable(r, &subject)) return;
    }
    int loopIndex;
    if (r.loops < 0) {
        // With 3 loops completed, index 3 is under way, so a yoyo ends back at its start value.
        loopIndex = r.completedLoops;  // the loop under way counts as the last
        r.completedLoops = AddLoops(r.completedLoops, 1);
    } else {
        loopIndex = r.loops - 1;
        r.completedLoops = r.loops;
    }
    ApplyValue(r, subject, loopIndex, 1.f);
    if (!Call(r, &TweenRecord::onUpdate)) return;
    FinishCallbacks(r, 1, true);
}

void TweenManager::Tick(float scaledDelta, float realDelta) {
    if (ticking_) return;
    // Negative and NaN times count as 0, so tweens never run backwards.
    const double scaled = scaledDelta >= 0.f ? scaledDelta : 0.0;
    const double real = realDelta >= 0.f ? realDelta : 0.0;
    struct TickFlag {
        bool& flag;
        explicit TickFlag(bool& f) : flag(f) { flag = true; }
        ~TickFlag() { flag = false; }
    };
    {
        TickFlag tick(ticking_);
        BusyScope busy(*this);
        const std::size_t count = order_.size();  // tweens added from callbacks wait for the next tick
        for (std::size_t i = 0; i < count; ++i) {
            // Indexed afresh each round because callbacks may add tweens and make both vectors
            // reallocate. The record itself is on the heap and does not move.
            TweenRecord& r = *slots_[order_[i]].record;
            if (!r.dead) Advance(r, r.ignoreTimeScale ? real : scaled);
        }
    }
    // Outside the block, so this tick's own scope has closed. If a callback called Tick, busy_ is
    // still above 0 and collection waits.
    if (busy_ == 0 && dead_ > 0) Collect();
}

bool TweenManager::Kill(TweenHandle handle, bool complete) {
    BusyScope busy(*this);
    TweenRecord* r = Find(handle);
    if (!r || r->finishing) {
        // A finishing tween is already at its end: killing it only skips its last callbacks.
        if (r && !complete) MarkDead(*r);
        return false;
    }
    if (complete)
        CompleteNow(*r);
    else
        MarkDead(*r);
    return true;
}

int TweenManager::KillTweensOf(TweenTarget target, bool complete) {
    // Tweens without a target hold an empty id too, and would all match.
    if (target.IsNone()) return 0;
    BusyScope busy(*this);
    int killed = 0;
    // Tweens added by completion callbacks land beyond this count. order_ cannot shrink during the
    // walk, as busy_ is held.
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = order_[i];
        TweenRecord* r = slots_[index].record.get();
        if (!r || r->dead || r->target != target.Id()) continue;
        if (Kill(TweenHandle(index, slots_[index].serial), complete)) ++killed;
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    BusyScope busy(*this);
    int killed = 0;
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = order_[i];
        TweenRecord* r = slots_[index].record.get();
        if (!r || r->dead) continue;
        if (Kill(TweenHandle(index, slots_[index].serial), complete)) ++killed;
    }
    return killed;
}

// May mark the tween dead when one of its objects is gone, but frees nothing, so callbacks can
// call it.
bool TweenManager::IsActive(TweenHandle handle) {
    TweenRecord* r = Find(handle);
    return r && !r->finishing && Usable(*r);
}

bool TweenManager::IsPlaying(TweenHandle handle) {
    TweenRecord* r = Find(handle);
    return r && !r->finishing && !r->paused && Usable(*r);
}

// Being const, it asks the target itself whether it is alive instead of calling Usable, which may
// mark records dead.
bool TweenManager::IsTweening(TweenTarget target) const {
    if (target.IsNone()) return false;
    for (std::uint32_t index : order_) {
        const TweenRecord* r = slots_[index].record.get();
        if (r && !r->dead && !r->finishing && r->target == target.Id() && target.IsAlive()) return true;
    }
    return false;
}

// Counts paused tweens and those still in their delay.
int TweenManager::ActiveCount() {
    int n = 0;
    for (std::uint32_t index : order_) {
        TweenRecord* r = slots_[index].record.get();
        if (r && !r->finishing && Usable(*r)) ++n;
    }
    return n;
}

// Call only with busy_ at 0. Records are moved aside first and destroyed last, when order_, the
// slots and the free list agree again. Survivors keep their creation order.
void TweenManager::Collect() {
    std::vector<std::unique_ptr<TweenRecord>> graveyard;
    graveyard.reserve(static_cast<std::size_t>(dead_));
    std::erase_if(order_, [&](std::uint32_t index) {
        Slot& slot = slots_[index];
        if (!slot.record->dead) return false;
        graveyard.push_back(std::move(slot.record));
        slot.serial = 0;
        freeSlots_.push_back(index);
        return true;
    });
    // Reset before the destructors run, so tweens they kill are counted for the next collection.
    dead_ = 0;
    // Destructors of callback captures may call back in; keep the lists untouched meanwhile.
    BusyScope busy(*this);
    graveyard.clear();
}

}  // namespace engine

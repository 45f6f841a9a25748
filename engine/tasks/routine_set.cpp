#include "engine/tasks/routine_set.h"

#include <algorithm>
#include <utility>

namespace engine {

void RoutineSet::Start(Task<> routine) {
    if (!routine.IsValid()) return;
    if (routine.IsDone()) {
        detail::ReportTaskError(*routine.Promise());
        return;
    }
    routine.Promise()->reportErrors_ = true;
    Prune();
    routines_.push_back(std::move(routine));
}

void RoutineSet::StopAll() {
    // Destroying a routine runs its locals' destructors, which may start or stop routines
    // here: work on a list of our own.
    std::vector<Task<>> doomed = std::move(routines_);
    routines_.clear();
    doomed.clear();
}

std::size_t RoutineSet::Count() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const Task<>& t) { return !t.IsDone(); }));
}

void RoutineSet::Prune() {
    if (std::none_of(routines_.begin(), routines_.end(), [](const Task<>& t) { return t.IsDone(); })) return;
    std::vector<Task<>> finished;
    std::vector<Task<>> kept;
    kept.reserve(routines_.size());
    for (Task<>& t : routines_) (t.IsDone() ? finished : kept).push_back(std::move(t));
    routines_ = std::move(kept);
    // `finished` is destroyed last, after routines_ is consistent again.
}

}  // namespace engine

#pragma once

#include <cstddef>
#include <vector>

#include "engine/tasks/task.h"

namespace engine {

// Owns top-level routines, such as those a component starts. Stopping destroys them where
// they are suspended; one that is running at that moment (it stopped its own set) runs on to
// its next await and stops there. A routine that ends with an error other than
// cancellation has the error logged. Finished routines are dropped on the next Start or
// StopAll.
class RoutineSet {
public:
    RoutineSet() = default;
    ~RoutineSet() { StopAll(); }
    RoutineSet(const RoutineSet&) = delete;
    RoutineSet& operator=(const RoutineSet&) = delete;

    // Keeps a started routine. Empty tasks are ignored; finished ones are reported
    // (if faulted) and dropped at once.
    void Start(Task<> routine);
    // Stops every routine held. Safe to call from one of them, and re-entrantly.
    void StopAll();
    // Routines held that have not finished.
    std::size_t Count() const;

private:
    void Prune();

    std::vector<Task<>> routines_;
};

}  // namespace engine

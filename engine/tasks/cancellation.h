#pragma once

#include <exception>
#include <memory>

namespace engine {

// Thrown from an await when its wait was cancelled; it unwinds the routine like any error,
// and a task that ends with it reads IsCancelled() instead of IsFaulted().
class OperationCanceled : public std::exception {
public:
    const char* what() const noexcept override { return "operation canceled"; }
};

namespace detail {
struct CancelState {
    bool cancelled = false;
};
}  // namespace detail

// A read-only view of a CancellationSource. Cheap to copy; a default token is never
// cancelled. It shares the source's state, so it stays valid after the source is gone.
class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancellationRequested() const { return state_ && state_->cancelled; }
    // False for the default token: nothing can ever cancel it.
    bool CanBeCanceled() const { return state_ != nullptr; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceled();
    }

    // For the scheduler: lets a pending wait poll the flag without copying the token.
    const detail::CancelState* State() const { return state_.get(); }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<const detail::CancelState> state) : state_(std::move(state)) {}

    std::shared_ptr<const detail::CancelState> state_;
};

// Cancels every wait started with one of its tokens. Copies share one state, so any copy
// can cancel. Cancelling cannot be undone: make a new source for new work.
class CancellationSource {
public:
    CancellationSource() : state_(std::make_shared<detail::CancelState>()) {}

    // A moved-from source has no state: it cancels nothing and gives default tokens.
    void Cancel() {
        if (state_) state_->cancelled = true;
    }
    bool IsCancellationRequested() const { return state_ && state_->cancelled; }
    CancellationToken Token() const { return state_ ? CancellationToken(state_) : CancellationToken(); }

private:
    std::shared_ptr<detail::CancelState> state_;
};

}  // namespace engine

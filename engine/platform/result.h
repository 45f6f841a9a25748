#pragma once

#include <string>
#include <utility>

namespace engine {

// The outcome of an operation that can fail on bad input: a value or an error message.
// Nothing throws; callers check IsOk() (the class is [[nodiscard]] so the check is not
// forgotten silently). On failure Value() is a default-constructed T, never garbage.
template <class T>
class [[nodiscard]] Result {
public:
    static Result Success(T value) { return Result(std::move(value), {}, true); }
    static Result Failure(std::string error) { return Result(T{}, std::move(error), false); }

    bool IsOk() const { return ok_; }
    explicit operator bool() const { return ok_; }

    const T& Value() const& { return value_; }
    T& Value() & { return value_; }
    T&& Value() && { return std::move(value_); }

    // Empty on success.
    const std::string& Error() const { return error_; }

private:
    Result(T value, std::string error, bool ok) : value_(std::move(value)), error_(std::move(error)), ok_(ok) {}

    T value_;
    std::string error_;
    bool ok_;
};

}  // namespace engine

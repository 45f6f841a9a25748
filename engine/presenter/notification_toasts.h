#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

class NotificationService;

// Turns delivered notifications into a toast at the top of the frame: the newest delivery
// shows for kSeconds, fading out over its last part; several at once say how many more came.
class NotificationToasts {
public:
    static constexpr float kSeconds = 4.f;
    static constexpr float kFade = 0.5f;

    struct Toast {
        std::string title;
        std::string body;
        int more = 0;       // deliveries beside the shown one in the same batch
        float alpha = 1.f;  // 0..1
    };

    // Picks up deliveries since the last call; `now` is the engine's real time.
    void Update(NotificationService& service, double now);
    std::optional<Toast> Current(double now) const;

private:
    std::size_t seen_ = 0;
    std::optional<Toast> toast_;
    double start_ = 0.0;
};

}  // namespace engine

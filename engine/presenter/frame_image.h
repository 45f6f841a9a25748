#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// One 8-bit channel set of a drawn pixel.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

// The pixels of a drawn frame, rows from the top of the screen down.
struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<Rgba8> pixels;  // width * height

    bool Empty() const { return width <= 0 || height <= 0; }
    // The pixel at (x, y) from the top-left corner; transparent black outside the image.
    Rgba8 At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return {};
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
    // The same, with y counted from the bottom as the interface does.
    Rgba8 AtFromBottom(int x, int y) const { return At(x, height - 1 - y); }
};

}  // namespace engine

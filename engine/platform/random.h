#pragma once

#include <cstdint>
#include <random>

namespace engine {

// A seedable random source with the game's conventions. Same seed, same sequence, on every
// platform (no standard-library distributions, whose output differs between libraries).
// Not thread-safe: give each thread its own.
class Random {
public:
    explicit Random(std::uint64_t seed);

    void Seed(std::uint64_t seed);

    // In [minInclusive, maxExclusive); minInclusive when that range is empty or reversed.
    int Range(int minInclusive, int maxExclusive);
    // In [min, max], both ends included; reversed bounds work the same way round.
    float Range(float minInclusive, float maxInclusive);
    // In [0, 1], both ends included.
    float Value();

    // The game-wide source, seeded from the system at start; main thread only.
    static Random& Shared();

private:
    // Uniform in [0, bound), bound > 0, without modulo bias.
    std::uint64_t Below(std::uint64_t bound);

    std::mt19937_64 engine_;
};

}  // namespace engine

#pragma once
// The program-wide random generator: next(n) is uniform in 0..n-1.
// A fixed seed (command line, tests) makes every run reproducible: each placement starts from
// it. Without one, placements seed from the clock.

#include <cstdint>
#include <random>

class RandomSource {
public:
    RandomSource() { seedFromClock(); }
    void seed(std::uint32_t value)
    {
        fixedSeed_ = value;
        hasFixedSeed_ = true;
        rng_.seed(value);
    }
    void seedFromClock();
    void seedForPlacement();
    int next(int n)
    {
        if (n <= 0)
            return 0;
        return static_cast<int>((static_cast<std::uint64_t>(rng_()) * static_cast<std::uint64_t>(n)) >> 32);
    }
    double unit() { return static_cast<double>(rng_()) / 4294967296.0; } // uniform in [0, 1)

private:
    std::mt19937 rng_;
    std::uint32_t fixedSeed_ = 0;
    bool hasFixedSeed_ = false;
};

// The session's generator: splitmix64, the same sequence on every platform and compiler, so
// that a seed replays anywhere. Choices take numbers by plain arithmetic, not the standard
// library's distributions, whose results may differ between libraries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace randomized {

struct Random {
    uint64_t state;

    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. bound-1 (0 for a bound of 0).
    int Below(int bound) {
        return bound <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(bound));
    }
    bool Percent(int percent) { return Below(100) < percent; }
    // The index of one of the choices, by weight.
    int Weighted(std::initializer_list<int> weights) {
        int total = 0;
        for (int weight : weights) total += weight;
        int roll = Below(total);
        int index = 0;
        for (int weight : weights) {
            if (roll < weight) return index;
            roll -= weight;
            ++index;
        }
        return index - 1;
    }
    template <class T>
    const T& Pick(const std::vector<T>& choices) {
        return choices[static_cast<size_t>(Below(static_cast<int>(choices.size())))];
    }
};

}  // namespace randomized

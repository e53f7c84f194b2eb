#pragma once

#include <cstdint>
#include <random>

// The program's one source of pseudo-random numbers. It belongs to the user-interface
// thread; tests seed it to make draws repeatable.
class Random {
public:
    Random();
    explicit Random(std::uint32_t seed) : engine_(seed) {}

    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    // A whole number from low to high, both included.
    int UniformInt(int low, int high);

private:
    std::mt19937 engine_;
};

// The generator the windows draw from; seeded from the system at first use.
Random& ProgramRandom();

/*
 * Draws bounded integers from a system-seeded generator shared as one function-local static.
 */
#include "platform/Random.h"

Random::Random() : engine_(std::random_device{}()) {}

int Random::UniformInt(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(engine_);
}

Random& ProgramRandom() {
    static Random random;
    return random;
}

#pragma once

#include <cstdint>
#include <random>

namespace Orchardine::Platform
{

// The global random generator. Seeded from the system at start; only tests and `--seed` set a seed.
class Random
{
public:
    static std::mt19937& Generator();
    static void Seed(std::uint32_t seed);

    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float Value();
};

} // namespace Orchardine::Platform

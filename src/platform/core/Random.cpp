/*
 * Draws numbers from one shared std::mt19937, created on first use, so reseeding it restarts the
 * sequence for every caller.
 */
#include "platform/core/Random.h"

namespace Orchardine::Platform
{

std::mt19937& Random::Generator()
{
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

void Random::Seed(std::uint32_t seed)
{
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the - 1: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

float Random::Range(float minInclusive, float maxInclusive)
{
    // Equal or reversed bounds return here without advancing the generator.
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(Generator());
}

float Random::Value()
{
    return Range(0.0f, 1.0f);
}

} // namespace Orchardine::Platform

#pragma once

#include "platform/core/Pool.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Orchardine::Platform
{

// The registry of pools: creates them, finds them by name and disposes of them.
class PoolManager
{
public:
    static Pool* AddPool(PoolSettings settings);
    static Pool* GetPoolByName(std::string_view name);
    // Destroys the pool's instances and the pool; the pointer is cleared.
    static void DestroyPool(Pool*& pool);
    static void DestroyAllPools();

private:
    static std::vector<std::unique_ptr<Pool>>& Pools();
};

} // namespace Orchardine::Platform

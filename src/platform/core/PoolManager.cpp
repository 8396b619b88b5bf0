/*
 * Owns the pools in one process-wide list. Names are not checked for uniqueness; a lookup returns
 * the earliest added match.
 */
#include "platform/core/PoolManager.h"

namespace Orchardine::Platform
{

std::vector<std::unique_ptr<Pool>>& PoolManager::Pools()
{
    static std::vector<std::unique_ptr<Pool>> pools;
    return pools;
}

Pool* PoolManager::AddPool(PoolSettings settings)
{
    Pools().push_back(std::make_unique<Pool>(std::move(settings)));
    // Each pool has its own allocation, so this pointer stays valid when the list grows.
    return Pools().back().get();
}

Pool* PoolManager::GetPoolByName(std::string_view name)
{
    for (auto& pool : Pools())
        if (pool->Name() == name) return pool.get();
    return nullptr;
}

void PoolManager::DestroyPool(Pool*& pool)
{
    if (!pool) return;
    std::erase_if(Pools(), [pool](const auto& owned) { return owned.get() == pool; });
    pool = nullptr;
}

void PoolManager::DestroyAllPools()
{
    Pools().clear();
}

} // namespace Orchardine::Platform

/*
 * Replaces the program's global operator new and delete with versions built on malloc and free.
 * The throwing forms of new go through Allocate, which counts or calls the hook before it takes
 * the memory. The nothrow forms go straight to malloc.
 */
#include "support/CountingAllocator.h"

#include <cstdlib>
#include <new>

namespace Orchardine::Bench
{

std::atomic<bool> countAllocations{false};
std::atomic<long> allocations{0};
AllocationHook onAllocation = nullptr;

namespace
{
// Set while the hook runs, so that an allocation made by the hook does not call it again without
// end.
thread_local bool inHook = false;

void* Allocate(std::size_t size)
{
    if (countAllocations.load(std::memory_order_relaxed) && !inHook)
    {
        if (onAllocation)
        {
            inHook = true;
            onAllocation();
            inHook = false;
        }
        else
        {
            allocations.fetch_add(1, std::memory_order_relaxed);
        }
    }
    // Size 0 asks for 1 byte, since malloc(0) may return null, which would read as failure here.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
} // namespace

} // namespace Orchardine::Bench

void* operator new(std::size_t size)
{
    return Orchardine::Bench::Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Orchardine::Bench::Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return std::malloc(size ? size : 1);
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

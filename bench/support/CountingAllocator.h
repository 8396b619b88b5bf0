#pragma once

#include <atomic>

namespace Orchardine::Bench
{

// The benchmarks' replaced global operator new counts heap allocations while `countAllocations` is
// set. With `onAllocation` set, that hook counts instead (it runs with counting suspended on its
// thread, so it may allocate itself).
extern std::atomic<bool> countAllocations;
extern std::atomic<long> allocations;
using AllocationHook = void (*)();
extern AllocationHook onAllocation;

} // namespace Orchardine::Bench

#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <version>

namespace Orchardine
{

#if defined(__cpp_lib_atomic_shared_ptr)
template <class T> using AtomicSharedPtr = std::atomic<std::shared_ptr<T>>;
#else
// The operations of std::atomic<std::shared_ptr<T>> that the events use, under a lock, for C++
// libraries that lack it (the browser build's).
template <class T> class AtomicSharedPtr
{
public:
    AtomicSharedPtr() = default;
    AtomicSharedPtr(std::shared_ptr<T> initial) : value(std::move(initial)) {} // as std::atomic's
    AtomicSharedPtr(const AtomicSharedPtr&) = delete;
    AtomicSharedPtr& operator=(const AtomicSharedPtr&) = delete;

    std::shared_ptr<T> load() const
    {
        std::lock_guard guard(mutex);
        return value;
    }
    void store(std::shared_ptr<T> desired)
    {
        std::lock_guard guard(mutex);
        value = std::move(desired);
    }
    // Stores `desired` if the value is still `expected`; otherwise `expected` becomes the value.
    bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired)
    {
        std::lock_guard guard(mutex);
        if (value == expected)
        {
            value = std::move(desired);
            return true;
        }
        expected = value;
        return false;
    }

private:
    mutable std::mutex mutex;
    std::shared_ptr<T> value;
};
#endif

} // namespace Orchardine

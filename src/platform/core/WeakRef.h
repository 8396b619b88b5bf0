#pragma once

#include "platform/core/Object.h"

#include <memory>
#include <type_traits>

namespace Orchardine::Platform
{

// A non-owning reference to an engine object that knows when its target is destroyed:
// Get() returns nullptr from the moment the target is gone.
template <class T> class WeakRef
{
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* target) : ptr(target), life(target ? target->Life() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    WeakRef(const WeakRef<U>& other) : ptr(other.Get()), life(ptr ? other.Life() : nullptr)
    {
    }

    T* Get() const { return life && life->alive ? ptr : nullptr; }
    bool IsAlive() const { return life && life->alive; }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    const std::shared_ptr<LifeToken>& Life() const { return life; }

    bool operator==(const WeakRef& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset()
    {
        ptr = nullptr;
        life.reset();
    }

private:
    T* ptr = nullptr;
    std::shared_ptr<LifeToken> life;
};

} // namespace Orchardine::Platform

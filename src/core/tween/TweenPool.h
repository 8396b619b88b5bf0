#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace Orchardine
{

// Storage for tweens and their callbacks, one free list per block size: a tween made through
// TweenCase::Make takes its block (the object with its shared count) from the list and gives it
// back when its last owner lets go, so starting tweens in steady play allocates nothing once the
// lists hold as many blocks as ever ran at once. Blocks come in chunks and stay for the run. Main
// thread only. Under AddressSanitizer every block is its own heap allocation, so that a tween used
// after its release is still caught.
template <std::size_t Size, std::size_t Align> class TweenBlockPool
{
public:
    static void* Take()
    {
#if defined(__SANITIZE_ADDRESS__)
        return ::operator new(Size, std::align_val_t(Align));
#else
        if (!head) Refill();
        Block* block = head;
        head = block->next;
        return block;
#endif
    }

    static void Give(void* memory)
    {
#if defined(__SANITIZE_ADDRESS__)
        ::operator delete(memory, std::align_val_t(Align));
#else
        auto* block = static_cast<Block*>(memory);
        block->next = head;
        head = block;
#endif
    }

private:
    static constexpr std::size_t BLOCKS_PER_CHUNK = 64;

    union Block
    {
        Block* next;
        alignas(Align) unsigned char bytes[Size];
    };
    struct Chunk
    {
        Chunk* next;
        Block blocks[BLOCKS_PER_CHUNK];
    };

    static void Refill()
    {
        auto* chunk = new Chunk;
        chunk->next = chunks;
        chunks = chunk;
        // Handed out in address order, so that tweens started together lie together.
        for (std::size_t i = BLOCKS_PER_CHUNK; i-- > 0;)
        {
            chunk->blocks[i].next = head;
            head = &chunk->blocks[i];
        }
    }

    static inline Block* head = nullptr;
    static inline Chunk* chunks = nullptr; // every chunk, so that none looks leaked
};

// An allocator over TweenBlockPool, for std::allocate_shared.
template <class T> class TweenPoolAllocator
{
public:
    using value_type = T;

    TweenPoolAllocator() = default;
    template <class U> TweenPoolAllocator(const TweenPoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t n)
    {
        if (n != 1) return std::allocator<T>().allocate(n);
        return static_cast<T*>(TweenBlockPool<sizeof(T), alignof(T)>::Take());
    }
    void deallocate(T* memory, std::size_t n) noexcept
    {
        if (n != 1) return std::allocator<T>().deallocate(memory, n);
        TweenBlockPool<sizeof(T), alignof(T)>::Give(memory);
    }

    template <class U> bool operator==(const TweenPoolAllocator<U>&) const noexcept { return true; }
};

// A pooled object owned alone, for a tween's rarely used parts.
template <class T> struct TweenPoolDelete
{
    void operator()(T* object) const
    {
        object->~T();
        TweenBlockPool<sizeof(T), alignof(T)>::Give(object);
    }
};

template <class T> using TweenPoolPtr = std::unique_ptr<T, TweenPoolDelete<T>>;

template <class T, class... Args> TweenPoolPtr<T> MakeTweenPoolPtr(Args&&... args)
{
    void* memory = TweenBlockPool<sizeof(T), alignof(T)>::Take();
    return TweenPoolPtr<T>(new (memory) T(std::forward<Args>(args)...));
}

} // namespace Orchardine

#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace Orchardine::Platform
{

// Storage for small objects that come and go every frame (tweens, their callbacks, effect plays),
// one free list per block size: an object made through PoolAllocator (std::allocate_shared) or
// MakePoolPtr takes its block from the list and gives it back when its last owner lets go, so steady
// play allocates nothing once the lists hold as many blocks as were ever in use at once. Blocks come
// in chunks and stay for the run. Main thread only. Under AddressSanitizer every block is its own
// heap allocation, so that an object used after its release is still caught.
template <std::size_t Size, std::size_t Align> class BlockPool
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

// An allocator over BlockPool, for std::allocate_shared.
template <class T> class PoolAllocator
{
public:
    using value_type = T;

    PoolAllocator() = default;
    template <class U> PoolAllocator(const PoolAllocator<U>&) noexcept {}

    // Up to this many at once (a short vector) come from the pool too, in blocks of this size.
    static constexpr std::size_t SMALL_COUNT = 8;

    T* allocate(std::size_t n)
    {
        if (n == 1) return static_cast<T*>(BlockPool<sizeof(T), alignof(T)>::Take());
        if (n <= SMALL_COUNT) return static_cast<T*>(BlockPool<sizeof(T) * SMALL_COUNT, alignof(T)>::Take());
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* memory, std::size_t n) noexcept
    {
        if (n == 1)
            BlockPool<sizeof(T), alignof(T)>::Give(memory);
        else if (n <= SMALL_COUNT)
            BlockPool<sizeof(T) * SMALL_COUNT, alignof(T)>::Give(memory);
        else
            std::allocator<T>().deallocate(memory, n);
    }

    template <class U> bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
};

// A pooled object owned alone.
template <class T> struct PoolDelete
{
    void operator()(T* object) const
    {
        object->~T();
        BlockPool<sizeof(T), alignof(T)>::Give(object);
    }
};

template <class T> using PoolPtr = std::unique_ptr<T, PoolDelete<T>>;

template <class T, class... Args> PoolPtr<T> MakePoolPtr(Args&&... args)
{
    void* memory = BlockPool<sizeof(T), alignof(T)>::Take();
    return PoolPtr<T>(new (memory) T(std::forward<Args>(args)...));
}

} // namespace Orchardine::Platform

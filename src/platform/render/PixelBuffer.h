#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

namespace Orchardine::Platform
{

// Bytes of a picture in one block from the C allocator, so that a decoder's own buffer becomes a
// texture's storage without a copy. Move-only; an empty buffer holds nothing.
class PixelBuffer
{
public:
    PixelBuffer() = default;
    // `size` bytes, all zero.
    explicit PixelBuffer(std::size_t size)
        : bytes(static_cast<std::uint8_t*>(std::calloc(size ? size : 1, 1))), count(size)
    {
        if (!bytes) throw std::bad_alloc();
    }
    // Takes over a block from malloc (or stb_image) of `size` bytes.
    static PixelBuffer Adopt(std::uint8_t* data, std::size_t size)
    {
        PixelBuffer buffer;
        buffer.bytes.reset(data);
        buffer.count = data ? size : 0;
        return buffer;
    }
    PixelBuffer(PixelBuffer&& other) noexcept
        : bytes(std::move(other.bytes)), count(std::exchange(other.count, 0))
    {
    }
    PixelBuffer& operator=(PixelBuffer&& other) noexcept
    {
        bytes = std::move(other.bytes);
        count = std::exchange(other.count, 0);
        return *this;
    }

    std::uint8_t* data() { return bytes.get(); }
    const std::uint8_t* data() const { return bytes.get(); }
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    std::uint8_t& operator[](std::size_t i) { return bytes[i]; }
    std::uint8_t operator[](std::size_t i) const { return bytes[i]; }
    std::uint8_t* begin() { return bytes.get(); }
    std::uint8_t* end() { return bytes.get() + count; }
    const std::uint8_t* begin() const { return bytes.get(); }
    const std::uint8_t* end() const { return bytes.get() + count; }

private:
    struct Free
    {
        void operator()(std::uint8_t* p) const { std::free(p); }
    };
    std::unique_ptr<std::uint8_t[], Free> bytes;
    std::size_t count = 0;
};

} // namespace Orchardine::Platform
